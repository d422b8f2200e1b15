// The run, folder and genre menus with a game list of the test's own: they need nothing of
// the main window but the port, and each entry reaches the list as it should.
#include "archives/ArchiveTool.h"
#include "core/FileHelpers.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "launch/DosboxConf.h"
#include "launch/LaunchDispatcher.h"
#include "library/AppState.h"
#include "support/NoExecuterInstaller.h"
#include "support/RecordingShell.h"
#include "support/RecordingStarter.h"
#include "support/ScriptedLaunchUi.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/BusyPanel.h"
#include "ui/GameActionHandlers.h"
#include "ui/GameListPort.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/WindowMenus.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct RecordingList : GameListPort {
    QStringList calls;
    GameSelection selection;

    void selectListedGame(const QString& folder) override { calls << QStringLiteral("select ") + folder; }
    void relist() override { calls << QStringLiteral("relist"); }
    void showGame(bool forced) override { calls << (forced ? QStringLiteral("show forced") : QStringLiteral("show")); }
    void runGameAction(GameAction action) override { calls << QStringLiteral("action %1").arg(static_cast<int>(action)); }
    GameSelection gameSelection() const override { return selection; }
    const FilterTreeModel* filterTree() const override { return nullptr; }
};

struct WindowMenusPortTest : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    QWidget owner;
    MainController controller{state};
    ScriptedLaunchUi launchUi;
    RecordingStarter starter;
    NoExecuterInstaller installer;
    LaunchDispatcher launcher{state, launchUi, prompter, starter, installer};
    ArchiveTool tool;
    BusyPanel* busy = new BusyPanel(state, &owner);
    InfoPane* pane = new InfoPane(&owner);
    QLineEdit* search = new QLineEdit(&owner);
    RecordingList list;
    GameActionContext context{state,  controller, launcher, tool, JobPanel{*busy, nullptr}, *pane, *search,
                              &owner, list,       [] {},    [] {}};
    WindowMenus menus{&owner, state, context};

    WindowMenusPortTest()
    {
        state.paths = AppPaths(home.root());
        state.prompter = &prompter;
        state.shell = shell;
        state.gGamesFolder = home.makeFolder(QStringLiteral("Games"));
        state.gExportFolder = home.makeFolder(QStringLiteral("Export"));
    }
};

TEST_F(WindowMenusPortTest, TheCurrentGamesRunsGoThroughTheListsActions)
{
    const struct {
        int entry;
        GameAction action;
    } runs[] = {{2, GameAction::Run}, {3, GameAction::DosPrompt}, {5, GameAction::IpxServer}, {6, GameAction::IpxClient}};
    for (const auto& run : runs) {
        list.calls.clear();
        menus.run().mnuRun_Click(run.entry);
        EXPECT_EQ(list.calls, QStringList{QStringLiteral("action %1").arg(static_cast<int>(run.action))}) << run.entry;
    }
    // While a job runs the run menu does nothing at all.
    const JobScope job(controller);
    list.calls.clear();
    for (const auto& run : runs)
        menus.run().mnuRun_Click(run.entry);
    EXPECT_TRUE(list.calls.isEmpty());
}

TEST_F(WindowMenusPortTest, ARecentGameIsFoundByRelistingItsTitleWhichTheSearchBoxThenDrops)
{
    home.makeFolder(QStringLiteral("Games/Keen"));
    state.gRecentGames[0] = RecentGame{QStringLiteral("Keen"), QStringLiteral("Commander Keen")};
    state.gRecentGames[1] = RecentGame{QStringLiteral("Gone"), QStringLiteral("Gone Game")};
    QStringList searched;
    QObject::connect(search, &QLineEdit::textChanged, [&](const QString& text) { searched << text; });

    menus.run().mnuRun_Click(10);
    EXPECT_EQ(list.calls, QStringList{QStringLiteral("relist")});
    EXPECT_EQ(searched, QStringList{QStringLiteral("Commander Keen")});
    EXPECT_TRUE(search->text().isEmpty());

    // A recent game whose folder has gone is passed over.
    list.calls.clear();
    menus.run().mnuRun_Click(11);
    EXPECT_TRUE(list.calls.isEmpty());
}

TEST_F(WindowMenusPortTest, TheFolderMenusRowsFollowTheTablesRules)
{
    // The export folder opens whatever the list holds, even while a job runs.
    const QString exportFolder = state.gExportFolder;
    {
        const JobScope job(controller);
        list.selection.busy = true;
        menus.folder().mnuFolder_Click(4);
        list.selection.busy = false;
    }
    ASSERT_EQ(shell->opened.size(), 1);
    EXPECT_EQ(shell->opened[0].toLocalFile(), exportFolder);

    // The download folder is made when it is missing, then opened.
    menus.folder().mnuFolder_Click(8);
    ASSERT_EQ(shell->opened.size(), 2);
    EXPECT_TRUE(FolderExists(home.path(QStringLiteral("temp"))));
    EXPECT_EQ(shell->opened[1].toLocalFile(), home.path(QStringLiteral("temp")));

    // The game's own folders need a current game.
    menus.folder().mnuFolder_Click(0);
    EXPECT_EQ(shell->opened.size(), 2);
    EXPECT_TRUE(list.calls.isEmpty());
}

TEST_F(WindowMenusPortTest, TheShownGamesFoldersOpenWhateverTheListsRowWhileAJobRunsToo)
{
    home.makeFolder(QStringLiteral("Games/Keen/DosBox"));
    state.gUiText = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
    state.gCurrentFolder = QStringLiteral("Keen");
    state.gCurrentTitle = QStringLiteral("Keen & Co");
    list.selection.shown = true; // no list row: the window shows the game all the same
    const JobScope job(controller);
    ASSERT_TRUE(job.started());

    // The job the controller runs counts though the list does not know of it yet.
    menus.folder().prepare();
    QMenu* menu = menus.folder().menu();
    const QList<QAction*> entries = menu->actions();
    EXPECT_TRUE(entries[0]->isEnabled());
    EXPECT_EQ(entries[0]->text(), state.gUiText.text(kTextMenuOpenFolder, QStringLiteral("Keen && Co")));
    EXPECT_FALSE(entries[6]->isEnabled());
    EXPECT_TRUE(entries[4]->isEnabled());

    for (int entry : {0, 1, 2})
        menus.folder().mnuFolder_Click(entry);
    const QString game = home.path(QStringLiteral("Games/Keen"));
    ASSERT_EQ(shell->opened.size(), 3);
    EXPECT_EQ(shell->opened[0].toLocalFile(), game);
    EXPECT_EQ(shell->opened[1].toLocalFile(), game);
    EXPECT_EQ(shell->opened[2].toLocalFile(), game + QStringLiteral("/DosBox"));
    EXPECT_TRUE(list.calls.isEmpty());
}

TEST_F(WindowMenusPortTest, AChosenGenreShowsTheGameAgainThroughTheList)
{
    // Cancelled: nothing is written, and the pane shows the game again all the same.
    prompter.typed = std::nullopt;
    menus.genres().mnuGenre_Click(true, 0);
    EXPECT_EQ(list.calls, QStringList{QStringLiteral("show forced")});
    // The separator chooses nothing and shows nothing.
    list.calls.clear();
    menus.genres().mnuGenre_Click(true, 1);
    EXPECT_TRUE(list.calls.isEmpty());
}

} // namespace
