#pragma once

#include <QString>
#include <QStringList>

class ArchiveTool;
struct AppState;

// Imports bring exported games (see GameExport.h) back into the games folder. Nothing is
// extracted before the archive's listing passed its checks (no entry that leaves its
// folder, no link at all: zip and tar archives named ".7z" can hold them) and the games
// folder's disk has room for the listed sizes. The game is put together in a staging
// folder "<games>/.import-XXXXXX" and renamed into place, never over an existing folder,
// only when every step passed; a failed import leaves the games folder as it was. The
// archives are read with the password setting, then with the default password.

struct ImportResult {
    enum class Status { Imported, Refused };
    Status status = Status::Refused;
    QString game;      // the game folder made (or changed, for a settings archive)
    QString title;     // the display title: info.txt's first line with " , " for the character 3
    QString reason;    // why it was refused
    QStringList notes; // entries of a settings archive that were not applied

    bool imported() const { return status == Status::Imported; }
};

// A whole-game archive "<name>.7z" (the ending in any letter case) into "<games>/<name>",
// with "<name>_config.7z" beside it (found ignoring case) extracted over it. Top folders
// spelled like "DosBox" in any case become one folder. Without DosBox/info.txt one is
// written (name, the character 3, name); one whose first line has fewer than three
// characters is deleted. Names that cannot be a game folder (empty, "..", starting with a
// dot, holding "||") and names of an existing game, ignoring case, are refused.
// The caller adds the game to the library (AddImportedGame).
ImportResult ImportGameArchive(AppState& state, const ArchiveTool& tool, const QString& path);

// A split set by its first volume "<B>.7z.001" (or by B): the volumes, found ignoring case
// and without a gap, are joined into the new game's Store.7z by the helper verb "merge2",
// which must test good; "<B>_config.7z" goes over it as above.
ImportResult ImportSplitArchive(AppState& state, const ArchiveTool& tool, const QString& firstVolumeOrBase);

// A settings archive over an existing game: only its entries below a top "DosBox" folder are
// applied (into the game's own DosBox spelling), the others are named in `notes`. Files of
// the game it holds are replaced; if any step fails everything is put back. The game's
// record is read again.
ImportResult ImportSettingsArchive(AppState& state, const ArchiveTool& tool, const QString& path, const QString& game);

// The base B of a split set's first volume: the path less its ending ".7z.001" (any case);
// empty when it has no such ending.
QString SplitSetBase(const QString& firstVolume);

// Makes a new game folder of the games folder a game of the library: scanned and added to
// gGameRecords (the list and the filter index follow it). False when it is not a folder or
// is a game already.
bool AddImportedGame(AppState& state, const QString& game);
