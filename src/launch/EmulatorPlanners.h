#pragma once

// The launch side of the executer table's rows that run no DOSBox: the program a run
// starts from its pack, and the planner that turns the run's gathered input into its plan.
#include "launch/EmulatorRunInput.h"
#include "launch/RunPlan.h"

struct AppState;

// What a planner reads: the input gathered for the run, the prepared request and its
// settings, and the program's state (its settings file, the collection's code page).
struct EmulatorPlanning {
    const EmulatorRunInput& input;
    const RunRequest& request;
    const ConfigTable& settings;
    const AppState& state;
};

struct EmulatorRow {
    const char* executer;
    // The program each run starts, under the program folder: its pack is there for the run
    // when this is, whether or not a version file came with it. Empty: no emulator pack.
    const char* program;
    RunPlan (*plan)(const EmulatorPlanning& planning);
};

// The row of an executer that runs no DOSBox; nothing for any other name.
const EmulatorRow* EmulatorRowOf(const QString& executer);
