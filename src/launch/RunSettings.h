#pragma once

// The settings a run starts with, as a value: read from the game's files each launch and
// carried by the request, never through the settings page's grid.
#include "settings/ConfigTable.h"

#include <QString>

struct SettingsState;

struct RunSettings {
    QString executer; // option (0, 0) of `table`
    ConfigTable table;
};

// Default.conf as a launch reads it, once: the settings of every run of the launch lie over
// this value. Throws FileSystemError when it cannot be read (or, missing, not be written).
ConfigTable LoadRunDefaults(const SettingsState& context);

// The settings of game folder `game` (a name under the games folder) over `defaults`
// (Default.conf as the launch read it): a chosen entry's `settingsFile` of the game's DosBox
// folder, else the game's edit.conf (found in any spelling), else the defaults alone; the
// defaults alone for a run of the whole games folder or when there is no game. Throws
// FileSystemError when a file that is there cannot be read (nothing may start on settings
// other than the game's own).
RunSettings LoadRunSettings(const SettingsState& context, const ConfigTable& defaults, const QString& game,
                            const QString& settingsFile = {}, bool wholeGamesFolder = false);
// The same over Default.conf read here.
RunSettings LoadRunSettings(const SettingsState& context, const QString& game, const QString& settingsFile = {},
                            bool wholeGamesFolder = false);
