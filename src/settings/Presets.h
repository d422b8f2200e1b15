#pragma once

#include "settings/ConfigTable.h"
#include "settings/OptionSchema.h"

#include <QString>
#include <optional>

// Presets: copies of settings files kept under any name (by default in the program
// folder's "preset" folder), either a game's change list or a full grid of any version.
// They are checked when opened, so a preset of one form never lands as a file of the other.

enum class PresetTarget {
    Global, // Default.conf
    Game,   // a game's edit.conf
};

// The text the target file gets from a preset's text: a change list goes to a game as it
// is and is laid over Default.conf for the global file; a full grid (any version)
// replaces Default.conf, or becomes the game's change list against it (without the keys a
// game never keeps). Nothing for a text of no known version.
std::optional<QString> PresetTargetText(const QString& presetText, PresetTarget target, const ConfigTable& defaultConf,
                                        const OptionSchema& schema);

// <program folder>/preset
QString PresetFolder(const QString& programFolder);
