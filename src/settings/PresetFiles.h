#pragma once

#include "settings/Presets.h"
#include "settings/SettingsDraft.h"

#include <QString>

// The settings page's file work around presets and a game's own settings file, apart from
// the widget so the page only shows and forwards.

// The game's DosBox/edit.conf under its existing spelling in any case (the canonical one
// when there is none); empty without a game.
QString GameEditConfPath(const QString& gameFolderPath);
// The game has a settings file of its own.
bool HasOwnSettings(const QString& gameFolderPath);

// Lays a preset file onto the tab's file: the game's edit.conf on the game tab, else
// Default.conf (a file that did not read cleanly kept first, `kept` says where). False,
// writing nothing, when the preset is of no known form. `executerChanged` tells whether
// Default.conf's executer changed. Throws FileSystemError when a file cannot be read or written.
bool OpenPresetFile(const SettingsFilesContext& files, const QString& presetPath, PresetTarget target,
                    const QString& editConfPath, bool* executerChanged = nullptr, KeptSettingsFile* kept = nullptr);

// The file a preset copy is taken from: the game's own settings on the game tab (Default.conf
// when it has none), Default.conf on the global tab.
QString PresetSourceFile(const SettingsFilesContext& files, int tab, const QString& editConfPath);
// Copies the bytes as they are, atomically. Throws FileSystemError.
void SavePresetFile(const QString& sourcePath, const QString& presetPath);
