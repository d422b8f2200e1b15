/*
 * On systems other than Windows, creates the home trash's files and info folders before calling
 * QFile::moveToTrash. The mkpath results are ignored; only the move's result counts.
 */
#include "platform/Trash.h"

#include <QDir>
#include <QFile>

QString HomeTrashFolder()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/Trash");
}

bool MoveToTrash(const QString& path)
{
#ifndef Q_OS_WIN
    const QString trash = HomeTrashFolder();
    QDir().mkpath(trash + QStringLiteral("/files"));
    QDir().mkpath(trash + QStringLiteral("/info"));
#endif
    return QFile::moveToTrash(path);
}
