#pragma once

// The runner of the families that run no DOSBox: PC-98/PC-88, console and PC emulators
// and native Windows games. It gathers the run's input (the game folder's files, the run's
// settings, the CD state) and hands it to the planner of the executer's row
// (EmulatorPlanners.h).
#include "launch/RunPlan.h"

struct AppState;

class OtherEmulatorRunner : public EmulatorRunner {
public:
    explicit OtherEmulatorRunner(const AppState& state);

    // A Windows game without entries is told so by its run; the others need none.
    bool needsStartEntries(const ExecuterInfo&) const override { return false; }
    // Only a Windows game opens a program picked in the file list.
    bool runsAnyProgram(const ExecuterInfo& executer) const override;
    // A Windows game of several entries offers them in the chooser.
    bool ask(RunRequest& request, LaunchUi& ui) const override;
    // The emulator's pack; for a Windows game in a window, its tool's pack.
    QList<PackNeed> packsFor(const RunRequest& request) const override;
    RunPlan plan(const RunRequest& request) const override;

private:
    const AppState& m_state;
};
