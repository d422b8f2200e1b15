/*
 * A fixed-size modal dialog that lists lines and reports which one the user accepted, by row. Each
 * show resets the result and selects the first row, which names that row on the accept button.
 * Every close passes through finished to Form_Unload, which keeps the row and its text only when
 * closeChooser marked the close as accepted. ChooseEntry builds, fills, places and runs the
 * dialog, then reads that result.
 */
#include "launch/frmWingame.h"

#include "core/UiTextIds.h"

#include <QFont>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

// The designed client area and controls, in pixels at 96 dots per inch.
constexpr QSize kClientSize(713, 449);
constexpr QRect kListRect(8, 8, 697, 403);
constexpr QRect kAcceptRect(8, 416, 609, 25);
constexpr QRect kCancelRect(624, 416, 81, 25);

QFont ChooserFont(double points, bool bold)
{
    QFont font;
    // The designed face first; Nanum where it is not installed.
    font.setFamilies({QStringLiteral("굴림"), QStringLiteral("Gulim"), QStringLiteral("NanumGothic")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

// CustomizeWindowHint with only the title and close hints leaves out the minimise and maximise
// buttons.
frmWingame::frmWingame(QWidget* owner, const UiTextTable& texts)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_texts(texts)
{
    setObjectName(QStringLiteral("frmWingame"));
    setWindowTitle(texts.text(kTextChooseWhatToRun));
    // The controls sit at absolute rectangles, so the window is kept from resizing.
    setFixedSize(kClientSize);
    setModal(true);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstWingame"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFont(ChooserFont(15.75, true));
    m_list->setGeometry(kListRect);
    // The filter lets Enter and Esc on the list close the dialog before QListWidget handles them.
    m_list->installEventFilter(this);

    m_accept = new QPushButton(this);
    m_accept->setObjectName(QStringLiteral("cmdWingame"));
    m_accept->setFont(ChooserFont(9.75, false));
    m_accept->setGeometry(kAcceptRect);
    // As the default button, it also answers Enter when the focus is off the list.
    m_accept->setDefault(true);

    // The cancel caption is part of the window's design, not a UI text.
    m_cancel = new QPushButton(QStringLiteral("취소"), this);
    m_cancel->setObjectName(QStringLiteral("Command1"));
    m_cancel->setFont(ChooserFont(9.75, false));
    m_cancel->setGeometry(kCancelRect);

    connect(m_list, &QListWidget::currentRowChanged, this, &frmWingame::lstWingame_Click);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &frmWingame::lstWingame_DblClick);
    connect(m_accept, &QPushButton::clicked, this, &frmWingame::cmdWingame_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmWingame::Command1_Click);
    // finished is emitted for accept, reject and the close box alike, so the result is settled in
    // one place.
    connect(this, &QDialog::finished, this, &frmWingame::Form_Unload);
}

void frmWingame::setLines(const QStringList& lines)
{
    m_list->clear();
    m_list->addItems(lines);
}

void frmWingame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmWingame::Form_Activate()
{
    // Reset on every show, so a dialog shown again reports no earlier choice.
    m_accepted = false;
    m_chosenIndex = -1;
    m_chosenText.clear();
    setWindowTitle(m_texts.text(kTextChooseWhatToRun));
    if (m_list->count() > 0) {
        if (m_list->currentRow() == 0)
            lstWingame_Click(); // no change of row, so no signal: name the line anyway
        else
            m_list->setCurrentRow(0);
    }
    m_list->setFocus();
}

void frmWingame::lstWingame_Click()
{
    const QListWidgetItem* item = m_list->currentItem();
    // With no current row, the UI text gets an empty argument.
    m_accept->setText(m_texts.text(kTextRunChoice, item ? item->text() : QString()));
}

void frmWingame::lstWingame_DblClick()
{
    closeChooser(true);
}

void frmWingame::cmdWingame_Click()
{
    closeChooser(true);
}

void frmWingame::Command1_Click()
{
    closeChooser(false);
}

bool frmWingame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: closeChooser(true); return true;
        case Qt::Key_Escape: closeChooser(false); return true;
        // Any other key restores the title and then reaches the list.
        default: setWindowTitle(m_texts.text(kTextChooseWhatToRun)); break; // the list moves its selection as usual
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmWingame::closeChooser(bool accept)
{
    // Must be set before accept or reject, because those emit finished, and Form_Unload reads this
    // flag.
    m_accepted = accept;
    if (accept)
        QDialog::accept();
    else
        QDialog::reject();
}

void frmWingame::Form_Unload()
{
    // Every way out ends here: the buttons, Enter, Esc and the close box.
    const int row = m_list->currentRow();
    if (m_accepted && row >= 0) {
        m_chosenIndex = row;
        m_chosenText = m_list->item(row)->text();
    } else {
        m_chosenIndex = -1;
        m_chosenText.clear();
    }
}

int frmWingame::ChooseEntry(QWidget* owner, const QStringList& titles, const UiTextTable& texts, QString* chooserResult,
                            std::optional<QPoint> topLeft)
{
    if (chooserResult)
        chooserResult->clear();
    // An empty list shows nothing and returns -1 after clearing chooserResult.
    if (titles.isEmpty())
        return -1;
    frmWingame chooser(owner, texts);
    chooser.setLines(titles);
    if (topLeft)
        chooser.move(*topLeft); // otherwise the dialog centres itself on its owner
    // exec returns only after finished has run Form_Unload, so the chosen index and text are set
    // when read below.
    chooser.exec();
    if (chooserResult)
        *chooserResult = chooser.chosenText();
    return chooser.chosenIndex();
}
