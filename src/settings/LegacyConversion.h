#pragma once

#include "settings/ConfigTable.h"
#include "settings/OptionSchema.h"
#include "settings/SettingsFiles.h"

#include <QString>
#include <optional>
#include <vector>

// Settings files of the two older versions are full grids: "ver.15.02.01" in today's
// placement with rows 0-80, "ver.10.11.21" in 11 x 21 cells of a placement of its own.
// They are converted to today's grid; cells an old file never held are not invented:
// they keep whatever the converted grid is laid over (the built-in defaults for
// Default.conf, Default.conf for a game), so no false change ("0") appears.

// The cells an older file held, in today's placement.
class HeldCells {
public:
    bool isHeld(int tab, int row) const { return m_held[static_cast<size_t>(tab + row * kTabCount)]; }
    const QString& value(int tab, int row) const { return m_values.value(tab, row); }
    void set(int tab, int row, const QString& value)
    {
        m_values.setValue(tab, row, value);
        m_held[static_cast<size_t>(tab + row * kTabCount)] = true;
    }

private:
    ConfigTable m_values;
    std::vector<bool> m_held = std::vector<bool>(kCellCount, false);
};

// Drive-controller options ("ide"/"fdc" in the title, any case) were never part of an
// older file and are never converted.
bool IsDriveControllerTitle(const QString& title);

// The options of a "ver.10.11.21" grid (as ParseGridFile reads it) placed where
// "ver.15.02.01" keeps them, with the old encodings of a few options mended.
HeldCells Convert101121To150201(ConfigTable old, const OptionSchema& schema);
// The cells of a "ver.15.02.01" grid as read: rows 0-80 of every tab.
HeldCells Held150201(const ConfigTable& old);
// `base` with the held cells laid over it; the executer option is renumbered into today's
// list of executers.
ConfigTable Convert150201To180311(const HeldCells& old, const ConfigTable& base, const OptionSchema& schema);

// Today's grid of an older settings file laid over `base`; nothing when the file is of
// today's version, of no known version or cut short.
std::optional<ConfigTable> ConvertOlderGrid(const GridFile& file, const ConfigTable& base, const OptionSchema& schema);

// The keys a game's own settings never keep: they are the player's choice for every game.
bool IsGlobalOnlyKey(const QString& key);

// The edit.conf text of an older game file: its converted grid as changes against
// `defaults` (Default.conf), without the global-only keys. Nothing when the text is no
// complete older grid.
std::optional<QString> ConvertedGameConfigText(const QString& text, const ConfigTable& defaults, const OptionSchema& schema);

// Rewrites an older game edit.conf once in today's form, keeping the old bytes beside it
// as "<file>.<old header>" (or the next free name, KeepUnreadSettingsFile) first. A missing file, an empty one or one of today's version
// needs nothing; a file of no known version or cut short fails and stays as it is. Throws
// FileSystemError when the file cannot be read or written.
GameConversion ConvertGameConfig(const QString& path, const ConfigTable& defaults, const OptionSchema& schema,
                                 const LegacyCodec& codec = LegacyCodec());
