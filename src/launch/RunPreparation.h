#pragma once

// What a launch does between choosing its start and planning it, so that the plan only
// reads what the request carries.
#include "launch/RunPlan.h"

#include <optional>

struct AppState;

// Completes `request` for its plan: the run's own settings (a chosen entry's settings file
// of the game's DosBox folder, Default.conf for the whole games folder, else the game's
// own, read here when the request does not carry them yet). Returns the refusal when the
// run cannot go on.
std::optional<RunPlan> PrepareRun(const AppState& state, RunRequest& request);
