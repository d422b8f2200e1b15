#include "platform/CaseInsensitiveLookup.h"

#include <QDir>
#include <QFileInfo>

// An empty folder holds nothing and makes no path: a name joined to it would stand for one
// in the root of the drive.

QString FindEntryCaseInsensitive(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty())
        return {};
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        return name;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

QString ResolveCaseInsensitive(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};
    const QString found = FindEntryCaseInsensitive(folder, name);
    return folder + QLatin1Char('/') + (found.isEmpty() ? name : found);
}

QString ResolvePathCaseInsensitive(const QString& folder, const QString& relativePath)
{
    QString path = folder;
    const QStringList parts = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts)
        path = ResolveCaseInsensitive(path, part);
    return path;
}
