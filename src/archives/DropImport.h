#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ArchiveTool;
struct AppState;

// Files and folders dropped on the window: on the add-game box they become new games, on a
// game of the list they are added to that game. The drop itself only keeps the paths; a
// run works through them afterwards, asks about each, and ends with a report.

// What a path dropped on the add-game box is, by the first rule that fits.
enum class AddGameDrop {
    Nothing,  // missing, a settings archive "…_config.7z", or another file
    Folder,   // a folder: moved into the games folder
    Archive,  // "….7z": a whole-game archive
    SplitSet, // "….7z.001": the first volume of a split set
};
AddGameDrop ClassifyAddGameDrop(const QString& path);

// What a path dropped on a game is, by its ending (any letter case); a folder is Other
// whatever its name ends in.
enum class GameDrop { Iso, Cue, SettingsArchive, Document, Other };
GameDrop ClassifyGameDrop(const QString& path);

// Why a dropped folder cannot become a game (UI text 420): a link, a folder that holds the
// games folder or the program folder (moving it into the games folder would move it into
// itself), or one inside the games folder. Empty when it can.
QString RefusedDropFolder(const AppState& state, const QString& folder);

struct DropReport {
    QString caption; // UI text 216 or 217
    QStringList lines;
    bool refreshGame = false; // a game run moved something into the game: read its record again

    QString text() const
    {
        return lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
};

// The add-game run. Each folder and whole-game archive is asked about (text 115 / 161,
// title 117) until a Yes given with Shift answers the rest; split sets are always asked.
// A game that came in is added to the library and handed to `gameAdded` (the window lists
// it). Every item that came in or failed gets its report line after its last checked step.
// `yield` runs after each item.
DropReport RunAddGameDrop(AppState& state, const ArchiveTool& tool, const QStringList& paths,
                          const std::function<void(const QString& game)>& gameAdded,
                          const std::function<void()>& yield = {});

// The game run over `game` (its list title `title`): CD images go into DosBox/CD and switch
// the game to its images, documents into DosBox/Manual, a settings archive over the game.
// A CUE sheet moves with its BIN, or its IMG (with CCD and SUB); when one of them cannot
// move, those moved go back. Nothing already in the target folder is replaced. Files whose
// sources cannot be deleted (a read-only disc) are copied, a CUE sheet's set whole, and the
// report says that the sources stay and why.
DropReport RunGameDrop(AppState& state, const ArchiveTool& tool, const QStringList& paths, const QString& game,
                       const QString& title);
