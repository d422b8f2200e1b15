#include "core/FileHelpers.h"

#include "core/FileSystemError.h"
#include "platform/AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>
#include <vector>

bool IsLink(const QFileInfo& info)
{
#ifdef Q_OS_WIN
    return info.isSymbolicLink() || info.isJunction();
#else
    return info.isSymLink();
#endif
}

namespace {

// Removes the link itself; what it points at stays as it is.
bool RemoveLink(const QFileInfo& link)
{
#ifdef Q_OS_WIN
    // Windows removes a link to a folder like an empty folder.
    if (link.isJunction() || link.isDir())
        return QDir().rmdir(link.absoluteFilePath());
#endif
    return QFile::remove(link.absoluteFilePath());
}

void MakeWritable(const QString& path)
{
    const QFileInfo info(path);
    // Permissions set on a link land on what it points at, maybe far outside the folder.
    if (IsLink(info))
        return;
    QFileDevice::Permissions permissions = QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner;
    if (info.isDir())
        permissions |= QFileDevice::ExeOwner;
    QFile::setPermissions(path, permissions);
}

namespace fs = std::filesystem;

// The file system's own name of a path: names below a folder are carried as these bytes,
// so one that is no UTF-8 (a name from an old Korean disc) is deleted like any other.
fs::path FsPath(const QString& path)
{
#ifdef Q_OS_WIN
    return fs::path(path.toStdWString());
#else
    return fs::path(QFile::encodeName(path).toStdString());
#endif
}

bool IsLinkAt(const fs::path& path)
{
#ifdef Q_OS_WIN
    return IsLink(QFileInfo(QString::fromStdWString(path.wstring())));
#else
    std::error_code code;
    return fs::is_symlink(fs::symlink_status(path, code));
#endif
}

bool RemoveLinkAt(const fs::path& path)
{
#ifdef Q_OS_WIN
    return RemoveLink(QFileInfo(QString::fromStdWString(path.wstring())));
#else
    std::error_code code;
    return fs::remove(path, code);
#endif
}

void MakeWritableAt(const fs::path& path)
{
    // Permissions set on a link land on what it points at, maybe far outside the folder.
    if (IsLinkAt(path))
        return;
    std::error_code code;
    fs::perms added = fs::perms::owner_read | fs::perms::owner_write;
    if (fs::is_directory(fs::symlink_status(path, code)))
        added |= fs::perms::owner_exec;
    fs::permissions(path, added, fs::perm_options::add, code);
}

bool DeleteTree(const fs::path& path);

bool DeleteEntry(const fs::path& entry)
{
    if (IsLinkAt(entry))
        return RemoveLinkAt(entry);
    std::error_code code;
    if (fs::is_directory(fs::symlink_status(entry, code)))
        return DeleteTree(entry);
    if (fs::remove(entry, code))
        return true;
    MakeWritableAt(entry); // Windows refuses to delete a read-only file
    return fs::remove(entry, code);
}

// Deletes a folder's entries depth first, links as links, then the folder. Goes on past an
// entry that stays, so that what can go is gone; false when anything stayed.
bool DeleteTree(const fs::path& path)
{
    // A read-only folder cannot be listed or emptied: it is going anyway, so open it up.
    std::error_code code;
    const fs::perms owner = fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec;
    if ((fs::status(path, code).permissions() & owner) != owner)
        MakeWritableAt(path);
    std::vector<fs::path> entries;
    fs::directory_iterator it(path, code);
    for (; !code && it != fs::directory_iterator(); it.increment(code))
        entries.push_back(it->path());
    bool whole = !code;
    for (const fs::path& entry : entries)
        whole = DeleteEntry(entry) && whole;
    return fs::remove(path, code) && whole;
}

QString ParentOf(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QStringLiteral(".") : path.left(cut);
}

} // namespace

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool RegularFileExists(const QString& path)
{
    // QFileInfo::isFile follows a link and is true for a regular file only.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool SpecialFileExists(const QString& path)
{
    return FileExists(path) && !RegularFileExists(path);
}

bool NoFileAtName(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && !FileExists(path) && (info.isSymLink() || info.isDir());
}

bool FolderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

void ForceDeleteFile(const QString& path)
{
    if (!FileExists(path))
        throw FileSystemError(QStringLiteral("File not found: %1").arg(path));
    QFile file(path);
    if (!file.remove()) {
        // Deleting needs a writable folder (POSIX) or a writable file (Windows).
        MakeWritable(path);
        MakeWritable(ParentOf(path));
        if (!file.remove())
            throw FileSystemError(FileAction::Delete, path, file.errorString());
    }
}

void ForceDeleteMatchingFiles(const QString& pattern)
{
    const QString folder = ParentOf(pattern);
    QString filter = GetLastPathPart(pattern);
    if (filter == QLatin1String("*.*"))
        filter = QStringLiteral("*"); // matches names without an extension too
    const QStringList names =
        QDir(folder).entryList(QStringList{filter}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    if (names.isEmpty())
        throw FileSystemError(QStringLiteral("No file matches %1").arg(pattern));
    for (const QString& name : names)
        ForceDeleteFile(folder + QLatin1Char('/') + name);
}

void ForceDeleteFolder(const QString& path)
{
    if (!FolderExists(path))
        throw FileSystemError(QStringLiteral("Folder not found: %1").arg(path));
    // Never QDir::removeRecursively: on a refusal it changes the permissions of a link's target.
    const QFileInfo folder(path);
    const bool deleted = IsLink(folder) ? RemoveLink(folder) : DeleteTree(FsPath(path));
    if (!deleted)
        throw FileSystemError(QStringLiteral("Cannot delete the folder %1").arg(path));
}

bool LiesWithin(const QString& inner, const QString& outer)
{
    return !inner.isEmpty() && !outer.isEmpty()
           && (inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/')));
}

QString ChildPath(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

QString GetLastPathPart(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

bool IsSinglePathElement(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains(QLatin1String("||")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

QStringList SplitLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

QString FirstLine(const QString& text)
{
    const QStringList lines = SplitLines(text);
    return lines.isEmpty() ? QString() : lines.first();
}

QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!FileExists(path) || !file.open(QIODevice::ReadOnly))
        throw FileSystemError(FileAction::Read, path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileSystemError(FileAction::Read, path, file.errorString());
    return bytes;
}

QString ReadTextFile(const QString& path, const LegacyCodec& codec)
{
    return DecodeTextBytes(ReadWholeFile(path), codec);
}

QString DecodeTextBytes(const QByteArray& bytes, const LegacyCodec& codec)
{
    const auto hasMarkAt = [&](qsizetype at) {
        return bytes.size() >= at + 2 && static_cast<uchar>(bytes[at]) == 0xFF && static_cast<uchar>(bytes[at + 1]) == 0xFE;
    };
    if (bytes.isEmpty())
        return {};
    if (!hasMarkAt(0))
        return codec.decode(bytes);
    // A second mark right after the first is skipped too; a trailing odd byte is ignored.
    const qsizetype start = hasMarkAt(2) ? 4 : 2;
    const qsizetype units = (bytes.size() - start) / 2;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + start), units);
}

QString ReadAnsiFile(const QString& path, const LegacyCodec& codec)
{
    return codec.decode(ReadWholeFile(path));
}

namespace {

// A save refused because a link stands on the name says so, in either edition.
FileSystemError NotWritten(const QString& path, const QString& error)
{
    return FileSystemError(QFileInfo(path).isSymLink() ? FileAction::WriteThroughLink : FileAction::Write, path, error);
}

} // namespace

void WriteUnicodeFile(const QString& text, const QString& path)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    QString error;
    if (!SaveFileAtomically(path, bytes, &error))
        throw NotWritten(path, error);
}

void WriteAnsiFile(const QString& text, const QString& path, const LegacyCodec& codec, LegacyCodec::Reader reader)
{
    QString error;
    if (!SaveFileAtomically(path, codec.encode(text, reader), &error))
        throw NotWritten(path, error);
}
