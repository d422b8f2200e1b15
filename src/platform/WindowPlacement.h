#pragma once

// Where an emulator's window goes: the remembered position is the screen corner of its
// client area, so the outer window is moved by the frame's size; some emulators are also
// sized to the game's window resolution.
#include <QList>
#include <QString>
#include <QStringList>

enum class PlacementRule {
    MoveOnly,
    MoveAndSize,
    MoveAndSizeSixteenTen, // the height follows the width at 16:10 when the game asks for it
};

// One row of the emulator windows, in the order they are looked for.
struct EmulatorWindowRow {
    QString windowClass; // the Windows class of its window
    PlacementRule rule;
    bool readable;          // the read-position button takes its place
    QStringList x11Classes; // WM_CLASS names its native builds show
    // Folders under the program folder whose programs make such a window (Wine windows
    // show no Windows class; a launcher's emulator has a process of its own).
    QStringList packFolders;
};

// The table of emulator windows.
const QList<EmulatorWindowRow>& EmulatorWindowRows();

struct WindowGeometry {
    int x = 0; // outer corner
    int y = 0;
    bool resize = false;
    int outerWidth = 0; // the outer size, when resized
    int outerHeight = 0;
    int clientWidth = 0; // the client size, when resized
    int clientHeight = 0;
};

// The outer corner (Xs - dx, Ys - dy) and, for the sizing rules and a resolution "WxH"
// (letter case ignored), the outer size 2·dx + W by dy + dx + H, H = W / 16 × 10 for the
// 16:10 rule when `sixteenTen`. Results are rounded to whole numbers, halves to even.
WindowGeometry PlaceEmulatorWindow(PlacementRule rule, double dx, double dy, double xs, double ys, const QString& resolution,
                                   bool sixteenTen);
