// Staging folders owned by their jobs: the start-up cleanup of one running copy of the
// program leaves alone what another copy is working in, and removes what a copy that
// ended (crashed, killed) left.
#include "support/ProcessProbes.h"
#include "support/KilledJobStaging.h"
#include "support/TestFolder.h"
#include "archives/ArchiveTool.h"
#include "archives/GameExport.h"
#include "archives/StagedExtraction.h"
#include "archives/StagingFolder.h"
#include "library/GameScan.h"
#include "support/RequiredTool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <sys/types.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct StagingFolderTest : ::testing::Test {
    TestFolder home;
    QString exportFolder = home.makeFolder(QStringLiteral("Export"));
    QString gamesFolder = home.makeFolder(QStringLiteral("Games"));

    QString cleanUp() const { return RemoveLeftoverStaging(exportFolder, gamesFolder); }
    QStringList namesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// A second copy of the program, in the middle of a job in `parent` (with `work`, doing it
// in its staging folder: see StagingHolder.cpp).
struct Holder {
    QProcess process;
    QString staging;

    Holder(const QString& parent, const QString& prefix, const QStringList& work = {})
    {
        process.start(QStringLiteral(KELVORUNDA_STAGINGHOLDER), QStringList{parent, prefix} << work);
        if (process.waitForStarted() && process.waitForReadyRead())
            staging = QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    ~Holder()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
};

TEST_F(StagingFolderTest, EachJobOwnsItsOwnFolderUntilItEnds)
{
    auto first = std::make_unique<OwnedStagingFolder>(exportFolder, kExportStagingPrefix);
    const OwnedStagingFolder second(exportFolder, kExportStagingPrefix);
    const OwnedStagingFolder import(gamesFolder, kImportStagingPrefix);
    ASSERT_TRUE(first->isValid()) << first->errorString().toStdString();
    ASSERT_TRUE(second.isValid());
    ASSERT_TRUE(import.isValid());
    EXPECT_NE(first->path(), second.path());
    EXPECT_TRUE(first->path().startsWith(exportFolder + QStringLiteral("/.export-")));
    EXPECT_TRUE(import.path().startsWith(gamesFolder + QStringLiteral("/.import-")));
    EXPECT_TRUE(QFileInfo(first->path()).isDir());
    EXPECT_TRUE(QFileInfo::exists(StagingLockPath(first->path())));
    home.write(QDir(home.root()).relativeFilePath(first->path()) + QStringLiteral("/half.7z"), "half");

    // What an ended copy left (its lock naming a process that is gone) goes with the same
    // cleanup.
    home.write(QStringLiteral("Export/.export-old123/x/Quest.7z"), "old");
    ASSERT_TRUE(LeaveKilledJobLock(exportFolder + QStringLiteral("/.export-old123")));

    EXPECT_EQ(cleanUp(), QString());
    EXPECT_TRUE(QFileInfo::exists(first->path() + QStringLiteral("/half.7z")));
    EXPECT_TRUE(QFileInfo(second.path()).isDir());
    EXPECT_TRUE(QFileInfo(import.path()).isDir());
    EXPECT_FALSE(PathPresent(exportFolder + QStringLiteral("/.export-old123")));

    const QString firstPath = first->path();
    first.reset();
    EXPECT_FALSE(PathPresent(firstPath));
    EXPECT_FALSE(PathPresent(StagingLockPath(firstPath)));
    EXPECT_EQ(namesIn(exportFolder).size(), 2); // the second job's folder and its lock
}

// What a settle keeps (files of the user's that could not be put back) stays with its lock as
// it was, so that the next start tries again; a job may keep its own folder for that start too.
TEST_F(StagingFolderTest, AFolderKeptForTheNextStartStaysMarkedUntilItIsSettled)
{
    home.write(QStringLiteral("Export/.export-kept01/aside/user.txt"), "user's");
    ASSERT_TRUE(LeaveKilledJobLock(exportFolder + QStringLiteral("/.export-kept01")));
    QString kept;
    {
        OwnedStagingFolder job(exportFolder, kExportStagingPrefix);
        ASSERT_TRUE(job.isValid()) << job.errorString().toStdString();
        kept = job.path();
        home.write(QDir(home.root()).relativeFilePath(kept) + QStringLiteral("/aside/user.txt"), "user's too");
        job.keepForNextStart();
    }
    // The job's own folder waits for a start after this program ends; the ended one's is
    // settled now, and kept.
    const auto keep = [](const QString&) { return false; };
    EXPECT_EQ(SettleUnownedStaging(exportFolder, kExportStagingPrefix, keep), QString());
    EXPECT_EQ(home.read(QStringLiteral("Export/.export-kept01/aside/user.txt")), QByteArray("user's"));
    EXPECT_TRUE(PathPresent(StagingLockPath(exportFolder + QStringLiteral("/.export-kept01"))));
    EXPECT_TRUE(QFileInfo::exists(kept + QStringLiteral("/aside/user.txt")));
    EXPECT_TRUE(PathPresent(StagingLockPath(kept)));

    // The next try settles it.
    QStringList settled;
    EXPECT_EQ(SettleUnownedStaging(exportFolder, kExportStagingPrefix,
                                   [&settled](const QString& staging) {
                                       settled << QFileInfo(staging).fileName();
                                       return true;
                                   }),
              QString());
    EXPECT_EQ(settled, QStringList{QStringLiteral(".export-kept01")});
    EXPECT_EQ(namesIn(exportFolder), (QStringList{QFileInfo(kept).fileName(), QFileInfo(StagingLockPath(kept)).fileName()}));
}

TEST_F(StagingFolderTest, ARunningCopysFolderStaysAndAKilledCopysFolderGoes)
{
    Holder running(exportFolder, kExportStagingPrefix);
    Holder killed(gamesFolder, kImportStagingPrefix);
    ASSERT_FALSE(running.staging.isEmpty()) << running.process.readAllStandardError().toStdString();
    ASSERT_FALSE(killed.staging.isEmpty()) << killed.process.readAllStandardError().toStdString();
    home.write(QDir(home.root()).relativeFilePath(killed.staging) + QStringLiteral("/Quest/Store.7z"), "part");

    // Both copies are at work: this copy's start removes neither.
    EXPECT_EQ(cleanUp(), QString());
    EXPECT_TRUE(QFileInfo(running.staging).isDir());
    EXPECT_TRUE(QFileInfo(killed.staging).isDir());

    // One dies without cleaning up; its lock names a process that is gone.
    killed.process.kill();
    ASSERT_TRUE(killed.process.waitForFinished());
    EXPECT_TRUE(QFileInfo(killed.staging).isDir());
    EXPECT_EQ(cleanUp(), QString());
    EXPECT_FALSE(PathPresent(killed.staging));
    EXPECT_FALSE(PathPresent(StagingLockPath(killed.staging)));
    EXPECT_TRUE(namesIn(gamesFolder).isEmpty());
    EXPECT_TRUE(QFileInfo(running.staging).isDir());

    // The other ends its job normally and takes its folder and lock with it.
    running.process.closeWriteChannel();
    ASSERT_TRUE(running.process.waitForFinished());
    EXPECT_EQ(running.process.exitCode(), 0);
    EXPECT_TRUE(namesIn(exportFolder).isEmpty());
}

// An export that replaces an earlier one sets that one aside in its staging folder, then
// moves the new one in. A program killed between the two renames leaves the earlier export
// only in the staging folder: the next start puts it back instead of deleting it; once the
// new export stands, the earlier one goes with the staging folder.
TEST_F(StagingFolderTest, TheExportAKillCaughtBetweenItsTwoRenamesComesBackAtTheNextStart)
{
    const QString name = QStringLiteral("퀘스트 , Quest {RPG}");
    for (const bool newOneInPlace : {false, true}) {
        const QString staging = exportFolder + QStringLiteral("/.export-kill12");
        home.write(QStringLiteral("Export/.export-kill12/aside/old/") + name + QStringLiteral("/Quest.7z"), "earlier");
        home.write(QStringLiteral("Export/.export-kill12/aside/old/") + name + QStringLiteral("/notes.txt"), "mine");
        if (newOneInPlace)
            home.write(QStringLiteral("Export/") + name + QStringLiteral("/Quest.7z"), "newer");
        else
            home.write(QStringLiteral("Export/.export-kill12/export/Quest.7z"), "newer");
        ASSERT_TRUE(LeaveKilledJobLock(staging));

        EXPECT_EQ(cleanUp(), QString()) << newOneInPlace;
        EXPECT_EQ(home.read(QStringLiteral("Export/") + name + QStringLiteral("/Quest.7z")),
                  newOneInPlace ? QByteArray("newer") : QByteArray("earlier"))
            << newOneInPlace;
        EXPECT_EQ(PathPresent(exportFolder + QLatin1Char('/') + name + QStringLiteral("/notes.txt")), !newOneInPlace)
            << newOneInPlace;
        EXPECT_EQ(namesIn(exportFolder), QStringList{name}) << newOneInPlace;
        ASSERT_TRUE(RemoveEntry(exportFolder + QLatin1Char('/') + name));
    }
}

TEST_F(StagingFolderTest, AProgramKilledWhileItCopiesAFolderLeavesNoGameAndItsHelperEndsWithIt)
{
    // Big enough that the copy is still under way when the first file has arrived.
    const int files = 48;
    for (int i = 0; i < files; ++i)
        home.write(QStringLiteral("Incoming/Big Game/DATA%1.BIN").arg(i), QByteArray(4 * 1024 * 1024, char('a' + i % 26)));
    const QString source = home.path(QStringLiteral("Incoming/Big Game"));
    Holder killed(gamesFolder, kImportStagingPrefix,
                  {QStringLiteral("helper"), QStringLiteral(KELVORUNDA_EXE),
                   QStringLiteral("copyfolder||%1||{staging}/Big Game").arg(source)});
    ASSERT_FALSE(killed.staging.isEmpty()) << killed.process.readAllStandardError().toStdString();
    const QString copy = killed.staging + QStringLiteral("/Big Game");
    ASSERT_TRUE(Within(60, [&] { return !QDir(copy).entryList(QDir::Files).isEmpty(); }));
    const QList<qint64> helpers = ChildrenOf(killed.process.processId()).keys();
    ASSERT_EQ(helpers.size(), 1);
    // Held where it is, so that a busy machine that lets it run on cannot finish the copy
    // before the kill; a held process still dies of the kill its parent's end sends.
    ASSERT_EQ(::kill(pid_t(helpers[0]), SIGSTOP), 0);
    const int copied = QDir(copy).entryList(QDir::Files).size();
    ASSERT_LT(copied, files) << "the copy ended before it was held: the test proves nothing";

    killed.process.kill();
    ASSERT_TRUE(killed.process.waitForFinished());
    // The helper does not go on writing into what the next start removes.
    EXPECT_TRUE(Within(20, [&] { return !Running(helpers[0]); }));
    EXPECT_EQ(QDir(copy).entryList(QDir::Files).size(), copied);
    EXPECT_EQ(namesIn(gamesFolder),
              (QStringList{QFileInfo(killed.staging).fileName(), QFileInfo(StagingLockPath(killed.staging)).fileName()}));

    // No scan takes the half copy for a game, and the next start removes it.
    EXPECT_TRUE(ListGameFolders(gamesFolder).isEmpty());
    EXPECT_EQ(cleanUp(), QString());
    EXPECT_TRUE(namesIn(gamesFolder).isEmpty());
    EXPECT_TRUE(ListGameFolders(gamesFolder).isEmpty());
    EXPECT_EQ(QDir(source).entryList(QDir::Files).size(), files);
}

// The real archive tool (label sevenzip).
struct SevenZipKilledProgram : StagingFolderTest {
    void SetUp() override
    {
        SKIP_WITHOUT_TOOL(!ArchiveTool::findProgram({}).isEmpty()) << "no 7-Zip command-line tool is installed";
    }
};

TEST_F(SevenZipKilledProgram, TheArchiveToolItStartedEndsWithItInsteadOfWritingOn)
{
    // A sparse file of 200 GB: 7-Zip reads zeros for minutes, the disk holds nothing.
    const QString huge = home.makeFolder(QStringLiteral("Huge")) + QStringLiteral("/zero.bin");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(200LL * 1024 * 1024 * 1024));
    }
    Holder killed(exportFolder, kExportStagingPrefix,
                  {QStringLiteral("tool"), QStringLiteral("a"), QStringLiteral("-mx1"), QStringLiteral("{staging}/zero.7z"),
                   huge});
    ASSERT_FALSE(killed.staging.isEmpty()) << killed.process.readAllStandardError().toStdString();
    QList<qint64> tools;
    ASSERT_TRUE(Within(30, [&] {
        tools = ChildrenOf(killed.process.processId()).keys();
        return !tools.isEmpty();
    }));
    ASSERT_TRUE(Within(30, [&] { return QFileInfo(killed.staging).isDir() && Running(tools[0]); }));

    killed.process.kill();
    ASSERT_TRUE(killed.process.waitForFinished());
    const bool ended = Within(20, [&] { return !Running(tools[0]); });
    if (!ended)
        ::kill(static_cast<pid_t>(tools[0]), SIGKILL);
    EXPECT_TRUE(ended) << "7-Zip went on after the program that started it was killed";
    EXPECT_EQ(cleanUp(), QString());
    EXPECT_TRUE(namesIn(exportFolder).isEmpty());
}

} // namespace
