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

bool CopyTreeVerified(const QString& source, const QString& target, QString* error)
{
    if (!QDir().mkpath(target))
        return Fail(error, QStringLiteral("Cannot create %1").arg(target));
    // Links are recreated as links, not followed.
    QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(source);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = target + QLatin1Char('/') + base.relativeFilePath(from);
        if (it.fileInfo().isSymLink()) {
            if (!QFile::link(it.fileInfo().symLinkTarget(), to))
                return Fail(error, QStringLiteral("Cannot recreate the link %1").arg(to));
        } else if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(to))
                return Fail(error, QStringLiteral("Cannot create %1").arg(to));
        } else if (!CopyFileReplacing(from, to, error)) {
            return false;
        } else if (QFileInfo(to).size() != it.fileInfo().size()) {
            return Fail(error, QStringLiteral("The copy of %1 is incomplete").arg(from));
        }
    }
    return true;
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

bool MoveFolderSafely(const QString& source, const QString& target, QString* error)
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
    if (!CopyTreeVerified(source, target, error)) {
        QDir(target).removeRecursively();
        return false;
    }
    try {
        ForceDeleteFolder(source);
    } catch (const FileSystemError& e) {
        return Fail(error, QStringLiteral("Copied, but the source could not be deleted: %1").arg(e.message()));
    }
    return true;
}
