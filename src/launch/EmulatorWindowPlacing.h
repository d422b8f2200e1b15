#pragma once

// The emulator window's remembered place: set (the set-position button, its timer, the
// arrow buttons and Enter) and read (the read-position button).
#include "launch/LaunchPorts.h"
#include "platform/WindowPlacer.h"
#include "settings/OptionRefs.h"

#include <QPoint>
#include <QString>
#include <optional>

struct EmulatorWindowPosition {
    qint64 pid = 0;     // the started emulator's process, 0 when none is known
    QString x;          // txtDosboxPos(0), read leniently
    QString y;          // txtDosboxPos(1)
    QString resolution; // the game's window resolution choice ("1024x768")
    bool sixteenTen = false;
    QString programFolder;
    QString launchMark; // the launch's mark in its programs' environment, when one is known
};

// Finds the emulator's window (its process first, then the classes in order; of the launch's
// programs only when its process or mark is known) and places the corner a position names
// (FoundWindow) at (x, y), sized by its row's rule; false when there is none.
bool SetEmulatorWindowPos(WindowPlacer& placer, const EmulatorWindowPosition& position);

// What the set-position button, the arrow buttons and Enter place: the window of the
// position's launch as SetEmulatorWindowPos finds it, else, when that launch shows none (its
// emulator ended), the first emulator window of the classes in order, of any process.
bool MoveEmulatorWindowByButton(WindowPlacer& placer, const EmulatorWindowPosition& position);

// Whether the emulator's window (found as SetEmulatorWindowPos finds it) has the corner a
// position names at (x, y); false when there is no window. A window manager may move a window it frames
// after it was placed.
bool EmulatorWindowAt(WindowPlacer& placer, const EmulatorWindowPosition& position);

// The corner a position names (what SetEmulatorWindowPos and DOSBox's own placement place) of
// the window of the process, else of the first five classes, if any. Reading moves nothing, so
// a window of a process other than `pid` (a launcher's emulator) may be read.
std::optional<QPoint> ReadEmulatorWindowPos(WindowPlacer& placer, qint64 pid, const QString& programFolder);

// The 16:10 switch of the sizing rule: option (4, 1) of the settings grid, on when it holds 1.
inline constexpr OptionRef kSixteenTenSwitch{4, 1};

// The placement timer of a started emulator: its interval is (delay index + 1) seconds
// whatever the switch says; it runs only with the switch on and an interval above 0 (no
// delay chosen, index -1, moves nothing). A window that is not there yet when it fires (an
// emulator under Wine shows its window late) is looked for again every `retryMs`, until
// `retryForMs` after the first try.
struct PlacementTimer {
    int intervalMs = 0;
    bool armed = false;
    int retryMs = 500;
    int retryForMs = 20000;
};
PlacementTimer ArmWindowPlacementTimer(bool switchOn, int delayIndex);

// The window resolution and 16:10 switch of a run's settings into `window`.
void SizeWindowBySettings(WindowToPlace& window, const OptionSchema& schema, const ConfigTable& settings);

// The placement of the launched game, taken when the timer is armed: its window resolution
// and 16:10 switch as its run planned them.
EmulatorWindowPosition LaunchedGamePlacement(qint64 pid, const QString& x, const QString& y, const WindowToPlace& window,
                                             const QString& programFolder);

// A position box's number moved by `delta` (its text read leniently, halves to even).
QString StepPosition(const QString& text, int delta);
