#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestFolder::TestFolder() : m_root(m_dir.path())
{
}

QString TestFolder::path(const QString& relative) const
{
    return relative.isEmpty() ? m_root : m_root + QLatin1Char('/') + relative;
}

QString TestFolder::write(const QString& relative, const QByteArray& bytes) const
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(file));
    return file;
}

QString TestFolder::makeFolder(const QString& relative) const
{
    QDir().mkpath(path(relative));
    return path(relative);
}

QByteArray TestFolder::read(const QString& relative) const
{
    QFile in(path(relative));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

QByteArray PatternBytes(qint64 size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 2166136261u ^ static_cast<quint32>(seed);
    for (qint64 i = 0; i < size; ++i) {
        state = state * 16777619u + static_cast<quint32>(i >> 12);
        bytes[i] = static_cast<char>(state >> 24);
    }
    return bytes;
}
