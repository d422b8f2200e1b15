/*
 * Finds a launched program's top-level window on an X11 display and moves it, over an xcb
 * connection owned by each placer. find() lists the viewable managed windows, or the root's
 * children when no window manager announces itself. It then matches them against the owner by
 * _NET_WM_PID, or against a row by WM_CLASS names or by the process's command line lying in a
 * row's pack folder. place() moves the frame corner through the window manager's
 * _NET_MOVERESIZE_WINDOW, or configures the window directly when there is no manager. corner()
 * reads back that same frame corner. Non-Windows builds without xcb get the null placer.
 */
#include "platform/WindowPlacer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#ifdef KELVORUNDA_HAVE_XCB
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#endif

#include <cstdlib>

QString HostProgramPath(const QString& program)
{
    // "Z:\games\x.exe" gives "/games/x.exe", so the Z: drive is taken as the host root. Other
    // drive letters and relative paths give an empty result.
    if (program.size() > 2 && (program.startsWith(QLatin1String("Z:\\"), Qt::CaseInsensitive)))
        return QDir::cleanPath(QString(program.mid(2)).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (program.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(program);
    return {};
}

bool LiesIn(const QString& program, const QString& folder)
{
    const QString path = HostProgramPath(program);
    const QString base = QDir::cleanPath(folder);
    // Appending "/" stops folder "/p/pack" from matching "/p/pack2/x.exe", and means the folder
    // path itself does not count. The comparison ignores case.
    return !path.isEmpty() && path.startsWith(base + QLatin1Char('/'), Qt::CaseInsensitive);
}

#ifdef KELVORUNDA_HAVE_XCB

namespace {

// The program and first argument of a process (a Wine process names its Windows program).
QStringList ProcessPrograms(quint32 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid == 0 || !file.open(QIODevice::ReadOnly))
        return {};
    QStringList parts;
    // The cmdline file holds NUL-separated arguments. Only the first two are kept, and a process
    // that is gone or cannot be read gives none.
    for (const QByteArray& part : file.readAll().split('\0').mid(0, 2))
        parts << QString::fromUtf8(part);
    return parts;
}

// Whether process `pid` carries the launch's mark in its environment.
bool CarriesMark(quint32 pid, const QString& mark)
{
    QFile file(QStringLiteral("/proc/%1/environ").arg(pid));
    if (pid == 0 || mark.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // Only a whole entry counts, so a mark that is a prefix of another launch's mark does not
    // match.
    const QByteArray entry = QByteArray(kLaunchMarkVariable) + '=' + mark.toUtf8();
    for (const QByteArray& variable : file.readAll().split('\0')) {
        if (variable == entry)
            return true;
    }
    return false;
}

class X11WindowPlacer : public WindowPlacer {
public:
    explicit X11WindowPlacer(const QString& display)
    {
        const QByteArray name = display.toLocal8Bit();
        // A null name lets xcb use $DISPLAY. xcb_connect also reports the screen number the name
        // selects, which picks the root below.
        m_connection = xcb_connect(display.isEmpty() ? nullptr : name.constData(), &m_screenNumber);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(m_connection, &m_ewmh);
        // If the EWMH atoms fail, m_ewmhReady stays false. Then there is no client list, pid,
        // frame extents or manager check, so find() scans the root's children and can match by
        // class only.
        m_ewmhReady = xcb_ewmh_init_atoms_replies(&m_ewmh, cookies, nullptr);
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < m_screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        // A screen number beyond the list leaves m_root at 0, which makes usable() false for every
        // later call.
        m_root = screens.data ? screens.data->root : 0;
    }
    ~X11WindowPlacer() override
    {
        if (m_ewmhReady)
            xcb_ewmh_connection_wipe(&m_ewmh);
        xcb_disconnect(m_connection);
    }

    std::optional<FoundWindow> find(const WindowOwner& owner, const QList<int>& rows, const QString& programFolder) override
    {
        if (!usable())
            return std::nullopt;
        const QList<xcb_window_t> windows = viewableClients();
        // The started process's own window wins outright, even when it matches no row; row is then
        // -1.
        if (owner.pid > 0) {
            for (xcb_window_t window : windows) {
                if (windowPid(window) == owner.pid)
                    return found(window, rowOf(window, rows, programFolder));
            }
        }
        // Rows form the outer loop, so an earlier row beats window order. With a known owner, an
        // owner with a pid but no mark skips every window here, because CarriesMark refuses an
        // empty mark.
        for (int row : rows) {
            for (xcb_window_t window : windows) {
                // Another emulator's window, open before, is never the launch's.
                if (owner.known() && !CarriesMark(static_cast<quint32>(windowPid(window)), owner.mark))
                    continue;
                if (matches(window, row, programFolder))
                    return found(window, row);
            }
        }
        return std::nullopt;
    }

    bool place(const FoundWindow& window, const WindowGeometry& geometry) override
    {
        if (!usable())
            return false;
        if (hasWindowManager()) {
            // NorthWest gravity: the corner given is the frame's (a position names it here,
            // FoundWindow), the size the client's.
            uint32_t flags = XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y | XCB_GRAVITY_NORTH_WEST;
            if (geometry.resize)
                flags |= XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT;
            // x and y are sent as given; the two sizes take effect only when the width and height
            // flags are set.
            xcb_ewmh_request_moveresize_window(&m_ewmh, m_screenNumber, window.id, XCB_GRAVITY_NORTH_WEST,
                                               XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                               static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(flags), geometry.x,
                                               geometry.y, geometry.clientWidth, geometry.clientHeight);
        } else {
            // X reads one value per set mask bit, in the order x, y, width, height. Without a
            // resize, only the first two values are used.
            uint32_t values[4] = {static_cast<uint32_t>(geometry.x), static_cast<uint32_t>(geometry.y),
                                  static_cast<uint32_t>(geometry.clientWidth), static_cast<uint32_t>(geometry.clientHeight)};
            uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y;
            if (geometry.resize)
                mask |= XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
            xcb_configure_window(m_connection, window.id, mask, values);
        }
        // True means only that the requests were written out; whether the window actually moved is
        // not checked.
        return xcb_flush(m_connection) > 0;
    }

    std::optional<QPoint> corner(const FoundWindow& window) override
    {
        if (!usable())
            return std::nullopt;
        // Translating the window's origin (0, 0) to root coordinates gives the client area's
        // corner on the screen.
        xcb_translate_coordinates_reply_t* reply =
            xcb_translate_coordinates_reply(m_connection, xcb_translate_coordinates(m_connection, window.id, m_root, 0, 0),
                                            nullptr);
        if (!reply)
            return std::nullopt;
        QPoint corner(reply->dst_x, reply->dst_y);
        free(reply);
        // The frame's corner, which place() and the window manager's placement of a position
        // name; without a window manager there is no frame.
        xcb_ewmh_get_extents_reply_t extents;
        // Example: a client at (110, 130) with frame extents left 10 and top 30 gives (100, 100),
        // which is what place() needs to leave the window where it is.
        if (m_ewmhReady
            && xcb_ewmh_get_frame_extents_reply(&m_ewmh, xcb_ewmh_get_frame_extents(&m_ewmh, window.id), &extents, nullptr))
            corner -= QPoint(static_cast<int>(extents.left), static_cast<int>(extents.top));
        return corner;
    }

    bool managed() { return hasWindowManager(); }

private:
    bool usable() const { return m_connection && !xcb_connection_has_error(m_connection) && m_root; }

    bool hasWindowManager()
    {
        if (!usable())
            return false;
        xcb_window_t check = 0;
        // An EWMH window manager sets _NET_SUPPORTING_WM_CHECK on the root; when the property is
        // unset, the display counts as having no manager.
        return m_ewmhReady
               && xcb_ewmh_get_supporting_wm_check_reply(&m_ewmh, xcb_ewmh_get_supporting_wm_check(&m_ewmh, m_root), &check,
                                                         nullptr);
    }

    // The managed windows, else (no window manager) the root's children; viewable ones only.
    QList<xcb_window_t> viewableClients()
    {
        QList<xcb_window_t> candidates;
        xcb_ewmh_get_windows_reply_t list;
        if (m_ewmhReady
            && xcb_ewmh_get_client_list_reply(&m_ewmh, xcb_ewmh_get_client_list(&m_ewmh, m_screenNumber), &list, nullptr)) {
            for (uint32_t i = 0; i < list.windows_len; ++i)
                candidates << list.windows[i];
            xcb_ewmh_get_windows_reply_wipe(&list);
        } else if (xcb_query_tree_reply_t* tree =
                       xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr)) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
                candidates << children[i];
            free(tree);
        }
        QList<xcb_window_t> viewable;
        for (xcb_window_t window : candidates) {
            xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
            // Unmapped windows and override-redirect ones such as menus are dropped. A window that
            // vanished between the list and the query gets no reply and is dropped too.
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect)
                viewable << window;
            free(attributes);
        }
        return viewable;
    }

    qint64 windowPid(xcb_window_t window)
    {
        uint32_t pid = 0;
        // Returns 0 when _NET_WM_PID is unset; the /proc readers then find no program and no mark
        // for that window.
        if (m_ewmhReady && xcb_ewmh_get_wm_pid_reply(&m_ewmh, xcb_ewmh_get_wm_pid(&m_ewmh, window), &pid, nullptr))
            return pid;
        return 0;
    }

    QStringList wmClass(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
                                   nullptr);
        QStringList names;
        if (reply) {
            const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(reply)),
                                   xcb_get_property_value_length(reply));
            for (const QByteArray& part : bytes.split('\0')) {
                if (!part.isEmpty())
                    names << QString::fromLocal8Bit(part);
            }
            free(reply);
        }
        return names;
    }

    bool matches(xcb_window_t window, int row, const QString& programFolder)
    {
        // `row` must be a valid index into EmulatorWindowRows(). The class names are tried before
        // /proc is read.
        const EmulatorWindowRow& r = EmulatorWindowRows()[row];
        for (const QString& name : wmClass(window)) {
            if (name == r.windowClass || r.x11Classes.contains(name))
                return true;
        }
        for (const QString& program : ProcessPrograms(static_cast<quint32>(windowPid(window)))) {
            for (const QString& folder : r.packFolders) {
                // Pack folders are relative to programFolder: "/opt/k" with "dosbox" matches
                // "/opt/k/dosbox/x.exe".
                if (LiesIn(program, programFolder + QLatin1Char('/') + folder))
                    return true;
            }
        }
        return false;
    }

    int rowOf(xcb_window_t window, const QList<int>& rows, const QString& programFolder)
    {
        for (int row : rows) {
            if (matches(window, row, programFolder))
                return row;
        }
        return -1;
    }

    // A position names the frame's corner here: no frame lies between it and the corner placed.
    static FoundWindow found(xcb_window_t window, int row)
    {
        FoundWindow result;
        result.id = window;
        result.row = row;
        return result;
    }

    xcb_connection_t* m_connection = nullptr;
    int m_screenNumber = 0;
    xcb_window_t m_root = 0;
    xcb_ewmh_connection_t m_ewmh{};
    bool m_ewmhReady = false;
};

} // namespace

bool HasWindowManager(const QString& display)
{
    // Opens and closes a connection of its own on each call.
    return X11WindowPlacer(display).managed();
}

std::unique_ptr<WindowPlacer> MakeWindowPlacer(const QString& display)
{
    // A named display, or a set $DISPLAY, gives the X11 placer even when it cannot connect; its
    // methods then find nothing and return false.
    if (display.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::make_unique<NullWindowPlacer>();
    return std::make_unique<X11WindowPlacer>(display);
}

#elif !defined(Q_OS_WIN) // Windows has its own placer

bool HasWindowManager(const QString&)
{
    return false;
}

std::unique_ptr<WindowPlacer> MakeWindowPlacer(const QString&)
{
    return std::make_unique<NullWindowPlacer>();
}

#endif
