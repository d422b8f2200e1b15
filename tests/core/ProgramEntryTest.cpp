// The program's command modes, run through the real executable where a user would.
#include "core/FileHelpers.h"
#include "core/ProgramEntry.h"
#include "platform/AppPaths.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Piece sizes below are in MiB: a 25 MiB file cut at 10 gives pieces of 10, 10 and 5 MiB.
constexpr qint64 MiB = 1024 * 1024;

// "list" alone, in any case, gives List; any text holding "||" gives Helper, even with an unknown
// verb or "list||x"; anything else, the empty text included, gives Normal.
TEST(ChooseProgramMode, ListHelperOrNormal)
{
    const struct {
        const char* commandText;
        ProgramMode mode;
    } cases[] = {
        {"list", ProgramMode::List},
        {"LIST", ProgramMode::List},
        {"List", ProgramMode::List},
        {"list extra", ProgramMode::Normal},
        {"", ProgramMode::Normal},
        {"something", ProgramMode::Normal},
        {"split||a||b||1", ProgramMode::Helper},
        {"nonsense||", ProgramMode::Helper},
        {"list||x", ProgramMode::Helper},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseProgramMode(QString::fromLatin1(c.commandText)), c.mode) << c.commandText;
    // Arguments are joined with a single space, so "list" with a second word becomes "list extra",
    // which is Normal.
    EXPECT_EQ(CommandTextFromArguments({QStringLiteral("list"), QStringLiteral("extra")}), QStringLiteral("list extra"));
}

struct RunResult {
    int exitCode;
    QString standardError;
};

// Runs the real program with the program folder set to `home`.
RunResult RunProgram(const QString& home, const QStringList& arguments, const QString& workingFolder = {})
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // KELVORUNDA_HOME names the program folder, and the offscreen platform lets the program start
    // without a display.
    environment.insert(QStringLiteral("KELVORUNDA_HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KELVORUNDA_EXE), arguments);
    // After two minutes the run counts as hung and reports -100.
    if (!process.waitForFinished(120000))
        return {-100, QStringLiteral("did not finish")};
    // A crash or signal gives -1, so it never passes for an expected exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Seven lines, each ending in CR LF; the sixth is the games folder, the line the list tests vary.
QString LauncherCfgNaming(const QString& gamesFolder)
{
    QStringList lines{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("15180"),  QStringLiteral("11205"),
                      QStringLiteral("0"), gamesFolder,         QStringLiteral("/export")};
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TEST(ListMode, WritesTheGameFoldersAsUnicodeWithoutAFinalLineEnd)
{
    TestFolder home;
    home.makeFolder(QStringLiteral("Games/Doom"));
    home.makeFolder(QStringLiteral("Games/한글 게임"));
    home.makeFolder(QStringLiteral("Games/.hidden"));
    home.write(QStringLiteral("Games/readme.txt"), "x");
    WriteUnicodeFile(LauncherCfgNaming(home.path(QStringLiteral("Games"))), home.path(QStringLiteral("Launcher.cfg")));
    // 5000 bytes already there; the list must replace them, not add to them.
    home.write(QStringLiteral("GameList.txt"), QByteArray(5000, 'x')); // replaced, never appended to

    ASSERT_EQ(RunProgram(home.root(), {QStringLiteral("list")}).exitCode, 0);

    const QByteArray bytes = home.read(QStringLiteral("GameList.txt"));
    // The file starts with the UTF-16 little-endian byte order mark FF FE.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // The file system's own order, joined by CR LF, no final line end.
    QStringList expected =
        QDir(home.path(QStringLiteral("Games"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    ASSERT_EQ(expected.size(), 2);
    QByteArray expectedBytes("\xFF\xFE", 2);
    // Each UTF-16 code unit is written low byte first, then high byte.
    for (QChar c : expected.join(QStringLiteral("\r\n")))
        expectedBytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    EXPECT_EQ(bytes, expectedBytes);
    EXPECT_TRUE(expected.contains(QString::fromUtf8("한글 게임")));
}

TEST(ListMode, AMissingGamesFolderGivesOnlyTheMarkAndNoSettingsWritesNothing)
{
    TestFolder home;
    // Without Launcher.cfg the run fails and creates no list.
    EXPECT_NE(RunProgram(home.root(), {QStringLiteral("LIST")}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("GameList.txt"))));

    home.write(QStringLiteral("Launcher.cfg"), LauncherCfgNaming(home.path(QStringLiteral("NoGames"))).toUtf8());
    ASSERT_EQ(RunProgram(home.root(), {QStringLiteral("List")}).exitCode, 0);
    // A games folder that does not exist gives exit 0 and a file holding only the byte order mark.
    EXPECT_EQ(home.read(QStringLiteral("GameList.txt")), QByteArray("\xFF\xFE", 2));
}

TEST(ListMode, ARelativeGamesFolderLiesInTheProgramFolderAsInTheWindow)
{
    const struct {
        const char* line6;
        const char* game; // inside the program folder
    } cases[] = {
        {"MyGames", "MyGames/Doom"},
        {"games", "Games/Doom"},
        {"./Collection/../Games", "Games/Doom"},
    };
    for (const auto& c : cases) {
        TestFolder home;
        TestFolder elsewhere; // the working folder holds the same names, with another game
        home.makeFolder(QString::fromLatin1(c.game));
        // The working folder holds the same relative names with a different game, so listing
        // "Wrong" would show the path was resolved against the working folder instead of the
        // program folder.
        for (const char* wrong : {"MyGames/Wrong", "games/Wrong", "Games/Wrong"})
            elsewhere.makeFolder(QString::fromLatin1(wrong));
        WriteUnicodeFile(LauncherCfgNaming(QString::fromLatin1(c.line6)), home.path(QStringLiteral("Launcher.cfg")));
        ASSERT_EQ(RunProgram(home.root(), {QStringLiteral("list")}, elsewhere.root()).exitCode, 0) << c.line6;
        // The file holds exactly "Doom": a single name and no line end. "games" finds Games, and
        // "./Collection/../Games" is reduced to Games.
        EXPECT_EQ(ReadTextFile(home.path(QStringLiteral("GameList.txt"))), QStringLiteral("Doom")) << c.line6;
    }
}

// A blank line, one of only spaces, "GAMES", and a file with no sixth line all list Games in the
// program folder.
TEST(ListMode, ABlankOrMissingGamesFolderLineListsTheDefaultGamesFolderAsTheWindowDoes)
{
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"blank line", LauncherCfgNaming(QString())},
        {"blank line with spaces", LauncherCfgNaming(QStringLiteral("   "))},
        {"\"GAMES\"", LauncherCfgNaming(QStringLiteral("GAMES"))},
        {"five lines", QStringLiteral("0\r\n0\r\n15180\r\n11205\r\n0\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder home;
        home.makeFolder(QStringLiteral("Games/Doom"));
        WriteUnicodeFile(c.text, home.path(QStringLiteral("Launcher.cfg")));
        const RunResult run = RunProgram(home.root(), {QStringLiteral("list")});
        ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        EXPECT_EQ(ReadTextFile(home.path(QStringLiteral("GameList.txt"))), QStringLiteral("Doom"));
    }
}

TEST(HelperProcess, SplitsAndJoinsThroughTheRealProgram)
{
    TestFolder home;
    const QByteArray source = PatternBytes(25 * MiB);
    home.write(QStringLiteral("Games/Doom/Store.7z"), source);
    home.makeFolder(QStringLiteral("Export"));

    const RunResult split =
        RunProgram(home.root(),
                   {QStringLiteral("split||%1||%2||10")
                        .arg(home.path(QStringLiteral("Games/Doom/Store.7z")), home.path(QStringLiteral("Export/Doom")))});
    ASSERT_EQ(split.exitCode, 0) << split.standardError.toStdString();
    EXPECT_EQ(QFileInfo(home.path(QStringLiteral("Export/Doom.7z.001"))).size(), 10 * MiB);
    EXPECT_EQ(QFileInfo(home.path(QStringLiteral("Export/Doom.7z.002"))).size(), 10 * MiB);
    EXPECT_EQ(QFileInfo(home.path(QStringLiteral("Export/Doom.7z.003"))).size(), 5 * MiB);

    home.write(QStringLiteral("Games2/Doom/Store.7z"), PatternBytes(30 * MiB, 3)); // stale and larger
    const RunResult merge =
        RunProgram(home.root(), {QStringLiteral("MERGE2||%1||%2")
                                     .arg(home.path(QStringLiteral("Games2")), home.path(QStringLiteral("Export/Doom")))});
    ASSERT_EQ(merge.exitCode, 0) << merge.standardError.toStdString();
    EXPECT_TRUE(home.read(QStringLiteral("Games2/Doom/Store.7z")) == source);
}

TEST(HelperProcess, FailedVerbsEndWithANonZeroCodeAndWriteNothing)
{
    TestFolder home;
    home.write(QStringLiteral("a.txt"), "a");
    const QString a = home.path(QStringLiteral("a.txt"));
    const struct {
        QString commandText;
        int exitCode;
    } cases[] = {
        {QStringLiteral("frobnicate||%1||%2").arg(a, home.path(QStringLiteral("b.txt"))), 2},
        {QStringLiteral("copy||%1").arg(a), 2},
        {QStringLiteral("split||%1||%2||0").arg(a, home.path(QStringLiteral("v"))), 2},
        {QStringLiteral("split||%1||%2||0.000001").arg(a, home.path(QStringLiteral("v"))), 2},
        {QStringLiteral("split||%1||%2||1").arg(home.path(QStringLiteral("none")), home.path(QStringLiteral("v"))), 1},
        {QStringLiteral("merge||%1||Doom").arg(home.root()), 1},
        {QStringLiteral("move||%1||%2").arg(home.path(QStringLiteral("none")), home.path(QStringLiteral("b.txt"))), 1},
        {QStringLiteral("copy||%1||%2").arg(a, home.path(QStringLiteral("no/such/b.txt"))), 1},
        {QStringLiteral("DownloadBarAsync||1f||0||https://example.invalid/x||x.7z"), 3},
    };
    for (const auto& c : cases) {
        const RunResult result = RunProgram(home.root(), {c.commandText});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.commandText.toStdString();
        EXPECT_FALSE(result.standardError.isEmpty()) << c.commandText.toStdString();
    }
    // After all the failures the folder holds only a.txt: no failed verb left a piece or file
    // behind.
    EXPECT_EQ(QDir(home.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("a.txt")});
}

} // namespace
