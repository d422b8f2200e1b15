// Folder copies that keep everything or nothing: what cannot be read stops them by its
// name, names that are no UTF-8 keep their bytes, and a copy is compared with its source.
#include "core/FileHelpers.h"
#include "core/FileTransfer.h"
#include "core/FileVerbs.h"
#include "support/ByteNames.h"
#include "support/LinkEntries.h"
#include "support/NormalUser.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The real helper program's "copyfolder", as the window starts it.
struct HelperRun {
    int exitCode = -1;
    QString standardError;
};

HelperRun RunCopyFolderHelper(const QString& home, const QString& source, const QString& target)
{
    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KELVORUNDA_HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    helper.setProcessEnvironment(environment);
    helper.start(QStringLiteral(KELVORUNDA_EXE), {QStringLiteral("copyfolder||%1||%2").arg(source, target)});
    if (!helper.waitForFinished(-1) || helper.exitStatus() != QProcess::NormalExit)
        return {-1, QString::fromLocal8Bit(helper.readAllStandardError())};
    return {helper.exitCode(), QString::fromLocal8Bit(helper.readAllStandardError())};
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

// A name from an old Korean disc is no UTF-8: it is copied byte for byte, compared as such,
// and deleted with the rest of its folder.
TEST(CopyFolderVerb, CarriesNamesThatAreNoUtf8ByteForByte)
{
    TestFolder folder;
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
        ASSERT_EQ(RunCopyFolderVerb(source, copy).exitCode, kHelperSucceeded);
        c.make(copy);
        EXPECT_EQ(FolderCopyDifference(source, copy), QLatin1String(c.named));
    }
}

} // namespace
