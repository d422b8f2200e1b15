#pragma once

#include "ui/ArchiveJobs.h"

#include <functional>

class ArchiveTool;
class GameListPort;
struct DetailValueLists;
class InfoPane;
class LaunchDispatcher;
class MainController;
class QLineEdit;
class QWidget;
class UiTextTable;
struct AppState;

// What the game actions work on: the shared state and the main window's controller, launcher,
// archive tool and panels, and what they may ask of the window. The window fills it once.
struct GameActionContext {
    AppState& state;
    MainController& controller;
    LaunchDispatcher& launcher;
    const ArchiveTool& archiveTool;
    JobPanel busy;        // the busy panel over the game list
    InfoPane& infoPane;   // start entries, title boxes
    QLineEdit& search;    // txtFind
    QWidget* reportOwner; // the window over which batch reports and dialogs open
    GameListPort& list;   // LVGamelist
    // The current game shown again: a run or an archive job may change its titles and files.
    std::function<void()> showCurrentGameAgain;
    // The games folder read again (cmdRefresh).
    std::function<void()> rescan;
    // Whether Shift is held: folder openings then go to the drag window.
    std::function<bool()> shiftHeld;
    // The drag window (frmDragWindow) on a folder; with `selectItem`, the folder of that
    // path is listed and the path selected.
    std::function<void(const QString& curPath, const QString& selectItem)> showDragWindow;
    // The values of the filter tree's detail groups, for the details dialog's lists.
    std::function<DetailValueLists()> detailValues;
};

// The handlers of the game action table (ui/GameActions.cpp); each runs after its rule allowed it.
void RunGame(GameActionContext& context);
void RunDosPrompt(GameActionContext& context);
void HostIpxGame(GameActionContext& context);
void JoinIpxGame(GameActionContext& context);
void PackCurrentGame(GameActionContext& context);
void UnpackCurrentGame(GameActionContext& context);
void PackSelection(GameActionContext& context);
void UnpackSelection(GameActionContext& context);
void EditTitle(GameActionContext& context);
void FocusSearch(GameActionContext& context);
void RescanLibrary(GameActionContext& context);

// Folder openings, delete, rename and details (ui/LibraryActionHandlers.cpp).
// A folder opening: the drag window (with `selectItem` selected) while Shift is held, else
// the file manager.
void OpenFolder(GameActionContext& context, const QString& path, const QString& selectItem = {});
void OpenGameFolder(GameActionContext& context);
void ExploreGameFolder(GameActionContext& context);
void OpenGameDataFolder(GameActionContext& context);
void DeleteSelection(GameActionContext& context);
void RenameCurrentGame(GameActionContext& context);
// Why the folder rule refuses a typed game folder name (TypedFolderNameRefusal: a leading
// dot, nothing but characters a folder name drops, a name Windows cannot hold), in the
// edition's language; empty when it does not or nothing was typed.
QString RefusedFolderNameText(const QString& typed, const UiTextTable& texts);
void ShowDetails(GameActionContext& context);
void ShowDetailsFromMenu(GameActionContext& context);

// The run and folder menus' own actions (ui/MenuActionHandlers.cpp).
void RunRandomGame(GameActionContext& context);
void RunAllGamesInDosMode(GameActionContext& context);
void OpenExportFolder(GameActionContext& context);
void OpenDownloadFolder(GameActionContext& context);
void ChangeFolderSettings(GameActionContext& context);
// Asks the name, then makes the folder; while a job runs it is made once the job has ended.
void CreateNewGameFolder(GameActionContext& context);
