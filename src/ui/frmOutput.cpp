/*
 * A fixed-size report dialog: read-only text above one centred OK button. showEvent runs its
 * first-show work only once, guarded by m_loaded. That work is a beep, centring over the owner's
 * top-level frame, and focus on OK. ShowReport builds the dialog on the stack, runs it modally and
 * destroys it when it returns.
 */
#include "ui/frmOutput.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The designed client area and button, in pixels at 96 dots per inch.
constexpr QSize kClientSize(801, 457);
constexpr QSize kOkSize(369, 33);
constexpr int kGap = 8;

} // namespace

frmOutput::frmOutput(QWidget* owner, const QString& caption, const QString& text, const QString& okText)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmOutput"));
    setWindowTitle(caption);
    setFixedSize(kClientSize);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtOutput"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap); // long lines scroll across
    m_text->setPlainText(text);
    // The text takes 457 - 33 - 8 = 416 pixels of height.
    m_text->setGeometry(0, 0, kClientSize.width(), kClientSize.height() - kOkSize.height() - kGap);

    m_ok = new QPushButton(okText, this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_ok->setDefault(true);
    // x = (801 - 369) / 2 = 216, y = 457 - 33 - 4 = 420, which leaves 4 pixels above and below the
    // button.
    m_ok->setGeometry((kClientSize.width() - kOkSize.width()) / 2, kClientSize.height() - kOkSize.height() - kGap / 2,
                      kOkSize.width(), kOkSize.height());
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void frmOutput::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A second showing does not beep or centre again.
    if (m_loaded)
        return;
    m_loaded = true;
    QApplication::beep();
    if (QWidget* owner = parentWidget()) {
        const QRect ownerFrame = owner->window()->frameGeometry();
        const QSize frame = frameGeometry().size();
        move(ownerFrame.left() + (ownerFrame.width() - frame.width()) / 2,
             ownerFrame.top() + (ownerFrame.height() - frame.height()) / 2);
    }
    m_ok->setFocus();
}

void ShowReport(QWidget* owner, const QString& caption, const QString& text, const QString& okText)
{
    frmOutput report(owner, caption, text, okText);
    report.exec();
}
