/*
 * Helpers on std::filesystem for staged extraction. They report errors by return value through
 * error_code instead of exceptions. QString paths are converted as wide strings on Windows and
 * through QFile's file-name encoding elsewhere. Checks compare extracted files with the archive
 * listing and find file-versus-folder clashes with the target. StagedMove moves the staged tree
 * into the target one rename at a time, sets aside what stands in the way under the replaced
 * folder, and records each rename so undo can reverse them in reverse order.
 */
#include "archives/StagedExtraction.h"

#include "archives/ArchiveSafety.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

fs::path ToPath(const QString& path)
{
#ifdef Q_OS_WIN
    return fs::path(path.toStdWString());
#else
    return fs::path(QFile::encodeName(path).toStdString());
#endif
}

QString FromPath(const fs::path& path)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.wstring());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
#endif
}

QString KindConflict(const QString& archiveName, const QString& relative, const QFileInfo& staged, const QFileInfo& there,
                     bool korean)
{
    // The result is empty when nothing is at the target path or when both sides are the same kind.
    // A link to a folder does not count as a real folder. So a staged folder against a linked
    // folder at the target is a conflict.
    if (!PathPresent(there.filePath()) || IsRealFolder(staged) == IsRealFolder(there))
        return {};
    return BuiltInText(IsRealFolder(staged) ? BuiltIn::HoldsAsFolder : BuiltIn::HoldsAsFile, korean)
        .arg(archiveName, relative);
}

constexpr QDir::Filters kEverything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

} // namespace

bool PathPresent(const QString& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as present. An error other
    // than not-found yields type none, so a path that cannot be examined also counts as present.
    return fs::symlink_status(ToPath(path), error).type() != fs::file_type::not_found;
}

std::optional<qint64> ModifiedTicks(const QString& path)
{
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(ToPath(path), error);
    if (error)
        return std::nullopt;
    // The raw count of the file clock's ticks is only compared for equality with another value
    // from this function.
    return static_cast<qint64>(time.time_since_epoch().count());
}

std::optional<qint64> RegularFileSize(const QString& path)
{
    std::error_code error;
    const fs::path native = ToPath(path);
    // symlink_status is used here, so a link to a regular file gives no size.
    if (fs::symlink_status(native, error).type() != fs::file_type::regular)
        return std::nullopt;
    const std::uintmax_t size = fs::file_size(native, error);
    if (error)
        return std::nullopt;
    return static_cast<qint64>(size);
}

QString LinkText(const QString& path)
{
    std::error_code error;
    const fs::path text = fs::read_symlink(ToPath(path), error);
    // The result is empty when the path is no link or cannot be read.
    return error ? QString() : FromPath(text);
}

bool RenameWithoutReplacing(const QString& from, const QString& to)
{
    // fs::rename may replace an existing entry at `to`, so an existing `to` is refused first.
    if (PathPresent(to))
        return false;
    std::error_code error;
    fs::rename(ToPath(from), ToPath(to), error);
    return !error;
}

bool RemoveEntry(const QString& path)
{
    std::error_code error;
    // remove_all removes links themselves without following them. Success also requires that the
    // path is gone afterwards.
    fs::remove_all(ToPath(path), error);
    return !error && !PathPresent(path);
}

QString RemoveLeftBehind(const QStringList& paths, bool korean)
{
    QString said;
    for (const QString& path : paths) {
        // The result is empty when every path is gone; otherwise it holds one LeftBehind text per
        // path that stayed. Callers append it to a failure reason.
        if (PathPresent(path) && !RemoveEntry(path))
            said += BuiltInText(BuiltIn::LeftBehind, korean).arg(path);
    }
    return said;
}

bool IsRealFolder(const QFileInfo& info)
{
    return info.isDir() && !IsLink(info);
}

QString PrepareStagingFolders(const QString& target, const QString& stagingName, const QString& replacedName, bool korean)
{
    // A replaced folder may hold set-aside originals that were never put back, so its presence
    // refuses the unpack rather than deleting them. A staging folder holds only extracted copies
    // and is removed.
    const QString replaced = FindEntryCaseInsensitive(target, replacedName);
    if (!replaced.isEmpty())
        return BuiltInText(BuiltIn::EarlierUnpackInterrupted, korean).arg(target + QLatin1Char('/') + replaced);
    const QString staging = FindEntryCaseInsensitive(target, stagingName);
    if (!staging.isEmpty() && !RemoveEntry(target + QLatin1Char('/') + staging))
        return BuiltInText(BuiltIn::CannotRemoveOldStaging, korean).arg(target + QLatin1Char('/') + staging);
    return {};
}

QString StagingMismatch(const QString& staging, const QList<ArchiveEntry>& entries, bool korean)
{
    for (const ArchiveEntry& entry : entries) {
        // Listed folders and links are skipped; each listed file must be a regular, non-link file
        // of the listed size.
        if (entry.isFolder || entry.isLink)
            continue;
        const QFileInfo file(staging + QLatin1Char('/') + entry.path);
        if (IsLink(file) || !file.isFile() || file.size() != entry.size)
            return BuiltInText(BuiltIn::NotExtractedWhole, korean).arg(entry.path);
    }
    QDirIterator it(staging, kEverything, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!IsLink(info))
            continue;
        std::error_code error;
        const fs::path target = fs::read_symlink(ToPath(info.filePath()), error);
        // A link whose target cannot be read is refused as well.
        if (error || !LinkTargetStaysInside(FromPath(target)))
            return BuiltInText(BuiltIn::ExtractedLinkOutside, korean).arg(info.fileName());
    }
    return {};
}

QStringList KindConflicts(const QString& staging, const QString& target, const QString& archiveName, bool korean)
{
    QStringList conflicts;
    const QDir root(staging);
    // Every staged entry is compared, including entries inside folders. The conflicts are sorted
    // so the message does not depend on the walk's order.
    QDirIterator it(staging, kEverything, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo staged(it.next());
        const QString relative = root.relativeFilePath(staged.filePath());
        if (QString conflict =
                KindConflict(archiveName, relative, staged, QFileInfo(target + QLatin1Char('/') + relative), korean);
            !conflict.isEmpty())
            conflicts << conflict;
    }
    conflicts.sort();
    return conflicts;
}

StagedMove::StagedMove(QString staging, QString target, QString replaced, QString archiveName, bool korean)
    : m_staging(std::move(staging)), m_target(std::move(target)), m_replaced(std::move(replaced)),
      m_archiveName(std::move(archiveName)), m_korean(korean)
{
}

bool StagedMove::undo()
{
    bool whole = true;
    // Reverse order lets later renames free the names that earlier ones need. If a file was set
    // aside and a staged file then took its place, the staged file goes back first and frees the
    // target for the original. RenameWithoutReplacing comes first in the expression, so every step
    // is tried even after a failure.
    for (auto step = m_steps.crbegin(); step != m_steps.crend(); ++step)
        whole = RenameWithoutReplacing(step->to, step->from) && whole;
    m_steps.clear();
    return whole;
}

bool StagedMove::move(const QString& from, const QString& to, QString* error)
{
    if (!RenameWithoutReplacing(from, to)) {
        *error = BuiltInText(BuiltIn::CannotMove, m_korean).arg(from, to);
        return false;
    }
    // Only renames that succeeded are recorded; undo reverses exactly these.
    m_steps.push_back({from, to});
    return true;
}

bool StagedMove::setAside(const QString& relative, QString* error)
{
    const QString kept = m_replaced + QLatin1Char('/') + relative;
    // The relative path is mirrored under the replaced folder. Parent folders made by mkpath are
    // not recorded as steps.
    if (!QDir().mkpath(QFileInfo(kept).absolutePath())) {
        *error = BuiltInText(BuiltIn::CannotMakeFolderFor, m_korean).arg(kept);
        return false;
    }
    return move(m_target + QLatin1Char('/') + relative, kept, error);
}

bool StagedMove::moveFolder(const QString& relative, QString* error)
{
    // An empty `relative` stands for the staging root itself. Names come sorted by QDir::Name.
    const QString from = relative.isEmpty() ? m_staging : m_staging + QLatin1Char('/') + relative;
    const QStringList names = QDir(from).entryList(kEverything, QDir::Name);
    for (const QString& name : names) {
        const QString path = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
        const QFileInfo staged(m_staging + QLatin1Char('/') + path);
        const QString target = m_target + QLatin1Char('/') + path;
        const QFileInfo there(target);
        // Where real folders stand on both sides, they are merged by recursing into them. Any
        // other entry is moved as a whole by a single rename.
        if (IsRealFolder(staged) && IsRealFolder(there)) {
            if (!moveFolder(path, error))
                return false;
            continue;
        }
        // Checked before the move began; this holds if the target changed since.
        if (QString conflict = KindConflict(m_archiveName, path, staged, there, m_korean); !conflict.isEmpty()) {
            *error = conflict + QLatin1Char('.');
            return false;
        }
        if (PathPresent(target) && !setAside(path, error))
            return false;
        if (!move(staged.filePath(), target, error))
            return false;
    }
    return true;
}
