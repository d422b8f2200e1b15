#pragma once

#include "archives/ArchiveTool.h"
#include "core/UiTextIds.h"
#include "library/GameFolder.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

struct AppState;

// A game kept packed has its files in `Store.7z` inside its own folder; the files directly
// in its `DosBox` folder that have an extension (description, settings, icon) stay outside,
// so the library can still list, describe and configure it. A game is packed exactly when
// its folder holds `Store.7z` (any letter case).

struct ArchiveResult {
    enum class Status {
        Done,          // packed or unpacked
        AlreadyPacked, // pack: the game holds Store.7z; nothing changed but leftovers
        NotPacked,     // unpack: the game holds no Store.7z; nothing changed
        Failed,        // nothing of the game changed; `reason` says why
    };
    Status status = Status::Failed;
    QString reason; // also says which working files a failure could not remove
    // Done, but these loose files or folders were not deleted after a pack (they are in the
    // archive, or changed while it was written and kept), or the unpack's working folders
    // could not be cleaned up.
    QStringList problems;

    bool done() const { return status == Status::Done; }
};

// The archive and its working names in a game folder.
inline const QString kStoreArchive = QStringLiteral("Store.7z");
inline const QString kStoreTemporary = QStringLiteral("Store.7z.tmp");
inline const QString kStoreConfig = QStringLiteral("Store_config.7z");
inline const QString kUnpackStaging = QStringLiteral("Store.7z.staging");
inline const QString kUnpackReplaced = QStringLiteral("Store.7z.replaced");

// The game's Store.7z as spelled on disk, or empty when the game is not packed.
QString FindStoreArchive(const QString& gameFolderPath);
bool IsGamePacked(const QString& gameFolderPath);

// What packing a game folder puts into its archive, relative to the game folder with '/':
// everything but the direct entries of its DosBox folder whose names have an extension
// (what the tool's "DosBox/*.*" matches), Store.7z and the working names.
struct PackPlan {
    QString dosboxName; // the DosBox folder as spelled on disk, or empty
    QStringList files;  // sorted
    QHash<QString, qint64> sizes;
    QHash<QString, qint64> modified; // modification times in the file system's own ticks
    QStringList folders;             // sorted
    QString refusal;                 // why the folder cannot be packed (a link, a special file)
};
// The refusal is worded for the Korean edition when `korean`.
PackPlan PlanPack(const QString& gameFolderPath, bool korean);

// Whether a plan takes an entry, given the elements of its path relative to the root. A
// folder left out leaves out everything below it only when the filter says so for those.
using PlanFilter = std::function<bool(const QStringList& parts)>;
// The files and folders below `root` the filter takes, with their sizes and times; a link
// or special file among them sets `refusal` (an archive run would follow or skip it).
PackPlan PlanFolderTree(const QString& root, const PlanFilter& takes, bool korean = false);
// Why an archive's listing is not the plan (paths, kinds and sizes), or empty when it is.
QString PlanListingMismatch(const PackPlan& plan, const QList<ArchiveEntry>& entries, bool korean = false);
// The game's DosBox folder as spelled on disk, or empty when it has none.
QString FindDosBoxFolder(const QString& gameFolderPath);
// The path of the game folder `game` inside the games folder.
QString GamePath(const AppState& state, const QString& game);
// Why `game` is no real folder directly inside the games folder, or empty.
QString GameFolderProblem(const AppState& state, const QString& game);

// Deletes the leftovers that an earlier pack may have left: Store.7z, Store.7z.tmp and
// Store_config.7z in the program folder, Store.7z.tmp and Store_config.7z in the games
// folder and, when `game` is given, in that game's folder.
void DeletePackLeftovers(const AppState& state, const QString& game = {});

// The in-place work, for callers that hold the busy state. The game is a folder name
// directly inside gGamesFolder.
//
// Pack: the archive is written as Store.7z.tmp, must end with exit code 0, test good and
// list exactly the planned files; only then is it renamed to Store.7z and the loose files
// that went into it deleted: the files directly in the game folder, the subfolders whose
// names do not end in "dosbox" and the files directly in DosBox/CD and DosBox/Manual.
// Subfolders named like "OldDosBox" and the rest of DosBox stay as they are. A file whose
// size or modification time is no longer the planned one (a running game wrote it while
// it was packed) is kept and named in `problems`: the archive may hold an older copy.
ArchiveResult PackGameInPlace(AppState& state, const ArchiveTool& tool, const QString& game);
// Unpack: Store.7z is listed and refused when an entry would leave the game folder, then
// extracted into a staging folder inside the game folder and moved into place (files in
// the way are replaced); any failure puts everything back. A loose file where the archive
// holds a folder, or a loose folder where it holds a file, is refused with both kept.
// Store.7z is deleted last.
ArchiveResult UnpackGameInPlace(AppState& state, const ArchiveTool& tool, const QString& game);

// Reads the game's record again from its folder, which sets or clears its packed flag (the
// list shows UI text 257 after the title by it). False when no record has that folder.
bool RefreshPackedMarker(AppState& state, const QString& game);

// The scan context of Default.conf, or of the schema's defaults when it cannot be read.
GameFolderContext ScanContextOrDefaults(const AppState& state);
