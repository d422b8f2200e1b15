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

// The settings of game folder `game` (a name under the games folder): a chosen entry's
// `settingsFile` of the game's DosBox folder, else the game's edit.conf (found in any
// spelling), else Default.conf; Default.conf for a run of the whole games folder or when
// there is no game. Throws FileSystemError when a file that is there cannot be read
// (nothing may start on settings other than the game's own).
RunSettings LoadRunSettings(const SettingsState& context, const QString& game, const QString& settingsFile = {},
                            bool wholeGamesFolder = false);
