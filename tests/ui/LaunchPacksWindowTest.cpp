// Runs started from the main window on a program folder without download settings: a pack
// is asked for only when the run cannot go on without it, and then "no site" is said once.
#include "core/FileHelpers.h"
#include "library/AppState.h"
#include "platform/WineRunner.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "support/WineSession.h"
#include "support/WindowTestHelpers.h"
#include "ui/GameActions.h"
#include "ui/InfoPane.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"
#include "support/RequiredTool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);
const QString kStandIn = QStringLiteral(KELVORUNDA_STANDIN_EXE);

struct LaunchPacksWindow : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;
    QList<QPair<QByteArray, QByteArray>> savedEnvironment;

    LaunchPacksWindow()
    {
        UseProgramFolder(state, home, &prompter);
        QDir().mkpath(home.path(QStringLiteral("Options")));
        for (const QString& name : QDir(kData + QStringLiteral("/Options")).entryList(QDir::Files))
            QFile::copy(kData + QStringLiteral("/Options/") + name, home.path(QStringLiteral("Options/") + name));
    }
    ~LaunchPacksWindow() override
    {
        for (const auto& [name, value] : savedEnvironment) {
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    void setEnvironment(const char* name, const QByteArray& value)
    {
        savedEnvironment << qMakePair(QByteArray(name), qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value);
    }
    // A game of `executer` with the given start entries.
    void game(const QString& folder, const QString& executer, const QByteArray& entries = {})
    {
        const OptionSchema schema =
            LoadOptionSchema(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("SoundFont")));
        home.write(QStringLiteral("Games/%1/DosBox/edit.conf").arg(folder),
                   "ver.18.03.11\r\n0|0|" + QByteArray::number(ExecuterNames(schema).indexOf(executer)));
        if (!entries.isEmpty())
            home.write(QStringLiteral("Games/%1/DosBox/autoexec.conf").arg(folder), entries);
    }
    QStringList writtenConfigs() const
    {
        QStringList found;
        QDirIterator it(home.root(), {QStringLiteral("dosbox.conf")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }
};

// A game whose run needs a pack that is not there, without a site: "no site" once, nothing
// written, nothing started, the game not recorded as played.
TEST_F(LaunchPacksWindow, ARunThatNeedsAMissingPackSaysNoSiteOnceAndDoesNotStart)
{
    struct Case {
        const char* executer;
        QByteArray entries;
    };
    // DOSBox-x runs only on its own build; the console emulator only from its pack.
    for (const Case& c : {Case{"DOSBox-x", "GAME.EXE\r\n"}, Case{"SNES9X", {}}}) {
        SCOPED_TRACE(c.executer);
        home.write(QStringLiteral("Games/Alpha/GAME.EXE"), "MZ");
        home.write(QStringLiteral("Games/Alpha/GAME.ZIP"), "PK");
        game(QStringLiteral("Alpha"), QString::fromLatin1(c.executer), c.entries);
        MainWindowUnderTest window(state);
        ASSERT_FALSE(window.Form_Load());
        ASSERT_EQ(state.gShownGame, QStringLiteral("Alpha"));
        prompter.told.clear();
        window.runGameAction(GameAction::Run);
        EXPECT_EQ(prompter.told, QStringList{state.gUiText.text(510)});
        EXPECT_TRUE(prompter.asked.isEmpty());
        EXPECT_TRUE(writtenConfigs().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Emul/SNES9X/snes9x.cfg"))));
        EXPECT_TRUE(state.gRecentGames[0].isEmpty());
        QDir(home.path(QStringLiteral("Games/Alpha"))).removeRecursively();
    }
}

// The demo DOS game on the system's DOSBox, without any download settings: it plays through
// without a box, though neither the DOS tools nor the build's pack are there.
struct DosboxLaunchPacksWindow : LaunchPacksWindow {};

TEST_F(DosboxLaunchPacksWindow, ADemoGameOnTheSystemsDosboxRunsWithoutABox)
{
    SKIP_WITHOUT_TOOL(!QStandardPaths::findExecutable(QStringLiteral("dosbox")).isEmpty()) << "no dosbox on the search path";
    const QString built = QStringLiteral(KELVORUNDA_DEMO_BUILD_DIR "/NumberGuess/GUESS.COM");
    ASSERT_TRUE(QFile::exists(built));
    const QString demo = QStringLiteral(KELVORUNDA_SOURCE_DIR "/data/demo-games/NumberGuess/DosBox");
    home.makeFolder(QStringLiteral("Games/NumberGuess/DosBox"));
    for (const QString& name : QDir(demo).entryList(QDir::Files))
        QFile::copy(demo + QLatin1Char('/') + name, home.path(QStringLiteral("Games/NumberGuess/DosBox/") + name));
    QFile::copy(built, home.path(QStringLiteral("Games/NumberGuess/GUESS.COM")));
    // The demo's own entry with the game's self-test switch, then DOSBox ends.
    home.write(QStringLiteral("Games/NumberGuess/DosBox/autoexec.conf"), "GUESS.COM /T\r\nEXIT\r\n");
    setEnvironment("SDL_VIDEODRIVER", "dummy");
    setEnvironment("SDL_AUDIODRIVER", "dummy");
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    ASSERT_EQ(state.gShownGame, QStringLiteral("NumberGuess"));
    ASSERT_EQ(window.infoPane()->startEntries(), (QStringList{QStringLiteral("GUESS.COM /T"), QStringLiteral("EXIT")}));
    window.runGameAction(GameAction::Run);
    EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_EQ(state.gRecentGames[0].folder, QStringLiteral("NumberGuess"));
    EXPECT_TRUE(SpinUntil([&] { return !home.read(QStringLiteral("Games/NumberGuess/RESULT.TXT")).isEmpty(); }, 60000));
    EXPECT_EQ(home.read(QStringLiteral("Games/NumberGuess/RESULT.TXT")), QByteArray("OK GUESS\r\n"));
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Dos"))));
}

// An emulator pack put into Emul by hand, without its Ver.txt: the game runs under the real
// Wine without a box. The prefix's session is ended before and after, as the other Wine
// tests do, so this case's programs never meet another's.
struct WineLaunchPacksWindow : LaunchPacksWindow {
    WineLaunchPacksWindow() { launchtest::EndWineSession(); }
    ~WineLaunchPacksWindow() override { launchtest::EndWineSession(); }
};

TEST_F(WineLaunchPacksWindow, AHandInstalledEmulatorPackRunsWithoutABox)
{
    SKIP_WITHOUT_TOOL(!(kStandIn.isEmpty() || !QFile::exists(kStandIn) || FindWineSetup().wine.isEmpty()))
        << "no Wine or no stand-in emulator here";
    home.makeFolder(QStringLiteral("Emul/SNES9X"));
    QFile::copy(kStandIn, home.path(QStringLiteral("Emul/SNES9X/SNES9X.EXE")));
    home.write(QStringLiteral("Emul/SNES9X/Default.cfg"), " Dir:Roms         = x\r\n");
    home.write(QStringLiteral("Games/Mario/MARIO.ZIP"), "PK");
    game(QStringLiteral("Mario"), QStringLiteral("SNES9X"));
    const QString report = home.path(QStringLiteral("report.txt"));
    setEnvironment("KELVORUNDA_STANDIN_REPORT", WinePath(report).toUtf8());
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    ASSERT_EQ(state.gShownGame, QStringLiteral("Mario"));
    window.runGameAction(GameAction::Run);
    EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_EQ(state.gRecentGames[0].folder, QStringLiteral("Mario"));
    EXPECT_TRUE(SpinUntil([&] { return home.read(QStringLiteral("report.txt")).contains("end\n"); }, 60000));
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Emul/Ver.txt"))));
}

} // namespace
