/*
 * Moves the shared grid in SettingsState to and from the settings files. Each game load and save
 * rereads Default.conf, so edit.conf is compared against the defaults as they are on disk at that
 * moment, not against whatever the grid last held. Reset and both loads replace gConfigValues
 * whole.
 */
#include "settings/CurrentSettings.h"

#include "settings/DefaultSettings.h"
#include "settings/SettingsState.h"

void ResetConfigValues(SettingsState& state)
{
    state.gConfigValues = FillDefaultConfig(state.gOptionSchema);
    // The fresh defaults are written at once, so Default.conf matches the grid after a reset.
    SaveDefaultConf(DefaultConfFile(state.paths), state.gConfigValues, state.codec);
}

DefaultConfOutcome LoadDefaultConfIntoGrid(SettingsState& state)
{
    DefaultConf loaded = LoadDefaultConf(DefaultConfFile(state.paths), state.gOptionSchema, state.codec);
    state.gConfigValues = std::move(loaded.values);
    return loaded.outcome;
}

GameConfig LoadGameConfigIntoGrid(SettingsState& state, const QString& editConfPath)
{
    const ConfigTable defaults = LoadDefaultConf(DefaultConfFile(state.paths), state.gOptionSchema, state.codec).values;
    GameConfig config = LoadGameConfig(editConfPath, defaults, state.gOptionSchema, state.codec);
    // Copied rather than moved because the caller also receives config with its values.
    state.gConfigValues = config.values;
    return config;
}

void SaveGameConfigFromGrid(SettingsState& state, const QString& editConfPath)
{
    const ConfigTable defaults = LoadDefaultConf(DefaultConfFile(state.paths), state.gOptionSchema, state.codec).values;
    SaveGameConfig(editConfPath, state.gConfigValues, defaults, state.gOptionSchema, state.codec);
}

void SaveDefaultConfFromGrid(SettingsState& state)
{
    SaveDefaultConf(DefaultConfFile(state.paths), state.gConfigValues, state.codec);
}
