// The tests' own X servers: each is ready when it answered a client, and the client is
// answered by that very server, also when several start at once. A session with a window
// manager is ready when the manager serves a window mapped at once.
#include "X11Session.h"
#include "support/RequiredTool.h"
#include "support/TestXServer.h"
#include "support/WindowManagerProbe.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

pid_t ServerAnswering(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    pid_t pid = -1;
    if (!xcb_connection_has_error(connection)) {
        ucred peer{};
        socklen_t size = sizeof peer;
        if (getsockopt(xcb_get_file_descriptor(connection), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0)
            pid = peer.pid;
    }
    xcb_disconnect(connection);
    return pid;
}

TEST(X11Server, ServersStartedAtOnceEachAnswerOnADisplayOfTheirOwn)
{
    SKIP_WITHOUT_TOOL(!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) << "no Xvfb here";
    constexpr int kServers = 4;
    std::vector<std::unique_ptr<TestXServer>> servers;
    std::vector<char> started(kServers, 0);
    for (int i = 0; i < kServers; ++i)
        servers.push_back(std::make_unique<TestXServer>());
    {
        std::vector<std::thread> starting;
        for (int i = 0; i < kServers; ++i)
            starting.emplace_back([&, i] { started[i] = servers[i]->start("640x480x24"); });
        for (std::thread& t : starting)
            t.join();
    }
    std::set<std::string> displays;
    for (int i = 0; i < kServers; ++i) {
        ASSERT_TRUE(started[i]) << servers[i]->problem();
        displays.insert(servers[i]->display());
        // Answered at once, by this server.
        EXPECT_EQ(ServerAnswering(servers[i]->display()), servers[i]->pid()) << servers[i]->display();
    }
    EXPECT_EQ(displays.size(), static_cast<size_t>(kServers));
    // One ending leaves the others answering.
    servers[0]->stop();
    for (int i = 1; i < kServers; ++i)
        EXPECT_EQ(ServerAnswering(servers[i]->display()), servers[i]->pid()) << servers[i]->display();
}

// A window of a program started the moment the session is ready is mapped and managed: its
// one map request is served (a program like DOSBox waits for the window to show and asks
// only once), framed by the manager and listed among its clients.
TEST(X11Server, AWindowMappedOnceAsSoonAsTheSessionIsReadyIsManaged)
{
    for (const char* tool : {"Xvfb", "openbox"}) {
        SKIP_WITHOUT_TOOL(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << "no " << tool << " here";
    }
    launchtest::X11Session session;
    ASSERT_TRUE(session.start(true)) << session.problem;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> ours(xcb_connect(session.server.display().c_str(),
                                                                                        nullptr),
                                                                            xcb_disconnect);
    xcb_connection_t* connection = ours.get();
    ASSERT_FALSE(xcb_connection_has_error(connection));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const char kList[] = "_NET_CLIENT_LIST";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(kList), kList), nullptr);
    ASSERT_NE(atom, nullptr);
    const xcb_atom_t clientList = atom->atom;
    std::free(atom);
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 64, 48, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    const auto framed = [&] {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        const bool reparented = tree && tree->parent != root;
        std::free(tree);
        return reparented;
    };
    const auto listed = [&] {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, clientList, XCB_ATOM_WINDOW, 0, 1024),
                                   nullptr);
        bool found = false;
        if (reply) {
            const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / 4;
            found = std::find(windows, windows + count, window) != windows + count;
        }
        std::free(reply);
        return found;
    };
    // The manager serves it in its time; the bound only ends a run that hangs.
    const QDeadlineTimer deadline(launchtest::X11Session::kStartBoundMs);
    bool managed = false;
    while (!(managed = framed() && listed()) && !deadline.hasExpired() && !session.wm.waitForFinished(20)
           && session.wm.state() != QProcess::NotRunning) {
    }
    EXPECT_TRUE(managed) << "window 0x" << std::hex << window << std::dec << " was not managed; the display shows:\n"
                         << DescribeWindows(session.server.display());
}

} // namespace
