#include "launch/LaunchPorts.h"

#include <QProcess>
#include <QProcessEnvironment>

bool QtProgramStarter::startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder,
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
    return process.startDetached();
}
