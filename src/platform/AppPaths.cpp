#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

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
