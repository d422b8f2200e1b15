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

QString AppPaths::file(const QString& relative) const
{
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
