#pragma once

// The DOSBox road: DOS games on a DOSBox build, and the Windows 3.1/95/98 images that
// boot on one.
#include "launch/RunPlan.h"

struct AppState;
class ExecuterInstaller;

class DosboxRunner : public EmulatorRunner {
public:
    DosboxRunner(AppState& state, LaunchUi& ui, ExecuterInstaller& installer);

    // A Windows image boots from its pack without start entries.
    bool needsStartEntries(const QString& executer) const override;
    // Only a DOSBox build runs a program of the game folder.
    bool runsAnyProgram(const QString& executer) const override;

    // Checks everything and builds dosbox.conf and the start from the run's settings the
    // request carries; writes nothing.
    RunPlan plan(const RunRequest& request) override;

private:
    AppState& m_state;
    LaunchUi& m_ui;
    ExecuterInstaller& m_installer;
};
