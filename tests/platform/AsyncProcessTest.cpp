/*
 * Tests AsyncProcess by starting /bin/sh scripts and collecting their lineRead and finished
 * signals into an Outcome, then spinning the event loop until the outcomes have ended. The cases
 * cover line splitting, processes that run side by side, standard input that is closed after
 * writing or kept open, cancel on a program that answers and on one that ignores it, a start
 * failure reported once, and a program ending when its AsyncProcess is destroyed.
 */
#include "platform/AsyncProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// What one started program reported.
struct Outcome {
    QStringList lines;
    // This starts at a value none of the scripts exits with, so a leftover value shows that
    // finished never set it.
    int exitCode = 12345;
    // This stays empty until finished fires, and WaitForAll polls it.
    std::optional<ProcessEnd> end;
};

// Starts a small shell script (test stand-ins only: the program never uses a shell).
std::unique_ptr<AsyncProcess> StartScript(const QString& script, Outcome& outcome,
                                          AsyncProcess::Input input = AsyncProcess::Input::CloseAfterWrite,
                                          const QByteArray& standardInput = {})
{
    auto process = std::make_unique<AsyncProcess>();
    // The lambdas hold outcome by reference. Each test declares its Outcome before the returned
    // process, so the outcome is destroyed after the process.
    QObject::connect(process.get(), &AsyncProcess::lineRead, [&outcome](const QString& line) { outcome.lines << line; });
    QObject::connect(process.get(), &AsyncProcess::finished, [&outcome](int code, ProcessEnd end) {
        outcome.exitCode = code;
        outcome.end = end;
    });
    ProcessRequest request;
    request.program = QStringLiteral("/bin/sh");
    request.arguments = {QStringLiteral("-c"), script};
    request.standardInput = standardInput;
    process->start(request, input);
    return process;
}

// Runs the event loop until every outcome has ended (or a generous limit passes).
void WaitForAll(const std::vector<const Outcome*>& outcomes)
{
    QElapsedTimer clock;
    clock.start();
    auto allEnded = [&] {
        for (const Outcome* o : outcomes)
            if (!o->end)
                return false;
        return true;
    };
    // The loop is capped at 30 seconds so that a hung script fails the test instead of blocking
    // it. Each pass waits up to 50 ms for events.
    while (!allEnded() && clock.elapsed() < 30000)
        QEventLoop().processEvents(QEventLoop::WaitForMoreEvents, 50);
}

TEST(AsyncProcess, ReportsEachLineInOrderAndTheExitCode)
{
    Outcome outcome;
    // The output holds a CR LF end, an LF end, an empty line and a final piece with no break. The
    // expected list shows the CR dropped, the empty line kept and the last piece reported when the
    // script ends.
    auto process = StartScript(QStringLiteral("printf 'first\\r\\nsecond\\n\\nlast without break'; exit 3"), outcome);
    // Right after start, before the event loop has run, the process already counts as running.
    EXPECT_TRUE(process->isRunning());
    WaitForAll({&outcome});

    EXPECT_EQ(outcome.lines, (QStringList{"first", "second", "", "last without break"}));
    EXPECT_EQ(outcome.end, ProcessEnd::Exited);
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_FALSE(process->isRunning());
}

TEST(AsyncProcess, SeveralRunAtOnceWithoutWaitingForEachOther)
{
    // The slow one is started first and ends last: nothing waits in a nested loop.
    Outcome slow, quick;
    auto a = StartScript(QStringLiteral("sleep 1; echo slow"), slow);
    auto b = StartScript(QStringLiteral("echo quick"), quick);
    WaitForAll({&quick});
    EXPECT_EQ(quick.lines, QStringList{"quick"});
    // The quick script has ended while the slow one is still running, so waiting on one did not
    // hold up the other.
    EXPECT_FALSE(slow.end.has_value());
    WaitForAll({&slow});
    EXPECT_EQ(slow.lines, QStringList{"slow"});
}

TEST(AsyncProcess, StandardInputIsWrittenAndClosedOrKeptOpen)
{
    Outcome closed, open;
    auto a = StartScript(QStringLiteral("cat"), closed, AsyncProcess::Input::CloseAfterWrite, "secret\n");
    WaitForAll({&closed});
    EXPECT_EQ(closed.lines, QStringList{"secret"});

    // A helper that watches its input keeps running until it is cancelled.
    auto b = StartScript(QStringLiteral("read first; echo \"got $first\"; read second; echo \"then $second\"; exit 4"), open,
                         AsyncProcess::Input::KeepOpen, "hello\n");
    // The 300 ms pause lets the script read "hello" and block on its second read. Its input is
    // still open, so it cannot end by itself.
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(open.end.has_value());
    // The expected "then Cancel" shows that with KeepOpen, cancel writes "Cancel" as a line to the
    // program's input. The script then exits on its own with code 4, which is reported as Exited.
    b->cancel();
    WaitForAll({&open});
    EXPECT_EQ(open.lines, (QStringList{"got hello", "then Cancel"}));
    EXPECT_EQ(open.end, ProcessEnd::Exited);
    EXPECT_EQ(open.exitCode, 4);
}

TEST(AsyncProcess, CancelKillsAProgramThatDoesNotListen)
{
    Outcome outcome;
    // The script ignores TERM and never reads its input, so only a kill can end it.
    auto process = StartScript(QStringLiteral("trap '' TERM; exec sleep 30"), outcome, AsyncProcess::Input::KeepOpen);
    process->cancel(200);
    WaitForAll({&outcome});
    EXPECT_EQ(outcome.end, ProcessEnd::Killed);
    // A killed program reports kProcessFailedToStart in place of an exit code.
    EXPECT_EQ(outcome.exitCode, kProcessFailedToStart);
}

TEST(AsyncProcess, AProgramThatCannotStartIsReportedOnce)
{
    int ends = 0;
    ProcessEnd end = ProcessEnd::Exited;
    AsyncProcess process;
    QObject::connect(&process, &AsyncProcess::finished, [&](int, ProcessEnd e) {
        ++ends;
        end = e;
    });
    process.start({QStringLiteral("/nonexistent/program"), {}, {}, WindowShow::Hidden, {}});
    // A single 100 ms pass is enough for the failure to arrive. A count of exactly 1 means
    // finished was not emitted twice.
    QEventLoop().processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(end, ProcessEnd::FailedToStart);
    EXPECT_FALSE(process.isRunning());
}

TEST(AsyncProcess, ARunningProgramEndsWithItsOwner)
{
    Outcome outcome;
    // echo $$ prints the shell's pid, and exec makes sleep run under that same pid.
    auto process = StartScript(QStringLiteral("echo $$; exec sleep 30"), outcome, AsyncProcess::Input::KeepOpen);
    QElapsedTimer clock;
    clock.start();
    while (outcome.lines.isEmpty() && clock.elapsed() < 10000)
        QEventLoop().processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_EQ(outcome.lines.size(), 1);
    const QString pid = outcome.lines.first();
    process.reset();
    // The check runs right after reset, with no event loop, so the program must already be gone
    // once the owner is destroyed. Reading /proc ties this check to Linux.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline")));
}

} // namespace
