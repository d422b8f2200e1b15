#pragma once

#include "library/GameFolder.h"
#include "library/GameLibrary.h"

#include <QString>
#include <QStringList>
#include <functional>

class GameListPreload;

// Reports how far a long pass is: `done` of `total` games.
using ProgressCallback = std::function<void(int done, int total)>;

// The game folders of a games folder, in a stable order by name. Dot folders and
// "lost+found" are not games; nor is a folder whose name no game may carry (a ':', "||",
// a control character), which goes to `refused` instead.
QStringList ListGameFolders(const QString& gamesFolder, QStringList* refused = nullptr);

struct ScanOutcome {
    GameLibrary library;
    QStringList problems;        // "folder: what was wrong", one per problem
    QStringList convertFailures; // folders whose older edit.conf could not be converted, in folder order
};

// Reads every game folder. Games are read side by side on the thread pool; the results
// keep the folder order. While it runs the event loop keeps going (when there is one) and
// `progress` is called on this thread.
ScanOutcome RescanGames(const GameFolderContext& context, const ProgressCallback& progress = {});

// How the program's library came to be at start-up.
enum class LibrarySource { Cache, Scan, MissingGamesFolder };

struct StartUpLibrary {
    GameLibrary library;
    LibrarySource source = LibrarySource::Scan;
    QStringList problems;
};

// The library at start-up: the list cache when it is sound, else a scan. A games folder
// that is missing (an unmounted drive) is never scanned: the cache is shown when there is
// one, otherwise the library stays empty and the source says why. The cache comes from
// the preload when there is one.
StartUpLibrary LoadLibraryAtStartUp(const QString& programFolder, const GameFolderContext& context,
                                    const ProgressCallback& progress = {}, GameListPreload* preload = nullptr);
