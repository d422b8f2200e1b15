/*
 * Table of game actions, each row pairing an action with its handler and its enable rule. The
 * rules are pure functions of a GameSelection taken when a menu opens or a key is pressed.
 * GameActionRowOf indexes the table by the enum's numeric value, so the rows must stay in
 * GameAction's declaration order. The key functions map presses and releases in the game list to
 * actions, and their callers look up the matching row.
 */
#include "ui/GameActions.h"

#include "ui/ExportJobs.h"
#include "ui/GameActionHandlers.h"

#include <Qt>

namespace {

// While a job runs the window is off, and an action that slips through (a queued key, a
// menu left open) must not start a second job.
bool ForTheCurrentGame(const GameSelection& s)
{
    // A current game is needed, and nothing may start while busy.
    return s.current && !s.busy;
}

bool ForTheSelection(const GameSelection& s)
{
    // A selection alone is not enough: with selected = 3 but no current game, this rule is off.
    return s.current && s.selected > 0 && !s.busy;
}

bool WhenIdle(const GameSelection& s)
{
    // Covers actions that need no game, such as the rescan and the folder settings.
    return !s.busy;
}

// Opening a folder changes nothing; a new game folder asks first and then waits its turn.
bool Always(const GameSelection&)
{
    return true;
}

} // namespace

// The rows follow GameAction's declaration order one for one; a row out of place would make
// GameActionRowOf hand back another action's handler and rule.
const QList<GameActionRow>& GameActionRows()
{
    using A = GameAction;
    // clang-format off
    static const QList<GameActionRow> rows{
        {A::Run,            RunGame,             ForTheCurrentGame},
        {A::DosPrompt,      RunDosPrompt,        ForTheCurrentGame},
        {A::IpxServer,      HostIpxGame,         ForTheCurrentGame},
        {A::IpxClient,      JoinIpxGame,         ForTheCurrentGame},
        {A::Pack,           PackCurrentGame,     ForTheCurrentGame},
        {A::Unpack,         UnpackCurrentGame,   ForTheCurrentGame},
        {A::PackSelected,   PackSelection,       ForTheSelection},
        {A::UnpackSelected, UnpackSelection,     ForTheSelection},
        {A::EditTitle,      EditTitle,           ForTheCurrentGame},
        {A::FindInList,     FocusSearch,         ForTheCurrentGame},
        {A::Rescan,         RescanLibrary,       WhenIdle},
        {A::OpenFolder,      OpenGameFolder,      ForTheCurrentGame},
        {A::ExploreFolder,   ExploreGameFolder,   ForTheCurrentGame},
        {A::OpenDataFolder,  OpenGameDataFolder,  ForTheCurrentGame},
        {A::DeleteSelected,  DeleteSelection,     ForTheSelection},
        {A::Rename,          RenameCurrentGame,   ForTheCurrentGame},
        {A::Details,         ShowDetails,         ForTheCurrentGame},
        {A::DetailsFromMenu, ShowDetailsFromMenu, ForTheCurrentGame},
        {A::Export,              ExportCurrentGame,       ForTheCurrentGame},
        {A::SplitExport,         SplitExportCurrentGame,  ForTheCurrentGame},
        {A::ExportSettings,      ExportSelectionSettings, ForTheSelection},
        {A::ExportSelected,      ExportSelection,         ForTheSelection},
        {A::SplitExportSelected, SplitExportSelection,    ForTheSelection},
        {A::RandomGame,          RunRandomGame,           WhenIdle},
        {A::AllGamesInDosMode,   RunAllGamesInDosMode,    WhenIdle},
        {A::OpenExportFolder,    OpenExportFolder,        Always},
        {A::OpenDownloadFolder,  OpenDownloadFolder,      Always},
        {A::FolderSettings,      ChangeFolderSettings,    WhenIdle},
        {A::NewGameFolder,       CreateNewGameFolder,     Always},
    };
    // clang-format on
    return rows;
}

bool GameIsShown(const GameSelection& selection)
{
    // Ignores busy, so folder entries for the shown game stay on during a job.
    return selection.shown;
}

const GameActionRow& GameActionRowOf(GameAction action)
{
    // No bounds check of its own: the enum value doubles as the row index.
    return GameActionRows()[static_cast<qsizetype>(action)];
}

std::optional<GameAction> GameListKeyAction(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_F4:
        // The keypad flag is masked out, so plain F4 renames, while Alt+F4, Shift+F4 or Ctrl+F4
        // give no action.
        if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
            return std::nullopt;
        return GameAction::Rename;
    // Modifiers are not checked here, so Ctrl+F6 still opens the details.
    case Qt::Key_F6: return GameAction::Details;
    // Return and the keypad's Enter both run the game.
    case Qt::Key_Return:
    case Qt::Key_Enter: return GameAction::Run;
    case Qt::Key_F2: return GameAction::EditTitle;
    case Qt::Key_F3: return GameAction::FindInList;
    case Qt::Key_F5: return GameAction::Rescan;
    default: return std::nullopt;
    }
}

std::optional<GameAction> GameListKeyReleaseAction(int key)
{
    // Only the release maps to an action; the matching press yields none from GameListKeyAction.
    if (key == Qt::Key_Delete)
        return GameAction::DeleteSelected;
    return std::nullopt;
}
