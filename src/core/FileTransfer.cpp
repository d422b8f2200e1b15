#include "core/FileTransfer.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>
#ifdef __linux__
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#endif
#include <system_error>

namespace {

constexpr qint64 kChunk = 4 * 1024 * 1024;

std::filesystem::path ToFsPath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

bool Fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// Rename that never replaces an existing target; `crossDevice` tells whether it failed only
// because the paths lie on two file systems.
bool TryRename(const QString& source, const QString& target, bool* crossDevice, QString* error)
{
    std::error_code code;
#ifdef __linux__
    if (::renameat2(AT_FDCWD, ToFsPath(source).c_str(), AT_FDCWD, ToFsPath(target).c_str(), RENAME_NOREPLACE) == 0)
        return true;
    code = std::error_code(errno, std::generic_category());
    // File systems without the no-replace rename: test, then rename.
    if (code == std::errc::invalid_argument && !QFileInfo::exists(target)) {
        code.clear();
        std::filesystem::rename(ToFsPath(source), ToFsPath(target), code);
    }
#else
    std::filesystem::rename(ToFsPath(source), ToFsPath(target), code);
#endif
    *crossDevice = code == std::errc::cross_device_link;
    if (code && error)
        *error = QString::fromStdString(code.message());
    return !code;
}

// Visits every entry below `folder`, a folder before what it holds, never through a link.
template <typename Visit>
bool WalkTree(const QString& folder, Visit visit)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!visit(path, base.relativeFilePath(path)))
            return false;
    }
    return true;
}

// Makes `to` a link with the text of the link `from`: a relative link stays relative, so a
// copied folder's links point into the copy, not back at the source.
bool CopyLink(const QString& from, const QString& to, QString* error)
{
    std::error_code code;
    const std::filesystem::path text = std::filesystem::read_symlink(ToFsPath(from), code);
    if (!code) {
        // Windows tells a link to a folder from a link to a file; elsewhere both are one.
        const bool folder = std::filesystem::is_directory(ToFsPath(from), code);
        code.clear();
        if (folder)
            std::filesystem::create_directory_symlink(text, ToFsPath(to), code);
        else
            std::filesystem::create_symlink(text, ToFsPath(to), code);
    }
    if (code)
        return Fail(error,
                    QStringLiteral("Cannot recreate the link %1: %2").arg(to, QString::fromStdString(code.message())));
    if (std::filesystem::read_symlink(ToFsPath(to), code) != text || code)
        return Fail(error, QStringLiteral("The copy of the link %1 is not the same").arg(from));
    return true;
}

bool CopyTreeVerified(const QString& source, const QString& target, QString* error)
{
    if (!QDir().mkpath(target))
        return Fail(error, QStringLiteral("Cannot create %1").arg(target));
    return WalkTree(source, [&](const QString& from, const QString& relative) {
        const QString to = target + QLatin1Char('/') + relative;
        switch (KindOfEntry(from)) {
        case EntryKind::Link: return CopyLink(from, to, error);
        case EntryKind::Folder: return QDir().mkpath(to) || Fail(error, QStringLiteral("Cannot create %1").arg(to));
        case EntryKind::Other: return true; // UncopiedEntries names it
        case EntryKind::File: break;
        }
        if (!CopyFileReplacing(from, to, error))
            return false;
        if (QFileInfo(to).size() != QFileInfo(from).size())
            return Fail(error, QStringLiteral("The copy of %1 is incomplete").arg(from));
        return true;
    });
}

} // namespace

bool CopyFileReplacing(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!FileExists(source) || !in.open(QIODevice::ReadOnly))
        return Fail(error, QStringLiteral("Cannot read %1").arg(source));
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(buffer.data(), buffer.size());
        if (read < 0) {
            out.cancelWriting();
            return Fail(error, QStringLiteral("Cannot read %1: %2").arg(source, in.errorString()));
        }
        if (read == 0)
            break;
        if (out.write(buffer.constData(), read) != read) {
            const QString reason = out.errorString();
            out.cancelWriting();
            return Fail(error, QStringLiteral("Cannot write %1: %2").arg(target, reason));
        }
    }
    // The copy keeps the source's mode, so a program copied stays one that can be started,
    // but its owner may always write it: a game copied from a read-only disc must still
    // write its saves, and a later copy must be able to replace it.
    // The "user" bits say what the caller may do, not what the file's mode is.
    out.setPermissions(
        (QFile::permissions(source) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser))
        | QFileDevice::WriteOwner);
    if (!out.commit())
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
    return true;
}

bool MoveFileSafely(const QString& source, const QString& target, QString* error)
{
    if (!FileExists(source))
        return Fail(error, QStringLiteral("File not found: %1").arg(source));
    if (QFileInfo::exists(target))
        return Fail(error, QStringLiteral("The target already exists: %1").arg(target));
    bool crossDevice = false;
    if (TryRename(source, target, &crossDevice, error))
        return true;
    if (!crossDevice)
        return false;
    const qint64 size = QFileInfo(source).size();
    if (!CopyFileReplacing(source, target, error))
        return false;
    if (QFileInfo(target).size() != size) {
        QFile::remove(target);
        return Fail(error, QStringLiteral("The copy of %1 is incomplete").arg(source));
    }
    if (!QFile::remove(source))
        return Fail(error, QStringLiteral("Copied, but %1 could not be deleted").arg(source));
    return true;
}

bool RenameWithinFileSystem(const QString& source, const QString& target, bool* crossDevice, QString* error)
{
    bool across = false;
    const bool renamed = TryRename(source, target, &across, error);
    if (crossDevice)
        *crossDevice = across;
    return renamed;
}

bool CopyFolderVerified(const QString& source, const QString& target, QString* error)
{
    if (!FolderExists(source))
        return Fail(error, QStringLiteral("Folder not found: %1").arg(source));
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return Fail(error, QStringLiteral("The target already exists: %1").arg(target));
    if (!CopyTreeVerified(source, target, error)) {
        QDir(target).removeRecursively();
        return false;
    }
    return true;
}

bool MoveFolderSafely(const QString& source, const QString& target, QString* error, QStringList* leftOut)
{
    if (!FolderExists(source))
        return Fail(error, QStringLiteral("Folder not found: %1").arg(source));
    if (QFileInfo::exists(target))
        return Fail(error, QStringLiteral("The target already exists: %1").arg(target));
    bool crossDevice = false;
    if (TryRename(source, target, &crossDevice, error))
        return true;
    if (!crossDevice)
        return false;
    const QStringList uncopied = UncopiedEntries(source);
    if (!CopyTreeVerified(source, target, error)) {
        QDir(target).removeRecursively();
        return false;
    }
    // What the copy left out exists only in the source, so the source stays.
    if (!uncopied.isEmpty()) {
        if (leftOut)
            *leftOut = uncopied;
        return true;
    }
    try {
        ForceDeleteFolder(source);
    } catch (const FileSystemError& e) {
        return Fail(error, QStringLiteral("Copied, but the source could not be deleted: %1").arg(e.message()));
    }
    return true;
}

EntryKind KindOfEntry(const QString& path)
{
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::symlink_status(ToFsPath(path), code);
    if (std::filesystem::is_symlink(status))
        return EntryKind::Link;
    if (std::filesystem::is_directory(status))
        return EntryKind::Folder;
    // An entry that cannot be seen counts as a file: its copy then fails to read it and
    // stops, rather than leave it out unsaid.
    if (code || std::filesystem::is_regular_file(status) || !std::filesystem::exists(status))
        return EntryKind::File;
    return EntryKind::Other;
}

QStringList UncopiedEntries(const QString& folder)
{
    QStringList uncopied;
    WalkTree(folder, [&](const QString& path, const QString& relative) {
        if (KindOfEntry(path) == EntryKind::Other)
            uncopied << relative;
        return true;
    });
    uncopied.sort();
    return uncopied;
}
