// Staging folders owned by their jobs: the start-up cleanup of one running copy of the
// program leaves alone what another copy is working in, and removes what a copy that
// ended (crashed, killed) left.
#include "support/KilledJobStaging.h"
#include "support/TestFolder.h"
#include "archives/GameExport.h"
#include "archives/StagedExtraction.h"
#include "archives/StagingFolder.h"

#include <QDir>
#include <QProcess>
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

// A second copy of the program, in the middle of a job in `parent`.
struct Holder {
    QProcess process;
    QString staging;

    Holder(const QString& parent, const QString& prefix)
    {
        process.start(QStringLiteral(KELVORUNDA_STAGINGHOLDER), {parent, prefix});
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

} // namespace
