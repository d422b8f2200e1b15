/*
 * Packs a game folder into its own Store.7z and unpacks it again, in place. A pack first builds a
 * PackPlan of the folder: its files, sizes, times and folders, or a refusal. The tool then writes
 * Store.7z.tmp, which must test good and list exactly the plan (PlanListingMismatch). Only then is
 * it renamed to Store.7z, and DeletePackedLooseFiles removes the loose copies that still match the
 * plan. An unpack extracts into a staging folder, checks the result against the listing and
 * against the kinds of entries already there, moves it in through StagedMove (which can undo every
 * rename), and deletes Store.7z last. Both end with RefreshPackedMarker, which rereads the game's
 * record.
 */
#include "archives/GamePacking.h"

#include "archives/ArchiveSafety.h"
#include "archives/ArchiveTool.h"
#include "archives/StagedExtraction.h"
#include "core/BuiltInTexts.h"
#include "core/GameFolderPath.h"
#include "core/UiTextLoader.h"
#include "library/ScanContext.h"
#include "library/AppState.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "library/GameFolder.h"
#include "library/RefreshGame.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/DefaultSettings.h"
#include "settings/SettingsFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <optional>

namespace {

// Builds a Failed result with an empty problems list; every failure of pack and unpack is returned
// through this.
ArchiveResult Failed(const QString& reason)
{
    return {ArchiveResult::Status::Failed, reason, {}};
}

// A message of the edition the user reads.
QString Said(const AppState& state, BuiltIn text)
{
    return BuiltInText(text, state.gUiText);
}

void DeleteFileIfThere(const QString& folder, const QString& name)
{
    // An empty folder stands for "no folder to look in": DeletePackLeftovers passes one when the
    // game name is empty or not a single path element. The name is matched ignoring case, so
    // "store.7z.TMP" is removed as well.
    if (folder.isEmpty())
        return;
    const QString found = FindEntryCaseInsensitive(folder, name);
    if (found.isEmpty())
        return;
    try {
        const QString path = folder + QLatin1Char('/') + found;
        if (FileExists(path))
            ForceDeleteFile(path);
    } catch (const FileSystemError&) {
        // A leftover that stays is checked where it matters (the temporary archive).
    }
}

bool IsDosBoxLike(const QString& name)
{
    // Any name ending in "dosbox", in any case, matches: "DosBox", "dosbox" and "OldDosBox" all
    // count.
    return name.toLower().endsWith(QLatin1String("dosbox"));
}

// Whether a planned file is still what the plan saw: a file of the same size and
// modification time. One that was written since may differ from its copy in the archive.
bool UnchangedSincePlan(const PackPlan& plan, const QString& path, const QString& relative)
{
    // A file that is no longer regular (a folder or link now) has no size and counts as changed. A
    // path the plan never sized compares against -1, which no real size equals.
    const std::optional<qint64> size = RegularFileSize(path);
    if (!size || *size != plan.sizes.value(relative, -1))
        return false;
    const std::optional<qint64> modified = ModifiedTicks(path);
    // A file whose time could not be read at planning has no entry in `modified`, so it counts as
    // changed and is kept.
    return modified && plan.modified.contains(relative) && *modified == plan.modified.value(relative);
}

// The loose files and folders that went into the archive and do not stay outside.
QStringList DeletePackedLooseFiles(const QString& gamePath, const PackPlan& plan, bool korean)
{
    // `kept` gathers the files left because they changed; the folder pass below uses it to spare
    // their folders.
    QStringList problems;
    QStringList kept;
    const auto deleteFile = [&](const QString& relative) {
        const QString path = gamePath + QLatin1Char('/') + relative;
        if (!PathPresent(path))
            return; // gone meanwhile: nothing left to delete
        if (!UnchangedSincePlan(plan, path, relative)) {
            kept << relative;
            problems << BuiltInText(BuiltIn::ChangedWhilePacking, korean).arg(path, kStoreArchive);
            return;
        }
        try {
            ForceDeleteFile(path);
        } catch (const FileSystemError& e) {
            problems << e.message();
        }
    };
    // Entries such as "DosBox/CD/" use the on-disk spelling of both folders. The trailing slash
    // keeps "DosBox/CDX/a" from matching. Only the plan's own DosBox folder is searched, so
    // "OldDosBox/CD" gets no entry.
    QStringList mediaFolders;
    if (!plan.dosboxName.isEmpty()) {
        const QString dosboxPath = gamePath + QLatin1Char('/') + plan.dosboxName;
        for (const QString& media : {QStringLiteral("CD"), QStringLiteral("Manual")}) {
            const QString found = FindEntryCaseInsensitive(dosboxPath, media);
            if (!found.isEmpty())
                mediaFolders << plan.dosboxName + QLatin1Char('/') + found + QLatin1Char('/');
        }
    }
    // Three cases. A top-level file is deleted. A file below a folder whose name does not end in
    // "dosbox" is deleted. A file inside a dosbox-like folder is deleted only when it lies
    // directly in DosBox/CD or DosBox/Manual. For example, "DosBox/CD/game.iso" goes, but
    // "DosBox/CD/sub/a.bin" and "DosBox/Drive/c.img" stay.
    for (const QString& file : plan.files) {
        const qsizetype slash = file.indexOf(QLatin1Char('/'));
        if (slash < 0) {
            deleteFile(file);
        } else if (!IsDosBoxLike(file.left(slash))) {
            deleteFile(file);
        } else {
            for (const QString& media : mediaFolders) {
                // No further slash after the media prefix means the file lies directly in that
                // media folder, not in a subfolder of it.
                if (file.startsWith(media) && !file.mid(media.size()).contains(QLatin1Char('/')))
                    deleteFile(file);
            }
        }
    }
    // The emptied folders, deepest first; one that still holds something stays.
    QStringList folders;
    // A folder is dropped when its top element is dosbox-like. That covers DosBox itself and
    // DosBox/CD, whose remaining files stay.
    for (const QString& folder : plan.folders) {
        if (!IsDosBoxLike(folder.section(QLatin1Char('/'), 0, 0)))
            folders << folder;
    }
    // Sorting by slash count puts deeper folders first, so "A/B" is removed before "A" and "A" can
    // become empty in time. The order among folders of equal depth does not matter.
    std::sort(folders.begin(), folders.end(),
              [](const QString& a, const QString& b) { return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/')); });
    for (const QString& folder : folders) {
        // A folder that holds a kept file stays; the file is reported already.
        const QString inside = folder + QLatin1Char('/');
        // Such a folder could not be removed anyway. Skipping it avoids a second message for the
        // file already reported.
        if (std::any_of(kept.cbegin(), kept.cend(), [&](const QString& file) { return file.startsWith(inside); }))
            continue;
        // QDir::rmdir removes only empty folders, so a folder with content that was not packed
        // stays and is reported.
        if (!QDir(gamePath).rmdir(folder))
            problems << BuiltInText(BuiltIn::CannotDeleteFolder, korean).arg(gamePath + QLatin1Char('/') + folder);
    }
    return problems;
}

} // namespace

QString GamePath(const AppState& state, const QString& game)
{
    return GameFolderPath(state.gGamesFolder, game);
}

QString FindStoreArchive(const QString& gameFolderPath)
{
    // The name is looked up ignoring case, and the result keeps its on-disk spelling. It counts
    // only when FileExists holds for it.
    const QString found = FindEntryCaseInsensitive(gameFolderPath, kStoreArchive);
    return !found.isEmpty() && FileExists(gameFolderPath + QLatin1Char('/') + found) ? found : QString();
}

bool IsGamePacked(const QString& gameFolderPath)
{
    return !FindStoreArchive(gameFolderPath).isEmpty();
}

PackPlan PlanFolderTree(const QString& root, const PlanFilter& takes, bool korean)
{
    PackPlan plan;
    const QDir rootFolder(root);
    // Hidden and system entries are included so the plan sees everything the archive tool may
    // take. Paths relative to the root use '/'.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = rootFolder.relativeFilePath(info.filePath());
        // The filter is asked for every entry. A folder it refuses does not stop the walk below
        // it; its children are asked for themselves.
        if (!takes(relative.split(QLatin1Char('/'))))
            continue;
        // The link test comes first because isDir and isFile follow links. A link is thus neither
        // a planned folder nor a planned file. Each refusal overwrites the one before, and the
        // walk goes on.
        if (IsLink(info)) {
            plan.refusal = BuiltInText(BuiltIn::LinkPackingWouldFollow, korean).arg(relative);
        } else if (info.isDir()) {
            plan.folders << relative;
        } else if (info.isFile()) {
            plan.files << relative;
            plan.sizes.insert(relative, info.size());
            if (const std::optional<qint64> modified = ModifiedTicks(info.filePath()))
                plan.modified.insert(relative, *modified);
        } else {
            plan.refusal = BuiltInText(BuiltIn::NoFileInGameFolder, korean).arg(relative);
        }
    }
    // QDirIterator gives no fixed order. Sorting makes `files` and `folders` sorted, as PackPlan
    // documents.
    plan.files.sort();
    plan.folders.sort();
    return plan;
}

QString PlanListingMismatch(const PackPlan& plan, const QList<ArchiveEntry>& entries, bool korean)
{
    QHash<QString, qint64> listedFiles;
    QSet<QString> listedFolders;
    // Any link in the listing refuses the archive outright. A path listed twice keeps one entry in
    // the hash.
    for (const ArchiveEntry& entry : entries) {
        if (entry.isLink)
            return BuiltInText(BuiltIn::NewArchiveHoldsLink, korean).arg(entry.path);
        if (entry.isFolder)
            listedFolders.insert(entry.path);
        else
            listedFiles.insert(entry.path, entry.size);
    }
    for (const QString& file : plan.files) {
        if (!listedFiles.contains(file))
            return BuiltInText(BuiltIn::MissingFromArchive, korean).arg(file);
        if (listedFiles.value(file) != plan.sizes.value(file))
            return BuiltInText(BuiltIn::OtherSizeInArchive, korean).arg(file);
    }
    // By this point every planned file is in listedFiles, so equal counts mean nothing extra was
    // listed. The extra path is only searched when the counts differ. plan.sizes has the same keys
    // as plan.files.
    if (listedFiles.size() != plan.files.size()) {
        for (auto it = listedFiles.cbegin(); it != listedFiles.cend(); ++it) {
            if (!plan.sizes.contains(it.key()))
                return BuiltInText(BuiltIn::NoFileOfTheGame, korean).arg(it.key());
        }
    }
    const QSet<QString> plannedFolders(plan.folders.cbegin(), plan.folders.cend());
    for (const QString& folder : listedFolders) {
        if (!plannedFolders.contains(folder))
            return BuiltInText(BuiltIn::NoFolderOfTheGame, korean).arg(folder);
    }
    // Folders with files are implied by them; empty ones must be there themselves.
    for (const QString& folder : plan.folders) {
        if (listedFolders.contains(folder))
            continue;
        const QString inside = folder + QLatin1Char('/');
        const auto below = [&](const QString& path) { return path.startsWith(inside); };
        if (std::none_of(plan.files.cbegin(), plan.files.cend(), below)
            && std::none_of(plan.folders.cbegin(), plan.folders.cend(), below))
            return BuiltInText(BuiltIn::EmptyFolderMissing, korean).arg(folder);
    }
    return {};
}

QString GameFolderProblem(const AppState& state, const QString& game)
{
    // The checks run in order: a games folder is set, the name passes IsSinglePathElement, and the
    // path is a real folder rather than a link or file.
    if (state.gGamesFolder.isEmpty())
        return Said(state, BuiltIn::NoGamesFolderSet);
    if (!IsSinglePathElement(game))
        return Said(state, BuiltIn::NotAGameFolderName).arg(game);
    const QFileInfo info(GamePath(state, game));
    if (IsLink(info) || !info.isDir())
        return Said(state, BuiltIn::GameFolderNotThere).arg(info.filePath());
    return {};
}

QString FindDosBoxFolder(const QString& gameFolderPath)
{
    const QString dosbox = FindEntryCaseInsensitive(gameFolderPath, QStringLiteral("DosBox"));
    // The name is matched ignoring case. A file or a link that is named DosBox gives an empty
    // result.
    return !dosbox.isEmpty() && IsRealFolder(QFileInfo(gameFolderPath + QLatin1Char('/') + dosbox)) ? dosbox : QString();
}

PackPlan PlanPack(const QString& gameFolderPath, bool korean)
{
    const QString dosbox = FindDosBoxFolder(gameFolderPath);
    const QStringList ownNames{kStoreTemporary, kUnpackStaging, kUnpackReplaced};
    QString ownRefusal;
    PackPlan plan = PlanFolderTree(
        gameFolderPath,
        [&](const QStringList& parts) {
            // Store.7z.tmp under exactly this spelling is skipped quietly. PackGameInPlace has
            // already removed it or refused to go on. Any other spelling of it, and the staging
            // and replaced names in any case, refuse the pack instead.
            if (parts.size() == 1 && parts[0] == kStoreTemporary)
                return false; // written by the pack itself
            if (parts.size() == 1 && ownNames.contains(parts[0], Qt::CaseInsensitive)) {
                ownRefusal = BuiltInText(BuiltIn::LeftByInterruptedUnpack, korean).arg(parts[0]);
                return false;
            }
            // "DosBox/*.*": what is directly in DosBox and has an extension stays outside.
            return !(parts.size() >= 2 && parts[0] == dosbox && parts[1].contains(QLatin1Char('.')));
        },
        korean);
    plan.dosboxName = dosbox;
    if (!ownRefusal.isEmpty())
        plan.refusal = ownRefusal;
    return plan;
}

void DeletePackLeftovers(const AppState& state, const QString& game)
{
    // Store.7z is removed only from the program folder; in a game folder it is the packed game
    // itself.
    DeleteFileIfThere(state.paths.programFolder(), kStoreArchive);
    for (const QString& folder : {state.paths.programFolder(), state.gGamesFolder,
                                  game.isEmpty() || !IsSinglePathElement(game) ? QString() : GamePath(state, game)}) {
        DeleteFileIfThere(folder, kStoreTemporary);
        DeleteFileIfThere(folder, kStoreConfig);
    }
}

ArchiveResult PackGameInPlace(AppState& state, const ArchiveTool& tool, const QString& game)
{
    if (QString problem = GameFolderProblem(state, game); !problem.isEmpty())
        return Failed(problem);
    const QString gamePath = GamePath(state, game);
    const bool korean = IsKoreanMode(state.gUiText);
    // Leftovers are deleted before the packed check, so an AlreadyPacked result still cleans them
    // up.
    DeletePackLeftovers(state, game);
    if (IsGamePacked(gamePath))
        return {ArchiveResult::Status::AlreadyPacked, {}, {}};
    if (!tool.isAvailable())
        return Failed(Said(state, BuiltIn::NoArchiveTool));
    // A Store.7z.tmp in any spelling that survived the cleanup stops the pack; otherwise the tool
    // would write over or beside it.
    if (!FindEntryCaseInsensitive(gamePath, kStoreTemporary).isEmpty())
        return Failed(Said(state, BuiltIn::CannotRemoveOld).arg(gamePath + QLatin1Char('/') + kStoreTemporary));

    const PackPlan plan = PlanPack(gamePath, korean);
    if (!plan.refusal.isEmpty())
        return Failed(plan.refusal);

    const QString temporary = gamePath + QLatin1Char('/') + kStoreTemporary;
    // The reason for each failure from here on also names the temporary archive if it could not be
    // removed.
    const auto failedAndDiscarded = [&](const QString& reason) {
        return Failed(reason + RemoveLeftBehind({temporary}, korean));
    };
    const QStringList exclusions =
        plan.dosboxName.isEmpty() ? QStringList() : QStringList{plan.dosboxName + QStringLiteral("/*.*")};
    const ToolRun written = tool.create(state, temporary, gamePath, {QStringLiteral("*")}, exclusions);
    if (!written.ok)
        return failedAndDiscarded(Said(state, BuiltIn::PackingFailed).arg(written.reason));
    if (!FileExists(temporary))
        return failedAndDiscarded(Said(state, BuiltIn::PackingWroteNoArchive));
    const ToolRun tested = tool.test(state, temporary);
    if (!tested.ok)
        return failedAndDiscarded(Said(state, BuiltIn::NewArchiveTestFailed).arg(tested.reason));
    const ArchiveListing listing = tool.list(state, temporary);
    if (!listing.ok)
        return failedAndDiscarded(Said(state, BuiltIn::NewArchiveNotListed).arg(listing.reason));
    if (QString mismatch = PlanListingMismatch(plan, listing.entries, korean); !mismatch.isEmpty())
        return failedAndDiscarded(Said(state, BuiltIn::NewArchiveNotTheGame).arg(mismatch));

    // Named Store.7z before anything is deleted: a crash from here on leaves a packed
    // game with some loose copies, never loose files without their archive.
    if (!RenameWithoutReplacing(temporary, gamePath + QLatin1Char('/') + kStoreArchive))
        return failedAndDiscarded(Said(state, BuiltIn::CannotRename).arg(temporary, kStoreArchive));

    // The result is Done even when some loose files remain; those are listed in `problems`. A
    // false return from RefreshPackedMarker does not change the result.
    ArchiveResult result{ArchiveResult::Status::Done, {}, DeletePackedLooseFiles(gamePath, plan, korean)};
    RefreshPackedMarker(state, game);
    return result;
}

ArchiveResult UnpackGameInPlace(AppState& state, const ArchiveTool& tool, const QString& game)
{
    if (QString problem = GameFolderProblem(state, game); !problem.isEmpty())
        return Failed(problem);
    const QString gamePath = GamePath(state, game);
    const bool korean = IsKoreanMode(state.gUiText);
    const QString archiveName = FindStoreArchive(gamePath);
    if (archiveName.isEmpty())
        return {ArchiveResult::Status::NotPacked, {}, {}};
    if (!tool.isAvailable())
        return Failed(Said(state, BuiltIn::NoArchiveTool));
    // This refuses when a replaced folder is left from an interrupted unpack, and removes a
    // leftover staging folder.
    if (QString problem = PrepareStagingFolders(gamePath, kUnpackStaging, kUnpackReplaced, korean); !problem.isEmpty())
        return Failed(problem);

    const QString archive = gamePath + QLatin1Char('/') + archiveName;
    const ArchiveListing listing = tool.list(state, archive);
    if (!listing.ok)
        return Failed(Said(state, BuiltIn::ArchiveNotRead).arg(archiveName, listing.reason));
    // Listed names that could escape the game folder, or that collide with Store.7z or the two
    // working names, refuse the archive before anything is extracted.
    if (QString refusal = RefusedListingReason(listing.entries, {kStoreArchive, kUnpackStaging, kUnpackReplaced}, korean);
        !refusal.isEmpty())
        return Failed(Said(state, BuiltIn::ArchiveRefused).arg(archiveName, refusal));

    const QString staging = gamePath + QLatin1Char('/') + kUnpackStaging;
    const QString replaced = gamePath + QLatin1Char('/') + kUnpackReplaced;
    const auto failedAndCleared = [&](const QString& reason) {
        return Failed(reason + RemoveLeftBehind({staging}, korean));
    };
    if (!QDir().mkpath(staging))
        return failedAndCleared(Said(state, BuiltIn::CannotMakeFolder).arg(staging));
    const ToolRun extracted = tool.extract(state, archive, staging);
    if (!extracted.ok)
        return failedAndCleared(Said(state, BuiltIn::UnpackingFailed).arg(extracted.reason));
    // Each listed file must have come out whole. Any extracted link must point inside the staging
    // folder.
    if (QString mismatch = StagingMismatch(staging, listing.entries, korean); !mismatch.isEmpty())
        return failedAndCleared(Said(state, BuiltIn::UnpackingFailed).arg(mismatch + QLatin1Char('.')));
    // Kind conflicts are refused while nothing has moved yet, so the game folder is untouched.
    if (const QStringList conflicts = KindConflicts(staging, gamePath, kStoreArchive, korean); !conflicts.isEmpty())
        return failedAndCleared(
            Said(state, BuiltIn::KindConflictsKept).arg(archiveName, conflicts.join(QStringLiteral("; "))));

    StagedMove move(staging, gamePath, replaced, kStoreArchive, korean);
    QString error;
    // moveIn moves the staged entries into place. Entries in the way are first set aside into the
    // replaced folder, and every rename is recorded for undo.
    bool moved = move.moveIn(&error);
    if (moved) {
        // The archive goes last, once the game's files are all in place.
        try {
            ForceDeleteFile(archive);
        } catch (const FileSystemError& e) {
            error = e.message();
            moved = false;
        }
    }
    if (!moved) {
        // If undo could not reverse every rename, the reason names the error, the replaced folder
        // and the staging folder. Both are left in place, since they may hold the only copies.
        if (!move.undo())
            return Failed(Said(state, BuiltIn::UnpackNotPutBack).arg(error, replaced, staging));
        return Failed(Said(state, BuiltIn::UnpackingFailed).arg(error) + RemoveLeftBehind({replaced, staging}, korean));
    }

    ArchiveResult result{ArchiveResult::Status::Done, {}, {}};
    // After success, `replaced` holds the old copies of overwritten entries and `staging` only
    // emptied folders. A failure to remove them is a problem, but the result stays Done.
    for (const QString& folder : {replaced, staging}) {
        if (PathPresent(folder) && !RemoveEntry(folder))
            result.problems << Said(state, BuiltIn::CannotDeleteFolder).arg(folder);
    }
    RefreshPackedMarker(state, game);
    return result;
}

bool RefreshPackedMarker(AppState& state, const QString& game)
{
    return RefreshGameRecord(state.gGameRecords, game, ScanContextOrDefaults(state));
}

GameFolderContext ScanContextOrDefaults(const AppState& state)
{
    // The scan context comes from Default.conf when it can be read. A FileSystemError falls back
    // to the option schema's defaults, so the record can still be read.
    try {
        return ScanContextFromDefaultConf(state);
    } catch (const FileSystemError&) {
        // A record needs the folder; the schema's defaults stand in for the file.
        return ScanContext(state, FillDefaultConfig(state.gOptionSchema));
    }
}
