// Starting the current game: from its start entries to the DOSBox start request.
#include "library/AppState.h"
#include "core/FileHelpers.h"
#include "core/UiTextLoader.h"
#include "launch/DosboxConf.h"
#include "launch/LaunchDispatcher.h"
#include "launch/DosboxProgram.h"
#include "LaunchHome.h"
#include "library/GameScan.h"
#include "settings/CdSettings.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsFiles.h"
#include "support/RecordingStarter.h"
#include "support/ScriptedLaunchUi.h"
#include "support/TestFolder.h"
#include "support/RequiredTool.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

using LaunchTest = launchtest::LaunchHome;
using launchtest::kData;
using launchtest::RecordingStarter;
using launchtest::ScriptedUi;

// The fixture supplies the shared state, ui, prompter, starter and installer; this test is skipped
// where no DOSBox is available, since the launch needs a real build to start.
TEST_F(LaunchTest, ADosGameStartsItsBuildWithTheGeneratedConfiguration)
{
    SKIP_WITHOUT_TOOL(haveDosbox()) << "no DOSBox here";
    // The folder is added before rescan, and rescan runs before makeCurrent, so Doom is a library
    // record by the time it is made current; the same order is kept in every test below.
    addGame(QStringLiteral("Doom"));
    rescan();
    makeCurrent(QStringLiteral("Doom"));
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
    // A single entry with no tags and no executer line in the game: the test expects the 0.74_SVN
    // build to be used, with Executer/0.74_SVN as the working folder.
    const LaunchOutcome outcome = dispatcher.RunCurrentGame({QStringLiteral("GAME.EXE")});
    ASSERT_TRUE(outcome.started()) << outcome.message.toStdString();
    EXPECT_EQ(starter.workingFolder, home.path(QStringLiteral("Executer/0.74_SVN")));
    EXPECT_TRUE(starter.arguments.contains(QStringLiteral("-nolog")));
    const QString conf = config(QStringLiteral("0.74_SVN"));
    // The written configuration must name the game's own folder and carry the entry as a
    // CRLF-ended line.
    EXPECT_TRUE(conf.contains(home.path(QStringLiteral("Games/Doom")))) << conf.toStdString();
    EXPECT_TRUE(conf.contains(QStringLiteral("GAME.EXE\r\n")));
    // A started launch puts the game at the head of the recent list.
    EXPECT_EQ(state.gRecentGames[0].folder, QStringLiteral("Doom"));
}

TEST_F(LaunchTest, APackedGameAsksFirstAndNoStartsNothing)
{
    addGame(QStringLiteral("Doom"));
    // A Store.7z in the game folder is enough for the rescan to treat the game as packed.
    home.write(QStringLiteral("Games/Doom/Store.7z"), "7z");
    rescan();
    makeCurrent(QStringLiteral("Doom"));
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
    // The prompter keeps the answer the fixture gave it, so this run must stop after asking
    // exactly one question, with nothing unpacked or started.
    EXPECT_FALSE(dispatcher.RunCurrentGame({QStringLiteral("GAME.EXE")}).started());
    EXPECT_EQ(prompter.asked, QStringList{state.gUiText.text(258)});
    EXPECT_FALSE(ui.unpacked);
    EXPECT_EQ(starter.starts, 0);
    // A launch that does not start leaves the recent list's first entry empty.
    EXPECT_TRUE(state.gRecentGames[0].folder.isEmpty());
}

TEST_F(LaunchTest, ARandomGameIsShownThenRunAndAnEmptyLibraryRunsNothing)
{
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
    QStringList shown;
    // The callback stands in for showing a game: it records the folder, makes it current and hands
    // back the entries to run.
    const auto takeAndShow = [&](const QString& folder) {
        shown << folder;
        makeCurrent(folder);
        return QStringList{QStringLiteral("GAME.EXE")};
    };
    // With an empty library the callback is never called and nothing starts.
    EXPECT_FALSE(dispatcher.RunRandomGame(takeAndShow).started());
    EXPECT_TRUE(shown.isEmpty());

    // Only the third game is packed: the unpack question shows which game the run took.
    for (const char* folder : {"Alpha", "Bravo", "Charlie"})
        addGame(QString::fromLatin1(folder));
    home.write(QStringLiteral("Games/Charlie/Store.7z"), "7z");
    rescan();
    int offered = 0;
    // The second argument picks an index from the count offered; returning count - 1 takes index 2
    // of the 3 games, which the test expects to be Charlie.
    EXPECT_FALSE(dispatcher
                     .RunRandomGame(takeAndShow,
                                    [&](int count) {
                                        offered = count;
                                        return count - 1;
                                    })
                     .started());
    // The picker is offered all three library games.
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Charlie")});
    EXPECT_EQ(prompter.asked, QStringList{state.gUiText.text(258)});
    EXPECT_EQ(starter.starts, 0);

    // The system's pick stays inside the library.
    for (int i = 0; i < 20; ++i)
        dispatcher.RunRandomGame(takeAndShow);
    for (const QString& folder : shown)
        EXPECT_TRUE(state.gGameRecords.find(folder)) << folder.toStdString();
}

TEST_F(LaunchTest, TheChooserEntryIsTakenByPositionWithItsOwnExecuterAndSettings)
{
    SKIP_WITHOUT_TOOL(haveDosbox()) << "no DOSBox here";
    addGame(QStringLiteral("Doom"));
    // The game's own settings file names executer 0.74, so it is the file an entry can point at
    // with CFGFILE.
    home.write(QStringLiteral("Games/Doom/DosBox/setup.conf"), executerLine(QStringLiteral("0.74")));
    rescan();
    makeCurrent(QStringLiteral("Doom"));
    // ui.chosen = 1 picks the second chooser entry; both entries are titled "Play", so only the
    // position can tell them apart.
    ui.chosen = 1;
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
    const LaunchOutcome outcome =
        dispatcher.RunCurrentGame({"[SELECT]", "[DOS]", "TITLE:Play", "GAME.EXE", "[NEW]", "TITLE:Play",
                                   "CFGFILE:setup.conf", "EXECUTER:0.74", "SETUP.EXE"});
    ASSERT_TRUE(outcome.started()) << outcome.message.toStdString();
    EXPECT_EQ(ui.choices, (QStringList{"Play", "Play"}));
    // The chosen entry's EXECUTER line moves the launch from the default build to Executer/0.74.
    EXPECT_EQ(starter.workingFolder, home.path(QStringLiteral("Executer/0.74")));
    EXPECT_TRUE(config(QStringLiteral("0.74")).contains(QStringLiteral("SETUP.EXE")));
    // Only the chosen entry's program reaches the configuration; the first entry's GAME.EXE line
    // must not.
    EXPECT_FALSE(config(QStringLiteral("0.74")).contains(QStringLiteral("GAME.EXE\r\n")));
}

// A launch reads Default.conf once: the chosen entry's own settings file lies over the value
// read before the chooser, though Default.conf changed while the chooser was open.
TEST_F(LaunchTest, AChosenEntrysSettingsLieOverTheDefaultsReadBeforeTheChooser)
{
    // Runs a hook while the chooser is open, then answers as the scripted ui would.
    struct ChangingUi : ScriptedUi {
        std::function<void()> whileChoosing;
        int choose(const QStringList& titles) override
        {
            whileChoosing();
            return ScriptedUi::choose(titles);
        }
    } changing;
    // Rewrites Default.conf from the schema defaults with only memsize changed.
    const auto defaultsWith = [this](const char* memsize) {
        ConfigTable values = FillDefaultConfig(state.gOptionSchema);
        launchtest::SetChoice(values, QStringLiteral("memsize"), QLatin1String(memsize), state.gOptionSchema);
        SaveDefaultConf(home.path(QStringLiteral("Default.conf")), values);
    };
    // A native 0.74 build is added here, so, unlike the tests that check haveDosbox, this one has
    // no skip.
    addNativeBuild(QStringLiteral("0.74"));
    addGame(QStringLiteral("Doom"));
    home.write(QStringLiteral("Games/Doom/DosBox/setup.conf"), executerLine(QStringLiteral("0.74")));
    rescan();
    makeCurrent(QStringLiteral("Doom"));
    // Default.conf holds 48 when the launch begins and 96 once the chooser has run; the written
    // memsize must still be 48.
    defaultsWith("48");
    changing.whileChoosing = [&] { defaultsWith("96"); };
    LaunchDispatcher dispatcher(state, changing, prompter, starter, installer);
    const LaunchOutcome outcome =
        dispatcher.RunCurrentGame({"[SELECT]", "[DOS]", "TITLE:Play", "CFGFILE:setup.conf", "EXECUTER:0.74", "GAME.EXE"});
    ASSERT_TRUE(outcome.started()) << outcome.message.toStdString();
    EXPECT_EQ(launchtest::ConfValue(config(QStringLiteral("0.74")), QStringLiteral("memsize")), QStringLiteral("48"));
}

TEST_F(LaunchTest, GameSuppliedEntriesCannotPickAnyProgramOrFile)
{
    addGame(QStringLiteral("Doom"));
    rescan();
    makeCurrent(QStringLiteral("Doom"));
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
    // Each list points EXECUTER or CFGFILE outside the game's own folders, by climbing with ".."
    // or by an absolute path.
    const QStringList cases[] = {
        {"[SELECT]", "[DOS]", "EXECUTER:../../bin/sh", "GAME.EXE"},
        {"[SELECT]", "[DOS]", "CFGFILE:../../Default.conf", "GAME.EXE"},
        {"[SELECT]", "[DOS]", "CFGFILE:/etc/passwd", "GAME.EXE"},
    };
    for (const QStringList& entries : cases) {
        const LaunchOutcome outcome = dispatcher.RunCurrentGame(entries);
        // Each list must be refused on its own, and across all three nothing is started.
        EXPECT_EQ(outcome.status, LaunchOutcome::Status::Refused) << entries.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(starter.starts, 0);
}

TEST_F(LaunchTest, NoStartEntriesOffersTheDosPromptButNotForOtherEmulators)
{
    addGame(QStringLiteral("Doom"));
    // The second game gets an M88 executer line, so it is not a DOSBox game.
    addGame(QStringLiteral("Pc98"), executerLine(QStringLiteral("M88")));
    rescan();
    makeCurrent(QStringLiteral("Doom"));
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
    // With no entries, a DOS game does not start; instead the user is asked exactly one question.
    EXPECT_FALSE(dispatcher.RunCurrentGame({}).started());
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_TRUE(prompter.asked[0].startsWith(state.gUiText.text(177)));
    EXPECT_EQ(starter.starts, 0);

    makeCurrent(QStringLiteral("Pc98"));
    prompter.asked.clear();
    // The M88 game is refused without any question; only the single message the test compares with
    // is shown.
    EXPECT_EQ(dispatcher.RunCurrentGame({}).status, LaunchOutcome::Status::Refused);
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_EQ(prompter.told.value(0), state.gUiText.text(283));
    EXPECT_EQ(starter.starts, 0);
}

TEST_F(LaunchTest, AnIpxClientRemembersAValidAddressAndRefusesABadOne)
{
    SKIP_WITHOUT_TOOL(haveDosbox()) << "no DOSBox here";
    addGame(QStringLiteral("Doom"));
    rescan();
    makeCurrent(QStringLiteral("Doom"));
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
    // The prompter answers the address question with the typed text.
    prompter.typed = QStringLiteral("192.168.0.5");
    ASSERT_TRUE(dispatcher.RunAsIpxClient({QStringLiteral("GAME.EXE")}).started());
    // A valid address is saved to IP.cfg as one CRLF-ended line, and the configuration connects to
    // it.
    EXPECT_EQ(home.read(QStringLiteral("IP.cfg")), QByteArray("192.168.0.5\r\n"));
    EXPECT_TRUE(config(QStringLiteral("0.74_SVN")).contains(QStringLiteral("ipxnet connect 192.168.0.5")));

    // A typed value holding a line break and a second line is refused, and IP.cfg keeps the
    // address from the previous run.
    prompter.typed = QStringLiteral("1.2.3.4\r\nexit");
    EXPECT_EQ(dispatcher.RunAsIpxClient({QStringLiteral("GAME.EXE")}).status, LaunchOutcome::Status::Refused);
    EXPECT_EQ(home.read(QStringLiteral("IP.cfg")), QByteArray("192.168.0.5\r\n"));
}

TEST_F(LaunchTest, AllGamesAtTheDosPromptMountTheGamesFolderWithTheDefaults)
{
    SKIP_WITHOUT_TOOL(haveDosbox()) << "no DOSBox here";
    addGame(QStringLiteral("Doom"), executerLine(QStringLiteral("0.74")));
    rescan();
    makeCurrent(QStringLiteral("Doom"));
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
    // RunAllGamesInDosMode takes no entries; the current game's executer still chooses the 0.74
    // build, whose configuration is then read.
    ASSERT_TRUE(dispatcher.RunAllGamesInDosMode().started());
    const QString conf = config(QStringLiteral("0.74"));
    // The quoted games folder itself is mounted, not the current game's folder inside it.
    EXPECT_TRUE(conf.contains(QStringLiteral("\"%1\"").arg(state.gGamesFolder)));
    EXPECT_FALSE(conf.contains(QStringLiteral("\"%1/Doom\"").arg(state.gGamesFolder)));
    // The configuration must end with a line holding just M.
    EXPECT_TRUE(conf.endsWith(QStringLiteral("\r\nM\r\n")));
    // A run of all games records no recent game.
    EXPECT_TRUE(state.gRecentGames[0].folder.isEmpty());
}

TEST_F(LaunchTest, AWindowsImageGameNeedsItsPack)
{
    // Without an Executer/W95KR_new folder, unlike the next test, this Windows-image game is
    // refused before any start.
    addGame(QStringLiteral("Win"), executerLine(QStringLiteral("W95KR_new")));
    rescan();
    makeCurrent(QStringLiteral("Win"));
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
    EXPECT_EQ(dispatcher.RunCurrentGame({}).status, LaunchOutcome::Status::Refused);
    EXPECT_EQ(starter.starts, 0);
}

// The system's DOSBox cannot mount the "-ide" images of Windows 95/98 nor read what the
// "-x" executers write for DOSBox-x: those run only on their pack's own build.
TEST_F(LaunchTest, WindowsImagesAndDosboxXRunOnlyOnTheirPacksBuild)
{
    // Each executer is paired with the build folder that must run it; W98EN-x and DOSBox-x share
    // the DOSBox-x build.
    const struct {
        const char* executer;
        const char* build;
    } cases[] = {{"W95KR_new", "0.74_SVN_new"},
                 {"W98JP_old", "0.74_SVN"},
                 {"W98EN-x", "DOSBox-x"},
                 {"DOSBox-x", "DOSBox-x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executer);
        const QString folder = QStringLiteral("Game_%1").arg(QLatin1String(c.executer));
        addGame(folder, executerLine(c.executer));
        home.makeFolder(QStringLiteral("Executer/%1").arg(QLatin1String(c.executer))); // the executer's own pack
        rescan();
        makeCurrent(folder);
        LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);

        // Without the build (and without its dosbox.exe for Wine): said before anything starts.
        prompter.told.clear();
        // The first run has the pack folder but no build, so it must be refused with exactly one
        // NoOwnBuild message and no configuration written.
        const LaunchOutcome refused = dispatcher.RunCurrentGame({QStringLiteral("GAME.EXE")});
        EXPECT_EQ(refused.status, LaunchOutcome::Status::Refused);
        const QString buildFolder = home.path(QStringLiteral("Executer/%1").arg(QLatin1String(c.build)));
        ASSERT_EQ(prompter.told.size(), 1);
        EXPECT_EQ(prompter.told[0],
                  DosboxProgramProblemText(DosboxProgramProblem::NoOwnBuild, c.executer, buildFolder, false));
        EXPECT_EQ(starter.starts, 0);
        EXPECT_EQ(writtenConfigs(), QStringList());

        // With the pack's native build it is that build that starts.
        const QString program = addNativeBuild(c.build);
        const LaunchOutcome started = dispatcher.RunCurrentGame({QStringLiteral("GAME.EXE")});
        ASSERT_TRUE(started.started()) << started.message.toStdString();
        EXPECT_EQ(starter.program, program);
        EXPECT_EQ(starter.workingFolder, buildFolder);
        // The configuration is written as dosbox.conf inside the build folder.
        EXPECT_EQ(started.configPath, buildFolder + QStringLiteral("/dosbox.conf"));
        // The config, the program and the start count are cleared, so the next case's refused run
        // again sees no build, no config and no starts; without this the DOSBox-x case would find
        // the build left by W98EN-x.
        QFile::remove(started.configPath);
        QFile::remove(program);
        starter.starts = 0;
    }
}

// A settings file that is there but cannot be read: every run says which and starts
// nothing, rather than ending the program or running on other settings.
TEST_F(LaunchTest, UnreadableSettingsStopEveryRunAndSayWhatCouldNotBeRead)
{
    // Damages with plain entries reach the settings through the game's own file or Default.conf;
    // the chooser list points its entry at setup.conf.
    const QStringList plain{QStringLiteral("GAME.EXE")};
    const QStringList chooser{"[SELECT]", "[DOS]", "TITLE:Play", "CFGFILE:setup.conf", "GAME.EXE"};
    struct Run {
        const char* name;
        std::function<LaunchOutcome(LaunchDispatcher&, const QStringList&)> start;
        bool takesEntries;
    };
    // Six entry points, one per way the window can launch; takesEntries marks the four that take a
    // game's entries.
    const Run runs[] = {
        {"run", [](LaunchDispatcher& d, const QStringList& e) { return d.RunCurrentGame(e); }, true},
        {"DOS prompt", [](LaunchDispatcher& d, const QStringList& e) { return d.RunInDosMode(e); }, true},
        {"IPX server", [](LaunchDispatcher& d, const QStringList& e) { return d.RunAsIpxServer(e); }, true},
        {"IPX client", [](LaunchDispatcher& d, const QStringList& e) { return d.RunAsIpxClient(e); }, true},
        {"all games", [](LaunchDispatcher& d, const QStringList&) { return d.RunAllGamesInDosMode(); }, false},
        {"one program", [](LaunchDispatcher& d, const QStringList&) { return d.RunSelectedExe(QStringLiteral("GAME.EXE")); },
         false},
    };
    // One way to make a settings file unreadable, with the game it belongs to and the entries used
    // to run it.
    struct Damage {
        QString game;
        QString unreadable; // relative to the program folder
        bool folder;        // a folder in place of the file; else a file nobody may read
        QStringList entries;
    };
    // Three damages put a folder where a file is expected, and one keeps a file with no read
    // permission; Default.conf comes last, so the earlier games still have a readable one.
    QList<Damage> damages{
        {QStringLiteral("OwnSettings"), QStringLiteral("Games/OwnSettings/DosBox/edit.conf"), true, plain},
        {QStringLiteral("Chosen"), QStringLiteral("Games/Chosen/DosBox/setup.conf"), true, chooser},
        {QStringLiteral("Locked"), QStringLiteral("Games/Locked/DosBox/edit.conf"), false, plain},
        {QStringLiteral("Plain"), QStringLiteral("Default.conf"), true, plain},
    };
    for (const Damage& damage : damages)
        addGame(damage.game);
    rescan();
    // A typed address and a yes answer keep the address prompt and any question from ending a run
    // themselves, so only the unreadable file can refuse it.
    prompter.typed = QStringLiteral("192.168.0.5");
    prompter.answer = true;
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
    // The damages add up: each game's damage stays in place while the next game is made current.
    for (const Damage& damage : damages) {
        const QString path = home.path(damage.unreadable);
        if (damage.folder) {
            QFile::remove(path); // the runs before wrote a missing Default.conf
            home.makeFolder(damage.unreadable);
        } else {
            home.write(damage.unreadable, executerLine(QStringLiteral("0.74")));
            QFile::setPermissions(path, QFile::Permissions());
            // Where the permission change does not stop reading, this damage is skipped.
            if (QFileInfo(path).isReadable())
                continue; // root reads anything
        }
        makeCurrent(damage.game);
        for (const Run& run : runs) {
            // A chosen entry's settings file is no part of the runs that take no entries.
            if (!run.takesEntries && damage.entries != plain)
                continue;
            SCOPED_TRACE((damage.unreadable + QStringLiteral(" / ") + QLatin1String(run.name)).toStdString());
            prompter.told.clear();
            const LaunchOutcome outcome = run.start(dispatcher, damage.entries);
            EXPECT_EQ(outcome.status, LaunchOutcome::Status::Refused);
            ASSERT_EQ(prompter.told.size(), 1);
            // The single message must name the full path of what could not be read.
            EXPECT_TRUE(prompter.told[0].contains(path)) << prompter.told[0].toStdString();
            EXPECT_EQ(starter.starts, 0);
            EXPECT_EQ(writtenConfigs(), QStringList());
            // A refused IPX client run saves no address.
            EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("IP.cfg"))));
        }
    }
}

TEST_F(LaunchTest, ImageModeWithoutImagesIsToldBeforeTheGameStarts)
{
    addGame(QStringLiteral("Quest"));
    // The CD.conf text and the empty CD folder make a game with no images to mount.
    home.write(QStringLiteral("Games/Quest/DosBox/CD.conf"), "0\r\n1\r\n");
    home.makeFolder(QStringLiteral("Games/Quest/DosBox/CD"));
    addNativeBuild(QStringLiteral("0.74_SVN"));
    rescan();
    makeCurrent(QStringLiteral("Quest"));
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
    // The game still starts after the prompter has been told exactly once, and no imgmount line is
    // written.
    ASSERT_TRUE(dispatcher.RunCurrentGame({QStringLiteral("GAME.EXE")}).started()) << prompter.told.join('\n').toStdString();
    EXPECT_EQ(prompter.told, QStringList{NoCdImageText(state.gUiText, CdImageNeed::Start)});
    EXPECT_FALSE(config(QStringLiteral("0.74_SVN")).contains(QStringLiteral("imgmount")));
}

TEST_F(LaunchTest, CdSettingsNeverLeakFromTheGameShownBefore)
{
    SKIP_WITHOUT_TOOL(haveDosbox()) << "no DOSBox here";
    addGame(QStringLiteral("WithCd"));
    home.write(QStringLiteral("Games/WithCd/DosBox/CD/game.iso"), "iso");
    home.write(QStringLiteral("Games/WithCd/DosBox/CD.conf"), "0\r\n1\r\n");
    addGame(QStringLiteral("NoCd"));
    rescan();
    // One dispatcher runs both games in turn, and both write their configuration for the 0.74_SVN
    // build.
    LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
    makeCurrent(QStringLiteral("WithCd"));
    ASSERT_TRUE(dispatcher.RunCurrentGame({QStringLiteral("GAME.EXE")}).started());
    EXPECT_TRUE(config(QStringLiteral("0.74_SVN")).contains(QStringLiteral("game.iso")));
    makeCurrent(QStringLiteral("NoCd"));
    ASSERT_TRUE(dispatcher.RunCurrentGame({QStringLiteral("GAME.EXE")}).started());
    // The second configuration must not mention the first game's image, so CD settings are taken
    // afresh for each launch.
    EXPECT_FALSE(config(QStringLiteral("0.74_SVN")).contains(QStringLiteral("game.iso")));
}

// The real DOSBox runs a demo game from the configuration our builder wrote.
struct DosboxLaunch : LaunchTest {};

// Starts the program and waits for it, rather than leaving it running, so the test can check what
// the game wrote.
struct WaitingStarter : ProgramStarter {
    int exitCode = -1;
    qint64 startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                         const QList<QPair<QString, QString>>& environment) override
    {
        QProcess process;
        // The request's variables are laid over the system environment; the SDL lines come after
        // them, so the dummy drivers replace any given ones and DOSBox runs with no window or
        // sound.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : environment)
            env.insert(name, value);
        env.insert(QStringLiteral("SDL_VIDEODRIVER"), QStringLiteral("dummy"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workingFolder);
        process.start(program, arguments);
        // After 60000 ms the process is killed and 0 is returned; a finished run keeps its exit
        // code and returns 1.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return 0;
        }
        exitCode = process.exitCode();
        return 1;
    }
};

TEST_F(DosboxLaunch, RunsADemoGameFromTheGeneratedConfiguration)
{
    SKIP_WITHOUT_TOOL(haveDosbox()) << "no DOSBox here";
    // The demo program comes from the demo build folder and is copied into a new game folder
    // before the rescan.
    const QString built = QStringLiteral(KELVORUNDA_DEMO_BUILD_DIR "/NumberGuess/GUESS.COM");
    ASSERT_TRUE(QFile::exists(built));
    home.makeFolder(QStringLiteral("Games/NumberGuess"));
    QFile::copy(built, home.path(QStringLiteral("Games/NumberGuess/GUESS.COM")));
    rescan();
    makeCurrent(QStringLiteral("NumberGuess"));
    WaitingStarter dosbox;
    LaunchDispatcher dispatcher(state, ui, prompter, dosbox, installer);
    // The entries run GUESS.COM with /T and then EXIT, so the DOSBox run can finish within the
    // wait.
    const LaunchOutcome outcome = dispatcher.RunCurrentGame({QStringLiteral("GUESS.COM /T"), QStringLiteral("EXIT")});
    ASSERT_TRUE(outcome.started()) << outcome.message.toStdString() << prompter.told.join(QLatin1Char('\n')).toStdString();
    // The program's result file must appear in the game's folder on the host, which shows that
    // folder is the one mounted.
    EXPECT_EQ(home.read(QStringLiteral("Games/NumberGuess/RESULT.TXT")), QByteArray("OK GUESS\r\n"));
}

} // namespace

namespace {

// The recent games and DOSBox's log file take the game's title as the game names itself:
// words of the packed marker or of the tags in it stay, and the list's tags never come in.
TEST_F(LaunchTest, TheRecentEntryAndTheLogFileKeepTheTitlesOwnWords)
{
    // Logging is turned on in Default.conf, so the configuration carries a logfile line to
    // compare.
    addNativeBuild(QStringLiteral("0.74_SVN"));
    ConfigTable values = FillDefaultConfig(state.gOptionSchema);
    launchtest::SetChoice(values, QStringLiteral("logging"), QStringLiteral("true"), state.gOptionSchema);
    SaveDefaultConf(home.path(QStringLiteral("Default.conf")), values);
    const QString titles[] = {QStringLiteral("Doom (packed)"), QString::fromUtf8("둠 (압축)"), QStringLiteral("Doom [CD]"),
                              QStringLiteral("Doom [Custom]"), QStringLiteral("Doom")};
    for (int n = 0; n < static_cast<int>(std::size(titles)); ++n) {
        const QString folder = QStringLiteral("Game%1").arg(n);
        addGame(folder, executerLine(QStringLiteral("0.74_SVN"))); // own settings: a real tag
        // info.txt holds two copies of the title, split by the character with code 3 and followed
        // by CRLF.
        home.write(QStringLiteral("Games/%1/DosBox/info.txt").arg(folder),
                   (titles[n] + QChar(3) + titles[n] + QStringLiteral("\r\n")).toUtf8());
    }
    rescan();
    for (int n = 0; n < static_cast<int>(std::size(titles)); ++n) {
        SCOPED_TRACE(titles[n].toStdString());
        const QString folder = QStringLiteral("Game%1").arg(n);
        makeCurrent(folder);
        // Every game must carry the own-settings tag that its executer line gives it.
        ASSERT_TRUE(state.gGameRecords.find(folder)->record.Tags.hasOwnSettings);
        LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
        const LaunchOutcome outcome = dispatcher.RunCurrentGame({QStringLiteral("GAME.EXE")});
        ASSERT_TRUE(outcome.started()) << outcome.message.toStdString();
        EXPECT_EQ(state.gRecentGames[0].folder, folder);
        // The recent title and the log file name keep words such as "(packed)" or "[CD]" exactly
        // as the game gives them.
        EXPECT_EQ(state.gRecentGames[0].title, titles[n]);
        EXPECT_EQ(launchtest::ConfValue(config(QStringLiteral("0.74_SVN")), QStringLiteral("logfile")),
                  home.path(QStringLiteral("Export/%1.txt").arg(titles[n])));
    }
}

// A launch waiting for its pack leaves the window usable: a title edited meanwhile is the
// game's from then on, yet the launch's recent entry and DOSBox's log file take the title the
// game had when the launch began.
TEST_F(LaunchTest, ATitleEditedWhileTheLaunchWaitsLeavesTheLaunchItsOwnTitle)
{
    // Runs a hook in place of installing the pack, then reports the executer as installed.
    struct EditingInstaller : ExecuterInstaller {
        std::function<void()> meanwhile;
        bool EnsureExecuterInstalled(const QString&, bool) override
        {
            if (meanwhile)
                meanwhile();
            return true;
        }
    } editing;
    addNativeBuild(QStringLiteral("0.74_SVN"));
    ConfigTable values = FillDefaultConfig(state.gOptionSchema);
    launchtest::SetChoice(values, QStringLiteral("logging"), QStringLiteral("true"), state.gOptionSchema);
    SaveDefaultConf(home.path(QStringLiteral("Default.conf")), values);
    addGame(QStringLiteral("Doom"));
    home.write(QStringLiteral("Games/Doom/DosBox/info.txt"), "Doom" + QByteArray(1, 3) + "Doom\r\n");
    rescan();
    makeCurrent(QStringLiteral("Doom"));
    // The hook changes both title entries of Doom to Heretic through the library, while the launch
    // is still waiting for the installer.
    editing.meanwhile = [this] {
        GameRecord record = state.gGameRecords.find(QStringLiteral("Doom"))->record;
        record.Title[0] = record.Title[1] = QStringLiteral("Heretic");
        ASSERT_TRUE(state.gGameRecords.change(QStringLiteral("Doom"), record));
    };
    LaunchDispatcher dispatcher(state, ui, prompter, starter, editing);
    const LaunchOutcome outcome = dispatcher.RunCurrentGame({QStringLiteral("GAME.EXE")});
    ASSERT_TRUE(outcome.started()) << outcome.message.toStdString();
    // Once the launch has run, the library holds the edited title, yet the recent entry and the
    // log file name keep Doom.
    ASSERT_EQ(PlainTitleOf(state, QStringLiteral("Doom")), QStringLiteral("Heretic")); // the edit happened
    EXPECT_EQ(state.gRecentGames[0].folder, QStringLiteral("Doom"));
    EXPECT_EQ(state.gRecentGames[0].title, QStringLiteral("Doom"));
    EXPECT_EQ(launchtest::ConfValue(config(QStringLiteral("0.74_SVN")), QStringLiteral("logfile")),
              home.path(QStringLiteral("Export/Doom.txt")));
}

} // namespace
