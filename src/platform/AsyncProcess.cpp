/*
 * Runs one external program at a time per object and turns its standard output into `lineRead`
 * signals and its end into one `finished` signal. Output bytes collect in `m_pending` and are cut
 * into lines as they arrive; the tail without a line break is sent once the program ends.
 * `m_finished` starts true, so `isRunning()` is false until `start()` and again after `finish()`.
 * `finish()` is the single place that reports the end and ignores every call after the first, so a
 * start failure and a later exit never give two reports. `cancel()` asks politely over standard
 * input and arms `m_killTimer` to force the end.
 */
#include "platform/AsyncProcess.h"

#include <utility>

AsyncProcess::AsyncProcess(QObject* parent) : QObject(parent)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_killTimer.setSingleShot(true);
    connect(&m_killTimer, &QTimer::timeout, this, [this] {
        if (m_process.state() != QProcess::NotRunning)
            m_process.kill();
    });
    connect(&m_process, &QProcess::readyReadStandardOutput, this, [this] { readLines(false); });
    connect(&m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        readLines(true);
        // Any end that is not a normal exit (a crash or a kill, including the one the kill timer
        // makes) carries kProcessFailedToStart instead of the program's own code.
        const bool killed = status != QProcess::NormalExit;
        finish(killed ? kProcessFailedToStart : exitCode, killed ? ProcessEnd::Killed : ProcessEnd::Exited);
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(kProcessFailedToStart, ProcessEnd::FailedToStart);
    });
}

AsyncProcess::~AsyncProcess()
{
    // Disconnected first, so the kill below reaches none of the lambdas above and nothing is
    // emitted from a half-destroyed object.
    m_process.disconnect(this);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(-1);
    }
}

void AsyncProcess::start(const ProcessRequest& request, Input input)
{
    if (isRunning())
        return;
    m_pending.clear();
    m_cancelled = false;
    m_finished = false;
    m_process.setProgram(request.program);
    m_process.setArguments(request.arguments);
    m_process.setWorkingDirectory(request.workingFolder);
    EndWithThisProgram(m_process);
    m_process.start();
    // A start failure reported from inside `start()` has already set `m_finished` through
    // `errorOccurred`, so nothing is written to a process that never ran.
    if (m_finished)
        return; // failed to start; reported already
    if (!request.standardInput.isEmpty())
        m_process.write(request.standardInput);
    if (input == Input::CloseAfterWrite)
        m_process.closeWriteChannel();
}

void AsyncProcess::cancel(int graceMilliseconds)
{
    if (!isRunning() || m_cancelled)
        return;
    m_cancelled = true;
    m_process.write("Cancel\n");
    m_process.closeWriteChannel();
    m_killTimer.start(graceMilliseconds);
}

bool AsyncProcess::isRunning() const
{
    return !m_finished;
}

void AsyncProcess::readLines(bool flushRest)
{
    m_pending += m_process.readAllStandardOutput();
    qsizetype start = 0;
    // Each pass searches from just after the last line break, so "a\r\nb" emits "a" and leaves "b"
    // for later.
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n', start)) {
        QByteArray line = m_pending.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        start = end + 1;
        emit lineRead(QString::fromUtf8(line));
    }
    // Only the complete lines are dropped; a partial line stays to be joined with the next read.
    m_pending.remove(0, start);
    if (flushRest && !m_pending.isEmpty()) {
        const QByteArray rest = std::exchange(m_pending, {});
        emit lineRead(QString::fromUtf8(rest.endsWith('\r') ? rest.chopped(1) : rest));
    }
}

void AsyncProcess::finish(int exitCode, ProcessEnd end)
{
    if (m_finished)
        return;
    m_finished = true;
    m_killTimer.stop();
    emit finished(exitCode, end);
}
