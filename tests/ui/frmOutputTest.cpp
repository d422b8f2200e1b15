/*
 * Checks the read-only report window: its object and child names, that CRLF line ends in the
 * report show as plain newlines, and that the text sits above a default OK button in a window
 * centred on its owner to within two pixels. It also checks that ShowReport runs the window
 * modally. ShowReport returns only after OK is clicked by a zero-delay timer that fires inside the
 * dialog's own event loop, and an empty report still opens the window.
 */
#include "ui/frmOutput.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(frmOutput, ShowsTheReportCentredOnItsOwner)
{
    QWidget owner;
    owner.setGeometry(100, 80, 1000, 700);
    owner.show();
    // The report uses CRLF line ends; the text box is expected to hold each as a single newline.
    const QString report = QStringLiteral("둠 ==> 삭제됨\r\nKeen ==> 남아 있음");
    frmOutput window(&owner, QStringLiteral("일괄 압축"), report, QStringLiteral("확인"));
    window.show();

    // The window, its text box and its button are found by these object names.
    EXPECT_EQ(window.objectName(), QStringLiteral("frmOutput"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("일괄 압축"));
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("txtOutput"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), QStringLiteral("둠 ==> 삭제됨\nKeen ==> 남아 있음"));
    auto* ok = window.findChild<QPushButton*>(QStringLiteral("cmdOk"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), QStringLiteral("확인"));
    EXPECT_TRUE(ok->isDefault());
    // The text box must end above the top edge of the button, with no overlap.
    EXPECT_LE(text->geometry().bottom(), ok->geometry().top());
    // Manhattan distance between the two frame centres allows up to two pixels of rounding when
    // centring on the owner.
    EXPECT_LE((window.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);

    // OK both hides the window and accepts it.
    ok->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(frmOutput, ShowReportWaitsUntilTheUserClosesIt)
{
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    QString seenCaption;
    // Starts non-empty, so the emptiness check below proves the text was actually read from the
    // window.
    QString seenText = QStringLiteral("not shown");
    // The zero-delay timer runs only once ShowReport's modal loop is spinning, so the active modal
    // widget is the report window; clicking OK ends that loop and lets ShowReport return.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<frmOutput*>(QApplication::activeModalWidget());
        ASSERT_TRUE(window);
        seenCaption = window->windowTitle();
        seenText = window->txtOutput()->toPlainText();
        window->cmdOk()->click();
    });
    ShowReport(&owner, QStringLiteral("Deleted games"), QString(), QStringLiteral("OK"));
    EXPECT_EQ(seenCaption, QStringLiteral("Deleted games"));
    EXPECT_TRUE(seenText.isEmpty()); // an empty report still opens
}

} // namespace
