#pragma once

// What tests read of other processes and file systems on Linux: the children a program
// started, whether a process still runs, a folder on another file system than a given one,
// and a wait on a condition with the event loop running.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QThread>

#include <functional>
#include <sys/stat.h>

// The processes whose parent is `parent` and their command lines, read from /proc.
inline QHash<qint64, QByteArray> ChildrenOf(qint64 parent)
{
    QHash<qint64, QByteArray> children;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2 || fields[1].toLongLong() != parent)
            continue;
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        children.insert(pid, command.open(QIODevice::ReadOnly) ? command.readAll() : QByteArray());
    }
    return children;
}

// Whether the process runs: it exists and is no zombie waiting for its parent to read it.
inline bool Running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const QByteArray state = line.mid(line.lastIndexOf(')') + 2, 1);
    return state != "Z" && state != "X";
}

// Polls `condition` with the event loop running, up to `seconds`.
inline bool Within(int seconds, const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(seconds * 1000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// A writable folder on another file system than `near` (tmpfs beside the disk, say), or
// nothing where the machine has none.
inline QString OtherFileSystem(const QString& near)
{
    struct stat here {};
    if (stat(QFile::encodeName(near).constData(), &here) != 0)
        return {};
    for (const char* candidate : {"/dev/shm", "/run", "/var/tmp", "/tmp"}) {
        struct stat there {};
        if (stat(candidate, &there) == 0 && there.st_dev != here.st_dev
            && QFileInfo(QString::fromLatin1(candidate)).isWritable())
            return QString::fromLatin1(candidate);
    }
    return {};
}
