#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

AppPaths::AppPaths(QString programFolder) : m_programFolder(QDir::cleanPath(QDir::fromNativeSeparators(programFolder)))
{
}

AppPaths AppPaths::fromEnvironment()
{
    const QString home = qEnvironmentVariable("KELVORUNDA_HOME");
    if (!home.isEmpty())
        return AppPaths(QDir(home).absolutePath());
    return AppPaths(QCoreApplication::applicationDirPath());
}

// Without a program folder (a default AppPaths) the name alone would become a file in the
// root of the drive: the path is empty, which opens nothing, and the fault is told.
QString AppPaths::file(const QString& relative) const
{
    if (m_programFolder.isEmpty()) {
        qWarning("no program folder to hold %s", qPrintable(relative));
        return {};
    }
    return m_programFolder + QLatin1Char('/') + relative;
}

QString AppPaths::downloadFolder() const
{
    return file(QStringLiteral("temp"));
}

AppPaths AppPaths::beforeApplication(const char* argv0)
{
    const QString home = qEnvironmentVariable("KELVORUNDA_HOME");
    if (!home.isEmpty())
        return AppPaths(QDir(home).absolutePath());
    return AppPaths(executableFolder(argv0));
}

QString AppPaths::executableFolder(const char* argv0)
{
#ifdef Q_OS_LINUX
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!self.isEmpty())
        return QFileInfo(self).absolutePath();
#endif
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}
