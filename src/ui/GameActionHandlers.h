#pragma once

#include "ui/ArchiveJobs.h"

#include <functional>

class ArchiveTool;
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
    QWidget* reportOwner; // the window over which batch reports open
    // The current game shown again: a run or an archive job may change its titles and files.
    std::function<void()> showCurrentGameAgain;
    // The games folder read again (cmdRefresh).
    std::function<void()> rescan;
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
