#pragma once

#include "core/CoreState.h"
#include "settings/ConfigTable.h"
#include "settings/OptionSchema.h"

#include <QString>

// What the settings files of a game are read with: the option schema (read once at
// start-up), the one current settings grid, replaced whole and only on purpose by whoever
// loads other settings, and the game whose files they are.
struct SettingsState : CoreState {
    OptionSchema gOptionSchema;
    ConfigTable gConfigValues;

    QString gGamesFolder;
    QString gCurrentFolder;
};
