#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QString>

// What a job of a program that was killed leaves beside its staging folder `staging`: the
// lock file as QLockFile writes it, naming a process that has ended.
inline bool LeaveKilledJobLock(const QString& staging)
{
    const QString lockPath = staging + QStringLiteral(".lock");
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
    QByteArray contents;
    {
        QLockFile lock(lockPath);
        if (!lock.tryLock(0))
            return false;
        QFile file(lockPath);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        contents = file.readAll();
    }
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    if (!ended.waitForStarted())
        return false;
    const qint64 pid = ended.processId();
    ended.waitForFinished();
    const qsizetype lineEnd = contents.indexOf('\n');
    if (lineEnd < 0)
        return false;
    contents = QByteArray::number(pid) + contents.mid(lineEnd);
    QFile file(lockPath);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}
