#pragma once

// The settings a run starts with, loaded into the settings grid (gConfigValues): they stay
// there after the launch, where the window placement reads the game's resolution.
#include "launch/RunPlan.h"

#include <QString>

struct AppState;

// A chosen entry's settings file of the game's DosBox folder, else the game's edit.conf,
// else the defaults; the defaults for a run of the whole games folder. Throws
// FileSystemError when a file that is there cannot be read (nothing may start on settings
// other than the game's own).
void LoadRunSettings(AppState& state, const QString& settingsFile, bool wholeGamesFolder);

// The same for a run: nothing is read again when the grid already holds the game's own
// settings, read with its executer just before (a launch reads them once).
void LoadRunSettings(AppState& state, const RunRequest& request);
