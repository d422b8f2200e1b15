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
struct AppState;

// The parts of the main window the game actions work on; the window fills it once.
struct GameActionParts {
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
void RunGame(GameActionParts& parts);
void RunDosPrompt(GameActionParts& parts);
void HostIpxGame(GameActionParts& parts);
void JoinIpxGame(GameActionParts& parts);
void PackCurrentGame(GameActionParts& parts);
void UnpackCurrentGame(GameActionParts& parts);
void PackSelection(GameActionParts& parts);
void UnpackSelection(GameActionParts& parts);
void EditTitle(GameActionParts& parts);
void FocusSearch(GameActionParts& parts);
void RescanLibrary(GameActionParts& parts);

// Folder openings, delete, rename and details (ui/LibraryActionHandlers.cpp).
// A folder opening: the drag window (with `selectItem` selected) while Shift is held, else
// the file manager.
void OpenFolder(GameActionParts& parts, const QString& path, const QString& selectItem = {});
void OpenGameFolder(GameActionParts& parts);
void ExploreGameFolder(GameActionParts& parts);
void OpenGameDataFolder(GameActionParts& parts);
void DeleteSelection(GameActionParts& parts);
void RenameCurrentGame(GameActionParts& parts);
void ShowDetails(GameActionParts& parts);
void ShowDetailsFromMenu(GameActionParts& parts);

// The run and folder menus' own actions (ui/MenuActionHandlers.cpp).
void RunRandomGame(GameActionParts& parts);
void RunAllGamesInDosMode(GameActionParts& parts);
void OpenExportFolder(GameActionParts& parts);
void OpenDownloadFolder(GameActionParts& parts);
void ChangeFolderSettings(GameActionParts& parts);
void CreateNewGameFolder(GameActionParts& parts);
