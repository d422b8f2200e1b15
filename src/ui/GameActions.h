#pragma once

#include <QList>
#include <Qt>
#include <optional>

struct GameActionContext;

// What the game menu, the list's keys, the run button, a double-click on a game and the
// run and folder menus do.
enum class GameAction {
    Run,
    DosPrompt,
    IpxServer,
    IpxClient,
    Pack,
    Unpack,
    PackSelected,
    UnpackSelected,
    EditTitle,           // F2: the title box of the list language
    FindInList,          // F3: the search box
    Rescan,              // F5: the whole games folder read again
    OpenFolder,          // the game's folder in the file manager (Shift: the drag window)
    ExploreFolder,       // the same, or with Shift the games folder with the game selected
    OpenDataFolder,      // its DosBox folder
    DeleteSelected,      // the selected games into the trash (Delete, released)
    Rename,              // F4, or a double-click on the folder panel: the game's folder renamed
    Details,             // F6: publisher, release period, language and country
    DetailsFromMenu,     // the same from the game menu, captioned in Korean whatever the edition
    Export,              // the current game into its export folder
    SplitExport,         // the current game in volumes of a typed size
    ExportSettings,      // the selected games' settings only
    ExportSelected,      // the selected games, one export each
    SplitExportSelected, // the selected games in volumes
    RandomGame,          // run menu: a game picked at random is started
    AllGamesInDosMode,   // run menu: DOSBox on the whole games folder
    OpenExportFolder,    // folder menu: the export folder
    OpenDownloadFolder,  // folder menu: the download folder, made when missing
    FolderSettings,      // folder menu: the games and export folders chosen
    NewGameFolder,       // folder menu: an empty game folder of a typed name
};

// What the enable rules look at, taken when the menu opens or a key is pressed.
struct GameSelection {
    int selected = 0;     // games selected in the list
    bool current = false; // the list's current item is a game: the current game
    bool busy = false;    // a job runs: every action but Stop is off
    bool shown = false;   // the window shows a game (AppState::gCurrentFolder), whatever the list's row
};

// An enable rule: whether an action may run on this selection. Pure, so a table test
// covers every rule without a window.
using GameActionRule = bool (*)(const GameSelection& selection);
// A handler does the action on the window's pieces (GameActionContext); the rule has allowed it.
using GameActionHandler = void (*)(GameActionContext& context);

struct GameActionRow {
    GameAction action;
    GameActionHandler handler;
    GameActionRule enabled;
};

// Every action once, in the order of GameAction. A new action is one row here plus its
// handler (ui/GameActionHandlers.h); the menu entry, key or button that triggers it names
// the action.
const QList<GameActionRow>& GameActionRows();
const GameActionRow& GameActionRowOf(GameAction action);

inline bool GameActionEnabled(GameAction action, const GameSelection& selection)
{
    return GameActionRowOf(action).enabled(selection);
}

// The rule of a menu entry naming the game the window shows: on while a game is shown, a
// job running or not (the run and folder menus, ui/MenuEntries.h).
bool GameIsShown(const GameSelection& selection);

// The action a key pressed in the game list triggers; modifiers do not matter, but for F4,
// which acts alone only (Alt+F4 closes the window).
std::optional<GameAction> GameListKeyAction(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The action a key released in the game list triggers: Delete acts when it comes up, so a
// held key does not repeat it.
std::optional<GameAction> GameListKeyReleaseAction(int key);
