// The runners' plans as values, and the executor that carries a plan out.
#include "LaunchHome.h"
#include "core/BuiltInTexts.h"
#include "launch/DosboxRunner.h"
#include "launch/Executers.h"
#include "launch/LaunchDispatcher.h"
#include "launch/RunPlan.h"
#include "launch/RunPreparation.h"
#include "settings/ExecuterTable.h"
#include "settings/SettingsFiles.h"
#include "support/FakeWindowsPrograms.h"
#include "support/RequiredTool.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace launchtest;

// Exercises the DOSBox runner in two stages: DosboxRunner turns a completed RunRequest into a
// RunPlan value, and ExecuteRunPlan later tells the plan's notices, writes its files in order and
// starts its program. The DosboxRunnerPlan fixture, built on LaunchHome, runs PrepareRun first, so
// pack checks and early refusals come before planning, and it builds requests for the current
// game. The plan tests check program, switches, files and refusal texts without touching the disk.
// ExecuteRunPlanTest feeds hand-made plans to the executor with a scripted prompter and a
// recording starter.
struct DosboxRunnerPlan : LaunchHome {
    // The installer used when a test passes none.
    NoExecuterInstaller installer;

    // The run as the dispatcher makes it: the request completed (its packs seen to by
    // `packs`), then planned.
    RunPlan plan(RunRequest request, ExecuterInstaller* packs = nullptr)
    {
        DosboxRunner runner(state);
        // A refusal from preparation is returned as the plan, and the runner never plans such a
        // request.
        if (const std::optional<RunPlan> refusal = PrepareRun(state, ui, packs ? *packs : installer, runner, request))
            return *refusal;
        return runner.plan(request);
    }
    RunRequest game(const QString& executer = QStringLiteral("0.74_SVN"),
                    const QString& entries = QStringLiteral("GAME.EXE"))
    {
        // Starts from the current game, so setUpDoom must have made a game current first.
        RunRequest request = currentGameRequest();
        request.executer = LookUpExecuter(executer);
        request.entriesText = entries;
        return request;
    }
    // The default run as a client of the IPX server `server`.
    RunRequest ipxClient(const QString& server)
    {
        RunRequest request = game();
        request.ipxOn = true;
        request.ipxServer = server;
        return request;
    }
    // Given settings, they are written as the game's DosBox/edit.conf before the rescan so the
    // collection sees them; Doom then becomes the current game.
    void setUpDoom(const ConfigTable* settings = nullptr)
    {
        addGame(QStringLiteral("Doom"));
        if (settings)
            home.write(QStringLiteral("Games/Doom/DosBox/edit.conf"),
                       GameConfigText(*settings, FillDefaultConfig(state.gOptionSchema)).toUtf8());
        rescan();
        makeCurrent(QStringLiteral("Doom"));
    }
    static QString Text(const PlannedFile& file) { return QString::fromUtf8(file.bytes); }
};

// The plain DOS game of the configuration tests, now as the whole plan of its run: the
// program of the pack's own build, the switches, the files in order; nothing written yet.
TEST_F(DosboxRunnerPlan, ADosGamePlansItsBuildAndConfigurationAndWritesNothing)
{
    setUpDoom();
    const QString program = addNativeBuild(QStringLiteral("0.74_SVN"));
    const RunPlan plan = this->plan(game());
    ASSERT_EQ(plan.status, RunPlan::Status::Start) << plan.message.toStdString();
    EXPECT_EQ(plan.program, program);
    EXPECT_EQ(plan.arguments, (QStringList{"-nolog", "-disable_numlock_check", "-noconsole"}));
    EXPECT_EQ(plan.workingFolder, home.path(QStringLiteral("Executer/0.74_SVN")));
    EXPECT_TRUE(plan.environment.isEmpty());
    EXPECT_TRUE(plan.notices.isEmpty());
    EXPECT_TRUE(plan.registryValues.isEmpty());
    EXPECT_FALSE(plan.window.place);
    EXPECT_EQ(plan.configPath, home.path(QStringLiteral("Executer/0.74_SVN/dosbox.conf")));
    ASSERT_EQ(plan.files.size(), 1);
    EXPECT_EQ(plan.files[0].path, plan.configPath);
    EXPECT_EQ(plan.files[0].folderToCreate, home.path(QStringLiteral("Executer/0.74_SVN")));
    EXPECT_TRUE(plan.files[0].required);
    // Planning writes nothing: the configuration exists only as bytes in the plan until
    // ExecuteRunPlan writes it.
    EXPECT_FALSE(QFile::exists(plan.configPath));

    const QString game = state.gGamesFolder + QStringLiteral("/Doom");
    const QString conf = Text(plan.files[0]);
    EXPECT_EQ(ConfValue(conf, "captures"), game + QStringLiteral("/DosBox"));
    EXPECT_EQ(ConfValue(conf, "mapperfile"), home.path(QStringLiteral("mapper/default.map")));
    // The game is mounted as C by its host path, the utilities and GUS folders by paths relative
    // to the build folder, the sound setup runs quietly, and the entries follow an empty line.
    EXPECT_EQ(AutoexecOf(conf),
              Lines(
                  {"@echo off", "Mount c \"" + game + "\" > nul", "c:", "SET GAMEROOT=" + game + " > nul",
                   "Mount X ../../Dos/Util > nul", "Mount Y ../../Dos/GUS > nul", "CALL X:\\PATH.BAT > nul",
                   "SET PROPATS=Y:\\PPL161 > nul", "SET SOUND=X:\\SB16 > nul", "SET MIDI=SYNTH:1 MAP:E > nul",
                   "X:\\SB16\\DIAGNOSE /S > nul", "X:\\SB16\\MIXERSET /P /Q > nul",
                   "MIXER MASTER 100:100 SPKR 100:100 GUS 100:100 SB 100:100 FM 100:100 MT32 100:100 CDAUDIO 100:100 > nul",
                   "", "GAME.EXE"}));
}

// The key-mapper folder of the program is found in whatever case it is spelt; without one
// the configuration names the canonical "mapper".
TEST_F(DosboxRunnerPlan, TheMapperFolderAsItIsSpeltOnDisk)
{
    setUpDoom();
    addNativeBuild(QStringLiteral("0.74_SVN"));
    // The empty spelling comes first, with no mapper folder on disk, and names the lowercase
    // "mapper"; each made folder is removed after its round so only one spelling exists at a time.
    for (const char* spelling : {"", "Mapper", "MAPPER"}) {
        if (*spelling)
            home.makeFolder(QString::fromLatin1(spelling));
        const RunPlan plan = this->plan(game());
        ASSERT_EQ(plan.status, RunPlan::Status::Start) << plan.message.toStdString();
        const QString folder = *spelling ? QString::fromLatin1(spelling) : QStringLiteral("mapper");
        EXPECT_EQ(ConfValue(Text(plan.files.last()), "mapperfile"), home.path(folder + QStringLiteral("/default.map")))
            << spelling;
        if (*spelling)
            QDir(home.path(QString::fromLatin1(spelling))).removeRecursively();
    }
}

TEST_F(DosboxRunnerPlan, AnIpxClientWritesItsServerBeforeTheConfiguration)
{
    setUpDoom();
    addNativeBuild(QStringLiteral("0.74_SVN"));
    RunRequest request = ipxClient(QStringLiteral("10.0.0.2:213"));
    request.rememberIpxServer = true;
    const RunPlan plan = this->plan(request);
    ASSERT_EQ(plan.files.size(), 2);
    EXPECT_EQ(plan.files[0].path, home.path(QStringLiteral("IP.cfg")));
    EXPECT_EQ(plan.files[0].bytes, QByteArray("10.0.0.2:213\r\n"));
    EXPECT_TRUE(plan.files[0].namedFailure);
    EXPECT_TRUE(plan.files[0].folderToCreate.isEmpty());
    EXPECT_TRUE(Text(plan.files[1]).contains(QStringLiteral("\r\nipxnet connect 10.0.0.2 213 > nul\r\n")));
}

// Glide on: the build's own glide.ini, in any case, is rewritten after the configuration;
// a build without one gets none.
TEST_F(DosboxRunnerPlan, GlideRewritesOnlyTheGlideIniTheBuildBrings)
{
    ConfigTable settings = FillDefaultConfig(state.gOptionSchema);
    SetChoice(settings, QStringLiteral("glide"), QStringLiteral("true"), state.gOptionSchema);
    setUpDoom(&settings);
    addNativeBuild(QStringLiteral("0.74_SVN"));
    // With glide on but no GLIDE.INI in the build, only the configuration is planned.
    EXPECT_EQ(plan(game()).files.size(), 1);

    // Written in upper case to show the build's file is found whatever its case.
    home.write(QStringLiteral("Executer/0.74_SVN/GLIDE.INI"), "old");
    const RunPlan plan = this->plan(game());
    ASSERT_EQ(plan.files.size(), 2);
    EXPECT_EQ(plan.files[1].path, home.path(QStringLiteral("Executer/0.74_SVN/GLIDE.INI")));
    // The glide file is not required, and the file on disk still holds "old" since planning writes
    // nothing.
    EXPECT_FALSE(plan.files[1].required);
    EXPECT_TRUE(Text(plan.files[1]).startsWith(QStringLiteral("Configuration File for OpenGLide")));
    EXPECT_EQ(home.read(QStringLiteral("Executer/0.74_SVN/GLIDE.INI")), QByteArray("old"));
}

TEST_F(DosboxRunnerPlan, AWindowsBuildUnderWineRunsInTheCollectionsLocale)
{
    SKIP_WITHOUT_TOOL(!QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty()) << "no Wine here";
    setUpDoom();
    home.write(QStringLiteral("Executer/DOSBox-x/dosbox.exe"), "MZ");
    const RunPlan plan = this->plan(game(QStringLiteral("DOSBox-x")));
    ASSERT_EQ(plan.status, RunPlan::Status::Start) << plan.message.toStdString();
    // The .exe is a Windows start like any other: the Wine runner checks and spells it.
    EXPECT_TRUE(plan.program.isEmpty());
    ASSERT_EQ(plan.windowsStarts.size(), 1);
    EXPECT_EQ(plan.windowsStarts[0].start.form, WindowsStart::Form::Direct);
    EXPECT_EQ(plan.windowsStarts[0].start.file, home.path(QStringLiteral("Executer/DOSBox-x/dosbox.exe")));

    // With the CP949 code page, the Wine runner starts wine with the .exe first and the start's
    // arguments after, in the build folder, with LC_ALL set to ko_KR.UTF-8.
    WineRunner wine("CP949", WineSetup{QStringLiteral("/usr/bin/wine"), true, true});
    FakeRegistry registry;
    const RunServices services{ui, prompter, starter, &state.gUiText, &wine, &registry, {}};
    ASSERT_TRUE(ExecuteRunPlan(plan, services, QStringLiteral("T")).started());
    EXPECT_EQ(starter.program, QStringLiteral("/usr/bin/wine"));
    EXPECT_EQ(starter.arguments.value(0), home.path(QStringLiteral("Executer/DOSBox-x/dosbox.exe")));
    EXPECT_EQ(starter.arguments.mid(1), plan.windowsStarts[0].start.arguments);
    EXPECT_EQ(starter.workingFolder, home.path(QStringLiteral("Executer/DOSBox-x")));
    const auto& environment = starter.all[0].environment;
    EXPECT_TRUE(environment.contains(qMakePair(QStringLiteral("LC_ALL"), QStringLiteral("ko_KR.UTF-8"))));
    // DOSBox's own variables ride along.
    for (const auto& variable : plan.environment)
        EXPECT_TRUE(environment.contains(variable)) << variable.first.toStdString();

    // A Wine without its 32-bit part refuses the i386 build before anything is written.
    QByteArray pe(0x90, '\0');
    // A header just big enough to read: the MZ mark, the offset at 60 pointing to 0x40, and there
    // the PE signature and machine field.
    pe[0] = 'M';
    pe[1] = 'Z';
    pe[60] = 0x40;
    pe.replace(0x40, 6, QByteArray("PE\0\0\x4c\x01", 6));
    home.write(QStringLiteral("Executer/DOSBox-x/dosbox.exe"), pe);
    // The old dosbox.conf is removed so its absence after the refusal shows nothing was written.
    QFile::remove(home.path(QStringLiteral("Executer/DOSBox-x/dosbox.conf")));
    // This setup differs from the first only in its last flag.
    WineRunner no32("CP949", WineSetup{QStringLiteral("/usr/bin/wine"), true, false});
    RecordingStarter none;
    const RunServices without32{ui, prompter, none, &state.gUiText, &no32, &registry, {}};
    EXPECT_EQ(ExecuteRunPlan(this->plan(game(QStringLiteral("DOSBox-x"))), without32, QStringLiteral("T")).status,
              LaunchOutcome::Status::Refused);
    EXPECT_EQ(none.starts, 0);
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Executer/DOSBox-x/dosbox.conf"))));
}

TEST_F(DosboxRunnerPlan, RefusalsPlanNoFiles)
{
    setUpDoom();
    addNativeBuild(QStringLiteral("0.74_SVN"));
    // Refusals from different steps: a pack not installed, with the installer that installs
    // nothing, an executer unknown to the table, and a settings file that climbs out of the game's
    // DosBox folder; each needs its exact message, no files and no program.
    const struct {
        RunRequest request;
        const char* message;
    } cases[] = {
        {game(QStringLiteral("W95KR_new"), QStringLiteral("GAME.IMG")), "The W95KR_new pack is not installed."},
        {game(QStringLiteral("NoSuchOne")), "\"NoSuchOne\" is no executer of this program."},
        {[&] {
             RunRequest r = game();
             r.settingsFile = QStringLiteral("../edit.conf");
             return r;
         }(),
         "The settings file \"../edit.conf\" is not a file of the game's DosBox folder."},
    };
    for (const auto& c : cases) {
        const RunPlan plan = this->plan(c.request);
        EXPECT_EQ(plan.status, RunPlan::Status::Refused) << c.message;
        EXPECT_EQ(plan.message, QString::fromUtf8(c.message));
        EXPECT_TRUE(plan.files.isEmpty()) << c.message;
        EXPECT_TRUE(plan.program.isEmpty()) << c.message;
    }
}

// The refusals of every step of the DOSBox road (runner, start lines, configuration, IPX
// address) are worded for the edition of the loaded UI texts.
TEST_F(DosboxRunnerPlan, RefusalsAreWordedForTheEditionOfTheUiTexts)
{
    setUpDoom();
    addNativeBuild(QStringLiteral("0.74_SVN"));
    // Each case pairs the text the message starts with and the reason placed in it; for the IPX
    // case the reason is the bad host's own text.
    const struct {
        RunRequest request;
        BuiltIn text;
        BuiltIn reason; // the part filled into %2, or the text itself
    } cases[] = {
        {game(QStringLiteral("NoSuchOne")), BuiltIn::NoSuchExecuter, BuiltIn::NoSuchExecuter},
        {game(QStringLiteral("0.74_SVN"), QStringLiteral("[sdl]")), BuiltIn::EntryOpensSection, BuiltIn::EntryOpensSection},
        {ipxClient(QStringLiteral("bad!host")), BuiltIn::IpxAddressRefused, BuiltIn::IpxBadHost},
    };
    for (const char* edition : {"English", "Korean"}) {
        state.gUiText = LoadLanguageFile(kData + QStringLiteral("/%1/language.dat").arg(QLatin1String(edition)));
        const bool korean = QLatin1String(edition) == QLatin1String("Korean");
        for (const auto& c : cases) {
            const RunPlan plan = this->plan(c.request);
            EXPECT_EQ(plan.status, RunPlan::Status::Refused) << edition;
            const QString text = BuiltInText(c.text, korean);
            // The message must start with the text up to its first %; with no % the index is -1,
            // left(-1) returns the whole text, and the whole text must lead the message.
            EXPECT_TRUE(plan.message.startsWith(text.left(text.indexOf(QLatin1Char('%')))))
                << edition << ": " << plan.message.toStdString();
            // The end of the reason after its last marker ("%1") is in the message as it stands.
            const QString reason = BuiltInText(c.reason, korean);
            // For a reason holding a marker, section(-1) takes what follows the last %, and mid(1)
            // drops the marker's digit, so "... %1 here" leaves " here".
            const QString reasonEnd =
                reason.contains(QLatin1Char('%')) ? reason.section(QLatin1Char('%'), -1).mid(1) : reason;
            EXPECT_TRUE(plan.message.contains(reasonEnd)) << edition << ": " << plan.message.toStdString();
        }
    }
}

// The packs are seen to before the program is chosen, so a build installed by them is the one
// that runs; the build counts as needed only where no DOSBox of this system runs the game, and
// a run without a needed pack stops without a word of its own (the installer told why).
TEST_F(DosboxRunnerPlan, ThePacksAreSeenToBeforeTheProgramIsChosen)
{
    // Records each question, and on a yes installs a native build for the executer's build into
    // the home, where the runner then finds it.
    struct InstallingInstaller : ExecuterInstaller {
        LaunchHome* home = nullptr;
        bool answer = true;
        QList<QPair<QString, bool>> asked;
        bool EnsureExecuterInstalled(const QString& executer, bool buildNeeded) override
        {
            asked << qMakePair(executer, buildNeeded);
            if (answer)
                home->addNativeBuild(ExecuterToBuild(executer));
            return answer;
        }
    } installing;
    installing.home = this;
    setUpDoom();
    for (const bool answer : {true, false}) {
        // The Executer folder is emptied each round so the build installed in the yes round is
        // gone for the no round.
        QDir(home.path(QStringLiteral("Executer"))).removeRecursively();
        installing.answer = answer;
        installing.asked.clear();
        const RunPlan planned = plan(game(QStringLiteral("DOSBox-x")), &installing);
        ASSERT_EQ(installing.asked.size(), 1);
        EXPECT_EQ(installing.asked[0], qMakePair(QStringLiteral("DOSBox-x"), true)); // only its own build runs it
        if (answer) {
            EXPECT_EQ(planned.status, RunPlan::Status::Start) << planned.message.toStdString();
            EXPECT_EQ(planned.program, home.path(QStringLiteral("Executer/DOSBox-x/dosbox")));
        } else {
            EXPECT_EQ(planned.status, RunPlan::Status::Refused);
            EXPECT_TRUE(planned.message.isEmpty()) << planned.message.toStdString();
            EXPECT_TRUE(planned.files.isEmpty());
        }
    }
    // For 0.74 the build counts as needed only when this system has no DOSBox of its own.
    installing.asked.clear();
    installing.answer = false;
    plan(game(QStringLiteral("0.74")), &installing);
    ASSERT_EQ(installing.asked.size(), 1);
    EXPECT_EQ(installing.asked[0].second, !haveDosbox());
}

// The executers that run no DOSBox have no DOS prompt nor network play, and only a Windows
// game opens a program picked in the file list.
TEST_F(LaunchHome, OtherFamiliesHaveNoDosPromptNorNetworkPlay)
{
    NoExecuterInstaller installer;
    int families = 0;
    // Each non-DOSBox executer gets its own game folder, Game1, Game2 and so on, made current
    // before the dispatcher is built.
    for (const ExecuterInfo& info : ListedExecuters()) {
        if (info.runsOnDosbox())
            continue;
        ++families;
        const QString folder = QStringLiteral("Game") + QString::number(families);
        addGame(folder, executerLine(info.name));
        rescan();
        makeCurrent(folder);
        LaunchDispatcher dispatcher(state, ui, prompter, starter, installer);
        EXPECT_EQ(dispatcher.RunInDosMode({QStringLiteral("GAME.EXE")}).status, LaunchOutcome::Status::Cancelled);
        EXPECT_EQ(dispatcher.RunAsIpxServer({QStringLiteral("GAME.EXE")}).status, LaunchOutcome::Status::Cancelled);
        // Native Windows executers may open a picked program, so only the others must cancel
        // RunSelectedExe.
        if (info.family != ExecuterFamily::NativeWindows) {
            EXPECT_EQ(dispatcher.RunSelectedExe(QStringLiteral("GAME.EXE")).status, LaunchOutcome::Status::Cancelled);
        }
    }
    // At least one other family must be listed, or the loop proves nothing; no program may have
    // started and nothing may have been told.
    EXPECT_GT(families, 0);
    EXPECT_EQ(starter.starts, 0);
    EXPECT_TRUE(prompter.told.isEmpty());
}

struct ExecuteRunPlanTest : ::testing::Test {
    TestFolder folder;
    ScriptedUi ui;
    ScriptedPrompter prompter;
    RecordingStarter starter;

    // Two notices and two files: IP.cfg in the test folder, and emu.conf in a build folder that
    // does not exist yet and is named for creation.
    RunPlan startPlan()
    {
        RunPlan plan;
        plan.program = QStringLiteral("/bin/emulator");
        plan.arguments = QStringList{QStringLiteral("-a")};
        plan.workingFolder = folder.path(QStringLiteral("build"));
        plan.notices = QStringList{QStringLiteral("first"), QStringLiteral("second")};
        plan.configPath = folder.path(QStringLiteral("build/emu.conf"));
        plan.files << PlannedFile{folder.path(QStringLiteral("IP.cfg")), "ip", {}, true, true}
                   << PlannedFile{plan.configPath, "conf", folder.path(QStringLiteral("build")), false, true};
        return plan;
    }
};

TEST_F(ExecuteRunPlanTest, TellsWritesInOrderThenStarts)
{
    const RunPlan plan = startPlan();
    // Notices are told first, then files written in list order, then the program started with its
    // arguments in the working folder; the outcome carries the configuration path.
    const LaunchOutcome outcome = ExecuteRunPlan(plan, ui, prompter, starter, QStringLiteral("T"));
    ASSERT_TRUE(outcome.started());
    EXPECT_EQ(outcome.configPath, plan.configPath);
    EXPECT_EQ(prompter.told, (QStringList{"first", "second"}));
    EXPECT_EQ(folder.read(QStringLiteral("IP.cfg")), QByteArray("ip"));
    EXPECT_EQ(folder.read(QStringLiteral("build/emu.conf")), QByteArray("conf"));
    EXPECT_EQ(starter.program, QStringLiteral("/bin/emulator"));
    EXPECT_EQ(starter.arguments, QStringList{QStringLiteral("-a")});
    EXPECT_EQ(starter.workingFolder, plan.workingFolder);
}

TEST_F(ExecuteRunPlanTest, FailuresStopOrAreToldAsTheFileAsks)
{
    // A folder that cannot be made: a file stands where it should be.
    folder.write(QStringLiteral("blocked"), "x");
    RunPlan plan = startPlan();
    // The conf file's folder lies under a plain file, so creating it fails, which refuses the run
    // with "Cannot create" and the folder, tells that message and starts nothing.
    plan.files[1].folderToCreate = folder.path(QStringLiteral("blocked/build"));
    plan.files[1].path = folder.path(QStringLiteral("blocked/build/emu.conf"));
    LaunchOutcome outcome = ExecuteRunPlan(plan, ui, prompter, starter, QStringLiteral("T"));
    EXPECT_EQ(outcome.status, LaunchOutcome::Status::Refused);
    EXPECT_EQ(outcome.message, QStringLiteral("Cannot create %1").arg(folder.path(QStringLiteral("blocked/build"))));
    EXPECT_EQ(prompter.told.last(), outcome.message);
    EXPECT_EQ(starter.starts, 0);

    // A file that may fail is told, and the run goes on.
    plan = startPlan();
    // A third file under the blocked path fails to write, but its last flag is false, so the
    // failure is told as "Cannot write" with the path and the run still starts; told holds the two
    // notices and this failure.
    plan.files << PlannedFile{folder.path(QStringLiteral("blocked/glide.ini")), "g", {}, true, false};
    prompter.told.clear();
    outcome = ExecuteRunPlan(plan, ui, prompter, starter, QStringLiteral("T"));
    EXPECT_TRUE(outcome.started());
    ASSERT_EQ(prompter.told.size(), 3);
    EXPECT_TRUE(prompter.told[2].startsWith(
        QStringLiteral("Cannot write %1: ").arg(folder.path(QStringLiteral("blocked/glide.ini")))))
        << prompter.told[2].toStdString();

    // Refused plans write and start nothing.
    RunPlan refused = RunPlan::refused(QStringLiteral("no"));
    // RunPlan::refused carries the message; given the start plan's files, it still writes none of
    // them.
    refused.files = startPlan().files;
    // IP.cfg from the earlier run is removed and the start count reset, so its absence and a zero
    // count show the refused plan did nothing.
    QFile::remove(folder.path(QStringLiteral("IP.cfg")));
    starter.starts = 0;
    EXPECT_EQ(ExecuteRunPlan(refused, ui, prompter, starter, QStringLiteral("T")).message, QStringLiteral("no"));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("IP.cfg"))));
    EXPECT_EQ(starter.starts, 0);
}

} // namespace
