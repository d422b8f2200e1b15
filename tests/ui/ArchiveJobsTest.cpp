// The pack and unpack entries on a real busy panel under the offscreen platform.
#include "support/ArchiveFixture.h"
#include "support/RecordingMainWindow.h"
#include "support/ScriptedPrompter.h"
#include "ui/ArchiveJobs.h"
#include "ui/BusyPanel.h"
#include "ui/MainController.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Fixture members are built in declaration order after the ArchiveFixture base, so the controller
// wraps the base's state and jobPanel is built only after panel exists. The list and panel are
// children of window and are deleted with it.
struct ArchiveJobsTest : ::testing::Test, ArchiveFixture {
    ScriptedPrompter prompter;
    MainController controller{state};
    QWidget window;
    QWidget* list = new QWidget(&window);
    BusyPanel* panel = new BusyPanel(state, &window);
    // Declared after panel and list because it is built from both; moving it above them would hand
    // it a null panel.
    JobPanel jobPanel{*panel, list}; // the panel centres over the list it is handed
    QStringList reports;
    // Collects each batch report as one "caption: text" line, so a test can compare the whole
    // report with a single list.
    ArchiveReport report = [this](const QString& caption, const QString& text) { reports << caption + ": " + text; };

    ArchiveJobsTest()
    {
        // What the jobs tell the user lands in prompter's lists, where the tests read it back.
        state.prompter = &prompter;
        window.resize(1000, 700);
        // The list's centre is at x = 100 + 600 / 2 = 400, but the window's is at 500. A panel
        // centred on the window is therefore told apart from one centred on the list.
        list->setGeometry(100, 40, 600, 600); // left of the window's middle
        window.show();
        // Two games, Alpha and Beta, each with a RUN.EXE whose bytes are its own name. The second
        // argument gives titles such as "Alpha K", which the report and message checks below
        // expect.
        for (const char* game : {"Alpha", "Beta"})
            addGame(QLatin1String(game), QLatin1String(game) + QStringLiteral(" K"), QLatin1String(game),
                    {{QStringLiteral("RUN.EXE"), QByteArray(game)}});
        // Must follow addGame so the state's records hold both games before any job runs.
        loadLibrary();
    }
    template <typename T>
    T* child(const char* name) const
    {
        // Returns null when no child of the panel has that name, so a misspelt name shows up as a
        // crash at the call.
        return panel->findChild<T*>(QLatin1String(name));
    }
};

TEST_F(ArchiveJobsTest, StopOnThePanelEndsTheBatchAfterTheGameAtHand)
{
    bool busyDuringTheRun = false;
    bool panelShown = false;
    int panelMiddle = 0;
    // Runs after each command of the fake tool. It samples the busy state, the panel and its
    // position mid-job, and presses Stop during Alpha's "a" command, so Alpha finishes but Beta
    // never starts.
    fake->after = [&](const QString& command) {
        busyDuringTheRun = controller.isBusy();
        panelShown = panel->isVisible() && child<QPushButton>("Command1")->isVisible();
        panelMiddle = panel->geometry().center().x();
        if (command == QLatin1String("a"))
            child<QPushButton>("Command1")->click();
    };
    QSignalSpy changed(&controller, &MainController::gameChanged);

    const BatchOutcome outcome =
        PackSelectedGames(controller, fakeTool(), {QStringLiteral("Alpha"), QStringLiteral("Beta")}, jobPanel, report);
    EXPECT_TRUE(busyDuringTheRun);
    EXPECT_TRUE(panelShown);
    // Tolerance of one pixel for an odd leftover width; 400 is expected here, not the window's
    // 500.
    EXPECT_NEAR(panelMiddle, list->geometry().center().x(), 1); // over the list, not the window
    EXPECT_FALSE(controller.isBusy());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(outcome.stopped);
    EXPECT_TRUE(IsGamePacked(gamePath(QStringLiteral("Alpha"))));
    EXPECT_FALSE(IsGamePacked(gamePath(QStringLiteral("Beta"))));
    // Only Alpha's line appears: the batch stopped before Beta, and a stopped batch still reports
    // what it finished.
    EXPECT_EQ(reports, QStringList{QString::fromUtf8("일괄 압축:  압축됨 ==> Alpha K") + marker()});
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Alpha"));
    // The progress line is cleared once the batch ends.
    EXPECT_TRUE(child<QLabel>("Label3")->text().isEmpty());
    EXPECT_TRUE(prompter.toldWithTitles.isEmpty());
}

TEST_F(ArchiveJobsTest, NoJobStartsInsideAnother)
{
    // Holding a JobScope keeps the controller busy for the whole test, so every job below must be
    // refused.
    JobScope running(controller);
    ASSERT_TRUE(running.started());
    const BatchOutcome batch = PackSelectedGames(controller, fakeTool(), {QStringLiteral("Alpha")}, jobPanel, report);
    EXPECT_FALSE(batch.refusal.isEmpty());
    const ArchiveResult single = PackGame(controller, fakeTool(), jobPanel, QStringLiteral("Alpha"));
    EXPECT_EQ(single.status, ArchiveResult::Status::Failed);
    // No command reached the fake tool, so the refusal happens before any packing starts.
    EXPECT_TRUE(fake->requests.empty());
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(prompter.toldWithTitles.isEmpty());
    EXPECT_TRUE(controller.isBusy()); // still the running job's
}

TEST_F(ArchiveJobsTest, TheSingleEntriesTellTheUserHowItWent)
{
    const QString packTitle = state.gUiText.text(288);
    // A successful single pack says nothing to the user.
    EXPECT_TRUE(PackGame(controller, fakeTool(), jobPanel, QStringLiteral("Alpha")).done());
    EXPECT_TRUE(prompter.toldWithTitles.isEmpty());
    EXPECT_FALSE(controller.isBusy());
    EXPECT_FALSE(panel->isVisible());

    // Packing the same game a second time does nothing and tells the user so.
    EXPECT_EQ(PackGame(controller, fakeTool(), jobPanel, QStringLiteral("Alpha")).status,
              ArchiveResult::Status::AlreadyPacked);
    EXPECT_EQ(prompter.toldWithTitles.takeLast(), packTitle + ": " + state.gUiText.text(287));

    // Every command now returns 2, so Beta's pack fails. The hook is reset afterwards so the later
    // calls run normally.
    fake->before = [](const QString&, const QStringList&) -> std::optional<int> { return 2; };
    EXPECT_EQ(PackGame(controller, fakeTool(), jobPanel, QStringLiteral("Beta")).status, ArchiveResult::Status::Failed);
    EXPECT_TRUE(prompter.toldWithTitles.takeLast().startsWith(packTitle + QStringLiteral(": Beta K\n\nPacking failed")));
    fake->before = nullptr;

    EXPECT_TRUE(UnpackGame(controller, fakeTool(), jobPanel, QStringLiteral("Alpha")).done());
    EXPECT_EQ(prompter.toldWithTitles.takeLast(), state.gUiText.text(290) + ": " + state.gUiText.text(289));
    EXPECT_EQ(UnpackGame(controller, fakeTool(), jobPanel, QStringLiteral("Alpha")).status,
              ArchiveResult::Status::NotPacked);
    EXPECT_EQ(prompter.toldWithTitles.takeLast(), state.gUiText.text(292) + ": " + state.gUiText.text(291));

    // A batch with nothing to do says so instead of reporting.
    PackSelectedGames(controller, fakeTool(), {}, jobPanel, report);
    EXPECT_EQ(prompter.toldWithTitles.takeLast(), packTitle + ": " + state.gUiText.text(287));
    // Beta was never packed, so the batch has nothing to do and gives the single unpack's message
    // instead of a report.
    UnpackSelectedGames(controller, fakeTool(), {QStringLiteral("Beta")}, jobPanel, report);
    EXPECT_EQ(prompter.toldWithTitles.takeLast(), state.gUiText.text(292) + ": " + state.gUiText.text(291));
    // None of the empty batches reached the report callback.
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ArchiveJobsTest, APackThatKeptAChangedFileSaysSo)
{
    // The game writes its file while the new archive is tested.
    fake->before = [this](const QString& command, const QStringList&) -> std::optional<int> {
        // The file is written during the "t" command, after the archive was made but before the
        // pack completes.
        if (command == QLatin1String("t"))
            home.write(QStringLiteral("Games/Alpha/RUN.EXE"), "written by the running game");
        return std::nullopt;
    };
    EXPECT_TRUE(PackGame(controller, fakeTool(), jobPanel, QStringLiteral("Alpha")).done());
    ASSERT_EQ(prompter.toldWithTitles.size(), 1);
    EXPECT_TRUE(prompter.toldWithTitles.first().startsWith(state.gUiText.text(288) + QStringLiteral(": Alpha K") + marker()
                                                           + QStringLiteral("\n\n") + gamePath(QStringLiteral("Alpha"))
                                                           + QStringLiteral("/RUN.EXE changed")))
        << prompter.toldWithTitles.first().toStdString();
    // The game's newer bytes stay on disk, and the game is still counted as packed.
    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/RUN.EXE")), QByteArray("written by the running game"));
    EXPECT_TRUE(IsGamePacked(gamePath(QStringLiteral("Alpha"))));

    // In a batch the report line names it.
    fake->before = [this](const QString& command, const QStringList&) -> std::optional<int> {
        if (command == QLatin1String("t"))
            home.write(QStringLiteral("Games/Beta/RUN.EXE"), "written by the running game");
        return std::nullopt;
    };
    PackSelectedGames(controller, fakeTool(), {QStringLiteral("Beta")}, jobPanel, report);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().contains(gamePath(QStringLiteral("Beta")) + QStringLiteral("/RUN.EXE changed")))
        << reports.first().toStdString();
}

TEST_F(ArchiveJobsTest, TheCurrentGameTakesItsNewTitle)
{
    // Beta becomes the current game, so packing and unpacking it must update the shown title: the
    // marker is added, then removed.
    controller.takeCurrentGame(QStringLiteral("Beta"));
    ASSERT_TRUE(PackGame(controller, fakeTool(), jobPanel, QStringLiteral("Beta")).done());
    EXPECT_EQ(state.gCurrentTitle, QStringLiteral("Beta K") + marker());
    ASSERT_TRUE(UnpackGame(controller, fakeTool(), jobPanel, QStringLiteral("Beta")).done());
    EXPECT_EQ(state.gCurrentTitle, QStringLiteral("Beta K"));
}

TEST_F(ArchiveJobsTest, TheQuietUnpackHoldsTheBusyStateAndIsRefusedInsideAnotherJob)
{
    // Packs straight through the state, with no controller and no panel, to set up a packed game.
    ASSERT_TRUE(PackGameInPlace(state, fakeTool(), QStringLiteral("Alpha")).done());
    QSignalSpy busy(&controller, &MainController::busyChanged);
    RecordingMainWindow overlay;
    state.mainWindow = &overlay;

    // When not idle, the quiet unpack is refused before it touches the game, the overlay or the
    // busy state.
    state.gIdle = false;
    EXPECT_EQ(UnpackGameQuietly(controller, fakeTool(), QStringLiteral("Alpha")).status, ArchiveResult::Status::Failed);
    EXPECT_TRUE(IsGamePacked(gamePath(QStringLiteral("Alpha"))));
    EXPECT_TRUE(overlay.calls.isEmpty());
    EXPECT_TRUE(busy.isEmpty());

    state.gIdle = true;
    bool idleWhileRunning = true;
    // Stays true only if gIdle was true after every command. A false value shows the unpack
    // cleared it while running.
    fake->after = [&](const QString&) { idleWhileRunning = idleWhileRunning && state.gIdle; };
    EXPECT_TRUE(UnpackGameQuietly(controller, fakeTool(), QStringLiteral("Alpha")).done());
    EXPECT_FALSE(idleWhileRunning);
    EXPECT_TRUE(state.gIdle);
    // Held through the controller, so the window shows it is busy and then that it is not.
    ASSERT_EQ(busy.size(), 2);
    EXPECT_TRUE(busy.at(0).at(0).toBool());
    EXPECT_FALSE(busy.at(1).at(0).toBool());
    EXPECT_FALSE(IsGamePacked(gamePath(QStringLiteral("Alpha"))));
    EXPECT_EQ(overlay.calls.first(), "overlay " + state.gUiText.text(160));
    EXPECT_EQ(overlay.calls.last(), QStringLiteral("overlay hidden"));
    EXPECT_TRUE(overlay.calls.contains(QStringLiteral("panels off")));
    // After unpacking, the record's first title is back to the plain "Alpha K".
    EXPECT_EQ(state.gGameRecords.find(QStringLiteral("Alpha"))->record.Title[0], QStringLiteral("Alpha K"));
    // overlay is a local that dies at the end of the test, so the state must not keep pointing at
    // it.
    state.mainWindow = nullptr;
}

TEST_F(ArchiveJobsTest, TheLaunchUnpackTellsOnlyWhatWentWrong)
{
    ASSERT_TRUE(PackGameInPlace(state, fakeTool(), QStringLiteral("Alpha")).done());
    QSignalSpy changed(&controller, &MainController::gameChanged);

    // Only the "x" command fails, with 2; every other command runs normally.
    fake->before = [](const QString& command, const QStringList&) -> std::optional<int> {
        return command == QLatin1String("x") ? std::optional<int>(2) : std::nullopt;
    };
    EXPECT_FALSE(UnpackBeforeLaunch(controller, fakeTool(), QStringLiteral("Alpha")));
    ASSERT_EQ(prompter.toldWithTitles.size(), 1);
    EXPECT_TRUE(
        prompter.toldWithTitles.takeFirst().startsWith(state.gUiText.text(1) + QStringLiteral(": Unpacking failed")));
    // Clears what the failure said, so the successful run below can be checked for saying nothing.
    prompter.told.clear();
    EXPECT_TRUE(IsGamePacked(gamePath(QStringLiteral("Alpha"))));

    fake->before = nullptr;
    EXPECT_TRUE(UnpackBeforeLaunch(controller, fakeTool(), QStringLiteral("Alpha")));
    EXPECT_TRUE(prompter.told.isEmpty());
    EXPECT_FALSE(IsGamePacked(gamePath(QStringLiteral("Alpha"))));
    // Two signals come from both calls together; only the last one's game is checked.
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(1).at(0).toString(), QStringLiteral("Alpha"));
    EXPECT_FALSE(controller.isBusy());
}

TEST_F(ArchiveJobsTest, AGameWithoutATitleIsNamedByItsFolder)
{
    // Gamma is added with empty titles, and the reload brings it into the records.
    addGame(QStringLiteral("Gamma"), QString(), QString(), {{QStringLiteral("RUN.EXE"), QByteArray("gamma")}});
    loadLibrary();
    // A record can hold empty titles (a list kept from before); the scan itself fills them.
    GameRecord untitled = state.gGameRecords.find(QStringLiteral("Gamma"))->record;
    // The scan filled Gamma's titles, so they are emptied by hand to reach the case where the
    // record has none.
    for (QString& title : untitled.Title)
        title.clear();
    ASSERT_TRUE(state.gGameRecords.change(QStringLiteral("Gamma"), untitled));
    fake->before = [](const QString&, const QStringList&) -> std::optional<int> { return 2; };
    // The forced failure makes the job name the game in its message, which must then fall back to
    // the folder "Gamma".
    EXPECT_EQ(PackGame(controller, fakeTool(), jobPanel, QStringLiteral("Gamma")).status, ArchiveResult::Status::Failed);
    ASSERT_EQ(prompter.toldWithTitles.size(), 1);
    EXPECT_TRUE(
        prompter.toldWithTitles.first().startsWith(state.gUiText.text(288) + QStringLiteral(": Gamma\n\nPacking failed")))
        << prompter.toldWithTitles.first().toStdString();
}

} // namespace
