#include "settings/CurrentSettings.h"

#include "settings/SettingsState.h"
#include "core/FileHelpers.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/DefaultSettings.h"

namespace {

QString DefaultConfPath(const SettingsState& state)
{
    return ResolveCaseInsensitive(state.paths.programFolder(), QStringLiteral("Default.conf"));
}

} // namespace

void ResetConfigValues(SettingsState& state)
{
    state.gConfigValues = FillDefaultConfig(state.gOptionSchema);
    SaveDefaultConf(DefaultConfPath(state), state.gConfigValues, state.codec);
}

DefaultConfOutcome LoadDefaultConfIntoGrid(SettingsState& state)
{
    DefaultConf loaded = LoadDefaultConf(DefaultConfPath(state), state.gOptionSchema, state.codec);
    state.gConfigValues = std::move(loaded.values);
    return loaded.outcome;
}

GameConfig LoadGameConfigIntoGrid(SettingsState& state, const QString& editConfPath)
{
    const ConfigTable defaults = LoadDefaultConf(DefaultConfPath(state), state.gOptionSchema, state.codec).values;
    GameConfig config = LoadGameConfig(editConfPath, defaults, state.gOptionSchema, state.codec);
    state.gConfigValues = config.values;
    return config;
}

QString GetGameExecuter(SettingsState& state)
{
    const QString gameFolder = state.gGamesFolder + QLatin1Char('/') + state.gCurrentFolder;
    const QString editConf = ResolvePathCaseInsensitive(gameFolder, QStringLiteral("DosBox/edit.conf"));
    if (!state.gCurrentFolder.isEmpty() && FileExists(editConf))
        LoadGameConfigIntoGrid(state, editConf);
    else
        LoadDefaultConfIntoGrid(state);
    return ExecuterName(state.gOptionSchema, state.gConfigValues);
}

void SaveGameConfigFromGrid(SettingsState& state, const QString& editConfPath)
{
    const ConfigTable defaults = LoadDefaultConf(DefaultConfPath(state), state.gOptionSchema, state.codec).values;
    SaveGameConfig(editConfPath, state.gConfigValues, defaults, state.codec);
}

void SaveDefaultConfFromGrid(SettingsState& state)
{
    SaveDefaultConf(DefaultConfPath(state), state.gConfigValues, state.codec);
}
