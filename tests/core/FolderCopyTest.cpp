// Folder copies that keep everything or nothing: what cannot be read stops them by its
// name, names that are no UTF-8 keep their bytes, and a copy is compared with its source.
#include "core/FileHelpers.h"
#include "core/FileTransfer.h"
#include "core/FileVerbs.h"
#include "support/ByteNames.h"
#include "support/LinkEntries.h"
#include "support/NormalUser.h"
#include "support/TestFolder.h"
#include "support/UndeletableEntries.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// The real helper program's "copyfolder", as the window starts it.
struct HelperRun {
    int exitCode = -1;
    QString standardError;
};

HelperRun RunHelper(const QString& home, const QString& verb, const QString& source, const QString& target)
{
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KELVORUNDA_HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    helper.setProcessEnvironment(environment);
    helper.start(QStringLiteral(KELVORUNDA_EXE), {QStringLiteral("%1||%2||%3").arg(verb, source, target)});
    if (!helper.waitForFinished(-1) || helper.exitStatus() != QProcess::NormalExit)
        return {-1, QString::fromLocal8Bit(helper.readAllStandardError())};
    return {helper.exitCode(), QString::fromLocal8Bit(helper.readAllStandardError())};
}

HelperRun RunCopyFolderHelper(const QString& home, const QString& source, const QString& target)
{
    return RunHelper(home, QStringLiteral("copyfolder"), source, target);
}

bool SetMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// A folder that cannot be listed, a file that cannot be opened, a folder that can be listed
// but whose entries cannot be looked at: each ends the copy by its name, and the copy that
// was begun is gone. Before, the helper went past a folder it could not list and reported
// success with that folder copied empty.
TEST(CopyFolderHelper, AsANormalUserStopsAtWhatItCannotReadByItsName)
{
    RUN_AS_NORMAL_USER();
    const struct {
        const char* locked;
        mode_t mode;
        const char* named;
    } cases[] = {
        {"DATA/SAVES", 0000, "DATA/SAVES"},
        {"DATA/LEVEL.DAT", 0000, "DATA/LEVEL.DAT"},
        {"DATA/SAVES", 0444, "DATA/SAVES/SLOT1.SAV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locked);
        TestFolder folder;
        folder.write(QStringLiteral("Game/GAME.EXE"), "MZ");
        folder.write(QStringLiteral("Game/DATA/LEVEL.DAT"), "level");
        folder.write(QStringLiteral("Game/DATA/SAVES/SLOT1.SAV"), "slot");
        const QString source = folder.path(QStringLiteral("Game"));
        const QString locked = source + QLatin1Char('/') + QLatin1String(c.locked);
        ASSERT_TRUE(SetMode(locked, c.mode));
        const auto before = [&] {
            SetMode(locked, 0755);
            const auto tree = TreeByBytes(source);
            SetMode(locked, c.mode);
            return tree;
        }();

        EXPECT_EQ(SurveyFolder(source).unread, QLatin1String(c.named));
        const HelperRun run = RunCopyFolderHelper(folder.root(), source, folder.path(QStringLiteral("Staging/Game")));
        EXPECT_EQ(run.exitCode, kHelperFailed) << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(QLatin1String(c.named))) << run.standardError.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Staging/Game"))));

        SetMode(locked, 0755);
        EXPECT_EQ(TreeByBytes(source), before);
    }
}

// A FIFO or a socket in a folder is left out of its copy: "copyfolder" on its own then
// fails, naming each, as a drop names them. Before, it left them out unsaid and succeeded.
TEST(CopyFolderHelper, FailsByTheNamesOfWhatItLeftOut)
{
    TestFolder folder;
    folder.write(QStringLiteral("Game/GAME.EXE"), "MZ");
    ASSERT_TRUE(MakeFifo(folder.path(QStringLiteral("Game/control"))));
    folder.makeFolder(QStringLiteral("Game/DATA"));
    ASSERT_TRUE(MakeSocket(folder.path(QStringLiteral("Game/DATA/server"))));
    const QString copy = folder.path(QStringLiteral("Staging/Game"));

    const HelperRun run = RunCopyFolderHelper(folder.root(), folder.path(QStringLiteral("Game")), copy);
    EXPECT_EQ(run.exitCode, kHelperFailed) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(QLatin1String("DATA/server, control"))) << run.standardError.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("Staging/Game/GAME.EXE")), QByteArray("MZ"));
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("/control")));
}

// "copy" and "move" open only a regular file: a FIFO would keep the helper waiting in
// open() for good, and the window with it. Each refuses one by its name, before it opens
// it, and leaves it where it is; a link to a regular file is copied and moved as before.
TEST(FileHelper, RefusesWhatIsNoRegularFileByItsName)
{
    TestFolder folder;
    folder.write(QStringLiteral("real.txt"), "text");
    ASSERT_TRUE(MakeFifo(folder.path(QStringLiteral("Manual.pdf"))));
    ASSERT_TRUE(MakeSocket(folder.path(QStringLiteral("socket.txt"))));
    ASSERT_TRUE(MakeLink(QStringLiteral("real.txt"), folder.path(QStringLiteral("link.txt"))));
    folder.makeFolder(QStringLiteral("Target"));
    const struct {
        const char* verb;
        const char* source;
        int exitCode;
    } cases[] = {
        {"copy", "Manual.pdf", kHelperFailed}, {"move", "Manual.pdf", kHelperFailed},  {"copy", "socket.txt", kHelperFailed},
        {"move", "socket.txt", kHelperFailed}, {"copy", "link.txt", kHelperSucceeded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.verb) + " " + c.source);
        const QString source = folder.path(QLatin1String(c.source));
        const QString target =
            folder.path(QStringLiteral("Target/%1-%2").arg(QLatin1String(c.verb), QLatin1String(c.source)));
        const HelperRun run = RunHelper(folder.root(), QLatin1String(c.verb), source, target);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.standardError.toStdString();
        if (c.exitCode == kHelperFailed) {
            EXPECT_TRUE(run.standardError.contains(NotARegularFileReason(source))) << run.standardError.toStdString();
            EXPECT_FALSE(QFileInfo::exists(target) || QFileInfo(target).isSymLink());
            EXPECT_EQ(KindOfEntry(source), EntryKind::Other);
        } else {
            EXPECT_EQ(ReadWholeFile(target), QByteArray("text"));
        }
    }
    // A link to a regular file moves as itself, as before.
    const QString moved = folder.path(QStringLiteral("Target/moved.txt"));
    const HelperRun run = RunHelper(folder.root(), QStringLiteral("move"), folder.path(QStringLiteral("link.txt")), moved);
    EXPECT_EQ(run.exitCode, kHelperSucceeded) << run.standardError.toStdString();
    EXPECT_EQ(LinkText(moved), QStringLiteral("real.txt"));
}

// A name from an old Korean disc is no UTF-8: it is copied byte for byte, compared as such,
// and deleted with the rest of its folder. The copy goes with the test's folder, by bytes
// too: before, Qt's removal left the test folder behind, and the whole home of the tests.
TEST(CopyFolderVerb, CarriesNamesThatAreNoUtf8ByteForByte)
{
    QString root;
    {
        TestFolder folder;
        root = folder.root();
        const QString source = folder.makeFolder(QStringLiteral("Game"));
        ASSERT_TRUE(WriteByteNamed(source, kCp949Game + ".DAT", "save"));
        ASSERT_TRUE(WriteByteNamed(source, kCp949Hangul + "/README.TXT", "readme"));
        ASSERT_TRUE(WriteByteNamed(source, "GAME.EXE", "MZ"));
        std::filesystem::create_symlink(kCp949Game + ".DAT", BytePath(source, kCp949Hangul + ".LNK"));
        const auto before = TreeByBytes(source);
        ASSERT_EQ(before.size(), 5u);

        const QString copy = folder.path(QStringLiteral("Staging/Game"));
        const VerbResult copied = RunCopyFolderVerb(source, copy);
        EXPECT_EQ(copied.exitCode, kHelperSucceeded) << copied.message.toStdString();
        EXPECT_EQ(TreeByBytes(copy), before);
        EXPECT_EQ(FolderCopyDifference(source, copy), QString());
        EXPECT_EQ(TreeByBytes(source), before);

        ForceDeleteFolder(source);
        EXPECT_FALSE(std::filesystem::exists(BytePath(source, {})));
    }
    EXPECT_FALSE(std::filesystem::exists(BytePath(root, {})));
}

// The compare that comes before a source is deleted names the first entry a copy lacks, has
// too many, or holds otherwise; what a copy leaves out by rule (a FIFO) is not looked for.
TEST(FolderCopyDifference, NamesTheFirstEntryInWhichTheCopyIsNotTheSame)
{
    TestFolder folder;
    folder.write(QStringLiteral("Game/GAME.EXE"), "MZ");
    folder.write(QStringLiteral("Game/DATA/LEVEL.DAT"), "level");
    ASSERT_TRUE(MakeLink(QStringLiteral("GAME.EXE"), folder.path(QStringLiteral("Game/START"))));
    ASSERT_TRUE(MakeFifo(folder.path(QStringLiteral("Game/pipe"))));
    const QString source = folder.path(QStringLiteral("Game"));
    const struct {
        const char* change;
        std::function<void(const QString& copy)> make;
        const char* named;
    } cases[] = {
        {"none", [](const QString&) {}, ""},
        {"a file missing", [](const QString& copy) { QFile::remove(copy + "/DATA/LEVEL.DAT"); }, "DATA/LEVEL.DAT"},
        {"a file more", [](const QString& copy) { QFile(copy + "/DATA/AAA.DAT").open(QIODevice::WriteOnly); },
         "DATA/AAA.DAT"},
        {"a file of another size",
         [](const QString& copy) {
             QFile file(copy + "/GAME.EXE");
             file.open(QIODevice::Append);
             file.write("!");
         },
         "GAME.EXE"},
        {"a link of another text",
         [](const QString& copy) {
             QFile::remove(copy + "/START");
             MakeLink(QStringLiteral("DATA"), copy + "/START");
         },
         "START"},
        {"a folder for a file",
         [](const QString& copy) {
             QFile::remove(copy + "/GAME.EXE");
             QDir().mkpath(copy + "/GAME.EXE");
         },
         "GAME.EXE"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const QString copy = folder.path(QStringLiteral("Copy%1").arg(++number));
        ASSERT_TRUE(CopyFolderVerified(source, copy)); // the FIFO left out
        c.make(copy);
        EXPECT_EQ(FolderCopyDifference(source, copy), QLatin1String(c.named));
    }
}

// The check before a source is deleted reads the marks of what is to go, never through a
// link and never of what is no file or folder (opening a FIFO waits for a writer): a file
// or folder marked immutable or append-only is named; a link to one is not in the way, as
// deleting a link leaves what it leads to alone.
TEST(RemovalBlock, NamesWhatIsMarkedUndeletableAndLooksNotThroughLinks)
{
    TestFolder folder;
    folder.write(QStringLiteral("Elsewhere/LOCKED.DAT"), "locked");
    const InodeMark elsewhere(folder.path(QStringLiteral("Elsewhere/LOCKED.DAT")), FS_IMMUTABLE_FL);
    if (!elsewhere.made())
        GTEST_SKIP() << "no file can be marked immutable here (it takes root and a file system that keeps the mark)";
    const struct {
        const char* entry; // marked, relative to the folder; empty for none
        int flag;
        const char* checked; // a folder (FolderRemovalBlock) or a file (FileRemovalBlock)
        bool isFile;
        const char* named; // empty for no block
    } cases[] = {
        {"", 0, "Game", false, ""},
        {"Game/DATA/LEVEL1.DAT", FS_IMMUTABLE_FL, "Game", false, "Game/DATA/LEVEL1.DAT"},
        {"Game/SAVES", FS_APPEND_FL, "Game", false, "Game/SAVES"},
        {"Game", FS_IMMUTABLE_FL, "Game", false, "Game"},
        {"", 0, "Game/GAME.EXE", true, ""},
        {"Game/GAME.EXE", FS_APPEND_FL, "Game/GAME.EXE", true, "Game/GAME.EXE"},
        {"Game/SAVES", FS_APPEND_FL, "Game/SAVES/SLOT1.SAV", true, "Game/SAVES"},
        {"", 0, "Game/LOCKED.LNK", true, ""},
    };
    folder.write(QStringLiteral("Game/GAME.EXE"), "MZ");
    folder.write(QStringLiteral("Game/DATA/LEVEL1.DAT"), "level");
    folder.write(QStringLiteral("Game/SAVES/SLOT1.SAV"), "slot");
    ASSERT_TRUE(MakeFifo(folder.path(QStringLiteral("Game/DATA/pipe"))));
    ASSERT_TRUE(MakeLink(QStringLiteral("pipe"), folder.path(QStringLiteral("Game/DATA/pipe.lnk"))));
    ASSERT_TRUE(MakeLink(QStringLiteral("../Elsewhere/LOCKED.DAT"), folder.path(QStringLiteral("Game/LOCKED.LNK"))));
    ASSERT_TRUE(MakeLink(QStringLiteral("../Elsewhere"), folder.path(QStringLiteral("Game/DATA/ELSEWHERE"))));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + c.checked);
        std::optional<InodeMark> mark;
        if (*c.entry) {
            mark.emplace(folder.path(QLatin1String(c.entry)), c.flag);
            ASSERT_TRUE(mark->made());
        }
        const QString checked = folder.path(QLatin1String(c.checked));
        const RemovalBlock block = c.isFile ? FileRemovalBlock(checked) : FolderRemovalBlock(checked);
        if (*c.named) {
            EXPECT_EQ(block.kind, RemovalBlock::Kind::MarkedUndeletable);
            EXPECT_EQ(block.folder, folder.path(QLatin1String(c.named)));
        } else {
            EXPECT_FALSE(block.blocked()) << block.folder.toStdString();
        }
    }
}

} // namespace
