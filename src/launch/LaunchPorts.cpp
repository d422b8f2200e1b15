/*
 * Starts a program that runs on its own, with its arguments, working folder and the given
 * variables laid over the system environment, and gives its process id, or 0 when it did not
 * start.
 */
#include "launch/LaunchPorts.h"

#include <QProcess>
#include <QProcessEnvironment>

qint64 QtProgramStarter::startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
                                       const QList<QPair<QString, QString>>& environment)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    process.setProcessEnvironment(env);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return 0;
    return pid;
}
