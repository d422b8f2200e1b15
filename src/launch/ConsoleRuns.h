#pragma once

// Console emulator runs (Super Famicom, Mega Drive / Mega-CD / 32X, Game Boy Advance): the
// emulator's own configuration is rewritten to point into the game folder and the
// program's BIOS folders, and the emulator starts with the game's ROM or disc image.
#include "launch/EmulatorRunInput.h"
#include "launch/RunPlan.h"

RunPlan PlanSnes9xRun(const EmulatorRunInput& input);
RunPlan PlanFusionRun(const EmulatorRunInput& input);
RunPlan PlanVbamRun(const EmulatorRunInput& input);

// The Kega Fusion configuration has a fixed length: only this many lines are carried over.
inline constexpr int kFusionIniLines = 219;
