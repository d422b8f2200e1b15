#pragma once

struct AppState;
class InfoPane;
class MainController;
class QWidget;
class SettingsPageUi;

// Makes the settings page of the information pane work in the main window: it reads and
// writes the program's Default.conf and the games' files, asks its questions and tells its
// messages through the window's Prompter (AppState::prompter, scripted in tests) and opens
// file dialogs over `window`; each save, restore, delete or preset refreshes the game's
// record (its title tags follow its own settings). A change of Default.conf's executer (a
// global save, a restore, a preset on the global tab) refreshes every game whose own settings do
// not set the executer (MainController::followDefaultExecuter). Call once the option schema and the UI
// texts are loaded, after InfoPane::addCdPanel. A later call takes the texts again and,
// given `ui`, opens the page's file dialogs through it from then on.
void AttachSettingsPage(InfoPane& pane, AppState& state, MainController& controller, QWidget* window,
                        SettingsPageUi* ui = nullptr);
