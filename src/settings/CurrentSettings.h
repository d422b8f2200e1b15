#pragma once

#include "settings/SettingsFiles.h"

#include <QString>

struct SettingsState;

// The one current settings grid of the program (AppState::gConfigValues) and the files
// behind it. Each call replaces the grid whole, on purpose.

// The built-in defaults into the grid, saved as Default.conf.
void ResetConfigValues(SettingsState& state);

// Default.conf into the grid.
DefaultConfOutcome LoadDefaultConfIntoGrid(SettingsState& state);

// A game's edit.conf laid over Default.conf into the grid; returns what it changes and
// which lines were skipped. A missing file leaves the defaults.
GameConfig LoadGameConfigIntoGrid(SettingsState& state, const QString& editConfPath);

// The changes of the grid against Default.conf as read now, into edit.conf.
void SaveGameConfigFromGrid(SettingsState& state, const QString& editConfPath);
// The grid as Default.conf.
void SaveDefaultConfFromGrid(SettingsState& state);
