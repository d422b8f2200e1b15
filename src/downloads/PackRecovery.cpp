#include "downloads/PackRecovery.h"

#include "archives/RenameSwap.h"
#include "archives/StagedExtraction.h"
#include "archives/StagingFolder.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "downloads/PackTable.h"
#include "platform/AppPaths.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {

QFileInfoList EntriesOf(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy where a rename cannot go (the folder a link leads to may be on another disk): the
// source goes only once the copy under its own name was compared whole.
bool CopyFileCompared(const QString& from, const QString& to)
{
    const QString partial = to + QStringLiteral(".copying");
    if (PathPresent(partial) || !QFile::copy(from, partial))
        return false;
    if (ReadAll(from) != ReadAll(partial) || !RenameWithoutReplacing(partial, to)) {
        RemoveEntry(partial);
        return false;
    }
    return RemoveEntry(from);
}

// Moves one entry of the pack to a free name in the user's folder.
bool MovePackEntry(const QFileInfo& entry, const QString& to)
{
    if (RenameWithoutReplacing(entry.filePath(), to))
        return true;
    if (IsRealFolder(entry))
        return QDir().mkdir(to) && MergePackInto(entry.filePath(), to);
    return entry.isFile() && !IsLink(entry) && CopyFileCompared(entry.filePath(), to);
}

} // namespace

std::optional<PackPlaces> PackPlacesOf(const AppPaths& paths, const QString& name)
{
    const std::optional<PackArchive> archive = GetPackArchive(name);
    if (!archive)
        return std::nullopt;
    const QString top = PackFolder(name).section(QLatin1Char('/'), -1);
    PackPlaces places;
    places.destination =
        archive->destination == QStringLiteral(".") ? paths.programFolder() : paths.file(archive->destination);
    places.target = ChildPath(places.destination, top);
    places.stagingPrefix = QStringLiteral(".%1.staging-").arg(top);
    places.archive = archive->archive;
    if (places.archive.endsWith(QStringLiteral(".001")))
        places.archive.chop(4);
    return places;
}

QString PackDownloadListIn(const QString& staging)
{
    return ChildPath(staging, QStringLiteral("downloads.txt"));
}

QString PackUnpackedIn(const QString& staging)
{
    return ChildPath(staging, QStringLiteral("unpacked"));
}

QString PackSetAsideFor(const QString& staging)
{
    const QFileInfo info(staging);
    QString name = info.fileName();
    const QString marker = QStringLiteral(".staging-");
    const qsizetype at = name.lastIndexOf(marker);
    if (at < 0)
        return {};
    name.replace(at, marker.size(), QStringLiteral(".old-"));
    return ChildPath(info.path(), name);
}

bool WritePackDownloadList(const QString& staging, const QStringList& fileNames)
{
    QFile file(PackDownloadListIn(staging));
    const QByteArray text = fileNames.join(QLatin1Char('\n')).toUtf8();
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(text) == text.size() && file.flush();
}

bool CarryOver(const QString& from, const QString& into)
{
    QHash<QString, QFileInfo> present;
    for (const QFileInfo& entry : EntriesOf(into))
        present.insert(entry.fileName().toCaseFolded(), entry);
    bool whole = true;
    for (const QFileInfo& entry : EntriesOf(from)) {
        const auto there = present.constFind(entry.fileName().toCaseFolded());
        const QString carried = ChildPath(into, entry.fileName());
        if (there == present.constEnd()) {
            whole = RenameWithoutReplacing(entry.filePath(), carried) && whole;
        } else if (IsRealFolder(entry) && IsRealFolder(*there)) {
            whole = CarryOver(entry.filePath(), there->filePath()) && whole;
        } else if (IsLink(entry)) {
            // The user's link keeps its place; the pack's folder of that name goes into the
            // folder it leads to, and what the pack brings in its place otherwise gives way.
            const bool merged =
                !(entry.isDir() && IsRealFolder(*there)) || MergePackInto(there->filePath(), entry.filePath());
            whole = merged && RemoveEntry(there->filePath()) && RenameWithoutReplacing(entry.filePath(), carried) && whole;
        }
    }
    return whole;
}

bool MergePackInto(const QString& from, const QString& into, const QString& last)
{
    QFileInfoList entries = EntriesOf(from);
    std::stable_partition(entries.begin(), entries.end(), [&last](const QFileInfo& entry) {
        return last.isEmpty() || entry.fileName().compare(last, Qt::CaseInsensitive) != 0;
    });
    bool whole = true;
    for (const QFileInfo& entry : entries) {
        const bool isLast = !last.isEmpty() && entry.fileName().compare(last, Qt::CaseInsensitive) == 0;
        if (isLast && !whole)
            break;
        const QString found = FindEntryCaseInsensitive(into, entry.fileName());
        if (found.isEmpty()) {
            whole = MovePackEntry(entry, ChildPath(into, entry.fileName())) && whole;
            continue;
        }
        const QFileInfo there(ChildPath(into, found));
        if (IsRealFolder(entry) && there.isDir()) {
            whole = MergePackInto(entry.filePath(), there.filePath()) && whole;
        } else if (!IsRealFolder(entry) && there.isFile() && !IsLink(there)) {
            whole = RemoveEntry(there.filePath()) && MovePackEntry(entry, ChildPath(into, entry.fileName())) && whole;
        }
        // Else the user's entry stays: a link, or another kind than the pack's.
    }
    return whole;
}

QString SettlePackInstall(const AppPaths& paths, const QString& name, bool korean)
{
    const std::optional<PackPlaces> places = PackPlacesOf(paths, name);
    if (!places)
        return {};
    const QString target = places->target;
    const PackRow* row = FindPack(name);
    const QString versionName = row ? QString::fromLatin1(row->versionFile).section(QLatin1Char('/'), -1) : QString();
    QStringList told;
    QStringList removed;
    QString left;
    const auto settle = [&](const QString& staging) {
        const QString aside = PackSetAsideFor(staging);
        if (!aside.isEmpty() && PathPresent(aside)) {
            const QFileInfo setAside(aside);
            if (!PathPresent(target) && PutBackSetAside(aside, target)) {
                told << BuiltInText(BuiltIn::PackInstallUndone, korean).arg(name, target);
            } else if (IsRealFolder(QFileInfo(target))
                       && (IsRealFolder(setAside) ? CarryOver(aside, target)
                                                  // A link that stood for the folder takes its place again,
                                                  // the new pack going into the folder it leads to.
                                                  : setAside.isDir() && MergePackInto(target, aside, versionName)
                                                        && RemoveEntry(target) && RenameWithoutReplacing(aside, target))) {
                told << BuiltInText(BuiltIn::PackInstallCarriedOver, korean).arg(name, target);
                // What stays of it the new pack brings anew.
                left += RemoveLeftBehind({aside}, korean);
            } else {
                told << BuiltInText(BuiltIn::PackInstallEarlierKept, korean).arg(name, target, aside);
                return false;
            }
        }
        // Only the files this install named as its downloads go, before the staging folder
        // that names them; a file of that name saved there before was replaced by the download.
        const QString downloads = paths.downloadFolder();
        QStringList files;
        for (const QString& file : QString::fromUtf8(ReadAll(PackDownloadListIn(staging))).split(QLatin1Char('\n'))) {
            if (!IsSinglePathElement(file))
                continue;
            for (const QString& path : {ChildPath(downloads, file), ChildPath(downloads, file + QStringLiteral(".part"))}) {
                if (PathPresent(path))
                    files << path;
            }
        }
        left += RemoveLeftBehind(files, korean);
        removed << files << staging;
        return true;
    };
    const QString notRemoved = SettleUnownedStaging(places->destination, places->stagingPrefix, settle);
    left += notRemoved;
    removed.erase(std::remove_if(removed.begin(), removed.end(), [](const QString& path) { return PathPresent(path); }),
                  removed.end());
    if (!removed.isEmpty())
        told << BuiltInText(BuiltIn::PackInstallFilesRemoved, korean).arg(name, removed.join(QStringLiteral(", ")));
    if (!left.isEmpty())
        told << left.trimmed();
    return told.join(QLatin1Char('\n'));
}

QString SettleInterruptedPackInstalls(const AppPaths& paths, bool korean)
{
    QStringList told;
    for (const PackRow& row : PackTable()) {
        if (const QString said = SettlePackInstall(paths, QLatin1String(row.name), korean); !said.isEmpty())
            told << said;
    }
    return told.join(QLatin1Char('\n'));
}
