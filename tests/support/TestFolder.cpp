/*
 * Makes a per-test temporary folder and removes it through the file system's own byte names rather
 * than Qt's. Both constructors turn off the QTemporaryDir's own removal, so the destructor's
 * RemoveFolderByBytes is the only cleanup. The path, write, makeFolder and read helpers all
 * resolve names against m_root. PatternBytes gives repeatable test contents from a size and a
 * seed.
 */
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

// m_dir is declared before m_root, so it already exists when its path is copied here.
TestFolder::TestFolder() : m_root(m_dir.path())
{
    m_dir.setAutoRemove(false);
}

TestFolder::TestFolder(const QString& templatePath) : m_dir(templatePath), m_root(m_dir.isValid() ? m_dir.path() : QString())
{
    m_dir.setAutoRemove(false);
}

// An empty root means the template folder could not be made, so there is nothing to remove.
TestFolder::~TestFolder()
{
    if (!m_root.isEmpty())
        RemoveFolderByBytes(m_root);
}

void RemoveFolderByBytes(const QString& path)
{
    namespace fs = std::filesystem;
    const fs::path root(QFile::encodeName(path).toStdString());
    std::error_code code;
    // symlink_status does not follow a link, so a link named as the root, a missing path or an
    // error all return without touching anything.
    if (!fs::is_directory(fs::symlink_status(root, code)))
        return;
    // The iterator enters a folder after it was handed out, so each is opened before.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, code);
    // skip_permission_denied steps past folders that still cannot be read, and an iteration error
    // ends the walk early; remove_all still runs afterwards.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, code), end;
         !code && it != end; it.increment(code)) {
        std::error_code ignored;
        if (fs::is_directory(it->symlink_status(ignored)))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root, code);
}

QString TestFolder::path(const QString& relative) const
{
    // An empty relative name gives the root itself, with no trailing slash.
    return relative.isEmpty() ? m_root : m_root + QLatin1Char('/') + relative;
}

QString TestFolder::write(const QString& relative, const QByteArray& bytes) const
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    // A failed open or a short write aborts the whole test program rather than letting a test run
    // on a partial file.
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
    // A file that cannot be opened reads as an empty array, the same result as an empty file.
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

QByteArray PatternBytes(qint64 size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 2166136261u ^ static_cast<quint32>(seed);
    for (qint64 i = 0; i < size; ++i) {
        // The added i >> 12 grows by one every 4096 bytes, so two blocks of that size differ even
        // when the multiplier repeats; the same size and seed always give the same bytes.
        state = state * 16777619u + static_cast<quint32>(i >> 12);
        bytes[i] = static_cast<char>(state >> 24);
    }
    return bytes;
}
