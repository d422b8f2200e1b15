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
    int row = -1; // the row of EmulatorWindowRows() it matches; -1 none (found by its process)
    // dx, dy: how far the outer corner lies left of and above the corner a position names.
    // On Windows a position names the client area's corner: they are the frame and title. On
    // X11 it names the corner the window manager places, the frame's (where SDL puts a window
    // by SDL_VIDEO_WINDOW_POS too): they are 0, so placing and reading agree with DOSBox's own
    // placement.
    int frameLeft = 0;
    int frameTop = 0;
};

// The environment variable a launch hands its programs (and they hand theirs): a mark of the
// launch, telling its windows from those of programs started before.
inline constexpr char kLaunchMarkVariable[] = "KELVORUNDA_LAUNCH";

// Whose window is looked for: the process a launch started, and the processes carrying its
// mark (under Wine the started "wine start" or launcher is not the process that shows the
// window).
struct WindowOwner {
    qint64 pid = 0;
    QString mark;
    bool known() const { return pid > 0 || !mark.isEmpty(); }
};

class WindowPlacer {
public:
    virtual ~WindowPlacer() = default;
    // With a known owner only the owner's window: the window of its process first, then the
    // first of `rows` (indexes into EmulatorWindowRows(), in order) that has a window of a
    // process carrying its mark; a window of another process is never taken. With none, the
    // first of `rows` that has a window. `programFolder` holds the packs.
    virtual std::optional<FoundWindow> find(const WindowOwner& owner, const QList<int>& rows,
                                            const QString& programFolder) = 0;
    // Moves the outer corner to (x, y), and when `geometry.resize` sizes the client area.
    virtual bool place(const FoundWindow& window, const WindowGeometry& geometry) = 0;
    // The corner a position names (see FoundWindow) on the screen: a position read here and
    // placed again leaves the window where it is.
    virtual std::optional<QPoint> corner(const FoundWindow& window) = 0;
};

class NullWindowPlacer : public WindowPlacer {
public:
    std::optional<FoundWindow> find(const WindowOwner&, const QList<int>&, const QString&) override { return std::nullopt; }
    bool place(const FoundWindow&, const WindowGeometry&) override { return false; }
    std::optional<QPoint> corner(const FoundWindow&) override { return std::nullopt; }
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
