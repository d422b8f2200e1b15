#pragma once

// The DOSBox road: DOS games on a DOSBox build, and the Windows 3.1/95/98 images that
// boot on one.
#include "launch/RunPlan.h"

struct AppState;

class DosboxRunner : public EmulatorRunner {
public:
    explicit DosboxRunner(const AppState& state);

    // A Windows image boots from its pack without start entries.
    bool needsStartEntries(const ExecuterInfo& executer) const override;
    // Only a DOSBox build runs a program of the game folder.
    bool runsAnyProgram(const ExecuterInfo& executer) const override;

    // The DOS tools, the build and the executer's own pack; the build counts as needed only
    // where no DOSBox of this system runs the executer.
    QList<PackNeed> packsFor(const RunRequest& request) const override;
    // Checks everything and builds dosbox.conf and the start from the run's settings the
    // request carries; writes nothing.
    RunPlan plan(const RunRequest& request) const override;

private:
    const AppState& m_state;
};
