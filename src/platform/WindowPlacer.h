#pragma once

// Finding and moving an emulator's window from outside its process. On X11 through our own
// xcb connection; where windows cannot be placed (Wayland, no display) nothing is found.
#include "platform/WindowPlacement.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

struct FoundWindow {
    quint64 id = 0;
    int row = -1;      // the row of EmulatorWindowRows() it matches; -1 none (found by its process)
    int frameLeft = 0; // dx: the frame left of the client area
    int frameTop = 0;  // dy: the frame and title above it
};

class WindowPlacer {
public:
    virtual ~WindowPlacer() = default;
    // The window of process `pid` first (0: none), then the first of `rows` (indexes into
    // EmulatorWindowRows(), in order) that has a window; `programFolder` holds the packs.
    virtual std::optional<FoundWindow> find(qint64 pid, const QList<int>& rows, const QString& programFolder) = 0;
    // Moves the outer corner to (x, y), and when `geometry.resize` sizes the client area.
    virtual bool place(const FoundWindow& window, const WindowGeometry& geometry) = 0;
    // The client area's top-left corner on the screen.
    virtual std::optional<QPoint> clientCorner(const FoundWindow& window) = 0;
};

class NullWindowPlacer : public WindowPlacer {
public:
    std::optional<FoundWindow> find(qint64, const QList<int>&, const QString&) override { return std::nullopt; }
    bool place(const FoundWindow&, const WindowGeometry&) override { return false; }
    std::optional<QPoint> clientCorner(const FoundWindow&) override { return std::nullopt; }
};

// The placer of this session: X11 when a display is there (`display` empty: $DISPLAY),
// else the null placer.
std::unique_ptr<WindowPlacer> MakeWindowPlacer(const QString& display = {});

// Whether a window manager runs on the display (it announces itself on the root window).
bool HasWindowManager(const QString& display);

// A program path as Wine or the system spells it ("Z:\a\b.exe", "/a/b"), in Qt form; empty
// when it is neither.
QString HostProgramPath(const QString& program);

// Whether a program file lies in `folder` or below it.
bool LiesIn(const QString& program, const QString& folder);
