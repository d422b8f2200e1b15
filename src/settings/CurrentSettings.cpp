#include "settings/CurrentSettings.h"

#include "core/GameFolderPath.h"
#include "settings/SettingsState.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/DefaultSettings.h"

#include <QFileInfo>

void ResetConfigValues(SettingsState& state)
{
    state.gConfigValues = FillDefaultConfig(state.gOptionSchema);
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
    state.gConfigValues = config.values;
    return config;
}

QString GetGameExecuter(SettingsState& state)
{
    const QString gameFolder = GameFolderPath(state.gGamesFolder, state.gCurrentFolder);
    const QString editConf = ResolvePathCaseInsensitive(gameFolder, QStringLiteral("DosBox/edit.conf"));
    if (!state.gCurrentFolder.isEmpty() && QFileInfo::exists(editConf))
        LoadGameConfigIntoGrid(state, editConf);
    else
        LoadDefaultConfIntoGrid(state);
    return ExecuterName(state.gOptionSchema, state.gConfigValues);
}

void SaveGameConfigFromGrid(SettingsState& state, const QString& editConfPath)
{
    const ConfigTable defaults = LoadDefaultConf(DefaultConfFile(state.paths), state.gOptionSchema, state.codec).values;
    SaveGameConfig(editConfPath, state.gConfigValues, defaults, state.codec);
}

void SaveDefaultConfFromGrid(SettingsState& state)
{
    SaveDefaultConf(DefaultConfFile(state.paths), state.gConfigValues, state.codec);
}
