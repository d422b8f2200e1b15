// Mouse clicks on a real filter tree view, delivered through the window as the platform
// delivers them (a double-click arrives as press, release, press, double-click, release).
#include "filters/FilterFixture.h"
#include "ui/FilterTreeClicks.h"

#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <optional>
#include <gtest/gtest.h>

namespace {

// Where the press lands: the label's centre, the branch arrow half an indentation left of the row,
// 30 pixels right of the label but still on the row, or the check box's centre.
enum class Spot { Label, Arrow, BesideLabel, CheckBox };
// With the last gesture, the press is on the chosen spot and the release is on the Action value's
// label, so the two halves fall on different nodes.
enum class Gesture { Click, DoubleClick, PressHereReleaseOnOtherLabel };

struct TreeClickCase {
    const char* what;
    const char* node; // key of the node clicked
    Spot spot;
    Qt::MouseButton button;
    Gesture gesture;
    // Compared with CheckedKeys in the order it returns them, so an empty list means nothing is
    // left checked.
    QStringList checkedAfter;               // starting from RPG checked in the English genres
    // The spy is made only after RPG is checked, so the setup's own change is not counted here.
    int rebuilds;                           // filtersChanged
    // When empty, the group's state is not checked at all; only the arrow double-click uses this.
    std::optional<bool> groupExpandedAfter; // the English genre group starts expanded; none: Qt's business
};

struct FilterTreeClicksTest : ::testing::TestWithParam<TreeClickCase> {};

TEST_P(FilterTreeClicksTest, OnlyALeftClickOnALabelIsALabelClick)
{
    const TreeClickCase& c = GetParam();
    const UiTextTable texts = EnglishTexts();
    FilterTreeModel model;
    model.LoadFilterGroups(texts, kExecuters);
    model.RebuildFilterTree(SampleRecords(texts));
    QTreeView tree;
    tree.setHeaderHidden(true);
    tree.setModel(&model);
    tree.resize(300, 600);
    // labelRect and checkBoxRect come from this object, so the spots below are the areas it tests
    // against, not guesses from the view's style.
    auto* clicks = new FilterTreeClicks(&tree, &model);
    tree.show();
    // The events go to the platform window, which must be exposed before it maps and delivers
    // them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

    const QModelIndex group = model.indexOfKey(QStringLiteral("genree"));
    // Only the genre group is open and the view is scrolled to the top, so every row used below is
    // laid out and on screen.
    tree.collapseAll();
    tree.expand(group);
    tree.scrollToTop();
    // RPG is checked first, so a left click on its own label has something to uncheck and the
    // cases that change nothing can be told apart from an empty tree.
    ASSERT_TRUE(model.setData(model.indexOfKey(QStringLiteral("findgenree_RPG")), Qt::Checked, Qt::CheckStateRole));
    QSignalSpy rebuilds(&model, &FilterTreeModel::filtersChanged);

    const QModelIndex node = model.indexOfKey(QString::fromLatin1(c.node));
    ASSERT_TRUE(node.isValid());
    const QRect row = tree.visualRect(node);
    const QRect label = clicks->labelRect(node);
    // These preconditions keep the Label and CheckBox spots on distinct targets inside the row;
    // without them a label hit could be a box hit.
    ASSERT_TRUE(row.contains(label));
    ASSERT_FALSE(label.intersects(clicks->checkBoxRect(node)));
    QPoint at;
    switch (c.spot) {
    case Spot::Label: at = label.center(); break;
    // visualRect starts after the indentation, so half an indentation to its left is the middle of
    // the branch arrow's column.
    case Spot::Arrow: at = QPoint(row.left() - tree.indentation() / 2, row.center().y()); break;
    case Spot::BesideLabel:
        at = QPoint(label.right() + 30, row.center().y());
        // In the 300-pixel view the point must still be on the row, or the case would test a click
        // on empty space.
        ASSERT_TRUE(row.contains(at));
        break;
    case Spot::CheckBox: at = clicks->checkBoxRect(node).center(); break;
    }
    QWindow* window = tree.window()->windowHandle();
    // visualRect is in viewport coordinates, while the window takes top-level coordinates, so each
    // point is mapped through the viewport first.
    const auto inWindow = [&](QPoint p) { return tree.viewport()->mapTo(tree.window(), p); };
    switch (c.gesture) {
    case Gesture::Click: QTest::mouseClick(window, c.button, {}, inWindow(at)); break;
    case Gesture::DoubleClick: QTest::mouseDClick(window, c.button, {}, inWindow(at)); break;
    case Gesture::PressHereReleaseOnOtherLabel: {
        const QModelIndex other = model.indexOfKey(QStringLiteral("findgenree_Action"));
        QTest::mousePress(window, c.button, {}, inWindow(at));
        // The release is on another value's label; the expected result is no change and no
        // rebuild.
        QTest::mouseRelease(window, c.button, {}, inWindow(clicks->labelRect(other).center()));
        break;
    }
    }

    EXPECT_EQ(CheckedKeys(model), c.checkedAfter);
    EXPECT_EQ(rebuilds.count(), c.rebuilds);
    // Cases with no expectation leave the expansion unchecked.
    if (c.groupExpandedAfter) {
        EXPECT_EQ(tree.isExpanded(group), *c.groupExpandedAfter);
    }
}

// Expected lists: RPG still alone means the gesture did nothing, and Puzzle alone means the click
// moved the check from RPG to Puzzle.
const QStringList kRpg{QStringLiteral("findgenree_RPG")};
const QStringList kPuzzle{QStringLiteral("findgenree_Puzzle")};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ByButtonAndArea, FilterTreeClicksTest,
    ::testing::Values(
        TreeClickCase{"LeftOnValueLabel", "findgenree_Puzzle", Spot::Label, Qt::LeftButton, Gesture::Click, kPuzzle, 1, true},
        TreeClickCase{"LeftOnCheckedValueLabel", "findgenree_RPG", Spot::Label, Qt::LeftButton, Gesture::Click, {}, 1, true},
        TreeClickCase{"RightOnValueLabel", "findgenree_Puzzle", Spot::Label, Qt::RightButton, Gesture::Click, kRpg, 0, true},
        TreeClickCase{"MiddleOnValueLabel", "findgenree_Puzzle", Spot::Label, Qt::MiddleButton, Gesture::Click, kRpg, 0, true},
        TreeClickCase{"DoubleOnValueLabel", "findgenree_Puzzle", Spot::Label, Qt::LeftButton, Gesture::DoubleClick, kPuzzle, 1, true},
        TreeClickCase{"LeftBesideValueLabel", "findgenree_Puzzle", Spot::BesideLabel, Qt::LeftButton, Gesture::Click, kRpg, 0, true},
        TreeClickCase{"PressOnOneLabelReleaseOnAnother", "findgenree_Puzzle", Spot::Label, Qt::LeftButton,
                      Gesture::PressHereReleaseOnOtherLabel, kRpg, 0, true},
        TreeClickCase{"LeftOnValueCheckBox", "findgenree_Puzzle", Spot::CheckBox, Qt::LeftButton, Gesture::Click, kPuzzle, 1, true},
        TreeClickCase{"LeftOnGroupLabel", "genree", Spot::Label, Qt::LeftButton, Gesture::Click, {}, 1, true},
        TreeClickCase{"RightOnGroupLabel", "genree", Spot::Label, Qt::RightButton, Gesture::Click, kRpg, 0, true},
        TreeClickCase{"LeftOnGroupArrow", "genree", Spot::Arrow, Qt::LeftButton, Gesture::Click, kRpg, 0, false},
        TreeClickCase{"DoubleOnGroupArrow", "genree", Spot::Arrow, Qt::LeftButton, Gesture::DoubleClick, kRpg, 0, std::nullopt}),
    [](const ::testing::TestParamInfo<TreeClickCase>& info) { return std::string(info.param.what); });
// clang-format on

} // namespace
