/*
 * Drives frmWingame::ChooseEntry modally, acting on the open window through a zero-delay timer
 * that fires once the modal loop is running. Each case then checks the returned row index and the
 * title written to the result. Accepting by keyboard, button or double click gives the row
 * position even when titles repeat. Every way of cancelling gives -1 and an empty result, and no
 * titles means no window at all.
 */
#include "launch/frmWingame.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A 300-entry text table in which only entries 246 and 247 matter: the caption, and the accept
// button template whose <1> becomes the current title.
UiTextTable Texts()
{
    QStringList entries;
    for (int n = 0; n < 300; ++n)
        entries << QStringLiteral("text %1").arg(n);
    entries[246] = QStringLiteral("Choose What to Run");
    entries[247] = QStringLiteral("Run: <1>");
    return UiTextTable(entries);
}

struct Choice {
    // The values -2 and "left over" are never a valid answer, so a chooser that did not write them
    // shows up in the checks.
    int index = -2;
    QString result = QStringLiteral("left over");
};

// Runs the chooser modally over an owner and acts on it once it is open.
Choice Choose(const QStringList& titles, const std::function<void(frmWingame*)>& act)
{
    // The window is created and shown so the chooser has a visible owner to be modal over.
    QWidget owner;
    owner.resize(900, 700);
    owner.show();
    bool acted = false;
    // The timer only fires inside ChooseEntry's event loop. If no modal frmWingame is open then,
    // acted stays false and the check after the call fails.
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<frmWingame*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        acted = true;
        act(chooser);
    });
    Choice choice;
    choice.index = frmWingame::ChooseEntry(&owner, titles, Texts(), &choice.result);
    EXPECT_TRUE(acted);
    return choice;
}

// Two rows share the title "Play", so only the returned index tells row 1 from row 2.
const QStringList kDuplicates = {QStringLiteral("Setup"), QStringLiteral("Play"), QStringLiteral("Play")};

TEST(Chooser, OpensOnTheFirstLineAndEnterTakesIt)
{
    QString caption, accept, cancel;
    int selected = -1;
    const Choice choice = Choose(kDuplicates, [&](frmWingame* chooser) {
        caption = chooser->windowTitle();
        accept = chooser->cmdWingame()->text();
        cancel = chooser->Command1()->text();
        selected = chooser->lstWingame()->currentRow();
        QTest::keyClick(chooser->lstWingame(), Qt::Key_Return);
    });
    EXPECT_EQ(caption, QStringLiteral("Choose What to Run"));
    EXPECT_EQ(accept, QStringLiteral("Run: Setup"));
    // The cancel caption is none of the table's "text n" entries set up in Texts.
    EXPECT_EQ(cancel, QStringLiteral("취소"));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(choice.index, 0);
    EXPECT_EQ(choice.result, QStringLiteral("Setup"));
}

TEST(Chooser, ReturnsThePositionEvenWhenTitlesRepeat)
{
    // Each way of accepting, on the second of two lines titled alike.
    const std::function<void(frmWingame*)> ways[] = {
        [](frmWingame* chooser) {
            // Two Down presses move from the initial row 0 to row 2. Keypad Enter is used here,
            // Return in the first test.
            QTest::keyClick(chooser->lstWingame(), Qt::Key_Down);
            QTest::keyClick(chooser->lstWingame(), Qt::Key_Down);
            QTest::keyClick(chooser->lstWingame(), Qt::Key_Enter);
        },
        [](frmWingame* chooser) {
            chooser->lstWingame()->setCurrentRow(2);
            chooser->cmdWingame()->click();
        },
        [](frmWingame* chooser) {
            QListWidget* list = chooser->lstWingame();
            // The point is the centre of row 2 in viewport coordinates, which is where mouse
            // events on a list view must be sent.
            const QPoint at = list->visualItemRect(list->item(2)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        },
    };
    for (const auto& way : ways) {
        QString accept;
        const Choice choice = Choose(kDuplicates, [&](frmWingame* chooser) {
            way(chooser);
            accept = chooser->cmdWingame()->text();
        });
        EXPECT_EQ(choice.index, 2);
        EXPECT_EQ(choice.result, QStringLiteral("Play"));
        EXPECT_EQ(accept, QStringLiteral("Run: Play"));
    }
}

TEST(Chooser, EveryWayOfCancellingGivesMinusOne)
{
    const std::function<void(frmWingame*)> ways[] = {
        [](frmWingame* chooser) { QTest::keyClick(chooser->lstWingame(), Qt::Key_Escape); },
        [](frmWingame* chooser) { chooser->Command1()->click(); },
        [](frmWingame* chooser) { chooser->close(); }, // the close box
        [](frmWingame* chooser) {
            // A row is selected before calling the cancel handler directly, to show that a
            // selection does not turn a cancel into a choice.
            chooser->lstWingame()->setCurrentRow(1);
            chooser->Command1_Click();
        },
    };
    for (const auto& way : ways) {
        const Choice choice = Choose(kDuplicates, way);
        EXPECT_EQ(choice.index, -1);
        EXPECT_TRUE(choice.result.isEmpty());
    }
}

TEST(Chooser, OtherKeysMoveTheListAndRestoreTheCaption)
{
    QString caption;
    const Choice choice = Choose(kDuplicates, [&](frmWingame* chooser) {
        // The caption is changed first so that a later read can show the End key put it back.
        chooser->setWindowTitle(QStringLiteral("changed"));
        QTest::keyClick(chooser->lstWingame(), Qt::Key_End);
        caption = chooser->windowTitle();
        chooser->lstWingame_DblClick();
    });
    EXPECT_EQ(caption, QStringLiteral("Choose What to Run"));
    EXPECT_EQ(choice.index, 2);
}

TEST(Chooser, AnEmptyLineIsTakenByItsPosition)
{
    // The empty title in row 1 returns index 1 with an empty result. An empty result on its own
    // therefore does not mean a cancel; only -1 does.
    const Choice choice = Choose({QStringLiteral("Play"), QString()}, [](frmWingame* chooser) {
        chooser->lstWingame()->setCurrentRow(1);
        chooser->cmdWingame_Click();
    });
    EXPECT_EQ(choice.index, 1);
    EXPECT_TRUE(choice.result.isEmpty());
}

TEST(Chooser, NothingToChooseOpensNothing)
{
    QString result = QStringLiteral("left over");
    // Empty titles with no owner return -1 at once and still clear the result.
    EXPECT_EQ(frmWingame::ChooseEntry(nullptr, {}, Texts(), &result), -1);
    EXPECT_TRUE(result.isEmpty());
}

TEST(Chooser, WindowHasItsDesignedControls)
{
    frmWingame chooser(nullptr, Texts());
    chooser.setLines({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(chooser.objectName(), QStringLiteral("frmWingame"));
    EXPECT_EQ(chooser.findChild<QListWidget*>(QStringLiteral("lstWingame"))->count(), 2);
    EXPECT_TRUE(chooser.findChild<QPushButton*>(QStringLiteral("cmdWingame")));
    EXPECT_TRUE(chooser.findChild<QPushButton*>(QStringLiteral("Command1")));
    // The window has a fixed designed size, no minimize or maximize buttons, and the list sits
    // wholly above the accept button.
    EXPECT_EQ(chooser.size(), QSize(713, 449));
    EXPECT_FALSE(chooser.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(chooser.lstWingame()->geometry().bottom() < chooser.cmdWingame()->geometry().top());
}

} // namespace
