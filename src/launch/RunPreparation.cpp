/*
 * Runs the steps before planning, in order: the settings, the runner's questions, the packs, then
 * the window position and screen size. Every early stop comes back as a plan for the executor, so
 * nothing is written until ExecuteRunPlan runs. nullopt means the request is ready for
 * runner.plan.
 */
#include "launch/RunPreparation.h"

#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "launch/ConfLineChecks.h"
#include "launch/DosboxConf.h"
#include "library/AppState.h"

#include <QGuiApplication>
#include <QScreen>

bool InstallPacks(ExecuterInstaller& installer, const QList<PackNeed>& needs)
{
    for (const PackNeed& need : needs) {
        bool ready = true;
        switch (need.kind) {
        case PackNeed::Kind::Executer: ready = installer.EnsureExecuterInstalled(need.name, need.buildNeeded); break;
        case PackNeed::Kind::Emulator: ready = installer.EnsureEmulInstalled(need.name); break;
        case PackNeed::Kind::Tools: ready = installer.EnsureToolsInstalled(need.name); break;
        }
        // The first pack that is not ready stops the loop; later packs are not tried.
        if (!ready)
            return false;
    }
    return true;
}

std::optional<RunPlan> PrepareRun(const AppState& state, LaunchUi& ui, ExecuterInstaller& installer,
                                  const EmulatorRunner& runner, RunRequest& request)
{
    // A settings file must be a file of the game's DosBox folder.
    if (!request.settingsFile.isEmpty() && !IsSinglePathElement(request.settingsFile))
        return RunPlan::refused(
            BuiltInText(BuiltIn::SettingsFileOutside, state.gUiText).arg(VisibleText(request.settingsFile)));
    try {
        // Settings are read again when the request has none, when a settings file is chosen, or
        // for the whole games folder. Default.conf is loaded at most once and kept in the request
        // for later reads.
        if (!request.settings || !request.settingsFile.isEmpty() || request.wholeGamesFolder) {
            if (!request.defaults)
                request.defaults = LoadRunDefaults(state);
            request.settings = LoadRunSettings(state, *request.defaults, request.gameFolder, request.settingsFile,
                                               request.wholeGamesFolder);
        }
    } catch (const FileSystemError& e) {
        return RunPlan::refused(UnreadableSettingsText(state.gUiText, e));
    }
    if (!runner.ask(request, ui)) {
        RunPlan cancelled;
        cancelled.status = RunPlan::Status::Cancelled;
        return cancelled;
    }
    // A run that cannot go on without a missing pack stops without a word of its own.
    if (!InstallPacks(installer, runner.packsFor(request)))
        return RunPlan::refused({});
    request.windowPosition = ui.windowPosition();
    // With no primary screen, the request keeps its size, 1024 by 768 unless set earlier.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        request.screenSize = screen->size();
    return std::nullopt;
}
