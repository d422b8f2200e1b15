#include "archives/GamePacking.h"

#include "archives/ArchiveSafety.h"
#include "archives/ArchiveTool.h"
#include "archives/StagedExtraction.h"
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

ArchiveResult Failed(const QString& reason)
{
    return {ArchiveResult::Status::Failed, reason, {}};
}

QString GamePath(const AppState& state, const QString& game)
{
    return state.gGamesFolder + QLatin1Char('/') + game;
}

void DeleteFileIfThere(const QString& folder, const QString& name)
{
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
    return name.toLower().endsWith(QLatin1String("dosbox"));
}

// Whether a planned file is still what the plan saw: a file of the same size and
// modification time. One that was written since may differ from its copy in the archive.
bool UnchangedSincePlan(const PackPlan& plan, const QString& path, const QString& relative)
{
    const std::optional<qint64> size = RegularFileSize(path);
    if (!size || *size != plan.sizes.value(relative, -1))
        return false;
    const std::optional<qint64> modified = ModifiedTicks(path);
    return modified && plan.modified.contains(relative) && *modified == plan.modified.value(relative);
}

// The loose files and folders that went into the archive and do not stay outside.
QStringList DeletePackedLooseFiles(const QString& gamePath, const PackPlan& plan)
{
    QStringList problems;
    QStringList kept;
    const auto deleteFile = [&](const QString& relative) {
        const QString path = gamePath + QLatin1Char('/') + relative;
        if (!PathPresent(path))
            return; // gone meanwhile: nothing left to delete
        if (!UnchangedSincePlan(plan, path, relative)) {
            kept << relative;
            problems << QStringLiteral("%1 changed while the game was being packed and was kept; "
                                       "%2 may hold an older copy")
                            .arg(path, kStoreArchive);
            return;
        }
        try {
            ForceDeleteFile(path);
        } catch (const FileSystemError& e) {
            problems << e.message();
        }
    };
    QStringList mediaFolders;
    if (!plan.dosboxName.isEmpty()) {
        const QString dosboxPath = gamePath + QLatin1Char('/') + plan.dosboxName;
        for (const QString& media : {QStringLiteral("CD"), QStringLiteral("Manual")}) {
            const QString found = FindEntryCaseInsensitive(dosboxPath, media);
            if (!found.isEmpty())
                mediaFolders << plan.dosboxName + QLatin1Char('/') + found + QLatin1Char('/');
        }
    }
    for (const QString& file : plan.files) {
        const qsizetype slash = file.indexOf(QLatin1Char('/'));
        if (slash < 0) {
            deleteFile(file);
        } else if (!IsDosBoxLike(file.left(slash))) {
            deleteFile(file);
        } else {
            for (const QString& media : mediaFolders) {
                if (file.startsWith(media) && !file.mid(media.size()).contains(QLatin1Char('/')))
                    deleteFile(file);
            }
        }
    }
    // The emptied folders, deepest first; one that still holds something stays.
    QStringList folders;
    for (const QString& folder : plan.folders) {
        if (!IsDosBoxLike(folder.section(QLatin1Char('/'), 0, 0)))
            folders << folder;
    }
    std::sort(folders.begin(), folders.end(),
              [](const QString& a, const QString& b) { return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/')); });
    for (const QString& folder : folders) {
        // A folder that holds a kept file stays; the file is reported already.
        const QString inside = folder + QLatin1Char('/');
        if (std::any_of(kept.cbegin(), kept.cend(), [&](const QString& file) { return file.startsWith(inside); }))
            continue;
        if (!QDir(gamePath).rmdir(folder))
            problems << QStringLiteral("Cannot delete the folder %1/%2").arg(gamePath, folder);
    }
    return problems;
}

} // namespace

QString FindStoreArchive(const QString& gameFolderPath)
{
    const QString found = FindEntryCaseInsensitive(gameFolderPath, kStoreArchive);
    return !found.isEmpty() && FileExists(gameFolderPath + QLatin1Char('/') + found) ? found : QString();
}

bool IsGamePacked(const QString& gameFolderPath)
{
    return !FindStoreArchive(gameFolderPath).isEmpty();
}

PackPlan PlanFolderTree(const QString& root, const PlanFilter& takes)
{
    PackPlan plan;
    const QDir rootFolder(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = rootFolder.relativeFilePath(info.filePath());
        if (!takes(relative.split(QLatin1Char('/'))))
            continue;
        if (IsLink(info)) {
            plan.refusal = QStringLiteral("The game folder holds the link %1, which packing would follow.").arg(relative);
        } else if (info.isDir()) {
            plan.folders << relative;
        } else if (info.isFile()) {
            plan.files << relative;
            plan.sizes.insert(relative, info.size());
            if (const std::optional<qint64> modified = ModifiedTicks(info.filePath()))
                plan.modified.insert(relative, *modified);
        } else {
            plan.refusal = QStringLiteral("The game folder holds %1, which is no file.").arg(relative);
        }
    }
    plan.files.sort();
    plan.folders.sort();
    return plan;
}

QString PlanListingMismatch(const PackPlan& plan, const QList<ArchiveEntry>& entries)
{
    QHash<QString, qint64> listedFiles;
    QSet<QString> listedFolders;
    for (const ArchiveEntry& entry : entries) {
        if (entry.isLink)
            return QStringLiteral("the archive holds the link \"%1\"").arg(entry.path);
        if (entry.isFolder)
            listedFolders.insert(entry.path);
        else
            listedFiles.insert(entry.path, entry.size);
    }
    for (const QString& file : plan.files) {
        if (!listedFiles.contains(file))
            return QStringLiteral("\"%1\" is missing from the archive").arg(file);
        if (listedFiles.value(file) != plan.sizes.value(file))
            return QStringLiteral("\"%1\" has another size in the archive").arg(file);
    }
    if (listedFiles.size() != plan.files.size()) {
        for (auto it = listedFiles.cbegin(); it != listedFiles.cend(); ++it) {
            if (!plan.sizes.contains(it.key()))
                return QStringLiteral("the archive holds \"%1\", which is no file of the game").arg(it.key());
        }
    }
    const QSet<QString> plannedFolders(plan.folders.cbegin(), plan.folders.cend());
    for (const QString& folder : listedFolders) {
        if (!plannedFolders.contains(folder))
            return QStringLiteral("the archive holds the folder \"%1\", which is no folder of the game").arg(folder);
    }
    // Folders with files are implied by them; empty ones must be there themselves.
    for (const QString& folder : plan.folders) {
        if (listedFolders.contains(folder))
            continue;
        const QString inside = folder + QLatin1Char('/');
        const auto below = [&](const QString& path) { return path.startsWith(inside); };
        if (std::none_of(plan.files.cbegin(), plan.files.cend(), below)
            && std::none_of(plan.folders.cbegin(), plan.folders.cend(), below))
            return QStringLiteral("the empty folder \"%1\" is missing from the archive").arg(folder);
    }
    return {};
}

QString GameFolderProblem(const AppState& state, const QString& game)
{
    if (state.gGamesFolder.isEmpty())
        return QStringLiteral("No games folder is set.");
    if (!IsSinglePathElement(game))
        return QStringLiteral("\"%1\" is not a game folder name.").arg(game);
    const QFileInfo info(GamePath(state, game));
    if (IsLink(info) || !info.isDir())
        return QStringLiteral("The game folder %1 does not exist.").arg(info.filePath());
    return {};
}

QString FindDosBoxFolder(const QString& gameFolderPath)
{
    const QString dosbox = FindEntryCaseInsensitive(gameFolderPath, QStringLiteral("DosBox"));
    return !dosbox.isEmpty() && IsRealFolder(QFileInfo(gameFolderPath + QLatin1Char('/') + dosbox)) ? dosbox : QString();
}

PackPlan PlanPack(const QString& gameFolderPath)
{
    const QString dosbox = FindDosBoxFolder(gameFolderPath);
    const QStringList ownNames{kStoreTemporary, kUnpackStaging, kUnpackReplaced};
    QString ownRefusal;
    PackPlan plan = PlanFolderTree(gameFolderPath, [&](const QStringList& parts) {
        if (parts.size() == 1 && parts[0] == kStoreTemporary)
            return false; // written by the pack itself
        if (parts.size() == 1 && ownNames.contains(parts[0], Qt::CaseInsensitive)) {
            ownRefusal = QStringLiteral("The game folder holds %1, left by an interrupted unpack.").arg(parts[0]);
            return false;
        }
        // "DosBox/*.*": what is directly in DosBox and has an extension stays outside.
        return !(parts.size() >= 2 && parts[0] == dosbox && parts[1].contains(QLatin1Char('.')));
    });
    plan.dosboxName = dosbox;
    if (!ownRefusal.isEmpty())
        plan.refusal = ownRefusal;
    return plan;
}

void DeletePackLeftovers(const AppState& state, const QString& game)
{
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
    DeletePackLeftovers(state, game);
    if (IsGamePacked(gamePath))
        return {ArchiveResult::Status::AlreadyPacked, {}, {}};
    if (!tool.isAvailable())
        return Failed(QStringLiteral("No 7-Zip command-line tool (7zz, 7za or 7z) was found beside the program or on PATH."));
    if (!FindEntryCaseInsensitive(gamePath, kStoreTemporary).isEmpty())
        return Failed(QStringLiteral("Cannot remove the old %1/%2.").arg(gamePath, kStoreTemporary));

    const PackPlan plan = PlanPack(gamePath);
    if (!plan.refusal.isEmpty())
        return Failed(plan.refusal);

    const QString temporary = gamePath + QLatin1Char('/') + kStoreTemporary;
    const auto failedAndDiscarded = [&](const QString& reason) { return Failed(reason + RemoveLeftBehind({temporary})); };
    const QStringList exclusions =
        plan.dosboxName.isEmpty() ? QStringList() : QStringList{plan.dosboxName + QStringLiteral("/*.*")};
    const ToolRun written = tool.create(state, temporary, gamePath, {QStringLiteral("*")}, exclusions);
    if (!written.ok)
        return failedAndDiscarded(QStringLiteral("Packing failed: %1").arg(written.reason));
    if (!FileExists(temporary))
        return failedAndDiscarded(QStringLiteral("Packing failed: 7-Zip wrote no archive."));
    const ToolRun tested = tool.test(state, temporary);
    if (!tested.ok)
        return failedAndDiscarded(QStringLiteral("The new archive did not test good: %1").arg(tested.reason));
    const ArchiveListing listing = tool.list(state, temporary);
    if (!listing.ok)
        return failedAndDiscarded(QStringLiteral("The new archive could not be listed: %1").arg(listing.reason));
    if (QString mismatch = PlanListingMismatch(plan, listing.entries); !mismatch.isEmpty())
        return failedAndDiscarded(QStringLiteral("The new archive is not the game: %1.").arg(mismatch));

    // Named Store.7z before anything is deleted: a crash from here on leaves a packed
    // game with some loose copies, never loose files without their archive.
    if (!RenameWithoutReplacing(temporary, gamePath + QLatin1Char('/') + kStoreArchive))
        return failedAndDiscarded(QStringLiteral("Cannot rename %1 to %2.").arg(temporary, kStoreArchive));

    ArchiveResult result{ArchiveResult::Status::Done, {}, DeletePackedLooseFiles(gamePath, plan)};
    RefreshPackedMarker(state, game);
    return result;
}

ArchiveResult UnpackGameInPlace(AppState& state, const ArchiveTool& tool, const QString& game)
{
    if (QString problem = GameFolderProblem(state, game); !problem.isEmpty())
        return Failed(problem);
    const QString gamePath = GamePath(state, game);
    const QString archiveName = FindStoreArchive(gamePath);
    if (archiveName.isEmpty())
        return {ArchiveResult::Status::NotPacked, {}, {}};
    if (!tool.isAvailable())
        return Failed(QStringLiteral("No 7-Zip command-line tool (7zz, 7za or 7z) was found beside the program or on PATH."));
    if (QString problem = PrepareStagingFolders(gamePath, kUnpackStaging, kUnpackReplaced); !problem.isEmpty())
        return Failed(problem);

    const QString archive = gamePath + QLatin1Char('/') + archiveName;
    const ArchiveListing listing = tool.list(state, archive);
    if (!listing.ok)
        return Failed(QStringLiteral("%1 could not be read: %2").arg(archiveName, listing.reason));
    if (QString refusal = RefusedListingReason(listing.entries, {kStoreArchive, kUnpackStaging, kUnpackReplaced});
        !refusal.isEmpty())
        return Failed(QStringLiteral("%1 was not unpacked. %2").arg(archiveName, refusal));

    const QString staging = gamePath + QLatin1Char('/') + kUnpackStaging;
    const QString replaced = gamePath + QLatin1Char('/') + kUnpackReplaced;
    const auto failedAndCleared = [&](const QString& reason) { return Failed(reason + RemoveLeftBehind({staging})); };
    if (!QDir().mkpath(staging))
        return failedAndCleared(QStringLiteral("Cannot make the folder %1.").arg(staging));
    const ToolRun extracted = tool.extract(state, archive, staging);
    if (!extracted.ok)
        return failedAndCleared(QStringLiteral("Unpacking failed: %1").arg(extracted.reason));
    if (QString mismatch = StagingMismatch(staging, listing.entries); !mismatch.isEmpty())
        return failedAndCleared(QStringLiteral("Unpacking failed: %1.").arg(mismatch));
    if (const QStringList conflicts = KindConflicts(staging, gamePath, kStoreArchive); !conflicts.isEmpty())
        return failedAndCleared(QStringLiteral("%1 was not unpacked: %2. Both were kept as they are.")
                                    .arg(archiveName, conflicts.join(QStringLiteral("; "))));

    StagedMove move(staging, gamePath, replaced, kStoreArchive);
    QString error;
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
        if (!move.undo())
            return Failed(QStringLiteral("Unpacking failed: %1 Not everything could be put back; the replaced files "
                                         "are in %2, the unpacked ones in %3.")
                              .arg(error, replaced, staging));
        return Failed(QStringLiteral("Unpacking failed: %1").arg(error) + RemoveLeftBehind({replaced, staging}));
    }

    ArchiveResult result{ArchiveResult::Status::Done, {}, {}};
    for (const QString& folder : {replaced, staging}) {
        if (PathPresent(folder) && !RemoveEntry(folder))
            result.problems << QStringLiteral("Cannot delete the folder %1").arg(folder);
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
    try {
        return ScanContextFromDefaultConf(state);
    } catch (const FileSystemError&) {
        // A record needs the folder; the schema's defaults stand in for the file.
        return ScanContext(state, FillDefaultConfig(state.gOptionSchema));
    }
}
