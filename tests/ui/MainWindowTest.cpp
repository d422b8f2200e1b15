// The main window on a real program folder, under the offscreen platform.
#include "library/AppState.h"
#include "archives/ArchiveTool.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "filters/FilterEngine.h"
#include "filters/FilterTreeModel.h"
#include "library/GameListModel.h"
#include "settings/CdPanel.h"
#include "settings/CdSettings.h"
#include "support/NormalUser.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/StartUp.h"
#include "support/FakeDriveRoot.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"

#include <QAction>
#include <QCloseEvent>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The data folder the build passes in as KELVORUNDA_DATA_DIR. The fixture copies option.dat and a
// language.dat from it.
const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

struct MainWindowTest : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;

    // Each test gets a program folder with the shipped option.dat and the Korean language.dat. The
    // paths and the prompter are set in the state before any window is built.
    MainWindowTest()
    {
        state.paths = AppPaths(home.root());
        state.prompter = &prompter;
        QFile::copy(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QStringLiteral("/Korean/language.dat"), home.path(QStringLiteral("language.dat")));
    }

    void game(const QString& folder, const QString& korean, const QString& english)
    {
        // Line one of info.txt is the Korean title, a character 3, then the English title. Line
        // two, "About" plus the English title, is what the info pane shows as the description.
        // Both are CP949 with CRLF.
        home.write(QStringLiteral("Games/%1/DosBox/info.txt").arg(folder),
                   QStringEncoder("CP949").encode(korean + QChar(3) + english + QStringLiteral("\r\nAbout ") + english
                                                  + QStringLiteral("\r\n")));
        home.write(QStringLiteral("Games/%1/GAME.EXE").arg(folder), "MZ");
    }

    QString readInfo(const QString& folder) const
    {
        return ReadTextFile(home.path(QStringLiteral("Games/%1/DosBox/info.txt").arg(folder)));
    }

    static QString cell(const frmDosGames& window, int row)
    {
        // Reads the display text of column 0, the title the list shows for that row.
        return window.gameListModel()->data(window.gameListModel()->index(row, 0), Qt::DisplayRole).toString();
    }
};

TEST_F(MainWindowTest, StartsOnTheCollectionAndShowsTheFirstGame)
{
    // The folders are written out of title order, but row 0 must be 가 게임. That row is Alpha's, and
    // it is current and shown right after load.
    game(QStringLiteral("Bravo"), QString::fromUtf8("나 게임"), QStringLiteral("Bravo"));
    game(QStringLiteral("Alpha"), QString::fromUtf8("가 게임"), QStringLiteral("Alpha"));
    game(QStringLiteral("Charlie"), QString::fromUtf8("다 게임"), QStringLiteral("Charlie"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());

    ASSERT_EQ(window.gameListModel()->rowCount(), 3);
    EXPECT_EQ(cell(window, 0), QString::fromUtf8("가 게임"));
    EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Alpha"));
    EXPECT_EQ(state.gShownGame, QStringLiteral("Alpha"));
    EXPECT_EQ(window.infoPane()->titleE(), QStringLiteral("Alpha"));
    EXPECT_EQ(window.infoPane()->description(), QStringLiteral("About Alpha"));
    EXPECT_TRUE(window.windowTitle().endsWith(QString::fromUtf8(" : [가 게임]")));
    // The fourth status panel shows FilterStatusText for 3 listed of 3 games.
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("SBDirectory_3"))->text(), FilterStatusText(state.gUiText, 3, 3));

    // The search text leaves out the space in 다 게임 and still lists only Charlie, which becomes
    // current and shown in the pane.
    window.findChild<QLineEdit*>(QStringLiteral("txtFind"))->setText(QString::fromUtf8("다게"));
    window.cmdFind_Click();
    ASSERT_EQ(window.gameListModel()->rowCount(), 1);
    EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Charlie"));
    EXPECT_EQ(window.infoPane()->titleE(), QStringLiteral("Charlie"));
}

TEST_F(MainWindowTest, AGameWithoutATitleInTheListLanguageGoesByItsFolderName)
{
    game(QStringLiteral("Alpha"), QString::fromUtf8("가 게임"), QStringLiteral("Alpha"));
    // Zulu has no Korean title. With Korean titles on, its cell and tooltip fall back to the
    // folder name, not to its English title "Zulu Game".
    game(QStringLiteral("Zulu"), QString(), QStringLiteral("Zulu Game"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    ASSERT_TRUE(state.gKoreanTitles);
    const int row = window.gameListModel()->rowOf(QStringLiteral("Zulu"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(cell(window, row), QStringLiteral("Zulu"));
    EXPECT_EQ(window.gameListModel()->data(window.gameListModel()->index(row, 0), Qt::ToolTipRole).toString(),
              QStringLiteral("Zulu"));

    // After the selection, the current title, the window caption and the second status panel (text
    // 153 filled with the title) all use the folder name Zulu.
    ASSERT_TRUE(window.gameMenuFor(row)); // selects the game and shows it
    EXPECT_EQ(state.gCurrentTitle, QStringLiteral("Zulu"));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" : [Zulu]"))) << window.windowTitle().toStdString();
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("SBDirectory_1"))->text(),
              state.gUiText.text(153, QStringLiteral("Zulu")));
}

TEST_F(MainWindowTest, AfterAPressOnEmptyListSpaceEnterStartsNothing)
{
    // Games without start entries: Run asks whether to open a DOS prompt instead (answered
    // No), so every start shows as a question and nothing is launched.
    for (const char* folder : {"Alpha", "Bravo"}) {
        // Each Korean title is the folder's first letter, for example "A" for Alpha. An empty
        // autoexec.conf gives a game no start entries.
        game(QString::fromLatin1(folder), QString::fromLatin1(folder).left(1), QString::fromLatin1(folder));
        home.write(QStringLiteral("Games/%1/DosBox/autoexec.conf").arg(QString::fromLatin1(folder)), "");
    }
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    window.resize(1200, 900);
    prompter.answer = false;
    // Mode 3 shows LVGamelist and mode 0 shows LVGamelist_flow. The same steps run in each.
    for (int mode : {3, 0}) { // the report view, then the flowing list
        window.optViewmode_Click(mode);
        auto* view = window.findChild<QAbstractItemView*>(mode == 3 ? QStringLiteral("LVGamelist")
                                                                    : QStringLiteral("LVGamelist_flow"));
        ASSERT_TRUE(view->isVisible()) << mode;
        ASSERT_TRUE(window.infoPane()->startEntries().isEmpty());
        prompter.asked.clear();

        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_EQ(prompter.asked.size(), 1) << mode; // a listed game is selected: Enter starts it

        // A point 5 pixels inside the viewport's lower right corner. In a 1200 by 900 window with
        // two games no item lies there, which the next line checks.
        const QPoint empty(view->viewport()->width() - 5, view->viewport()->height() - 5);
        ASSERT_FALSE(view->indexAt(empty).isValid()) << mode;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, empty);
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
        window.findChild<QToolButton*>(QStringLiteral("cmdRun_0"))->click();
        // The press on empty space cleared the selection, so neither Enter key nor the run button
        // asks again. The count stays at 1 and the controller's selection is empty.
        EXPECT_EQ(prompter.asked.size(), 1) << mode;
        EXPECT_TRUE(window.controller().selection().isEmpty()) << mode;

        // A press on a game selects it again.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(window.gameListModel()->index(1, 0)).center());
        // The press on row 1 makes Bravo current again, so the next Enter asks the second
        // question.
        EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Bravo")) << mode;
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_EQ(prompter.asked.size(), 2) << mode;
    }
}

TEST_F(MainWindowTest, ASearchOrFilterThatListsNothingKeepsTheCurrentGameShown)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    game(QStringLiteral("Bravo"), QStringLiteral("B"), QStringLiteral("Bravo"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    // Row 1 is Bravo. The two status panels' texts are kept to compare once the list is empty.
    ASSERT_TRUE(window.gameMenuFor(1));
    ASSERT_EQ(state.gCurrentFolder, QStringLiteral("Bravo"));
    const QString panel1 = window.findChild<QLabel*>(QStringLiteral("SBDirectory_1"))->text();
    const QString panel2 = window.findChild<QLabel*>(QStringLiteral("SBDirectory_2"))->text();

    const auto expectBravoShown = [&](const char* how) {
        // In both cases the list is empty, but the current game, its title, the pane and the first
        // two status panels still belong to Bravo.
        EXPECT_EQ(window.gameListModel()->rowCount(), 0) << how;
        EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Bravo")) << how;
        EXPECT_EQ(state.gCurrentTitle, QStringLiteral("B")) << how;
        EXPECT_EQ(window.infoPane()->shownFolder(), QStringLiteral("Bravo")) << how;
        EXPECT_EQ(window.infoPane()->titleE(), QStringLiteral("Bravo")) << how;
        EXPECT_EQ(window.infoPane()->description(), QStringLiteral("About Bravo")) << how;
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("SBDirectory_1"))->text(), panel1) << how;
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("SBDirectory_2"))->text(), panel2) << how;
        EXPECT_EQ(window.windowTitle(), state.gWindowCaption) << how; // the base caption
    };
    auto* find = window.findChild<QLineEdit*>(QStringLiteral("txtFind"));
    find->setText(QStringLiteral("nothing like it"));
    QTest::keyClick(find, Qt::Key_Return);
    expectBravoShown("search");

    // Clearing the search lists both games again, and Bravo is selected once more before the
    // filter part.
    find->clear();
    window.cmdFind_Click();
    ASSERT_EQ(window.gameListModel()->rowCount(), 2);
    ASSERT_TRUE(window.gameMenuFor(1));
    // The packed-state group with only "packed" checked: no game is packed.
    FilterTreeModel* tree = window.filterTreeModel();
    ASSERT_TRUE(tree->setData(tree->indexOfKey(QStringLiteral("findstore_no")), Qt::Checked, Qt::CheckStateRole));
    expectBravoShown("filter");
}

// Counts the paints a widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    // An event filter on the widget counts each paint event. Returning false lets every event
    // still reach the widget.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(MainWindowTest, ASearchAndItsClearingPaintTheListOnceEach)
{
    // Rows laid out only inside the list's paint ask for a second paint of the whole list.
    for (const char* folder : {"Alpha", "Bravo", "Charlie"})
        game(QString::fromLatin1(folder), QString::fromLatin1(folder).left(1), QString::fromLatin1(folder));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    ASSERT_TRUE(window.isVisible());
    auto* list = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"));
    auto* find = window.findChild<QLineEdit*>(QStringLiteral("txtFind"));
    // Paints pending from the load are handled before the counter is installed, so they are not
    // counted.
    QCoreApplication::processEvents();
    PaintCounter counter(list->viewport());
    const struct {
        const char* text;
        int rows;
    } steps[] = {{"B", 1}, {"", 3}};
    for (const auto& step : steps) {
        counter.paints = 0;
        find->setText(QString::fromLatin1(step.text));
        QTest::keyClick(find, Qt::Key_Return);
        // Three rounds of event processing give deferred layout and repaint work the chance to run
        // before the count is read.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(window.gameListModel()->rowCount(), step.rows) << step.text;
        // Each step, a search for B that lists one row and then the clearing that lists three,
        // must paint the viewport exactly once.
        EXPECT_EQ(counter.paints, 1) << step.text;
    }
}

TEST_F(MainWindowTest, EscOnTheSearchButtonClearsTheSearch)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    game(QStringLiteral("Bravo"), QStringLiteral("B"), QStringLiteral("Bravo"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    auto* find = window.findChild<QLineEdit*>(QStringLiteral("txtFind"));
    auto* button = window.findChild<QToolButton*>(QStringLiteral("cmdFind"));
    find->setText(QStringLiteral("B"));
    button->click();
    ASSERT_EQ(window.gameListModel()->rowCount(), 1);

    // A key other than Esc is left to the button, so the search text stays.
    QTest::keyClick(button, Qt::Key_A); // another key is the button's own
    EXPECT_EQ(find->text(), QStringLiteral("B"));
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_TRUE(find->text().isEmpty());
    EXPECT_EQ(window.gameListModel()->rowCount(), 2);
    // Esc lists both games again, and Alpha, the first row, becomes current.
    EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Alpha"));
}

TEST_F(MainWindowTest, SavingTheInformationWritesOnlyTheGameThePaneShowed)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    game(QStringLiteral("Bravo"), QStringLiteral("B"), QStringLiteral("Bravo"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    ASSERT_EQ(window.infoPane()->shownFolder(), QStringLiteral("Alpha"));
    const QString bravoBefore = readInfo(QStringLiteral("Bravo"));

    // The current game moves on without the pane showing it: the edit still belongs to Alpha.
    window.controller().takeCurrentGame(QStringLiteral("Bravo"));
    window.findChild<QLineEdit*>(QStringLiteral("txtTitle_1"))->setText(QStringLiteral("Alpha Deluxe"));
    emit window.infoPane()->saveInfoRequested();

    // Alpha's info.txt now begins with "A", char 3, then the edited English title. Bravo's file is
    // unchanged byte for byte, and Alpha's record holds the new Title[1].
    EXPECT_TRUE(readInfo(QStringLiteral("Alpha")).startsWith(QStringLiteral("A\3Alpha Deluxe\r\n")));
    EXPECT_EQ(readInfo(QStringLiteral("Bravo")), bravoBefore);
    EXPECT_EQ(state.gGameRecords.find(QStringLiteral("Alpha"))->record.Title[1], QStringLiteral("Alpha Deluxe"));
}

TEST_F(MainWindowTest, ARefreshReadsTheExecuterAgainstDefaultConfNotTheLastLaunchedGame)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    const int executer = state.gGameRecords.find(QStringLiteral("Alpha"))->record.ExecuterIndex;
    // refreshGame must read the executer against the defaults, so Alpha's index stays as it was at
    // load despite the changed first config value.
    state.gConfigValues.setValue(0, 0, QString::number(executer + 1)); // as a launch of another game leaves it
    ASSERT_TRUE(window.controller().refreshGame(QStringLiteral("Alpha")));
    EXPECT_EQ(state.gGameRecords.find(QStringLiteral("Alpha"))->record.ExecuterIndex, executer);
}

TEST_F(MainWindowTest, ARightClickOnAnUnselectedGameSelectsItAndTheMenuFollowsTheSelection)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    game(QStringLiteral("Bravo"), QStringLiteral("B"), QStringLiteral("Bravo"));
    game(QStringLiteral("Charlie"), QStringLiteral("C"), QStringLiteral("Charlie"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());

    // Charlie, row 2, is not selected at load. Opening its menu selects it alone and makes it
    // current and shown.
    QMenu* menu = window.gameMenuFor(2);
    ASSERT_TRUE(menu);
    EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Charlie"));
    EXPECT_EQ(window.controller().selection(), QStringList{QStringLiteral("Charlie")});
    EXPECT_EQ(state.gShownGame, QStringLiteral("Charlie"));
    // With one game selected, entry 10 is visible and entry 15 hidden. With all three selected the
    // two swap.
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("mnuGame_10"))->isVisible());
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("mnuGame_15"))->isVisible());

    auto* list = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"));
    list->selectAll();
    menu = window.gameMenuFor(1);
    // selectAll makes the controller's selection hold all three games, and opening the menu on row
    // 1 keeps that selection.
    EXPECT_EQ(window.controller().selection().size(), 3);
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("mnuGame_10"))->isVisible());
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("mnuGame_15"))->isVisible());
}

// The game menu on the real window: for one game and for several, which entries show, which
// work and which stay greyed until their work comes (the exports, 11-13, 15 and 16). 'E' on,
// 'g' shown greyed, '.' hidden.
TEST_F(MainWindowTest, TheGameMenuShowsAndGreysTheSameEntriesForOneGameAndForSeveral)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    game(QStringLiteral("Bravo"), QStringLiteral("B"), QStringLiteral("Bravo"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    const auto look = [](QMenu* menu) {
        QString marks;
        // Entries mnuGame_0 to mnuGame_25 are checked in order. A missing name gives '?', which
        // breaks the expected string.
        for (int i = 0; i < 26; ++i) {
            const auto* action = menu->findChild<QAction*>(QStringLiteral("mnuGame_%1").arg(i));
            marks += !action                ? QLatin1Char('?')
                     : !action->isVisible() ? QLatin1Char('.')
                     : action->isEnabled()  ? QLatin1Char('E')
                                            : QLatin1Char('g');
        }
        return marks;
    };
    QMenu* menu = window.gameMenuFor(1);
    ASSERT_TRUE(menu);
    // For one game, entries 14 to 18, 22 and 23 are hidden, entries 2, 5, 9, 19 and 24 are greyed,
    // and the rest work.
    EXPECT_EQ(look(menu), QStringLiteral("EEgEEgEEEgEEEE.....gEE..gE"));
    // Entry 0's text is UI text 140 filled with the game's title, B for Bravo.
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("mnuGame_0"))->text(), state.gUiText.text(140, QStringLiteral("B")));

    window.findChild<QTreeView*>(QStringLiteral("LVGamelist"))->selectAll();
    menu = window.gameMenuFor(0);
    // For several games, entries 9 to 12, 20 and 21 are hidden, while 15 and 16 show and work.
    EXPECT_EQ(look(menu), QStringLiteral("EEgEEgEEE....EgEEgEg..EEgE"));
}

TEST_F(MainWindowTest, TheListKeysFindAndRescan)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    window.show();
    auto* list = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"));
    list->setFocus();
    // F3 in the list moves the focus to the search box.
    QTest::keyClick(list, Qt::Key_F3);
    EXPECT_EQ(window.focusWidget(), window.findChild<QLineEdit*>(QStringLiteral("txtFind")));

    // Bravo is written after the load. F5 in the list scans again, so the list grows to two rows
    // including Bravo.
    game(QStringLiteral("Bravo"), QStringLiteral("B"), QStringLiteral("Bravo"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F5);
    EXPECT_EQ(window.gameListModel()->rowCount(), 2);
    EXPECT_GE(window.gameListModel()->rowOf(QStringLiteral("Bravo")), 0);
}

TEST_F(MainWindowTest, AGameRemovedThroughTheLibraryOwnerTakesOneRowAndItsNeighbourStaysSelected)
{
    // Sixty games, Game00 to Game59, named with zero-padded numbers. That is enough rows for the
    // middle of the list to need scrolling.
    for (int i = 0; i < 60; ++i) {
        const QString name = QStringLiteral("Game%1").arg(i, 2, 10, QLatin1Char('0'));
        game(name, name, name);
    }
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    GameListModel* model = window.gameListModel();
    auto* list = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"));
    ASSERT_EQ(model->rowCount(), 60);
    const auto selectedGames = [&] {
        QStringList folders;
        for (const QModelIndex& row : list->selectionModel()->selectedRows())
            folders << model->folderAt(row.row());
        return folders;
    };
    const auto click = [&](int row) {
        // The row is scrolled to the middle before its centre is clicked, so rows that are off
        // screen can still be clicked.
        list->scrollTo(model->index(row, 0), QAbstractItemView::PositionAtCenter);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(row, 0)).center());
    };
    // The spies check that each removal arrives as a single rowsRemoved of one row, never as a
    // model reset.
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);

    struct Case {
        const char* what;
        QString selected; // clicked before the removal
        QString gone;
        QString selectedAfter;
        bool scrolledDown; // the list shows its middle, not its top
    };
    // If the removed game was selected in the middle, the one above is selected. If another game
    // goes, the selection stays. If the selected first game goes, the one below is selected.
    const Case cases[] = {
        {"the selected game in the middle: the one above", QStringLiteral("Game30"), QStringLiteral("Game30"),
         QStringLiteral("Game29"), true},
        {"another game: the selection stays", QStringLiteral("Game40"), QStringLiteral("Game10"), QStringLiteral("Game40"),
         true},
        {"the selected first game: the one below", QStringLiteral("Game00"), QStringLiteral("Game00"),
         QStringLiteral("Game01"), false},
    };
    int rows = model->rowCount();
    for (const Case& c : cases) {
        click(model->rowOf(c.selected));
        ASSERT_EQ(state.gCurrentFolder, c.selected) << c.what;
        // The scroll position before the removal, which must be the same afterwards.
        const int scrolled = list->verticalScrollBar()->value();
        EXPECT_EQ(scrolled > 0, c.scrolledDown) << c.what;
        const int goneRow = model->rowOf(c.gone);
        removed.clear();

        // The removal goes through the records object. The model must follow with exactly one
        // removed row, first and last equal to the game's old row.
        ASSERT_TRUE(state.gGameRecords.remove(c.gone)) << c.what;
        ASSERT_EQ(removed.size(), 1) << c.what;
        EXPECT_EQ(removed.at(0).at(1).toInt(), goneRow) << c.what;
        EXPECT_EQ(removed.at(0).at(2).toInt(), goneRow) << c.what;
        EXPECT_EQ(model->rowCount(), --rows) << c.what;
        EXPECT_EQ(model->rowOf(c.gone), -1) << c.what;
        EXPECT_EQ(selectedGames(), QStringList{c.selectedAfter}) << c.what;
        EXPECT_EQ(model->folderAt(list->currentIndex().row()), c.selectedAfter) << c.what;
        EXPECT_EQ(state.gCurrentFolder, c.selectedAfter) << c.what;
        EXPECT_EQ(window.controller().selection(), QStringList{c.selectedAfter}) << c.what;
        EXPECT_EQ(window.infoPane()->titleE(), c.selectedAfter) << c.what;
        EXPECT_EQ(list->verticalScrollBar()->value(), scrolled) << c.what;
        // The status count follows the smaller total, for example 59 of 59 after the first case.
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("SBDirectory_3"))->text(),
                  FilterStatusText(state.gUiText, rows, rows))
            << c.what;
    }
    EXPECT_EQ(resets.size(), 0);
}

TEST_F(MainWindowTest, ListTxtHasALineForEveryGameOfTheSameTitle)
{
    game(QStringLiteral("One"), QStringLiteral("Same"), QStringLiteral("Same"));
    game(QStringLiteral("Two"), QStringLiteral("Same"), QStringLiteral("Same"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    // WriteGameListText returns the path of List.txt. Two games with the same titles must give two
    // "Same\tSame\t" lines, not one merged line.
    const QString path = window.WriteGameListText();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(ReadTextFile(path).count(QStringLiteral("Same\tSame\t")), 2);
}

// Titles of their own holding the packed marker's or a tag's words: the list shows each
// title with the tags of the game's own facts, the packed filters file the games by those
// facts, and List.txt keeps the titles' words.
TEST_F(MainWindowTest, TitlesHoldingTagWordsAreListedAndFiledByTheGamesOwnFacts)
{
    // OwnMarker and OwnCd only have tag words in their titles. Packed has a Store.7z. PackedWords
    // has a Store.7z, a CD.conf and tag words in its titles.
    game(QStringLiteral("OwnMarker"), QString::fromUtf8("둠 (압축)"), QStringLiteral("Doom (packed)"));
    game(QStringLiteral("OwnCd"), QStringLiteral("Doom [CD]"), QStringLiteral("Doom [CD]"));
    game(QStringLiteral("Packed"), QString::fromUtf8("팩"), QStringLiteral("Pack"));
    home.write(QStringLiteral("Games/Packed/Store.7z"), "7z");
    game(QStringLiteral("PackedWords"), QString::fromUtf8("팩 (압축)"), QStringLiteral("Pack [CD]"));
    home.write(QStringLiteral("Games/PackedWords/Store.7z"), "7z");
    home.write(QStringLiteral("Games/PackedWords/DosBox/CD.conf"), "\r\n");
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    GameListModel* model = window.gameListModel();
    const auto listed = [&] {
        QStringList folders;
        for (int row = 0; row < model->rowCount(); ++row)
            folders << model->folderAt(row);
        folders.sort();
        return folders;
    };
    ASSERT_EQ(model->rowCount(), 4);
    const struct {
        const char* folder;
        const char* shown;
    } rows[] = {
        {"OwnMarker", "둠 (압축)"},
        {"OwnCd", "Doom [CD]"},
        {"Packed", "팩 (압축)"},
        {"PackedWords", "팩 (압축) [CD] (압축)"},
    };
    // Titles are shown as written plus the game's own tags. Packed gains the packed marker, and
    // PackedWords gains " [CD] (압축)" after its own "팩 (압축)".
    for (const auto& row : rows)
        EXPECT_EQ(cell(window, model->rowOf(QLatin1String(row.folder))), QString::fromUtf8(row.shown)) << row.folder;

    FilterTreeModel* tree = window.filterTreeModel();
    ASSERT_TRUE(tree->setData(tree->indexOfKey(QStringLiteral("findstore_no")), Qt::Checked, Qt::CheckStateRole));
    // Checking findstore_no lists only the games that have an archive. Checking findstore_yes
    // lists only the two whose titles merely contain the words.
    EXPECT_EQ(listed(), (QStringList{"Packed", "PackedWords"}));
    ASSERT_TRUE(tree->setData(tree->indexOfKey(QStringLiteral("findstore_no")), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_TRUE(tree->setData(tree->indexOfKey(QStringLiteral("findstore_yes")), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(listed(), (QStringList{"OwnCd", "OwnMarker"}));
    ASSERT_TRUE(tree->setData(tree->indexOfKey(QStringLiteral("findstore_yes")), Qt::Unchecked, Qt::CheckStateRole));

    const QString path = window.WriteGameListText();
    ASSERT_FALSE(path.isEmpty());
    const QString text = ReadTextFile(path);
    // List.txt keeps each game's own two titles, separated by tabs, without the tags added in the
    // list.
    for (const char* line : {"둠 (압축)\tDoom (packed)\t", "Doom [CD]\tDoom [CD]\t", "팩\tPack\t", "팩 (압축)\tPack [CD]\t"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

TEST_F(MainWindowTest, CloseIsRefusedWhileBusyAndSavesEverythingAfterwards)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    {
        // JobScope starts a job on the controller. A second JobScope made while it runs does not
        // start.
        JobScope job(window.controller());
        ASSERT_TRUE(job.started());
        EXPECT_FALSE(JobScope(window.controller()).started()); // no job inside another
        QCloseEvent refused;
        // A close during the job is refused, and nothing has been saved, as the absence of
        // Gamelist.lst shows.
        QCoreApplication::sendEvent(&window, &refused);
        EXPECT_FALSE(refused.isAccepted());
        EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Gamelist.lst"))));
    }
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
    EXPECT_TRUE(close.isAccepted());
    // Once the job's scope has ended, a close is accepted and writes all five files.
    for (const char* file : {"Gamelist.lst", "IconList.bmp", "Launcher.cfg", "Recent.sav", "DLOPTION.cfg"})
        EXPECT_TRUE(QFile::exists(home.path(QString::fromLatin1(file)))) << file;
    // clang-format off
    EXPECT_EQ(home.read(QStringLiteral("DLOPTION.cfg")), QByteArray("\xFF\xFE" "0\0\r\0\n\0" "0\0\r\0\n\0" "0\0", 16));
    // clang-format on
}

TEST_F(MainWindowTest, TheWindowComesBackWhereItWasClosed)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    // Lines 2 to 4 of Launcher.cfg: left, top, width "," height, in twips.
    const auto windowLines = [this] { return home.read(QStringLiteral("Launcher.cfg")).split('\n').mid(1, 3); };
    // Each run builds a fresh state on the same program folder, loads and closes, so it reads what
    // the previous close wrote.
    const auto run = [this] {
        AppState fresh;
        fresh.paths = state.paths;
        fresh.prompter = &prompter;
        MainWindowUnderTest window(fresh);
        EXPECT_FALSE(window.Form_Load());
        QCloseEvent close;
        QCoreApplication::sendEvent(&window, &close);
        EXPECT_TRUE(close.isAccepted());
    };
    run();
    // A place in whole pixels comes back exactly.
    QList<QByteArray> lines = home.read(QStringLiteral("Launcher.cfg")).split('\n');
    ASSERT_GT(lines.size(), 4);
    // Left and top are overwritten with 1500 and 3000, and the next two runs must write the window
    // lines back unchanged.
    lines[1] = "1500\r";
    lines[2] = "3000\r";
    home.write(QStringLiteral("Launcher.cfg"), lines.join('\n'));
    const QList<QByteArray> first = windowLines();
    run();
    EXPECT_EQ(windowLines(), first);
    run();
    EXPECT_EQ(windowLines(), first);
}

TEST_F(MainWindowTest, AWindowClosedAtTheLeftScreenEdgeComesBackThereNotMaximised)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    QSize size;
    {
        MainWindowUnderTest window(state);
        ASSERT_FALSE(window.Form_Load());
        // The window is made 40 by 30 larger and moved to x 0, so neither its size nor its place
        // is the default.
        window.resize(window.size() + QSize(40, 30));
        window.move(0, 120);
        QCoreApplication::processEvents();
        ASSERT_FALSE(window.isMaximized());
        ASSERT_EQ(window.pos().x(), 0);
        size = window.size();
        QCloseEvent close;
        QCoreApplication::sendEvent(&window, &close);
        EXPECT_TRUE(close.isAccepted());
    }
    EXPECT_TRUE(prompter.told.isEmpty()) << qPrintable(prompter.told.join('\n'));
    EXPECT_NE(home.read(QStringLiteral("Launcher.cfg")).split('\n').value(1), QByteArray("0\r"));

    AppState fresh;
    fresh.paths = state.paths;
    fresh.prompter = &prompter;
    MainWindowUnderTest window(fresh);
    ASSERT_FALSE(window.Form_Load());
    EXPECT_FALSE(fresh.launcherSettings.maximised);
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.size(), size);
    // A fresh load brings back the same size at (0, 120), and neither the settings nor the window
    // are maximised.
    EXPECT_EQ(window.pos(), QPoint(0, 120));
}

TEST_F(MainWindowTest, AGamesFolderInLauncherCfgThatLeadsToTheRootIsRefusedForTheDefault)
{
    // The user's games are elsewhere and listed in the cache of an earlier run.
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    // The games move to Mine, so the default Games folder does not exist at start.
    ASSERT_TRUE(QDir(home.root()).rename(QStringLiteral("Games"), QStringLiteral("Mine")));
    // A root of the test's own: were it let through, the scan would write into its folders.
    const FakeDriveRoot root(home, QStringLiteral("Root"));
    // A symbolic link named toRoot gives a third path that reaches the same root.
    ASSERT_TRUE(QFile::link(root.path(), home.path(QStringLiteral("toRoot"))));
    const QString defaultGames = home.path(QStringLiteral("Games"));
    const auto settingsWithGamesFolder = [this](const QString& games) {
        // Index 5 of Launcher.cfg is the games folder and index 6 the export folder. The other
        // values stay fixed.
        QStringList settings{"3", "100", "100", "0", "0", games, home.path(QStringLiteral("Export")),
                             "0", "100", "100", "0", "4"};
        home.write(QStringLiteral("Launcher.cfg"), settings.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    };
    // The three refused values are the root itself, a path that returns to the root through "..",
    // and the link to it.
    for (const QString& line : {root.path(), root.path() + QStringLiteral("/etc/.."), home.path(QStringLiteral("toRoot"))}) {
        // A run with Mine as the games folder first lists Alpha and writes the Gamelist.lst cache.
        settingsWithGamesFolder(home.path(QStringLiteral("Mine")));
        {
            AppState first;
            first.paths = state.paths;
            first.prompter = &prompter;
            MainWindowUnderTest window(first);
            ASSERT_FALSE(window.Form_Load());
            ASSERT_EQ(window.gameListModel()->rowCount(), 1);
            QCloseEvent close;
            QCoreApplication::sendEvent(&window, &close);
            ASSERT_TRUE(QFile::exists(home.path(QStringLiteral("Gamelist.lst"))));
        }
        // The default folder is deleted, so the refused run has to make it again.
        QDir(defaultGames).removeRecursively();

        settingsWithGamesFolder(line);
        AppState fresh;
        fresh.paths = state.paths;
        fresh.prompter = &prompter;
        MainWindowUnderTest window(fresh);
        ASSERT_FALSE(window.Form_Load());
        // The refused value is replaced by the default folder, which is made empty. Nothing from
        // the cache is listed, and no DosBox folder appears under the root.
        EXPECT_EQ(fresh.gGamesFolder, defaultGames) << qPrintable(line);
        EXPECT_EQ(window.gameListModel()->rowCount(), 0) << qPrintable(line);
        EXPECT_TRUE(FolderExists(defaultGames)) << qPrintable(line);
        EXPECT_EQ(root.foldersWithDosBox(), QStringList()) << qPrintable(line);
        const QString refused = BuiltInText(BuiltIn::GamesFolderIsARoot, fresh.gUiText)
                                    .arg(QDir::toNativeSeparators(line), QDir::toNativeSeparators(defaultGames));
        // The notice begins with the refusal naming both folders in native separators and ends
        // with the no-games text.
        EXPECT_TRUE(window.libraryNotice().text.startsWith(refused)) << qPrintable(window.libraryNotice().text);
        EXPECT_TRUE(window.libraryNotice().text.endsWith(NoGamesText(fresh))) << qPrintable(window.libraryNotice().text);

        // The close keeps the folder used.
        QCloseEvent close;
        QCoreApplication::sendEvent(&window, &close);
        // The close writes the default folder back as index 5 of Launcher.cfg.
        EXPECT_EQ(SplitLines(ReadTextFile(home.path(QStringLiteral("Launcher.cfg")))).value(5), defaultGames);
    }
}

TEST_F(MainWindowTest, ACarriageReturnAloneInLauncherCfgNoLongerStopsTheSavesAtClose)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    // "1\r00" puts a lone carriage return inside index 8. The games line gets one at its end and
    // the export line one at its start.
    QStringList settings{"3", "100", "100", "0", "0", "", "", "0", "1\r00", "100", "0", "4"};
    settings[5] = home.path(QStringLiteral("Games")) + QStringLiteral("\r");
    settings[6] = QStringLiteral("\r") + home.path(QStringLiteral("Export"));
    home.write(QStringLiteral("Launcher.cfg"), settings.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    {
        MainWindowUnderTest window(state);
        ASSERT_FALSE(window.Form_Load());
        EXPECT_EQ(window.gameListModel()->rowCount(), 1);
        window.move(45, 60);
        QCoreApplication::processEvents();
        QCloseEvent close;
        QCoreApplication::sendEvent(&window, &close);
        EXPECT_TRUE(close.isAccepted());
    }
    EXPECT_TRUE(prompter.told.isEmpty()) << qPrintable(prompter.told.join('\n'));
    const QByteArray saved = home.read(QStringLiteral("Launcher.cfg"));
    // Each CR in the saved file is matched by an LF, so no lone carriage return was written back.
    EXPECT_EQ(saved.count('\r'), saved.count('\n'));
    const QStringList lines = SplitLines(ReadTextFile(home.path(QStringLiteral("Launcher.cfg"))));
    ASSERT_GT(lines.size(), 9);
    // The window was moved to x 45, and 45 pixels at 15 twips a pixel give 675.
    EXPECT_EQ(lines[1], QStringLiteral("675")); // the place the window was closed at
    EXPECT_EQ(lines[5], home.path(QStringLiteral("Games")));
    EXPECT_EQ(lines[6], home.path(QStringLiteral("Export")));
    // The value read as "1\r00" is written back as 100, and the folder lines lose their stray
    // carriage returns.
    EXPECT_EQ(lines[8], QStringLiteral("100"));

    // A save that fails at close is told.
    AppState fresh;
    fresh.paths = state.paths;
    fresh.prompter = &prompter;
    MainWindowUnderTest window(fresh);
    ASSERT_FALSE(window.Form_Load());
    ASSERT_TRUE(QFile::remove(home.path(QStringLiteral("Launcher.cfg"))));
    // With a folder where Launcher.cfg belongs, the save at close fails. The prompter is told
    // NotSaved followed by the file name, and only that.
    home.makeFolder(QStringLiteral("Launcher.cfg"));
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
    EXPECT_EQ(prompter.told, QStringList{BuiltInText(BuiltIn::NotSaved, fresh.gUiText) + QStringLiteral("Launcher.cfg")});
}

// The texts in a folder where their file belongs, or settings a normal user cannot read
// (root reads any file): the start stops with the load's error code and saves nothing.
TEST_F(MainWindowTest, AFailingStartUpIsReportedByItsErrorCodeAndNothingIsSaved)
{
    // This test needs an ordinary user, because root could read the file that has no read
    // permission.
    RUN_AS_NORMAL_USER();
    // clang-format off
    const struct {
        const char* blocker;
        bool folder; // else a file that cannot be read
        int errorCode;
    } cases[] = {
        {"language.dat", true, 11},
        {"Launcher.cfg", false, 12},
    };
    // clang-format on
    for (const auto& c : cases) {
        TestFolder other;
        AppState fresh;
        fresh.paths = AppPaths(other.root());
        QFile::copy(kData + QStringLiteral("/option.dat"), other.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QStringLiteral("/Korean/language.dat"), other.path(QStringLiteral("language.dat")));
        const QString blocker = other.path(QString::fromLatin1(c.blocker));
        QFile::remove(blocker);
        // language.dat is replaced by a folder, while Launcher.cfg becomes a file its owner may
        // write but not read.
        if (c.folder) {
            other.makeFolder(QString::fromLatin1(c.blocker));
        } else {
            other.write(QString::fromLatin1(c.blocker), "1\r\n");
            ASSERT_TRUE(QFile::setPermissions(blocker, QFileDevice::WriteOwner));
        }
        MainWindowUnderTest window(fresh);
        const std::optional<StartUpFailure> failure = window.Form_Load();
        ASSERT_TRUE(failure) << c.blocker;
        // The start stops with code 11 for language.dat and 12 for Launcher.cfg, and neither
        // Gamelist.lst nor DLOPTION.cfg is written.
        EXPECT_EQ(failure->errorCode, c.errorCode) << c.blocker;
        EXPECT_FALSE(QFile::exists(other.path(QStringLiteral("Gamelist.lst")))) << c.blocker;
        EXPECT_FALSE(QFile::exists(other.path(QStringLiteral("DLOPTION.cfg")))) << c.blocker;
        if (!c.folder) {
            // Read permission is given back so the test can check that the failed start left the
            // file's bytes as they were.
            QFile::setPermissions(blocker, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            EXPECT_EQ(other.read(QString::fromLatin1(c.blocker)), QByteArray("1\r\n"));
        }
    }
}

TEST_F(MainWindowTest, ADamagedDownloadOptionsFileOrAMissingGamesFolderNeverStopsTheStartUp)
{
    // The first value, 7, comes back from the pane as 0, and the other two as 1.
    home.write(QStringLiteral("DLOPTION.cfg"), "7\r\n1\r\n1");
    // The games folder names an Unplugged path that does not exist in the test folder.
    QStringList settings{
        "3", "100", "100", "0", "0", home.path(QStringLiteral("Unplugged/Games")), home.path(QStringLiteral("Export")),
        "0", "100", "100", "0", "4"};
    home.write(QStringLiteral("Launcher.cfg"), settings.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    EXPECT_EQ(window.gameListModel()->rowCount(), 0);
    EXPECT_FALSE(window.libraryNotice().text.isEmpty());
    EXPECT_EQ(window.infoPane()->downloadOptions(), (DownloadOptions{0, 1, 1}));
    // The missing games folder is kept as it was set, not replaced by the default, and a notice is
    // shown for the empty list.
    EXPECT_EQ(state.gGamesFolder, home.path(QStringLiteral("Unplugged/Games")));
}

// Settings that cannot be read (a folder where edit.conf belongs stands in for a file
// without read access, which root would read anyway): showing the game goes on, every run
// from the window says what could not be read and writes and starts nothing.
TEST_F(MainWindowTest, UnreadableGameSettingsAreToldByEveryRunAndStartNothing)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    // autoexec.conf gives one start entry, GAME.EXE, so each run has something it could start.
    home.write(QStringLiteral("Games/Alpha/DosBox/autoexec.conf"), "GAME.EXE\r\n");
    const QString editConf = home.makeFolder(QStringLiteral("Games/Alpha/DosBox/edit.conf"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    ASSERT_EQ(state.gShownGame, QStringLiteral("Alpha"));
    ASSERT_EQ(window.infoPane()->startEntries(), QStringList{QStringLiteral("GAME.EXE")});

    // The four routes are Run, DOS prompt, IPX server, and activating the start entry in the pane.
    const std::function<void()> runs[] = {
        [&] { window.runGameAction(GameAction::Run); },
        [&] { window.runGameAction(GameAction::DosPrompt); },
        [&] { window.runGameAction(GameAction::IpxServer); },
        [&] { emit window.infoPane()->programActivated(QStringLiteral("GAME.EXE")); },
    };
    for (const auto& run : runs) {
        prompter.told.clear();
        run();
        ASSERT_EQ(prompter.told.size(), 1);
        // Each route says exactly one thing, and it names edit.conf's path.
        EXPECT_TRUE(prompter.told[0].contains(editConf)) << prompter.told[0].toStdString();
    }
    // No dosbox.conf exists anywhere under the program folder, so no run wrote settings.
    QDirIterator written(home.root(), {QStringLiteral("dosbox.conf")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(written.hasNext());
}

TEST_F(MainWindowTest, ACdSettingThatIsNotSavedIsShown)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    // A folder where CD.conf belongs can be neither written nor deleted.
    const QString cdConf = home.makeFolder(QStringLiteral("Games/Alpha/DosBox/CD.conf"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    CdPanel* cd = window.infoPane()->cdPanel();
    ASSERT_TRUE(cd);
    prompter.told.clear();
    // A folder stands where CD.conf belongs, so saving fails and is told once, naming that path.
    cd->chkCD()->click(); // no images: the game folder is the CD
    cd->cmdSaveCD()->click();
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told[0].contains(cdConf)) << prompter.told[0].toStdString();

    // The images as source, but there are none: said instead of saved.
    cd->mnuCD(1)->trigger();
    cd->cmdSaveCD()->click();
    ASSERT_EQ(prompter.told.size(), 2);
    EXPECT_EQ(prompter.told[1], NoCdImageText(state.gUiText, CdImageNeed::Save));
    // CD.conf is still a folder, so the refused save did not touch it.
    EXPECT_TRUE(QFileInfo(cdConf).isDir());
}

TEST_F(MainWindowTest, SwitchingTheTitleLanguageShowsTheOtherTitles)
{
    game(QStringLiteral("Alpha"), QString::fromUtf8("알파"), QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    // Picture2_Click asks before switching. Answered No, the list keeps its Korean title.
    prompter.answer = false;
    window.Picture2_Click();
    EXPECT_EQ(cell(window, 0), QString::fromUtf8("알파"));
    prompter.answer = true;
    window.Picture2_Click();
    EXPECT_FALSE(state.gKoreanTitles);
    EXPECT_EQ(cell(window, 0), QStringLiteral("Alpha"));
    // Answered Yes, the list shows the English title and the current title follows.
    EXPECT_EQ(state.gCurrentTitle, QStringLiteral("Alpha"));
}

TEST_F(MainWindowTest, F2PutsTheKeysIntoTheVisibleTitleBoxOfTheListLanguage)
{
    const struct {
        const char* edition;
        bool koreanTitles;
        const char* box;
    } cases[] = {
        {"Korean", true, "txtTitle_0"},
        {"Korean", false, "txtTitle_1"},
        // The English edition hides the Korean box, whatever language the list shows.
        {"English", true, "txtTitle_1"},
        {"English", false, "txtTitle_1"},
    };
    for (const auto& c : cases) {
        // Names the case in failure output, for example "Korean edition, English titles".
        const QString what = QStringLiteral("%1 edition, %2 titles").arg(c.edition, c.koreanTitles ? "Korean" : "English");
        TestFolder other;
        AppState fresh;
        fresh.paths = AppPaths(other.root());
        fresh.prompter = &prompter;
        QFile::copy(kData + QStringLiteral("/option.dat"), other.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QStringLiteral("/%1/language.dat").arg(c.edition), other.path(QStringLiteral("language.dat")));
        other.write(QStringLiteral("Games/Alpha/DosBox/info.txt"), "A\3Alpha\r\n");
        other.write(QStringLiteral("Games/Alpha/GAME.EXE"), "MZ");
        MainWindowUnderTest window(fresh);
        ASSERT_FALSE(window.Form_Load()) << what.toStdString();
        if (fresh.gKoreanTitles != c.koreanTitles)
            window.Picture2_Click(); // the prompter answers Yes
        ASSERT_EQ(fresh.gKoreanTitles, c.koreanTitles) << what.toStdString();

        auto* list = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"));
        list->setFocus();
        // F2 in the list must focus the visible title box of the list's language and select its
        // whole text.
        QTest::keyClick(list, Qt::Key_F2);
        auto* box = window.findChild<QLineEdit*>(QString::fromLatin1(c.box));
        EXPECT_EQ(window.focusWidget(), box) << what.toStdString();
        EXPECT_FALSE(box->isHidden()) << what.toStdString();
        // The selected text equals the whole text, so the full title is selected.
        EXPECT_EQ(box->selectedText(), box->text()) << what.toStdString();
    }
}

TEST_F(MainWindowTest, EveryEnterButCtrlEnterInATitleBoxSaves)
{
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool saves;
    } cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, true},
        {"Shift+keypad Enter", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, true},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, false},
        {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, false},
    };
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("txtTitle_1"));
    // Each case sets its own title, so info.txt shows whether that key saved it.
    for (const auto& c : cases) {
        const QString title = QStringLiteral("Alpha ") + QString::fromLatin1(c.what);
        box->setText(title);
        QTest::keyClick(box, c.key, c.modifiers);
        // A saved title means info.txt begins with "A", char 3, then the case's title and CRLF.
        EXPECT_EQ(readInfo(QStringLiteral("Alpha")).startsWith(QStringLiteral("A\3") + title + QStringLiteral("\r\n")),
                  c.saves)
            << c.what;
    }
}

} // namespace

namespace {

// The window works with the services it is given: an archive tool that is not there is
// the one its pack asks, whatever the machine has.
TEST_F(MainWindowTest, TheWindowPacksWithTheArchiveToolItIsGiven)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    // The usual services are built, and only the archive tool is replaced by a default-constructed
    // ArchiveTool.
    WindowServices services = MakeWindowServices(state);
    services.archiveTool = std::make_unique<ArchiveTool>();
    MainWindowUnderTest window(state, std::move(services));
    ASSERT_FALSE(window.Form_Load());
    ASSERT_EQ(state.gCurrentFolder, QStringLiteral("Alpha"));

    window.runGameAction(GameAction::Pack);
    // The pack leaves no Store.7z and keeps GAME.EXE. The NoArchiveTool text must be among the
    // things told, and the controller is idle afterwards.
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Games/Alpha/Store.7z"))));
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("Games/Alpha/GAME.EXE"))));
    const QString noTool = BuiltInText(BuiltIn::NoArchiveTool, state.gUiText);
    ASSERT_FALSE(noTool.isEmpty());
    EXPECT_TRUE(prompter.told.join(QLatin1Char('\n')).contains(noTool))
        << prompter.told.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(window.controller().isBusy());
}

} // namespace

namespace {

// The game menu's pack and unpack, through the window, with the real 7-Zip tool.
struct SevenZipWindow : MainWindowTest {};

TEST_F(SevenZipWindow, PackAndUnpackTheCurrentGameFromTheGameMenu)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    // 20000 bytes from PatternBytes are packed and later compared after unpacking.
    home.write(QStringLiteral("Games/Alpha/DATA/LEVEL1.DAT"), PatternBytes(20000));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    ASSERT_EQ(state.gCurrentFolder, QStringLiteral("Alpha"));

    window.runGameAction(GameAction::Pack);
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("Games/Alpha/Store.7z"))))
        << prompter.told.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Games/Alpha/GAME.EXE"))));
    // After packing, GAME.EXE is gone and the row's title ends with UI text 257.
    EXPECT_TRUE(cell(window, 0).endsWith(state.gUiText.text(257)));
    EXPECT_FALSE(window.controller().isBusy());

    window.runGameAction(GameAction::Unpack);
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Games/Alpha/Store.7z"))));
    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DATA/LEVEL1.DAT")), PatternBytes(20000));
    // After unpacking, Store.7z is gone, the data file is back byte for byte, and the row shows
    // plain "A" again.
    EXPECT_EQ(cell(window, 0), QStringLiteral("A"));
}

} // namespace
