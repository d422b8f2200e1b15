#pragma once

// The PCem run: the game's machine configuration becomes the emulator's one configuration
// of ours, pointed at the game's drive images and CD image; its NVRAM file is copied to the
// name of that configuration, and PCem starts with it.
#include "launch/EmulatorRunInput.h"
#include "launch/RunPlan.h"
#include "settings/CdSettings.h"

// The name of the configuration (and of its NVRAM file) every PCem game runs under.
inline constexpr char kPcemConfigName[] = "Kelvorunda";
// The machine configuration's layout: its lines up to the second hard disk's.
inline constexpr int kPcemConfigLines = 30;

// `cd`: the game's CD state; in image mode its first image goes to line 21, the game folder
// as CD drive (mode 0) leaves the line empty.
RunPlan PlanPcemRun(const EmulatorRunInput& input, const CdSettings& cd);

// pcem.cfg with every "confirm_on_stop_emulation = 0" made "= 1".
QString ConfirmOnStop(QString pcemCfg);

// The machine part of an NVRAM file name: the text between its first and second dot.
QString NvramMachine(const QString& fileName);
