#include "platform/ProcessRunner.h"

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

#ifdef Q_OS_WIN
namespace {

// One job for the whole program, never closed by us: the system closes it when the
// program ends, however it ends, and the kill-on-close limit ends every process in it.
HANDLE ProgramJob()
{
    static const HANDLE job = [] {
        HANDLE created = ::CreateJobObjectW(nullptr, nullptr);
        if (created) {
            JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
            limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
            ::SetInformationJobObject(created, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        }
        return created;
    }();
    return job;
}

} // namespace
#endif

void EndWithThisProgram(QProcess& process)
{
#if defined(Q_OS_LINUX)
    const pid_t parent = ::getpid();
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
#elif defined(Q_OS_WIN)
    // A process object started again keeps its one connection.
    if (process.property("endsWithThisProgram").toBool())
        return;
    process.setProperty("endsWithThisProgram", true);
    QObject::connect(&process, &QProcess::started, &process, [&process] {
        const HANDLE job = ProgramJob();
        HANDLE child = ::OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, DWORD(process.processId()));
        if (job && child)
            ::AssignProcessToJobObject(job, child);
        if (child)
            ::CloseHandle(child);
    });
#else
    Q_UNUSED(process);
#endif
}

int StartAndWait(QProcess& process, const QByteArray& input)
{
    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });

    EndWithThisProgram(process);
    process.start();
    if (!failedToStart && process.state() != QProcess::NotRunning) {
        if (!input.isEmpty())
            process.write(input);
        process.closeWriteChannel();
        loop.exec();
    } else if (process.error() == QProcess::FailedToStart) {
        failedToStart = true;
    }

    // The loop also ends when the whole application is asked to quit; the process is then
    // still running and its result is not known yet, so wait for it.
    if (!failedToStart && process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    if (failedToStart || process.state() != QProcess::NotRunning)
        return kProcessFailedToStart;
    if (process.exitStatus() != QProcess::NormalExit)
        return kProcessKilled;
    return process.exitCode();
}

int QtProcessRunner::runAndWait(const ProcessRequest& request)
{
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    if (!request.workingFolder.isEmpty())
        process.setWorkingDirectory(request.workingFolder);
    if (!request.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : request.environment)
            environment.insert(name, value);
        process.setProcessEnvironment(environment);
    }
    if (!request.errorOutput) {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        return StartAndWait(process, request.standardInput);
    }
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    const int exitCode = StartAndWait(process, request.standardInput);
    *request.errorOutput = process.readAllStandardError();
    // Shown as a forwarded channel would have shown it.
    std::fwrite(request.errorOutput->constData(), 1, std::size_t(request.errorOutput->size()), stderr);
    return exitCode;
}
