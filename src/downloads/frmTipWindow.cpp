/*
 * Shows tips one at a time in a small tool dialog. ShowTips lets only Korean mode through, picks a
 * random starting tip and runs the window modally. The window's previous and next buttons move
 * through the list with wraparound, and OK accepts. cmdTips_Click reads the tips file only in
 * Korean mode; otherwise it hands ShowTips an empty list, and ShowTips then shows the English-mode
 * message.
 */
#include "downloads/frmTipWindow.h"

#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "downloads/VersionCheck.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

// The index is clamped into the list before anything is shown. With 5 tips an index of 9 becomes 4
// and -3 becomes 0. With no tips the upper bound is max(0, -1) = 0, so the index is 0.
frmTipWindow::frmTipWindow(QStringList tips, int index, const QString& caption, const UiTextTable& texts, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_tips(std::move(tips)),
      m_index(std::clamp(index, 0, std::max(0, static_cast<int>(m_tips.size()) - 1)))
{
    setObjectName(QStringLiteral("frmTipWindow"));
    setWindowTitle(caption);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtOutput"));
    m_text->setReadOnly(true);
    m_text->setStyleSheet(QStringLiteral("background: rgb(0, 128, 128); color: white;"));
    QFont font(QStringLiteral("굴림"), 12);
    font.setBold(true);
    m_text->setFont(font);
    auto* previous = new QPushButton(QStringLiteral("<"), this);
    previous->setObjectName(QStringLiteral("Command2"));
    auto* ok = new QPushButton(texts.text(kTextOk), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto* next = new QPushButton(QStringLiteral(">"), this);
    next->setObjectName(QStringLiteral("Command1"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previous);
    buttons->addWidget(ok, 4);
    buttons->addWidget(next);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    resize(721, 409);
    // After each step focus goes back to OK, which is also the default button.
    connect(previous, &QPushButton::clicked, this, [this, ok] {
        step(-1);
        ok->setFocus();
    });
    connect(next, &QPushButton::clicked, this, [this, ok] {
        step(1);
        ok->setFocus();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // A step of 0 only shows the tip at the clamped starting index.
    step(0);
}

void frmTipWindow::step(int by)
{
    const int count = static_cast<int>(m_tips.size());
    // With no tips the text box stays empty and the index is left unchanged.
    if (count == 0)
        return;
    // The extra "+ count" keeps a negative remainder in range. With 5 tips, going back from 0
    // gives ((0 - 1) % 5 + 5) % 5 = 4, the last tip.
    m_index = ((m_index + by) % count + count) % count;
    m_text->setPlainText(m_tips[m_index]);
}

void ShowTips(QWidget* parent, const UiTextTable& texts, const QStringList& tips)
{
    // English mode shows the message and returns, even when tips were passed.
    if (!IsKoreanMode(texts)) {
        ShowMessageBox(parent, texts, QMessageBox::Information, texts.text(kTextProgramTitle),
                       QStringLiteral("for only Korean"));
        return;
    }
    if (tips.isEmpty())
        return;
    // The tip count and a random double in [0, 1) go to DrawTipIndex, and the constructor clamps
    // whatever it returns.
    const int index = DrawTipIndex(static_cast<int>(tips.size()), QRandomGenerator::global()->generateDouble());
    QApplication::beep();
    frmTipWindow window(tips, index, texts.text(kTextTipCaption), texts, parent);
    window.exec();
}

void cmdTips_Click(QWidget* parent, const UiTextTable& texts, const AppPaths& paths)
{
    // Outside Korean mode LoadTips is never called.
    ShowTips(parent, texts, IsKoreanMode(texts) ? LoadTips(paths) : QStringList());
}
