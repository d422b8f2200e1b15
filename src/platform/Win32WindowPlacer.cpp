// Emulator windows on Windows itself: found by their window class, in the table's order,
// and moved with the flags each row was always moved with.
#include "platform/WindowPlacer.h"

#ifdef Q_OS_WIN

#include <qt_windows.h>

#include <string>

namespace {

HWND Handle(const FoundWindow& window)
{
    return reinterpret_cast<HWND>(static_cast<quintptr>(window.id));
}

class Win32WindowPlacer : public WindowPlacer {
public:
    // Windows shows no process environment to others: the window is known by its class.
    std::optional<FoundWindow> find(const WindowOwner&, const QList<int>& rows, const QString&) override
    {
        for (int row : rows) {
            const std::wstring windowClass = EmulatorWindowRows()[row].windowClass.toStdWString();
            const HWND window = FindWindowW(windowClass.c_str(), nullptr);
            if (!window)
                continue;
            RECT outer;
            POINT corner{0, 0};
            if (!GetWindowRect(window, &outer) || !ClientToScreen(window, &corner))
                return std::nullopt;
            return FoundWindow{static_cast<quint64>(reinterpret_cast<quintptr>(window)), row, int(corner.x - outer.left),
                               int(corner.y - outer.top)};
        }
        return std::nullopt;
    }

    bool place(const FoundWindow& window, const WindowGeometry& geometry) override
    {
        UINT flags = SWP_SHOWWINDOW;
        if (!geometry.resize) {
            // The SDL windows were always shown and kept in their owner's order; the others
            // only moved.
            const bool sdl =
                window.row >= 0 && EmulatorWindowRows()[window.row].windowClass.startsWith(QLatin1String("SDL"));
            flags = sdl ? SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER : SWP_NOSIZE;
        }
        return SetWindowPos(Handle(window), nullptr, geometry.x, geometry.y, geometry.outerWidth, geometry.outerHeight,
                            flags)
               != 0;
    }

    std::optional<QPoint> corner(const FoundWindow& window) override
    {
        POINT corner{0, 0};
        if (!ClientToScreen(Handle(window), &corner))
            return std::nullopt;
        return QPoint(corner.x, corner.y);
    }
};

} // namespace

bool HasWindowManager(const QString&)
{
    return true;
}

std::unique_ptr<WindowPlacer> MakeWindowPlacer(const QString&)
{
    return std::make_unique<Win32WindowPlacer>();
}

#endif
