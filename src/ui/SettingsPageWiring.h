#pragma once

struct AppState;
class InfoPane;
class MainController;
class QWidget;

// Makes the settings page of the information pane work in the main window: it reads and
// writes the program's Default.conf and the games' files, asks through dialogs over
// `window`, and each save, restore, delete or preset refreshes the game's record (its
// title tags follow its own settings). A global save that changes the executer refreshes
// every game without settings of its own. Call once the option schema and the UI texts are
// loaded, after InfoPane::addCdPanel.
void AttachSettingsPage(InfoPane& pane, AppState& state, MainController& controller, QWidget* window);
