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
bool MovePackEntry(const QFileInfo& entry, const QString& to, PackMergeNotes& notes)
{
    if (RenameWithoutReplacing(entry.filePath(), to))
        return true;
    if (IsRealFolder(entry))
        return QDir().mkdir(to) && MergePackInto(entry.filePath(), to, {}, &notes);
    return entry.isFile() && !IsLink(entry) && CopyFileCompared(entry.filePath(), to);
}

// Adds the notes `from` to `to`; those of a merge into the folder `was` that moved to `now`
// name each entry where that folder stands now.
void AddNotes(PackMergeNotes& to, PackMergeNotes from, const QString& was = {}, const QString& now = {})
{
    for (QStringList* paths : {&from.behindLinks, &from.notFiles, &from.notFolders}) {
        for (QString& path : *paths) {
            if (was != now)
                path = ChildPath(now, QDir(was).relativeFilePath(path));
        }
    }
    to.keptBeside += from.keptBeside;
    to.behindLinks += from.behindLinks;
    to.notFiles += from.notFiles;
    to.notFolders += from.notFolders;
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

QString PackMergeNotesText(const PackMergeNotes& notes, const QString& name, bool korean)
{
    QStringList told;
    if (!notes.keptBeside.isEmpty()) {
        QStringList lines;
        for (const auto& [stood, kept] : notes.keptBeside)
            lines << BuiltInText(BuiltIn::PackEntryKeptAs, korean).arg(stood, kept);
        told << BuiltInText(BuiltIn::PackEntriesKeptBeside, korean).arg(name, lines.join(QLatin1Char('\n')));
    }
    if (notes.anyLeftOut()) {
        QStringList lines;
        for (const QString& link : notes.behindLinks)
            lines << BuiltInText(BuiltIn::PackEntryBehindLink, korean).arg(link);
        for (const QString& entry : notes.notFiles)
            lines << BuiltInText(BuiltIn::PackEntryBehindNonFile, korean).arg(entry);
        for (const QString& entry : notes.notFolders)
            lines << BuiltInText(BuiltIn::PackEntryBehindNonFolder, korean).arg(entry);
        told << BuiltInText(BuiltIn::PackEntriesLeftOut, korean).arg(name, lines.join(QLatin1Char('\n')));
    }
    return told.join(QStringLiteral("\n\n"));
}

namespace {

// The folder the user's link `link` leads to once it stands in `into` (a relative link leads
// from there, not from where it stands now), every link on the way followed. Empty when it
// leads to no folder then, or into what is about to be removed: the set-aside pack `root` or
// the pack's own entry `replaced` that the link takes the place of.
QString FolderALinkWillLeadTo(const QString& link, const QString& into, const QString& root, const QString& replaced)
{
    const QString text = LinkText(link);
    if (text.isEmpty())
        return {};
    const QFileInfo folder(QDir(into).absoluteFilePath(text));
    const QString canonical = folder.canonicalFilePath();
    if (!folder.isDir() || canonical.isEmpty() || LiesWithin(canonical, QFileInfo(root).canonicalFilePath())
        || LiesWithin(canonical, QFileInfo(replaced).canonicalFilePath()))
        return {};
    return canonical;
}

// A link of the user's in the set-aside pack where the new pack brings an entry of that name.
struct LinkInTheWay {
    QFileInfo link;
    QString into;   // the folder of the new pack it goes back into
    QFileInfo pack; // the pack's entry at its name
};

// The user's link goes back to its place; the pack's folder of that name goes into the folder
// the link leads to from there, and what the pack brings in its place otherwise gives way. A
// merge never goes into what is about to be removed.
bool PutLinkBack(const LinkInTheWay& found, const QString& root, PackMergeNotes& noted)
{
    const QString carried = ChildPath(found.into, found.link.fileName());
    const QString leadsTo = IsRealFolder(found.pack)
                                ? FolderALinkWillLeadTo(found.link.filePath(), found.into, root, found.pack.filePath())
                                : QString();
    const bool through = !leadsTo.isEmpty();
    PackMergeNotes merging;
    const bool merged = !through || MergePackInto(found.pack.filePath(), leadsTo, {}, &merging);
    const bool back = merged && RemoveEntry(found.pack.filePath()) && RenameWithoutReplacing(found.link.filePath(), carried);
    AddNotes(noted, merging, leadsTo, back ? carried : leadsTo);
    if (back && !through)
        noted.behindLinks << carried;
    return back;
}

// CarryOver below the set-aside pack: the user's links that stand where the pack brings an
// entry are gathered in `links`, to go back once everything else is in place, so that a link
// finds what it leads to where it will stand.
bool CarryOverWithin(const QString& from, const QString& into, QList<LinkInTheWay>& links, PackMergeNotes& noted)
{
    QHash<QString, QFileInfo> present;
    for (const QFileInfo& entry : EntriesOf(into))
        present.insert(entry.fileName().toCaseFolded(), entry);
    bool whole = true;
    QFileInfoList otherKind;
    for (const QFileInfo& entry : EntriesOf(from)) {
        const auto there = present.constFind(entry.fileName().toCaseFolded());
        if (there == present.constEnd()) {
            whole = RenameWithoutReplacing(entry.filePath(), ChildPath(into, entry.fileName())) && whole;
        } else if (IsRealFolder(entry) && IsRealFolder(*there)) {
            whole = CarryOverWithin(entry.filePath(), there->filePath(), links, noted) && whole;
        } else if (IsLink(entry)) {
            links.append({entry, into, *there});
        } else if (IsRealFolder(entry) || IsRealFolder(*there) || !entry.isFile()) {
            // Another kind than the pack's: the user's entry goes beside the pack's once all
            // else is carried, so that a name "<name>.kept" of the user's keeps its own.
            otherKind << entry;
        }
        // Else a file the pack brings too: the pack's.
    }
    for (const QFileInfo& entry : otherKind) {
        const QString stood = ChildPath(into, entry.fileName());
        const QString kept = KeepBeside(entry.filePath(), stood);
        if (kept == entry.filePath())
            whole = false;
        else
            noted.keptBeside.append({stood, kept});
    }
    return whole;
}

} // namespace

bool CarryOver(const QString& from, const QString& into, PackMergeNotes* notes)
{
    PackMergeNotes own;
    PackMergeNotes& noted = notes ? *notes : own;
    QList<LinkInTheWay> links;
    bool whole = CarryOverWithin(from, into, links, noted);
    for (const LinkInTheWay& link : links)
        whole = PutLinkBack(link, from, noted) && whole;
    return whole;
}

bool KeepOlderVersionFile(const QString& from, const QString& into, const QString& versionName)
{
    // Only the pack's own file goes: a link of the user's may stand at that name instead.
    const QString found = FindEntryCaseInsensitive(into, versionName);
    if (!found.isEmpty()) {
        const QFileInfo pack(ChildPath(into, found));
        if (IsLink(pack) || !pack.isFile())
            return true;
        if (!RemoveEntry(pack.filePath()))
            return false;
    }
    const QString older = FindEntryCaseInsensitive(from, versionName);
    if (older.isEmpty())
        return true;
    const QFileInfo file(ChildPath(from, older));
    return !file.isFile() || IsLink(file) || RenameWithoutReplacing(file.filePath(), ChildPath(into, older));
}

bool MergePackInto(const QString& from, const QString& into, const QString& last, PackMergeNotes* notes)
{
    PackMergeNotes own;
    PackMergeNotes& noted = notes ? *notes : own;
    const auto leftOutCount = [&] { return noted.behindLinks.size() + noted.notFiles.size() + noted.notFolders.size(); };
    const qsizetype leftOutBefore = leftOutCount();
    QFileInfoList entries = EntriesOf(from);
    std::stable_partition(entries.begin(), entries.end(), [&last](const QFileInfo& entry) {
        return last.isEmpty() || entry.fileName().compare(last, Qt::CaseInsensitive) != 0;
    });
    bool whole = true;
    for (const QFileInfo& entry : entries) {
        const bool isLast = !last.isEmpty() && entry.fileName().compare(last, Qt::CaseInsensitive) == 0;
        if (isLast && (!whole || leftOutCount() > leftOutBefore))
            break;
        const QString found = FindEntryCaseInsensitive(into, entry.fileName());
        if (found.isEmpty()) {
            whole = MovePackEntry(entry, ChildPath(into, entry.fileName()), noted) && whole;
            continue;
        }
        const QFileInfo there(ChildPath(into, found));
        if (IsRealFolder(entry) && there.isDir()) {
            whole = MergePackInto(entry.filePath(), there.filePath(), {}, &noted) && whole;
        } else if (!IsRealFolder(entry) && there.isFile() && !IsLink(there)) {
            whole = RemoveEntry(there.filePath()) && MovePackEntry(entry, ChildPath(into, entry.fileName()), noted) && whole;
        } else if (IsLink(there)) {
            // The user's link stays; the pack's entry is left out, and said so.
            noted.behindLinks << there.filePath();
        } else if (IsRealFolder(entry)) {
            // So does the user's entry of another kind than the pack's.
            noted.notFolders << there.filePath();
        } else {
            noted.notFiles << there.filePath();
        }
    }
    return whole;
}

QString SettlePackInstall(const AppPaths& paths, const QString& name, bool korean, PackMergeNotes* notes)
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
            const bool asideIsFolder = IsRealFolder(setAside);
            // The user's entries of another kind than the pack's kept beside it, and the
            // pack's entries left out, are said whether or not the rest was carried.
            PackMergeNotes noted;
            const auto tell = [&](const QString& what) {
                told << what;
                if (!noted.isEmpty())
                    told << PackMergeNotesText(noted, name, korean);
                if (notes)
                    AddNotes(*notes, noted);
            };
            if (!PathPresent(target) && PutBackSetAside(aside, target)) {
                told << BuiltInText(BuiltIn::PackInstallUndone, korean).arg(name, target);
            } else if (IsRealFolder(QFileInfo(target))
                       && (asideIsFolder ? CarryOver(aside, target, &noted)
                                               && (!noted.anyLeftOut() || KeepOlderVersionFile(aside, target, versionName))
                                         // A link that stood for the folder takes its place again,
                                         // the new pack going into the folder it leads to.
                                         : setAside.isDir() && MergePackInto(target, aside, versionName, &noted)
                                               && RemoveEntry(target) && RenameWithoutReplacing(aside, target))) {
                // The user's entries a merge through the link names are found at the pack's
                // place again.
                if (!asideIsFolder) {
                    PackMergeNotes merged;
                    AddNotes(merged, noted, aside, target);
                    noted = merged;
                }
                tell(BuiltInText(BuiltIn::PackInstallCarriedOver, korean).arg(name, target));
                // What stays of it the new pack brings anew.
                left += RemoveLeftBehind({aside}, korean);
            } else {
                tell(BuiltInText(BuiltIn::PackInstallEarlierKept, korean).arg(name, target, aside));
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
