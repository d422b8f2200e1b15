#include "settings/CurrentSettings.h"

#include "core/AppState.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/DefaultSettings.h"

#include <QFileInfo>

namespace {

QString DefaultConfPath(const AppState& state)
{
    return ResolveCaseInsensitive(state.paths.programFolder(), QStringLiteral("Default.conf"));
}

} // namespace

void ResetConfigValues(AppState& state)
{
    state.gConfigValues = FillDefaultConfig(state.gOptionSchema);
    SaveDefaultConf(DefaultConfPath(state), state.gConfigValues, state.codec);
}

DefaultConfOutcome LoadDefaultConfIntoGrid(AppState& state)
{
    DefaultConf loaded = LoadDefaultConf(DefaultConfPath(state), state.gOptionSchema, state.codec);
    state.gConfigValues = std::move(loaded.values);
    return loaded.outcome;
}

GameConfig LoadGameConfigIntoGrid(AppState& state, const QString& editConfPath)
{
    const ConfigTable defaults = LoadDefaultConf(DefaultConfPath(state), state.gOptionSchema, state.codec).values;
    GameConfig config = LoadGameConfig(editConfPath, defaults, state.gOptionSchema, state.codec);
    state.gConfigValues = config.values;
    return config;
}

QString GetGameExecuter(AppState& state)
{
    const QString gameFolder = state.gGamesFolder + QLatin1Char('/') + state.gCurrentFolder;
    const QString editConf = ResolvePathCaseInsensitive(gameFolder, QStringLiteral("DosBox/edit.conf"));
    if (!state.gCurrentFolder.isEmpty() && QFileInfo::exists(editConf))
        LoadGameConfigIntoGrid(state, editConf);
    else
        LoadDefaultConfIntoGrid(state);
    return ExecuterName(state.gOptionSchema, state.gConfigValues);
}

void SaveGameConfigFromGrid(AppState& state, const QString& editConfPath)
{
    const ConfigTable defaults = LoadDefaultConf(DefaultConfPath(state), state.gOptionSchema, state.codec).values;
    SaveGameConfig(editConfPath, state.gConfigValues, defaults, state.codec);
}

void SaveDefaultConfFromGrid(AppState& state)
{
    SaveDefaultConf(DefaultConfPath(state), state.gConfigValues, state.codec);
}
