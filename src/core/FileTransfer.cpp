#include "core/FileTransfer.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>
#include <cerrno>
#ifdef __linux__
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>
#endif
#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr qint64 kChunk = 4 * 1024 * 1024;

fs::path ToFsPath(const QString& path)
{
#ifdef Q_OS_WIN
    return fs::path(path.toStdWString());
#else
    return fs::path(QFile::encodeName(path).toStdString());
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

// What an entry is, seen without following a link.
EntryKind KindOfStatus(const fs::file_status& status)
{
    if (fs::is_symlink(status))
        return EntryKind::Link;
    if (fs::is_directory(status))
        return EntryKind::Folder;
    if (fs::is_regular_file(status))
        return EntryKind::File;
    return EntryKind::Other;
}

// A name below a folder as a user reads it. Names are carried as the file system's bytes;
// only what is shown is decoded (a name that is no UTF-8 shows replacement characters).
QString ShownName(const fs::path& relative)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(relative.generic_wstring());
#else
    return QFile::decodeName(QByteArray::fromStdString(relative.native()));
#endif
}

struct TreeEntry {
    fs::path relative;
    EntryKind kind = EntryKind::Other;
    std::uintmax_t size = 0; // a file's
    fs::path linkText;       // a link's
};

// Every entry below a folder, a folder before what it holds and names in byte order, so that
// two listings of equal trees are equal; or the first entry that could not be read.
struct TreeListing {
    std::vector<TreeEntry> entries;
    std::optional<fs::path> unread; // relative; an empty path is the folder itself
    QString reason;

    bool whole() const { return !unread; }
};

bool Unread(TreeListing& listing, const fs::path& relative, const std::error_code& code)
{
    listing.unread = relative;
    listing.reason = QString::fromStdString(code.message());
    return false;
}

// Lists `relative` below `root` by the file system's own names (never through QString, so a
// name that is no UTF-8 keeps its bytes). A folder that cannot be listed whole stops it:
// a copy that went on without it would look complete.
bool ListFolder(const fs::path& root, const fs::path& relative, TreeListing& listing)
{
    std::error_code code;
    std::vector<fs::path> names;
    fs::directory_iterator it(root / relative, code);
    for (; !code && it != fs::directory_iterator(); it.increment(code))
        names.push_back(it->path().filename());
    if (code)
        return Unread(listing, relative, code);
    std::sort(names.begin(), names.end());
    for (const fs::path& name : names) {
        const fs::path child = relative / name;
        const fs::path path = root / child;
        TreeEntry entry{child, KindOfStatus(fs::symlink_status(path, code)), 0, {}};
        if (!code && entry.kind == EntryKind::File)
            entry.size = fs::file_size(path, code);
        if (!code && entry.kind == EntryKind::Link)
            entry.linkText = fs::read_symlink(path, code);
        if (code)
            return Unread(listing, child, code);
        listing.entries.push_back(entry);
        if (entry.kind == EntryKind::Folder && !ListFolder(root, child, listing))
            return false;
    }
    return true;
}

TreeListing ListTree(const fs::path& root)
{
    TreeListing listing;
    ListFolder(root, {}, listing);
    return listing;
}

// The relative name of an unread entry as the report shows it; the folder itself by its name.
QString ShownUnread(const QString& folder, const TreeListing& listing)
{
    return listing.unread->empty() ? GetLastPathPart(folder) : ShownName(*listing.unread);
}

bool SameEntry(const TreeEntry& a, const TreeEntry& b)
{
    return a.relative == b.relative && a.kind == b.kind && a.size == b.size && a.linkText == b.linkText;
}

// Makes `to` a link with the text `text`: a relative link stays relative, so a copied
// folder's links point into the copy, not back at the source.
bool CopyLink(const fs::path& from, const fs::path& to, const fs::path& text, QString* error)
{
    std::error_code code;
    // Windows tells a link to a folder from a link to a file; elsewhere both are one.
    const bool folder = fs::is_directory(from, code);
    code.clear();
    if (folder)
        fs::create_directory_symlink(text, to, code);
    else
        fs::create_symlink(text, to, code);
    if (code)
        return Fail(error, QStringLiteral("Cannot recreate the link %1: %2")
                               .arg(ShownName(to), QString::fromStdString(code.message())));
    return true;
}

QString LastSystemError()
{
    return QString::fromStdString(std::error_code(errno, std::generic_category()).message());
}

// Copies a file's bytes and mode to the new name `to`, in chunks as CopyFileReplacing does.
// The copy keeps the source's mode, so a program copied stays one that can be started, but
// its owner may always write it: a game copied from a read-only disc must still write its
// saves.
bool CopyFileBytes(const fs::path& from, const fs::path& to, QString* error)
{
    std::ifstream in(from, std::ios::binary);
    if (!in.is_open())
        return Fail(error, QStringLiteral("Cannot read %1: %2").arg(ShownName(from), LastSystemError()));
    std::ofstream out(to, std::ios::binary);
    if (!out.is_open())
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(ShownName(to), LastSystemError()));
    // Left uninitialised: a folder of many small files would otherwise clear 4 MB for each.
    const std::unique_ptr<char[]> buffer(new char[kChunk]);
    while (in) {
        in.read(buffer.get(), kChunk);
        if (in.gcount() > 0 && !out.write(buffer.get(), in.gcount()))
            return Fail(error, QStringLiteral("Cannot write %1: %2").arg(ShownName(to), LastSystemError()));
    }
    if (in.bad() || !in.eof())
        return Fail(error, QStringLiteral("Cannot read %1: %2").arg(ShownName(from), LastSystemError()));
    out.close();
    if (out.fail())
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(ShownName(to), LastSystemError()));
    std::error_code code;
    const fs::perms mode = fs::status(from, code).permissions() & fs::perms::all;
    if (!code)
        fs::permissions(to, mode | fs::perms::owner_write, fs::perm_options::replace, code);
    if (code)
        return Fail(error, QStringLiteral("Cannot write %1: %2").arg(ShownName(to), QString::fromStdString(code.message())));
    return true;
}

// Removes a copy that did not finish, by its bytes (Qt would miss a name that is no UTF-8).
void RemoveCopy(const QString& target)
{
    std::error_code code;
    fs::remove_all(ToFsPath(target), code);
}

bool CopyTreeVerified(const QString& source, const QString& target, QString* error, QStringList* leftOut = nullptr)
{
    const fs::path from = ToFsPath(source);
    const fs::path to = ToFsPath(target);
    // The whole tree is read before anything is copied: what cannot be read ends the copy
    // with its name, instead of a copy that quietly lacks it.
    const TreeListing listing = ListTree(from);
    if (!listing.whole())
        return Fail(error,
                    QStringLiteral("Cannot read %1 in %2: %3").arg(ShownUnread(source, listing), source, listing.reason));
    std::error_code code;
    fs::create_directories(to, code);
    if (code)
        return Fail(error, QStringLiteral("Cannot create %1").arg(target));
    for (const TreeEntry& entry : listing.entries) {
        const fs::path copy = to / entry.relative;
        switch (entry.kind) {
        case EntryKind::Link:
            if (!CopyLink(from / entry.relative, copy, entry.linkText, error))
                return false;
            break;
        case EntryKind::Folder:
            if (!fs::create_directory(copy, code) || code)
                return Fail(error, QStringLiteral("Cannot create %1").arg(ShownName(copy)));
            break;
        case EntryKind::File:
            if (!CopyFileBytes(from / entry.relative, copy, error))
                return false;
            break;
        case EntryKind::Other: // UncopiedEntries names it
            if (leftOut)
                *leftOut << ShownName(entry.relative);
            break;
        }
    }
    if (const QString differing = FolderCopyDifference(source, target); !differing.isEmpty())
        return Fail(error, QStringLiteral("The copy of %1 is not the same at %2").arg(source, differing));
    return true;
}

#ifndef Q_OS_WIN
// Whether the entries of `path` that are to go may be deleted: `only` names the one entry
// when not all of them go. ForceDeleteFolder makes a folder of ours writable before it
// empties it (`opensUp`), never the folder that holds the one it deletes. In a folder with
// the sticky bit, only an entry's owner and the folder's own delete it.
RemovalBlock::Kind MayDeleteIn(const fs::path& path, bool opensUp, const fs::path& only)
{
    const uid_t us = ::geteuid();
    const auto ownerOf = [](const fs::path& entry) {
        struct stat info {};
        return ::lstat(entry.c_str(), &info) == 0 ? info.st_uid : uid_t(-1);
    };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return RemovalBlock::Kind::NoRightToDelete;
    const bool ours = info.st_uid == us;
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        if (errno == EROFS)
            return RemovalBlock::Kind::ReadOnlyDisk;
        if (!opensUp || !ours)
            return RemovalBlock::Kind::NoRightToDelete;
    }
    if ((info.st_mode & S_ISVTX) && us != 0 && !ours) {
        if (!only.empty())
            return ownerOf(only) == us ? RemovalBlock::Kind::None : RemovalBlock::Kind::NoRightToDelete;
        std::error_code code;
        for (fs::directory_iterator it(path, code); !code && it != fs::directory_iterator(); it.increment(code)) {
            if (ownerOf(it->path()) != us)
                return RemovalBlock::Kind::NoRightToDelete;
        }
    }
    return RemovalBlock::Kind::None;
}

// An entry as it lies, seen without following a link or mounting anything: its kind, its
// disk, and whether a mount starts at it (a bind mount of the same disk too).
struct EntryPlace {
    mode_t mode = 0;
    dev_t device = 0;
    bool mountRoot = false;
};

std::optional<EntryPlace> PlaceOf(const fs::path& path)
{
#if defined(__linux__) && defined(STATX_ATTR_MOUNT_ROOT)
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE, &info) != 0)
        return std::nullopt;
    return EntryPlace{info.stx_mode, makedev(info.stx_dev_major, info.stx_dev_minor),
                      (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (info.stx_attributes & STATX_ATTR_MOUNT_ROOT)};
#else
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return EntryPlace{info.st_mode, info.st_dev, false};
#endif
}

// Whether a file or folder is marked immutable or append-only: then nothing deletes it, nor
// (a folder) anything in it, root neither. Only a regular file or a folder is opened to read
// its marks, never through a link, and never waiting (a FIFO put in its place meanwhile).
bool MarkedUndeletable(const fs::path& path, mode_t mode)
{
#ifdef __linux__
    if (!S_ISREG(mode) && !S_ISDIR(mode))
        return false;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info {};
    int flags = 0;
    const bool marked = ::fstat(descriptor, &info) == 0 && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))
                        && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0
                        && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
    ::close(descriptor);
    return marked;
#else
    Q_UNUSED(path);
    Q_UNUSED(mode);
    return false;
#endif
}

// What keeps `entry` from being deleted from the folder that holds it: its own marks, and a
// disk mounted at it (a mount of its own, or a folder on another disk than `disk`, the
// holding folder's; an overlay may give its files the device of the disk below).
RemovalBlock::Kind EntryBlock(const EntryPlace& entry, const fs::path& path, dev_t disk)
{
    if (entry.mountRoot || (S_ISDIR(entry.mode) && entry.device != disk))
        return RemovalBlock::Kind::MountedDisk;
    if (MarkedUndeletable(path, entry.mode))
        return RemovalBlock::Kind::MarkedUndeletable;
    return RemovalBlock::Kind::None;
}

// The folder an entry is deleted from.
fs::path HolderOf(const fs::path& entry)
{
    return entry.parent_path().empty() ? fs::path(".") : entry.parent_path();
}

// What keeps `entry` from being taken out of the folder that holds it: a mark on that folder,
// named first as it takes the right away from root too, or no right to delete in it.
RemovalBlock HolderBlock(const fs::path& entry)
{
    const fs::path holder = HolderOf(entry);
    const std::optional<EntryPlace> place = PlaceOf(holder);
    if (place && MarkedUndeletable(holder, place->mode))
        return {RemovalBlock::Kind::MarkedUndeletable, ShownName(holder)};
    return {MayDeleteIn(holder, false, entry), ShownName(holder)};
}
#endif

} // namespace

bool CopyFileReplacing(const QString& source, const QString& target, QString* error)
{
    if (SpecialFileExists(source))
        return Fail(error, NotARegularFileReason(source));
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
        // A write that stops part-way (a disk filling up) tells no reason; the write of the
        // rest fails with it ("No space left on device").
        for (qint64 written = 0; written < read;) {
            const qint64 more = out.write(buffer.constData() + written, read - written);
            if (more <= 0) {
                const QString reason = out.errorString();
                out.cancelWriting();
                return Fail(error, QStringLiteral("Cannot write %1: %2").arg(target, reason));
            }
            written += more;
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
    if (SpecialFileExists(source))
        return Fail(error, NotARegularFileReason(source));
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
    if (QFile original(source); !original.remove())
        return Fail(error, QStringLiteral("Copied, but %1 could not be deleted: %2").arg(source, original.errorString()));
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

bool CopyFolderVerified(const QString& source, const QString& target, QString* error, QStringList* leftOut)
{
    if (!FolderExists(source))
        return Fail(error, QStringLiteral("Folder not found: %1").arg(source));
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return Fail(error, QStringLiteral("The target already exists: %1").arg(target));
    QStringList uncopied;
    if (!CopyTreeVerified(source, target, error, &uncopied)) {
        RemoveCopy(target);
        return false;
    }
    uncopied.sort();
    if (leftOut)
        *leftOut = uncopied;
    return true;
}

bool MoveFolderSafely(const QString& source, const QString& target, QString* error, QStringList* leftOut,
                      RemovalBlock* sourceKept)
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
    // The copy is read back and compared with the source before anything of it goes.
    if (!CopyTreeVerified(source, target, error)) {
        RemoveCopy(target);
        return false;
    }
    // What the copy left out exists only in the source, so the source stays.
    if (!uncopied.isEmpty()) {
        if (leftOut)
            *leftOut = uncopied;
        return true;
    }
    // Nothing of the source goes unless all of it can.
    if (const RemovalBlock block = FolderRemovalBlock(source); block.blocked()) {
        if (sourceKept)
            *sourceKept = block;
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
    const fs::file_status status = fs::symlink_status(ToFsPath(path), code);
    // An entry that cannot be seen counts as a file: its copy then fails to read it and
    // stops, rather than leave it out unsaid.
    if (code || !fs::exists(status))
        return EntryKind::File;
    return KindOfStatus(status);
}

FolderSurvey SurveyFolder(const QString& folder)
{
    FolderSurvey survey;
    const fs::path root = ToFsPath(folder);
    const TreeListing listing = ListTree(root);
    for (const TreeEntry& entry : listing.entries) {
        if (entry.kind == EntryKind::Other)
            survey.uncopied << ShownName(entry.relative);
    }
    survey.uncopied.sort();
    if (!listing.whole()) {
        survey.unread = ShownUnread(folder, listing);
        return survey;
    }
    // A file that cannot be opened would stop the copy part-way; it is found here, by name.
    for (const TreeEntry& entry : listing.entries) {
        if (entry.kind == EntryKind::File && !std::ifstream(root / entry.relative, std::ios::binary).is_open()) {
            survey.unread = ShownName(entry.relative);
            break;
        }
    }
    return survey;
}

RemovalBlock FolderRemovalBlock(const QString& folder)
{
#ifdef Q_OS_WIN
    // Deleting on Windows needs a file's own write right only, which ForceDeleteFolder gives
    // itself; what a folder allows is not told by its mode.
    Q_UNUSED(folder);
    return {};
#else
    // Without a closing separator, so that its parent is the folder that holds it.
    const fs::path root = ToFsPath(QDir::cleanPath(folder));
    const auto shown = [&](const fs::path& relative) {
        return relative.empty() ? folder : ChildPath(folder, ShownName(relative));
    };
    struct statvfs disk {};
    if (::statvfs(root.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY))
        return {RemovalBlock::Kind::ReadOnlyDisk, folder};
    // The folder itself goes from the folder that holds it.
    if (const RemovalBlock block = HolderBlock(root); block.blocked())
        return block;
    const TreeListing listing = ListTree(root);
    if (!listing.whole())
        return {RemovalBlock::Kind::NoRightToDelete, shown(listing.unread->parent_path())};
    const std::optional<EntryPlace> rootPlace = PlaceOf(root);
    if (!rootPlace)
        return {RemovalBlock::Kind::NoRightToDelete, folder};
    if (const std::optional<EntryPlace> holderPlace = PlaceOf(HolderOf(root))) {
        if (const RemovalBlock::Kind kind = EntryBlock(*rootPlace, root, holderPlace->device);
            kind != RemovalBlock::Kind::None)
            return {kind, folder};
    }
    if (const RemovalBlock::Kind kind = MayDeleteIn(root, true, {}); kind != RemovalBlock::Kind::None)
        return {kind, folder};
    for (const TreeEntry& entry : listing.entries) {
        const fs::path path = root / entry.relative;
        // One gone since the listing is not in the way.
        const std::optional<EntryPlace> place = PlaceOf(path);
        if (!place)
            continue;
        if (const RemovalBlock::Kind kind = EntryBlock(*place, path, rootPlace->device); kind != RemovalBlock::Kind::None)
            return {kind, shown(entry.relative)};
        if (entry.kind != EntryKind::Folder)
            continue;
        if (const RemovalBlock::Kind kind = MayDeleteIn(path, true, {}); kind != RemovalBlock::Kind::None)
            return {kind, shown(entry.relative)};
    }
    return {};
#endif
}

RemovalBlock FileRemovalBlock(const QString& file)
{
#ifdef Q_OS_WIN
    Q_UNUSED(file);
    return {};
#else
    const fs::path path = ToFsPath(QDir::cleanPath(file));
    struct statvfs disk {};
    if (::statvfs(HolderOf(path).c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY))
        return {RemovalBlock::Kind::ReadOnlyDisk, ShownName(HolderOf(path))};
    // The holder's mark before the file's own: it keeps every file in it.
    const RemovalBlock holder = HolderBlock(path);
    if (holder.kind == RemovalBlock::Kind::MarkedUndeletable)
        return holder;
    if (const std::optional<EntryPlace> place = PlaceOf(path); place && MarkedUndeletable(path, place->mode))
        return {RemovalBlock::Kind::MarkedUndeletable, file};
    return holder.blocked() ? holder : RemovalBlock{};
#endif
}

QString NotARegularFileReason(const QString& path)
{
    return QStringLiteral("Not a regular file (a FIFO, a socket or a device), so it is not opened: %1").arg(path);
}

QStringList UncopiedEntries(const QString& folder)
{
    return SurveyFolder(folder).uncopied;
}

QString FolderCopyDifference(const QString& source, const QString& copy)
{
    const TreeListing original = ListTree(ToFsPath(source));
    if (!original.whole())
        return ShownUnread(source, original);
    const TreeListing copied = ListTree(ToFsPath(copy));
    if (!copied.whole())
        return ShownUnread(copy, copied);
    std::vector<TreeEntry> expected;
    std::copy_if(original.entries.cbegin(), original.entries.cend(), std::back_inserter(expected),
                 [](const TreeEntry& entry) { return entry.kind != EntryKind::Other; });
    // Both lists are in the order of their paths, so at the first unequal pair the lesser
    // path is the entry one side lacks (or, the same on both, the one that differs).
    for (std::size_t i = 0; i < std::max(expected.size(), copied.entries.size()); ++i) {
        if (i >= expected.size())
            return ShownName(copied.entries[i].relative);
        if (i >= copied.entries.size())
            return ShownName(expected[i].relative);
        if (!SameEntry(expected[i], copied.entries[i]))
            return ShownName(std::min(expected[i].relative, copied.entries[i].relative));
    }
    return {};
}
