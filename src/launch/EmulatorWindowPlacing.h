#pragma once

// The emulator window's remembered place: set (the set-position button, its timer, the
// arrow buttons and Enter) and read (the read-position button).
#include "platform/WindowPlacer.h"

#include <QPoint>
#include <QString>
#include <optional>

struct EmulatorWindowPosition {
    qint64 pid = 0;      // the started emulator's process, 0 when none is known
    QString x;           // txtDosboxPos(0), read leniently
    QString y;           // txtDosboxPos(1)
    QString resolution;  // the game's window resolution choice ("1024x768")
    bool sixteenTen = false;
    QString programFolder;
};

// Finds the emulator's window (its process first, then the classes in order) and places
// its client corner at (x, y), sized by its row's rule; false when there is none.
bool SetEmulatorWindowPos(WindowPlacer& placer, const EmulatorWindowPosition& position);

// The client corner of the window of the first five classes (or of the process), if any.
std::optional<QPoint> ReadEmulatorWindowPos(WindowPlacer& placer, qint64 pid, const QString& programFolder);
