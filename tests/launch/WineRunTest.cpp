// Each other-emulator run against our stand-in emulator under the real Wine: what the
// started program sees (command line, arguments, working folder, code page 949, registry
// values) for a game folder with a blank and Korean letters.
#include "LaunchHome.h"
#include "launch/LaunchDispatcher.h"
#include "launch/RunSettings.h"
#include "platform/RegistryWriter.h"
#include "platform/WineRunner.h"
#include "support/WineSession.h"
#include "X11Session.h"
#include "support/RequiredTool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace launchtest;

// KELVORUNDA_STANDIN_EXE comes from the build. If it is empty or names no file, SetUp skips every
// case of this fixture, including the demo game case.
const QString kStandIn = QStringLiteral(KELVORUNDA_STANDIN_EXE);
// Every path the started program sees runs through this folder name. So each argument, command
// line and working folder carries both a blank and letters outside ASCII.
const QString kGame = QStringLiteral("내 게임 1");

// Adds a real program starter, a real process runner and a Wine runner to what LaunchHome
// provides. `report` holds the host path of the file that the started program writes its lines to.
struct WineRun : LaunchHome {
    QtProgramStarter realStarter;
    QtProcessRunner processes;
    // The runner is built with CP949, and every case that checks "acp" expects the started program
    // to report 949.
    WineRunner wine{"CP949"};
    // Members are initialised in declaration order, so `processes` and `wine` exist before
    // `registry` is built from them. Moving this line above them would hand it unconstructed
    // objects.
    WineRegistryWriter registry{processes, wine};
    QString report;

    void SetUp() override
    {
        // The argument is true only when kStandIn is set, the file exists and FindWineSetup finds
        // a wine program. The streamed text explains a skip.
        SKIP_WITHOUT_TOOL(!(kStandIn.isEmpty() || !QFile::exists(kStandIn) || FindWineSetup().wine.isEmpty()))
            << "no Wine or no stand-in emulator here";
        // Each case in a session of its own, started by its own programs.
        EndWineSession();
        // The host path is kept for reading and deleting the report. The environment gets the Wine
        // form of the same path, because that is the form a program under Wine can open.
        report = home.path(QStringLiteral("report.txt"));
        qputenv("KELVORUNDA_STANDIN_REPORT", WinePath(report).toUtf8());
    }
    void TearDown() override
    {
        // Both variables are cleared so that one case's report path, or the key list set only by
        // the registry case, cannot reach a later case.
        qunsetenv("KELVORUNDA_STANDIN_REPORT");
        qunsetenv("KELVORUNDA_STANDIN_KEYS");
        EndWineSession();
    }
    // QFile::copy does not overwrite an existing file and returns false. The result is ignored
    // here, so copying onto a file that already exists leaves the old file in place.
    void standIn(const QString& relative) const { QFile::copy(kStandIn, home.path(relative)); }
    // The game's files are written with the content "x" before rescan(), so that the scan finds
    // them. The game is then made current, which run() needs because it launches the current game.
    void game(const QString& executer, const QStringList& files)
    {
        addGame(kGame, executerLine(executer));
        for (const QString& file : files)
            home.write(QStringLiteral("Games/") + kGame + QLatin1Char('/') + file, "x");
        rescan();
        makeCurrent(kGame);
    }
    // A new dispatcher is built for each run. The scheduler passed in ignores its int and calls
    // `later` at once, so deferred work finishes inside RunCurrentGame rather than after a delay.
    LaunchOutcome run(const QStringList& entries = {})
    {
        LaunchDispatcher dispatcher(state, ui, prompter, realStarter, installer,
                                    WindowsServices{wine, registry, [](int, std::function<void()> later) { later(); }});
        return dispatcher.RunCurrentGame(entries);
    }
    // The reports of `count` starts, each a list of lines; empty after a minute without them.
    QList<QStringList> reports(int count) const
    {
        // Each start appends a block ending in "end\n". When a run starts two programs, reports(2)
        // waits until both blocks are there. If more blocks than `count` are present, all of them
        // are returned.
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            const QString text = QString::fromUtf8(home.read(QStringLiteral("report.txt")));
            if (text.count(QStringLiteral("end\n")) >= count) {
                QList<QStringList> all;
                for (const QString& one : text.split(QStringLiteral("end\n"), Qt::SkipEmptyParts))
                    all << one.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                return all;
            }
            // The loop sleeps on this thread, so queued Qt events are processed here to keep them
            // flowing while it waits.
            QCoreApplication::processEvents();
            QThread::msleep(100);
        }
        return {};
    }
    // Both helpers give the Wine form of a home path, which is what the program reports for its
    // arguments and working folder. programZ({}) is the home folder itself.
    QString gameZ() const { return WinePath(home.path(QStringLiteral("Games/") + kGame)); }
    QString programZ(const QString& relative) const { return WinePath(home.path(relative)); }
};

QString Line(const QStringList& report, const QString& key)
{
    for (const QString& line : report) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return QStringLiteral("<none>");
}

// Collects the "arg=" lines in report order; mid(4) drops the four characters of "arg=".
QStringList Args(const QStringList& report)
{
    QStringList args;
    for (const QString& line : report) {
        if (line.startsWith(QStringLiteral("arg=")))
            args << line.mid(4);
    }
    return args;
}

TEST_F(WineRun, ConsoleEmulatorsAndPcemGetTheQuotedPathAsOneArgument)
{
    struct Case {
        const char* executer;
        const char* exe;
        QStringList packFiles;
        QStringList gameFiles;
        QStringList args;
        QString cwd;
    };
    // The expected "--config" value lies under the program's folder, while the game itself only
    // brings GAME.cfg.
    const QString pcemConfig = programZ(QStringLiteral("Emul/PCemV14/configs/Kelvorunda.cfg"));
    // Builds thirty lines, "k0 = v" through "k29 = v", which the third case writes into the game's
    // GAME.cfg joined with CRLF.
    QStringList machine;
    for (int i = 0; i < 30; ++i)
        machine << QStringLiteral("k%1 = v").arg(i);
    // The first case expects the home folder as its working folder, and the other two expect their
    // program's folder.
    const Case cases[] = {
        {"SNES9X",
         "Emul/SNES9X/SNES9X.EXE",
         {"Emul/SNES9X/Default.cfg"},
         {"GAME.ZIP"},
         {gameZ() + "\\GAME.ZIP"},
         programZ({})},
        {"VBA",
         "Emul/VBA/VisualBoyAdvance-M-WX.exe",
         {"Emul/VBA/Default.ini"},
         {"G.GBA"},
         {gameZ() + "\\G.GBA"},
         programZ("Emul/VBA")},
        {"PCem",
         "Emul/PCemV14/PCem.exe",
         {},
         {"GAME.cfg", "GAME.M.nvr"},
         {"--config", pcemConfig},
         programZ("Emul/PCemV14")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executer);
        // Resetting per case matters. An old report would already hold an "end" and satisfy
        // reports(1), and old game files would still be found by rescan().
        QFile::remove(report);
        QDir(home.path(QStringLiteral("Games"))).removeRecursively();
        // section(0, -2) drops the last path part, so "Emul/VBA/VisualBoyAdvance-M-WX.exe" becomes
        // "Emul/VBA".
        home.makeFolder(QString::fromLatin1(c.exe).section(QLatin1Char('/'), 0, -2));
        standIn(QString::fromLatin1(c.exe));
        for (const QString& file : c.packFiles)
            home.write(file, "a=1\r\n");
        game(QString::fromLatin1(c.executer), c.gameFiles);
        // This runs after game() has already rescanned. It overwrites the "x" content of GAME.cfg
        // with the thirty-line text.
        if (QString::fromLatin1(c.executer) == QLatin1String("PCem"))
            home.write(QStringLiteral("Games/") + kGame + QStringLiteral("/GAME.cfg"), machine.join(kCrLf).toUtf8());
        const LaunchOutcome outcome = run();
        ASSERT_TRUE(outcome.started()) << prompter.told.join(QLatin1Char('|')).toStdString();
        const QList<QStringList> seen = reports(1);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(Args(seen[0]), c.args);
        // Paths are compared without case. The exact spelling of the reported folder is not
        // checked here.
        EXPECT_EQ(Line(seen[0], QStringLiteral("cwd")).toLower(), c.cwd.toLower());
        EXPECT_EQ(Line(seen[0], QStringLiteral("acp")), QStringLiteral("949"));
    }
}

// A DOSBox build that only brings its Windows program starts like the other Windows
// programs: under Wine, in its build folder, in the collection's code page.
TEST_F(WineRun, ADosboxBuildsWindowsProgramRunsInItsFolderInTheCollectionsCodePage)
{
    home.makeFolder(QStringLiteral("Executer/DOSBox-x"));
    standIn(QStringLiteral("Executer/DOSBox-x/dosbox.exe"));
    game(QStringLiteral("DOSBox-x"), {QStringLiteral("GAME.EXE")});
    const LaunchOutcome outcome = run({QStringLiteral("GAME.EXE")});
    ASSERT_TRUE(outcome.started()) << prompter.told.join(QLatin1Char('|')).toStdString();
    const QList<QStringList> seen = reports(1);
    ASSERT_EQ(seen.size(), 1);
    // Only the first argument is checked. The rest of the command line is not pinned down by this
    // case.
    EXPECT_EQ(Args(seen[0]).value(0), QStringLiteral("-nolog"));
    EXPECT_EQ(Line(seen[0], QStringLiteral("cwd")).toLower(), programZ(QStringLiteral("Executer/DOSBox-x")).toLower());
    EXPECT_EQ(Line(seen[0], QStringLiteral("acp")), QStringLiteral("949"));
    // The run must leave a dosbox.conf in the build folder.
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("Executer/DOSBox-x/dosbox.conf"))));
}

TEST_F(WineRun, LaunchersAndWindowsGamesGetTheirParameterTextExactly)
{
    home.makeFolder(QStringLiteral("Emul/np21nt"));
    home.makeFolder(QStringLiteral("Emul/M88"));
    standIn(QStringLiteral("Emul/np21nt/NP21Launcher.exe"));
    standIn(QStringLiteral("Emul/M88/M88.exe"));
    standIn(QStringLiteral("Emul/M88/M88_Launcher.exe"));
    // The ini exists before the run with an empty FDfolder value.
    home.write(QStringLiteral("Emul/np21nt/default.ini"), "[NP2]\r\nFDfolder=\r\n");

    game(QStringLiteral("NP21"), {"GAME.HDI", "DISK1.FDI"});
    ASSERT_TRUE(run().started()) << prompter.told.join(QLatin1Char('|')).toStdString();
    QList<QStringList> seen = reports(1);
    ASSERT_EQ(seen.size(), 1);
    // The whole command line is checked by its tail instead of split arguments, so the exact
    // parameter text is compared. The expected tail is " <game folder>::GAME.HDI||DISK1.FDI".
    EXPECT_TRUE(Line(seen[0], QStringLiteral("cmdline"))
                    .endsWith(QStringLiteral(" ") + gameZ() + QStringLiteral("::GAME.HDI||DISK1.FDI")))
        << Line(seen[0], QStringLiteral("cmdline")).toStdString();
    EXPECT_EQ(Line(seen[0], QStringLiteral("cwd")).toLower(), programZ(QStringLiteral("Emul/np21nt")).toLower());

    QFile::remove(report);
    QDir(home.path(QStringLiteral("Games"))).removeRecursively();
    game(QStringLiteral("M88"), {"TAPE.T88", "A.D88"});
    ASSERT_TRUE(run().started());
    // This run writes two reports, and both must end in the same parameter text.
    seen = reports(2);
    ASSERT_EQ(seen.size(), 2);
    for (const QStringList& one : seen)
        EXPECT_TRUE(Line(one, QStringLiteral("cmdline"))
                        .endsWith(QStringLiteral(" ") + gameZ() + QStringLiteral("||TAPE.T88||A.D88")));

    // A Windows game's program, and one in a window through its tool.
    QFile::remove(report);
    QDir(home.path(QStringLiteral("Games"))).removeRecursively();
    game(QStringLiteral("Windows"), {});
    // QFile::copy cannot overwrite the GAME.EXE that may already be in the game folder. So the
    // program is copied under a new name, the old file is removed, and the copy is renamed.
    standIn(QStringLiteral("Games/") + kGame + QStringLiteral("/GAME.EXE.new"));
    QFile::remove(home.path(QStringLiteral("Games/") + kGame + QStringLiteral("/GAME.EXE")));
    QFile::rename(home.path(QStringLiteral("Games/") + kGame + QStringLiteral("/GAME.EXE.new")),
                  home.path(QStringLiteral("Games/") + kGame + QStringLiteral("/GAME.EXE")));
    home.write(QStringLiteral("Games/") + kGame + QStringLiteral("/ZARNEL/game.dxwnd"), "");
    ASSERT_TRUE(run({QStringLiteral("GAME.EXE")}).started());
    seen = reports(1);
    ASSERT_EQ(seen.size(), 1);
    // The plain entry gets no arguments and, unlike the other cases, an exact working folder with
    // case included.
    EXPECT_EQ(Args(seen[0]), QStringList());
    EXPECT_EQ(Line(seen[0], QStringLiteral("cwd")), gameZ());
    QFile::remove(report);
    // The entry names "Game.exe" while the file is "GAME.EXE". The expected arguments come from
    // the window size in the run settings.
    ASSERT_TRUE(run({QStringLiteral("WIN::Game.exe")}).started());
    seen = reports(1);
    ASSERT_EQ(seen.size(), 1);
    // The settings size comes as "WxH" and becomes "W;H". For example, "640x480" gives "640;480",
    // and the expected text is "dxwnd;<tools folder>;640;480".
    const QString size = GetWindowResolution(state.gOptionSchema, LoadRunSettings(state, state.gCurrentFolder).table)
                             .replace(QLatin1Char('x'), QLatin1Char(';'));
    EXPECT_EQ(Args(seen[0]).join(QLatin1Char(' ')),
              QStringLiteral("dxwnd;") + programZ(QStringLiteral("Tools/dxwnd")) + QLatin1Char(';') + size);
}

// A 32-bit game without Wine's 32-bit part: the plain entry and the one in a window through
// its tool say which package is missing, start nothing and leave the recent games alone.
TEST_F(WineRun, AThirtyTwoBitGameWithoutWine32IsToldOnEveryEntryAndNotRecorded)
{
    // This case can only hold where FindWineSetup reports no 32-bit part.
    if (FindWineSetup().has32Bit)
        GTEST_SKIP() << "Wine's 32-bit part is installed here";
    game(QStringLiteral("Windows"), {});
    QByteArray pe(0x100, '\0');
    pe.replace(0, 2, "MZ");
    pe[60] = char(0x80);
    pe.replace(0x80, 6, QByteArray("PE\0\0\x4c\x01", 6));
    home.write(QStringLiteral("Games/") + kGame + QStringLiteral("/GAME.EXE"), pe);
    home.write(QStringLiteral("Games/") + kGame + QStringLiteral("/ZARNEL/game.dxwnd"), "");
    home.makeFolder(QStringLiteral("Tools/dxwnd"));
    // The recent games are copied before any run, so each entry can be checked for leaving them
    // unchanged.
    const RecentGameSlots before = state.gRecentGames;
    for (const QString& entry : {QStringLiteral("GAME.EXE"), QStringLiteral("WIN::Game.exe")}) {
        SCOPED_TRACE(entry.toStdString());
        // The messages and the report are reset for each entry, so that exactly one message per
        // entry is counted.
        prompter.told.clear();
        QFile::remove(report);
        EXPECT_FALSE(run({entry}).started());
        ASSERT_EQ(prompter.told.size(), 1);
        EXPECT_TRUE(prompter.told[0].contains(QStringLiteral("wine32:i386"))) << prompter.told[0].toStdString();
        EXPECT_EQ(state.gRecentGames, before);
    }
}

TEST_F(WineRun, Anex86ReadsItsValuesAndNothingOutsideItsKeyFromTheGameRegFile)
{
    // The key ends in a blank. In the ini it is quoted, with doubled backslashes, so that the
    // blank and the separators survive.
    const QString key = QStringLiteral("Software\\Kelvorunda Test\\anex86\\config\\초기값 ");
    home.write(
        QStringLiteral("Kelvorunda.ini"),
        QStringLiteral("[emulators]\nanex86Key=\"Software\\\\Kelvorunda Test\\\\anex86\\\\config\\\\초기값 \"\n").toUtf8());
    home.makeFolder(QStringLiteral("Emul/Anex86"));
    standIn(QStringLiteral("Emul/Anex86/Anex86_Launcher.exe"));
    game(QStringLiteral("ANEX86"), {"GAME.HDI"});
    // The file has one section under the test key and one under HKLM's Run key, which lies outside
    // it.
    const QString reg =
        QStringLiteral("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\") + key
        + QStringLiteral(
            "]\r\n\"clock\"=dword:00000008\r\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n\"evil\"=\"x.exe\"\r\n");
    // The file is encoded the way other programs' files are read, so its Korean key name is in the
    // legacy encoding rather than UTF-8.
    home.write(QStringLiteral("Games/") + kGame + QStringLiteral("/ANEX.REG"),
               state.codec.encode(reg, LegacyCodec::Reader::OtherPrograms));
    // The key list is '|'-separated. The report lists values under these keys as lines of the form
    // "value <key>|name=type:data", which the checks below read.
    qputenv("KELVORUNDA_STANDIN_KEYS",
            (key + QStringLiteral("|HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run")).toUtf8());
    ASSERT_TRUE(run().started()) << prompter.told.join(QLatin1Char('|')).toStdString();
    const QList<QStringList> seen = reports(1);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(Args(seen[0]).join(QLatin1Char(' ')), gameZ());
    const QString prefix = QStringLiteral("value ") + key + QLatin1Char('|');
    // "clock" comes from the file, and its dword 00000008 is reported as 8. fdd1, hdd1 and path
    // must also be present: an empty floppy, the game's HDI and the game folder.
    for (const QString& expected : {prefix + QStringLiteral("clock=dword:8"), prefix + QStringLiteral("fdd1=sz:"),
                                    prefix + QStringLiteral("hdd1=sz:") + gameZ() + QStringLiteral("\\GAME.HDI"),
                                    prefix + QStringLiteral("path=sz:") + gameZ()})
        EXPECT_TRUE(seen[0].contains(expected)) << expected.toStdString() << "\n" << seen[0].join('\n').toStdString();
    // No line may mention the value from the Run section, so nothing outside the test key is
    // imported.
    for (const QString& line : seen[0])
        EXPECT_FALSE(line.contains(QStringLiteral("evil"))) << line.toStdString();
    EXPECT_EQ(prompter.told.size(), 1); // the skipped key is named
}

} // namespace

namespace {

using launchtest::X11Session;

// Our demo Windows game opens its window under Wine on an X server of its own.
TEST_F(WineRun, TheDemoWindowsGameOpensItsWindow)
{
    const QString built = QStringLiteral(KELVORUNDA_DEMO_BUILD_DIR "/WindowLights/LIGHTS.EXE");
    // The argument is true only when the demo build exists and Xvfb is on the PATH.
    SKIP_WITHOUT_TOOL(!(!QFile::exists(built) || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()))
        << "no Windows demo game or no Xvfb here";
    X11Session session;
    ASSERT_TRUE(session.start(false)) << session.problem;
    // DISPLAY is saved, pointed at the test's own server only while run() starts the game, and
    // restored before any ASSERT can return early from the test.
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", session.display.toLocal8Bit());
    game(QStringLiteral("Windows"), {});
    QFile::copy(built, home.path(QStringLiteral("Games/") + kGame + QStringLiteral("/LIGHTS.EXE")));
    qputenv("KELVORUNDA_DEMO_TEST", "1");
    const LaunchOutcome outcome = run({QStringLiteral("LIGHTS.EXE")});
    qputenv("DISPLAY", display);
    qunsetenv("KELVORUNDA_DEMO_TEST");
    ASSERT_TRUE(outcome.started()) << prompter.told.join(QLatin1Char('|')).toStdString();
    const QString result = QStringLiteral("Games/") + kGame + QStringLiteral("/RESULT.TXT");
    // The game's result file is polled for up to two minutes, until it is no longer empty.
    const QDeadlineTimer deadline(120000);
    while (home.read(result).isEmpty() && !deadline.hasExpired())
        QThread::msleep(200);
    // The result must be exactly these bytes, including the CRLF.
    EXPECT_EQ(home.read(result), QByteArray("OK LIGHTS\r\n"));
}

} // namespace
