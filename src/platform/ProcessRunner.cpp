#include "platform/ProcessRunner.h"

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>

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
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    return StartAndWait(process, request.standardInput);
}
