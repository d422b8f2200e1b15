/*
 * Tests for starting processes from a CoreState. RunAndWaitHidden and RunAndWaitMinimized return
 * the child's exit code or a failure constant, and the recording window lists each "panels off"
 * and "panels on" call around the run. The Spawn helpers restart the program's own executable with
 * one "verb||path||path" argument, show and hide an overlay, and turn the helper's exit code into
 * a bool. TransferFolder, MoveFolder and RunMoveVerb carry files and trees between folders and
 * file systems. Setting state.processRunner to a RecordingRunner takes the place of the real
 * process start, so a test can see each request.
 */
#include "core/CoreState.h"
#include "core/FileTransfer.h"
#include "core/FileVerbs.h"
#include "core/ProcessHelpers.h"
#include "support/LinkEntries.h"
#include "support/ProcessProbes.h"
#include "support/RecordingMainWindow.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Once set as state.processRunner it replaces the real process start. It stores each request
// before it throws or returns, so a test can read the requests even when the run fails; exitCode
// is what every run reports back.
struct RecordingRunner : ProcessRunner {
    QList<ProcessRequest> requests;
    int exitCode = 0;
    bool throwInstead = false;
    int runAndWait(const ProcessRequest& request) override
    {
        requests << request;
        if (throwInstead)
            throw std::runtime_error("runner failed");
        return exitCode;
    }
};

// Each test gets a fresh temporary folder as the program folder, the built executable as the
// program that helpers restart, and a window that records its calls in order in window.calls.
struct ProcessHelpersTest : ::testing::Test {
    TestFolder folder;
    CoreState state;
    RecordingMainWindow window;
    ProcessHelpersTest()
    {
        state.paths = AppPaths(folder.root());
        state.programFile = QStringLiteral(KELVORUNDA_EXE);
        state.mainWindow = &window;
        // Only two texts are loaded here; the test that needs the copy overlay's text loads a
        // larger table.
        state.gUiText = UiTextTable({QString(), QStringLiteral("Kelvorunda")});
    }
};

TEST_F(ProcessHelpersTest, RunAndWaitReturnsTheExitCodeWithThePanelsOffMeanwhile)
{
    // The system's true and false programs exit with 0 and 1. Each run, hidden or minimized,
    // records one "panels off" and then one "panels on".
    const QString shTrue = QStandardPaths::findExecutable(QStringLiteral("true"));
    const QString shFalse = QStandardPaths::findExecutable(QStringLiteral("false"));
    EXPECT_EQ(RunAndWaitHidden(state, {shTrue, {}, folder.root()}), 0);
    EXPECT_EQ(RunAndWaitMinimized(state, {shFalse, {}, folder.root()}), 1);
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("panels off"), QStringLiteral("panels on"),
                                         QStringLiteral("panels off"), QStringLiteral("panels on")}));
}

TEST_F(ProcessHelpersTest, BackgroundWorkRunsBesideItsCallerWithThePanelsOffUntilItEnds)
{
    // The work's program waits for a file that only the caller makes after starting it (at
    // most five seconds, then it says so by its exit code): a caller blocked by the work
    // would never make it.
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    const QString script = QStringLiteral("i=0; while [ ! -e go ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done; "
                                          "[ -e go ] && exit 5; exit 9");
    // -100 is neither of the script's codes, so a lambda that never ran also fails the check.
    int exitCode = -100;
    BackgroundWork work(state, [&] {
        exitCode = RunAndWaitHidden(state, {sh, {QStringLiteral("-c"), script}, folder.root()});
    });
    // Right after construction there is only the work's own "panels off"; the run inside the
    // lambda records nothing because it is on the work's thread.
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("panels off")});
    folder.write(QStringLiteral("go"), "");
    work.finish();
    EXPECT_EQ(exitCode, 5);
    // The run on the work's thread left the window alone; the caller's thread switched the
    // panels off for the work and for the wait, and on at its end.
    EXPECT_EQ(window.calls,
              (QStringList{QStringLiteral("panels off"), QStringLiteral("panels off"), QStringLiteral("panels on")}));
    // A second finish records no more calls.
    work.finish();
    EXPECT_EQ(window.calls.size(), 3);
}

TEST_F(ProcessHelpersTest, AHelperIsWaitedForEvenWhenTheApplicationIsAskedToQuit)
{
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    // The quit request comes 200 ms into a one-second script; the wait must not end early, so the
    // result is still the script's 7.
    QTimer::singleShot(200, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(RunAndWaitHidden(state, {sh, {QStringLiteral("-c"), QStringLiteral("sleep 1; exit 7")}, folder.root()}), 7);
}

TEST_F(ProcessHelpersTest, AProgramThatCannotStartReturnsAtOnceAndThePanelsComeBack)
{
    // The path does not exist in the temporary folder, so the start fails; the call returns
    // kProcessFailedToStart, not a hang, and the panels are switched on again.
    EXPECT_EQ(RunAndWaitHidden(state, {folder.path(QStringLiteral("no-such-program")), {}, folder.root()}),
              kProcessFailedToStart);
    EXPECT_EQ(window.calls.last(), QStringLiteral("panels on"));
}

TEST_F(ProcessHelpersTest, AProgramEndedByASignalIsToldApartFromOneThatCouldNotStart)
{
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    for (const char* signal : {"KILL", "TERM", "SEGV"}) {
        SCOPED_TRACE(signal);
        // $$ is the shell's own process, so the shell kills itself and never reaches "exit 0"; for
        // each signal the result is kProcessKilled, a different code from kProcessFailedToStart.
        const QString script = QStringLiteral("kill -%1 $$; exit 0").arg(QLatin1String(signal));
        EXPECT_EQ(RunAndWaitHidden(state, {sh, {QStringLiteral("-c"), script}, folder.root()}), kProcessKilled);
        EXPECT_EQ(window.calls.last(), QStringLiteral("panels on"));
    }
}

TEST_F(ProcessHelpersTest, ThePanelsComeBackWhenTheRunnerFails)
{
    auto runner = std::make_shared<RecordingRunner>();
    runner->throwInstead = true;
    state.processRunner = runner;
    // The runner's exception comes out of RunAndWaitHidden, and "panels on" is still recorded
    // after "panels off".
    EXPECT_THROW((void)RunAndWaitHidden(state, {QStringLiteral("x"), {}, {}}), std::runtime_error);
    EXPECT_EQ(window.calls, (QStringList{QStringLiteral("panels off"), QStringLiteral("panels on")}));
}

TEST_F(ProcessHelpersTest, HelpersStartThisProgramWithOneCommandArgumentAndRefuseSeparatorsInArguments)
{
    auto runner = std::make_shared<RecordingRunner>();
    state.processRunner = runner;
    EXPECT_TRUE(SpawnCopyFileHidden(state, QStringLiteral("/a b/src"), QStringLiteral("/c/dst")));
    ASSERT_EQ(runner->requests.size(), 1);
    EXPECT_EQ(runner->requests[0].program, QStringLiteral(KELVORUNDA_EXE));
    // Both paths go into one argument joined by "||", and the space inside "/a b/src" stays as it
    // is.
    EXPECT_EQ(runner->requests[0].arguments, QStringList{QStringLiteral("copy||/a b/src||/c/dst")});
    EXPECT_EQ(runner->requests[0].workingFolder, folder.root());

    // A path holding "||", or one with a bar at either end that would run into the separator, or
    // holding a line break, is refused before the runner: the request count stays 1. A refused
    // SpawnMoveFile still hides the overlay.
    EXPECT_FALSE(SpawnMoveFile(state, QStringLiteral("/a||b"), QStringLiteral("/c")));
    EXPECT_EQ(window.calls.last(), QStringLiteral("overlay hidden"));
    EXPECT_FALSE(SpawnCopyFile(state, QStringLiteral("/a|"), QStringLiteral("b")));
    EXPECT_FALSE(SpawnCopyFile(state, QStringLiteral("/a"), QStringLiteral("|b")));
    EXPECT_FALSE(SpawnCopyFileHidden(state, QStringLiteral("/a\nb"), QStringLiteral("/c")));
    EXPECT_EQ(runner->requests.size(), 1);
    // A single bar inside a path is allowed and passed on unchanged.
    EXPECT_TRUE(SpawnCopyFileHidden(state, QStringLiteral("/a|b"), QStringLiteral("/c")));
    EXPECT_EQ(runner->requests.last().arguments, QStringList{QStringLiteral("copy||/a|b||/c")});
    // The helper's kHelperFailed exit code makes the Spawn call return false.
    runner->exitCode = kHelperFailed;
    EXPECT_FALSE(SpawnCopyFile(state, QStringLiteral("/a"), QStringLiteral("/b")));
}

TEST_F(ProcessHelpersTest, SpawnCopyFileRunsTheRealHelperWithItsOverlay)
{
    // 221 entries, so the overlay's text lookup finds a text and shows "text".
    state.gUiText = UiTextTable(QStringList(221, QStringLiteral("text")));
    const QString source = folder.write(QStringLiteral("src.bin"), PatternBytes(300000));
    // This runs the real executable as the copy helper; the 300000 bytes must arrive the same,
    // with the overlay shown first and hidden last.
    EXPECT_TRUE(SpawnCopyFile(state, source, folder.path(QStringLiteral("dst.bin"))));
    EXPECT_EQ(folder.read(QStringLiteral("dst.bin")), PatternBytes(300000));
    EXPECT_EQ(window.calls.first(), QStringLiteral("overlay text"));
    EXPECT_EQ(window.calls.last(), QStringLiteral("overlay hidden"));

    EXPECT_TRUE(SpawnMoveFile(state, folder.path(QStringLiteral("dst.bin")), folder.path(QStringLiteral("moved.bin"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("dst.bin"))));
    // The first move removed dst.bin, so moving it again fails.
    EXPECT_FALSE(SpawnMoveFile(state, folder.path(QStringLiteral("dst.bin")), folder.path(QStringLiteral("x.bin"))));
}

TEST_F(ProcessHelpersTest, TransferFolderMovesATreeAndRefusesAnExistingTarget)
{
    folder.write(QStringLiteral("a/Game/DosBox/info.txt"), "info");
    folder.makeFolder(QStringLiteral("b"));
    QString error;
    // The target folder b already exists, so the move is refused and the source tree is left
    // whole.
    EXPECT_FALSE(TransferFolder(state, folder.path(QStringLiteral("a/Game")), folder.path(QStringLiteral("b")), &error));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("a/Game/DosBox/info.txt"))));
    EXPECT_TRUE(TransferFolder(state, folder.path(QStringLiteral("a/Game")), folder.path(QStringLiteral("b/Game")), &error));
    EXPECT_EQ(folder.read(QStringLiteral("b/Game/DosBox/info.txt")), QByteArray("info"));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("a/Game"))));
}

TEST_F(ProcessHelpersTest, MovesAcrossFileSystemsCopyVerifyAndDeleteTheSource)
{
    // OtherFileSystem gives an empty path when no second file system is available; the test then
    // skips.
    const QString other = OtherFileSystem(folder.root());
    if (other.isEmpty())
        GTEST_SKIP() << "no second file system here";
    QTemporaryDir remote(other + QStringLiteral("/kelvorunda-XXXXXX"));
    ASSERT_TRUE(remote.isValid());

    folder.write(QStringLiteral("Game/DosBox/info.txt"), "info");
    folder.write(QStringLiteral("Game/Store.7z"), PatternBytes(200000));
    folder.write(QStringLiteral("Game/RUN.SH"), "#!/bin/sh\n");
    // Read and execute for the owner only, to show that the move keeps the execute bit; the link
    // is relative and must keep its text, not be resolved.
    QFile::setPermissions(folder.path(QStringLiteral("Game/RUN.SH")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::link(QStringLiteral("DosBox"), folder.path(QStringLiteral("Game/Link")));
    QString error;
    ASSERT_TRUE(MoveFolder(folder.path(QStringLiteral("Game")), remote.filePath(QStringLiteral("Game")), &error))
        << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Game"))));
    EXPECT_EQ(QFileInfo(remote.filePath(QStringLiteral("Game/Store.7z"))).size(), 200000);
    EXPECT_EQ(LinkText(remote.filePath(QStringLiteral("Game/Link"))), QStringLiteral("DosBox"));
    EXPECT_TRUE(QFileInfo(remote.filePath(QStringLiteral("Game/RUN.SH"))).permissions() & QFileDevice::ExeOwner);

    // What a copy leaves out would be lost with the source: the source stays, and says what.
    folder.write(QStringLiteral("Piped/GAME.EXE"), "MZ");
    // A named pipe is not copied. TransferFolder names it in leftOut and keeps the whole source
    // folder, pipe and GAME.EXE included, while the target gets only GAME.EXE.
    ASSERT_TRUE(MakeFifo(folder.path(QStringLiteral("Piped/pipe"))));
    QStringList leftOut;
    ASSERT_TRUE(TransferFolder(state, folder.path(QStringLiteral("Piped")), remote.filePath(QStringLiteral("Piped")), &error,
                               {}, &leftOut))
        << error.toStdString();
    EXPECT_EQ(leftOut, QStringList{QStringLiteral("pipe")});
    EXPECT_EQ(KindOfEntry(folder.path(QStringLiteral("Piped/pipe"))), EntryKind::Other);
    EXPECT_EQ(folder.read(QStringLiteral("Piped/GAME.EXE")), QByteArray("MZ"));
    EXPECT_EQ(QFile(remote.filePath(QStringLiteral("Piped/GAME.EXE"))).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(remote.filePath(QStringLiteral("Piped/pipe"))));

    const QString file = folder.write(QStringLiteral("single.bin"), PatternBytes(5000));
    // RunMoveVerb runs the move verb in this process; across file systems it also ends with the
    // source deleted.
    EXPECT_EQ(RunMoveVerb(file, remote.filePath(QStringLiteral("single.bin"))).exitCode, kHelperSucceeded);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(QFileInfo(remote.filePath(QStringLiteral("single.bin"))).size(), 5000);
}

} // namespace
