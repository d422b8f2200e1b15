/*
 * Checks through raw xcb whether a test's window manager manages windows yet, and dumps a
 * display's window tree when it does not. Each public function opens its own DisplayConnection,
 * which finds the root of the connection's screen and reads properties, tree links, map state and
 * geometry, freeing every reply. WaitUntilWindowManagerServes maps a probe window and polls every
 * kLookAgain until it is framed and listed, then destroys it and polls until it leaves the client
 * list. Both waits share one deadline. On failure the problem text ends with DescribeWindows,
 * which reads the display over a second connection.
 */
#include "support/WindowManagerProbe.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// Generous, like the server's start: every wait ends early when the manager ends.
constexpr auto kServeBound = std::chrono::minutes(3);
// The pause between two looks in both waits of WaitUntilWindowManagerServes.
constexpr auto kLookAgain = std::chrono::milliseconds(20);
// Deep enough for a client inside its manager's frame.
constexpr int kTreeDepth = 3;

std::string Hex(uint32_t value)
{
    char text[16];
    // Lower-case hexadecimal with a 0x prefix, e.g. 255 gives "0xff".
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
    return text;
}

// Our connection to the display, and what the probe and the description read through it.
class DisplayConnection {
public:
    // xcb_connect writes the screen number it parsed from the display name into m_screenNumber.
    explicit DisplayConnection(const std::string& name) : m_connection(xcb_connect(name.c_str(), &m_screenNumber))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        // Steps to the root of that screen; if the setup has fewer screens, m_root stays 0 and
        // usable() is false.
        for (int i = 0; i < m_screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        m_root = screens.rem ? screens.data->root : 0;
    }
    ~DisplayConnection() { xcb_disconnect(m_connection); }
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    bool usable() const { return !xcb_connection_has_error(m_connection) && m_root; }
    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

    xcb_atom_t atom(const char* name) const
    {
        // only_if_exists is 0, so a missing atom is created rather than answered with none;
        // XCB_ATOM_NONE comes back only when no reply arrives.
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_connection,
                                  xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    // A property of 32-bit values (windows, cardinals, WM_STATE); empty when it is not set.
    std::vector<uint32_t> values(xcb_window_t window, xcb_atom_t property) const
    {
        std::vector<uint32_t> result;
        // Asks for up to 4096 32-bit units of any type; a reply in another format yields an empty
        // list.
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
                                   nullptr);
        if (reply && reply->format == 32) {
            const auto* begin = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            // The value length is in bytes, hence the division by four.
            result.assign(begin, begin + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return result;
    }

    // WM_CLASS as "instance/class"; empty when it is not set.
    std::string windowClass(xcb_window_t window) const
    {
        std::string text;
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
                                   nullptr);
        if (reply)
            text.assign(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        std::free(reply);
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        std::replace(text.begin(), text.end(), '\0', '/');
        return text;
    }

    // The window's parent and children; no parent when the window is gone.
    xcb_window_t parent(xcb_window_t window, std::vector<xcb_window_t>* children = nullptr) const
    {
        // A failed query, for instance for a destroyed window, leaves children untouched and gives
        // XCB_WINDOW_NONE.
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        if (!tree)
            return XCB_WINDOW_NONE;
        const xcb_window_t parent = tree->parent;
        if (children) {
            const xcb_window_t* first = xcb_query_tree_children(tree);
            children->assign(first, first + xcb_query_tree_children_length(tree));
        }
        std::free(tree);
        return parent;
    }

    // XCB_MAP_STATE_*, or -1 when the window is gone.
    int mapState(xcb_window_t window) const
    {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const int state = attributes ? attributes->map_state : -1;
        std::free(attributes);
        return state;
    }

    std::string size(xcb_window_t window) const
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        const std::string text =
            geometry ? std::to_string(geometry->width) + "x" + std::to_string(geometry->height) : std::string("?");
        std::free(geometry);
        return text;
    }

private:
    // Declared before m_connection, so its zero is set first and the screen number xcb_connect
    // writes into it is not overwritten.
    int m_screenNumber = 0;
    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
};

bool Holds(const std::vector<uint32_t>& list, xcb_window_t window)
{
    return std::find(list.begin(), list.end(), window) != list.end();
}

void DescribeChildren(const DisplayConnection& x, xcb_window_t window, int depth, xcb_atom_t pidAtom, xcb_atom_t stateAtom,
                      std::string& out)
{
    std::vector<xcb_window_t> children;
    x.parent(window, &children);
    for (xcb_window_t child : children) {
        const std::string windowClass = x.windowClass(child);
        const std::vector<uint32_t> pid = x.values(child, pidAtom);
        // Every direct child of the root is listed; deeper windows only when they carry a class or
        // a process id, which skips bare frame windows.
        if (depth == 0 || !windowClass.empty() || !pid.empty()) {
            const int state = x.mapState(child);
            out += "window " + Hex(child) + " class \"" + windowClass + "\" pid "
                   + (pid.empty() ? std::string("none") : std::to_string(pid[0])) + " " + x.size(child) + " "
                   + (state == XCB_MAP_STATE_VIEWABLE     ? "viewable"
                      : state == XCB_MAP_STATE_UNVIEWABLE ? "mapped, not viewable"
                                                          : "unmapped")
                   + (x.values(child, stateAtom).empty() ? ", no WM_STATE" : ", WM_STATE") + ", parent " + Hex(window)
                   + "\n";
        }
        // Depths 0, 1 and 2 are walked: the root's children, their children and one level more,
        // enough to reach a client inside its frame.
        if (depth + 1 < kTreeDepth)
            DescribeChildren(x, child, depth + 1, pidAtom, stateAtom, out);
    }
}

} // namespace

std::string DescribeWindows(const std::string& display)
{
    const DisplayConnection x(display);
    if (!x.usable())
        return "no connection to the X server on " + display + "\n";
    // First line: the window named by the root's _NET_SUPPORTING_WM_CHECK, or "none". Second line:
    // every window in _NET_CLIENT_LIST.
    const std::vector<uint32_t> mark = x.values(x.root(), x.atom("_NET_SUPPORTING_WM_CHECK"));
    std::string out = "window manager mark: " + (mark.empty() ? std::string("none") : Hex(mark[0])) + "\nclient list:";
    for (uint32_t window : x.values(x.root(), x.atom("_NET_CLIENT_LIST")))
        out += " " + Hex(window);
    out += "\n";
    DescribeChildren(x, x.root(), 0, x.atom("_NET_WM_PID"), x.atom("WM_STATE"), out);
    return out;
}

bool WaitUntilWindowManagerServes(const std::string& display, const std::function<bool()>& managerRuns, std::string& problem)
{
    const DisplayConnection x(display);
    if (!x.usable()) {
        problem = "no connection to the X server on " + display;
        return false;
    }
    const xcb_atom_t clientList = x.atom("_NET_CLIENT_LIST");
    const xcb_atom_t wmState = x.atom("WM_STATE");
    xcb_connection_t* c = x.connection();
    const xcb_window_t probe = xcb_generate_id(c);
    // A 32 by 32 window at the origin on the root with no attributes set; it stays unmapped until
    // the loop maps it.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, x.root(), 0, 0, 32, 32, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    static const char kClass[] = "probe\0KelvorundaTestProbe";
    // sizeof counts the final NUL, so both class strings end in one as WM_CLASS requires.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass, kClass);
    const auto listed = [&] { return Holds(x.values(x.root(), clientList), probe); };
    // Framed means the manager reparented the probe or set WM_STATE on it; served also needs the
    // probe in the client list.
    const auto framed = [&] { return x.parent(probe) != x.root() || !x.values(probe, wmState).empty(); };

    // Asks once more while the probe is unmapped: a request the manager lost is never served.
    const auto deadline = Clock::now() + kServeBound;
    bool served = false;
    std::string ending;
    while (true) {
        if (framed() && listed()) {
            served = true;
            break;
        }
        // On the first pass this maps the probe; later passes map it again only if the manager
        // lost the request.
        if (x.mapState(probe) == XCB_MAP_STATE_UNMAPPED)
            xcb_map_window(c, probe);
        xcb_flush(c);
        // The checks run in this order, so a closed connection is reported before a manager that
        // ended, and that before the timeout.
        if (!x.usable())
            ending = "the X server closed our connection";
        else if (!managerRuns())
            ending = "the window manager ended before it managed a window of ours";
        else if (Clock::now() > deadline)
            ending = "the window manager did not manage a window of ours";
        if (!ending.empty())
            break;
        std::this_thread::sleep_for(kLookAgain);
    }
    if (!served) {
        problem = ending + " (probe " + Hex(probe) + ")\n" + DescribeWindows(display);
        return false;
    }

    // Gone from the list, so that a test's look for its windows never meets it.
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    while (listed()) {
        if (!x.usable())
            ending = "the X server closed our connection";
        else if (!managerRuns())
            ending = "the window manager ended before it let go of a window of ours";
        else if (Clock::now() > deadline)
            ending = "the window manager kept a window of ours listed after it was destroyed";
        if (!ending.empty()) {
            // The problem text names the ending and the probe's id, then adds the window dump on
            // the following lines.
            problem = ending + " (probe " + Hex(probe) + ")\n" + DescribeWindows(display);
            return false;
        }
        std::this_thread::sleep_for(kLookAgain);
    }
    return true;
}
