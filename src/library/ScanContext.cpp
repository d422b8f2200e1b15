/*
 * Builds the GameFolderContext that scans and refreshes read; it points at the schema and UI texts
 * inside the AppState, so the state must outlive it.
 */
#include "library/ScanContext.h"

#include "library/AppState.h"
#include "settings/SettingsFiles.h"

GameFolderContext ScanContext(const AppState& state, ConfigTable defaults)
{
    return GameFolderContext{state.gGamesFolder, &state.gOptionSchema, std::move(defaults), &state.gUiText, state.codec};
}

GameFolderContext ScanContextFromDefaultConf(const AppState& state)
{
    return ScanContext(state, DefaultConfValuesForShowing(DefaultConfFile(state.paths), state.gOptionSchema, state.codec));
}
