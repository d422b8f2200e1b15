#include "launch/RunPreparation.h"

#include "core/BuiltInTexts.h"
#include "core/FileSystemError.h"
#include "launch/ConfLineChecks.h"
#include "library/AppState.h"
#include "core/FileHelpers.h"

std::optional<RunPlan> PrepareRun(const AppState& state, RunRequest& request)
{
    // A settings file must be a file of the game's DosBox folder.
    if (!request.settingsFile.isEmpty() && !IsSinglePathElement(request.settingsFile))
        return RunPlan::refused(
            BuiltInText(BuiltIn::SettingsFileOutside, state.gUiText).arg(VisibleText(request.settingsFile)));
    try {
        if (!request.settings || !request.settingsFile.isEmpty() || request.wholeGamesFolder)
            request.settings = LoadRunSettings(state, state.gCurrentFolder, request.settingsFile, request.wholeGamesFolder);
    } catch (const FileSystemError& e) {
        return RunPlan::refused(UnreadableSettingsText(state.gUiText, e));
    }
    return std::nullopt;
}
