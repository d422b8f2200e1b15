#pragma once

#include "core/RecentGames.h"
#include "core/UiTextTable.h"
#include "library/GameFolder.h"
#include "library/LibraryTracker.h"
#include "platform/LegacyCodec.h"

#include <QString>
#include <QStringList>

class Prompter;
class Trash;
struct AppState;

// The changes of the collection on disk that the game list starts: delete, rename, a new
// game folder, genres and details. Every game is named by its folder (never by its list
// text, which two games may share), and every change of a record goes through the
// library's owner, so the list and the filters follow one row at a time.
struct LibraryChangeContext {
    LibraryTracker& library;
    QString gamesFolder;
    QString programFolder; // where the list cache lives
    LegacyCodec codec;
    // The library revision the list cache on disk holds (AppState::gCachedRevision); kept
    // up to date by the changes below that write the cache. Without it the cache is taken
    // for stale and written whole.
    int* cachedRevision = nullptr;
};
// The library, games folder, program folder and codec of the program's state.
LibraryChangeContext LibraryChangesOf(AppState& state);

// The list cache after games came or went: Gamelist.lst removed first, then IconList.bmp
// written, then Gamelist.lst. A crash in between leaves no Gamelist.lst, so the next start
// rescans instead of pairing the records with another library's icons. An empty library
// removes both files. False when a file could not be written.
bool RewriteListCache(const QString& programFolder, const GameLibrary& library, const LegacyCodec& codec);

// Deletes the games of `folders` (in that order) into the trash, each after its own Yes
// (UI text 146 with the game's list text, and the folder's path). Only direct children of
// the games folder are touched; a folder the trash did not take stays, with its record,
// and a failed move is never turned into a delete for good. Returns the report: one line
// per game, its list text, " ==> " and UI text 183 (gone) or 182 (still there) with the
// reason in brackets where one is known, each ended by CR LF. The cache is rewritten when
// a game went.
struct DeleteReport {
    QString text;
    int deleted = 0;
    bool cacheWritten = false; // the rewritten cache holds the library as it now is
};
DeleteReport DeleteGames(const LibraryChangeContext& context, const QStringList& folders, Trash& trash, Prompter& prompter,
                         const UiTextTable& texts, bool koreanTitles);

// What keeps a game folder from being made, renamed or deleted, as far as it can be told:
// a name longer than file systems take, a link where a real folder of the games folder
// belongs, a folder we may not change.
enum class FolderObstacle { None, NameTooLong, Linked, NoPermission };
// The obstacle for the entry `name` of the games folder, with the path it concerns.
FolderObstacle FindFolderObstacle(const QString& gamesFolder, const QString& name, QString* path = nullptr);
// The obstacle told as a sentence in the edition's language; empty for None.
QString FolderObstacleText(FolderObstacle obstacle, const QString& path, const UiTextTable& texts);
// The most bytes of a file name the file systems we run on take.
inline constexpr int kMaxNameBytes = 255;

// What came of a rename or a new game folder.
struct FolderNameResult {
    enum Outcome {
        Done,      // renamed or created
        Unchanged, // the cleaned name was empty or the old one: nothing to do
        Taken,     // a folder of that name is there already
        Failed,    // the folder could not be renamed or made; `error` says why
    };
    Outcome outcome = Unchanged;
    QString name; // the cleaned name
    QString error;
    // Failed: why, where it could be told, and the path it concerns.
    FolderObstacle obstacle = FolderObstacle::None;
    QString obstaclePath;
    bool cacheWritten = false; // Done: its cache file(s) were written again
};

// Renames the game folder `oldFolder` to the cleaned `typed` name. On success its record
// (picture and place kept) takes the new folder, its titles are read again from there, a
// recent-games slot of the old folder follows, and Gamelist.lst is written again. A
// failed rename changes no record.
FolderNameResult RenameGameFolder(const LibraryChangeContext& context, const QString& oldFolder, const QString& typed,
                                  const GameFolderContext& scan, RecentGameSlots* recent);

// Makes a new game folder of the cleaned `typed` name, prepares it as a game and appends
// its record; the cache is rewritten (RewriteListCache). A failed folder adds nothing.
FolderNameResult CreateGameFolder(const LibraryChangeContext& context, const QString& typed, const GameFolderContext& scan);

// Gives every game of `folders` the genre `typed` without control characters and outer
// spaces (Korean or English side): its genre file, where its folder is there, and its
// record; a genre left empty changes nothing. A changed record reaches the list cache at
// once (see KeepListCache). Returns the folders whose file could not be written.
QStringList SetGenre(const LibraryChangeContext& context, const QStringList& folders, bool korean, const QString& typed);
// Gives the record of `folder` the genres its genre files hold, as the information pane
// read them when it showed the game; the list cache follows at shut-down. False when no
// game has that folder.
bool TakeGenresRead(LibraryTracker& library, const QString& folder, const QString& genreK, const QString& genreE);

// A game's four details: publisher, release period, language, country.
struct GameDetails {
    QString fields[4];
};
// Writes DosBox/ExtraInfo.txt with the four fields (control characters dropped), one line
// each, and gives the record the same, which reaches the list cache at once. False, with
// `error`, when the file could not be written; the record then stays.
bool SaveGameDetails(const LibraryChangeContext& context, const QString& folder, const GameDetails& details,
                     QString* error = nullptr);
// Deletes DosBox/ExtraInfo.txt and empties the record's four fields, in the cache too.
bool DeleteGameDetails(const LibraryChangeContext& context, const QString& folder, QString* error = nullptr);

// Gives the game of `folder` the 32 x 32 icon just saved as its Icon.jpg, in the list at
// once and in the list cache. False when no game has that folder.
bool SetGameIcon(const LibraryChangeContext& context, const QString& folder, Picture icon);

// The list cache after records changed in place (no game came or went), so that a program
// killed afterwards still shows the change: Gamelist.lst alone when the cache held the
// library up to `revisionBefore` and no picture changed, else both files (RewriteListCache).
// Does nothing when the library's revision is still `revisionBefore`.
void KeepListCache(const LibraryChangeContext& context, int revisionBefore, bool picturesChanged);
