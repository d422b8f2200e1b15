/*
 * Picks how a preset's text reaches its target from the grid's version and whether the grid is
 * whole. A whole current grid is taken as it is, an older grid is converted, and a current header
 * without a whole grid is read as a change list.
 */
#include "settings/Presets.h"

#include "core/FileHelpers.h"
#include "settings/DefaultSettings.h"
#include "settings/LegacyConversion.h"
#include "settings/SettingsFiles.h"

std::optional<QString> PresetTargetText(const QString& presetText, PresetTarget target, const ConfigTable& defaultConf,
                                        const OptionSchema& schema)
{
    const GridFile file = ParseGridFile(presetText, schema);
    // A change list long enough to fill a grid still reads "tab|row|value" on its lines.
    const QStringList lines = SplitLines(presetText);
    // Example: a change list of thousands of lines can be long enough to count as complete, but a
    // second line such as 0|3|1 holds two bars, so it is read as a change list, not as a grid.
    const bool changeLines = lines.size() > 1 && lines[1].count(QLatin1Char('|')) >= 2;
    std::optional<ConfigTable> grid;
    if (file.version == GridVersion::Current && file.complete && !changeLines)
        grid = file.grid;
    else if (file.version != GridVersion::Current)
        grid = ConvertOlderGrid(file, target == PresetTarget::Global ? FillDefaultConfig(schema) : defaultConf, schema);
    if (grid) {
        if (target == PresetTarget::Global)
            return DefaultConfText(*grid);
        for (int tab = 0; tab < kTabCount; ++tab) {
            for (int row = 0; row < kRowCount; ++row) {
                if (IsGlobalOnlyKey(schema.cell(tab, row).key))
                    grid->setValue(tab, row, defaultConf.value(tab, row));
            }
        }
        return GameConfigText(*grid, defaultConf);
    }
    if (file.version != GridVersion::Current)
        return std::nullopt; // unknown, or an older grid cut short
    // Today's header without a whole grid: a change list.
    if (target == PresetTarget::Game)
        return presetText;
    return DefaultConfText(ParseGameConfig(presetText, defaultConf, schema).values);
}

QString PresetFolder(const QString& programFolder)
{
    return programFolder + QStringLiteral("/preset");
}
