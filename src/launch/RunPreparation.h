#pragma once

// What a launch does between choosing its start and planning it, so that the plan only
// reads what the request carries: it asks, installs and reads the window here.
#include "launch/RunPlan.h"

#include <optional>

struct AppState;
class ExecuterInstaller;

// Sees to the packs `needs` names, in order; false when the run cannot go on (the
// installer told the user why, once).
bool InstallPacks(ExecuterInstaller& installer, const QList<PackNeed>& needs);

// Completes `request` for `runner`'s plan: the run's own settings (a chosen entry's
// settings file of the game's DosBox folder, Default.conf for the whole games folder, else
// the game's own, read here when the request does not carry them yet, over the Default.conf
// the request carries when it does), the runner's
// questions, the packs the run needs, then the remembered window position and the screen's
// size. Returns the plan to carry out instead when the run cannot go on: refused, or
// cancelled by the user.
std::optional<RunPlan> PrepareRun(const AppState& state, LaunchUi& ui, ExecuterInstaller& installer,
                                  const EmulatorRunner& runner, RunRequest& request);
