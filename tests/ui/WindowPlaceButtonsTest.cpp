// The emulator window's place on the options page: arrow buttons and keys in the boxes.
#include "ui/InfoPane.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(WindowPlaceButtons, ArrowsMoveTheWindowAtOnceKeysOnlyChangeTheNumber)
{
    InfoPane pane;
    // Counts each placeWindowRequested emission, so the test can tell which actions move the
    // window at once and which only change the numbers in the boxes.
    QSignalSpy placed(&pane, &InfoPane::placeWindowRequested);
    auto* x = pane.findChild<QLineEdit*>(QStringLiteral("txtDosboxPos_0"));
    auto* y = pane.findChild<QLineEdit*>(QStringLiteral("txtDosboxPos_1"));
    ASSERT_TRUE(x && y);
    // Button 0 is the up arrow: it leaves the y box at -1 and asks for the move straight away, one
    // emission per click.
    pane.findChild<QPushButton*>(QStringLiteral("cmdMoveDosbox_0"))->click();
    EXPECT_EQ(y->text(), QStringLiteral("-1"));
    EXPECT_EQ(placed.count(), 1);
    // Button 2 is the right arrow: it changes x instead, to 1, and also emits at once.
    pane.findChild<QPushButton*>(QStringLiteral("cmdMoveDosbox_2"))->click();
    EXPECT_EQ(x->text(), QStringLiteral("1"));
    EXPECT_EQ(placed.count(), 2);

    // The Up key raises the number itself (99 to 100), the opposite of the up arrow button
    // lowering y, and Down lowers y from -1 to -2; neither key emits, so the count stays at 2.
    x->setText(QStringLiteral("99"));
    QTest::keyClick(x, Qt::Key_Up);
    EXPECT_EQ(x->text(), QStringLiteral("100"));
    QTest::keyClick(y, Qt::Key_Down);
    EXPECT_EQ(y->text(), QStringLiteral("-2"));
    EXPECT_EQ(placed.count(), 2);
    // Only Return in a box sends the typed place, giving the third emission.
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(placed.count(), 3);

    // Left to right: left, up, down, right.
    QList<QPushButton*> arrows;
    for (int index : {1, 0, 3, 2})
        arrows << pane.findChild<QPushButton*>(QStringLiteral("cmdMoveDosbox_%1").arg(index));
    // Only the two ends are checked; the index list maps the buttons' left-to-right order onto
    // their numbered names.
    EXPECT_EQ(arrows[0]->text(), QStringLiteral("←"));
    EXPECT_EQ(arrows[3]->text(), QStringLiteral("→"));
}

} // namespace
