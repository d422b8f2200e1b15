#pragma once

// The runner of the families that run no DOSBox: PC-98/PC-88, console and PC emulators
// and native Windows games. It gathers the run's input (the game folder's files, the run's
// settings, the CD state) and hands it to the executer's planner.
#include "launch/RunPlan.h"

struct AppState;
struct EmulatorRunInput;
class ExecuterInstaller;

class OtherEmulatorRunner : public EmulatorRunner {
public:
    OtherEmulatorRunner(AppState& state, LaunchUi& ui, ExecuterInstaller& installer);

    // A Windows game without entries is told so by its run; the others need none.
    bool needsStartEntries(const QString&) const override { return false; }
    // Only a Windows game opens a program picked in the file list.
    bool runsAnyProgram(const QString& executer) const override;
    RunPlan plan(const RunRequest& request) override;

private:
    // The plan of an emulator's run once its pack is seen to.
    RunPlan planEmulatorRun(const QString& executer, const EmulatorRunInput& input);

    AppState& m_state;
    LaunchUi& m_ui;
    ExecuterInstaller& m_installer;
};
