// The tests' own X servers: each is ready when it answered a client, and the client is
// answered by that very server, also when several start at once.
#include "support/RequiredTool.h"
#include "support/TestXServer.h"

#include <QStandardPaths>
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

} // namespace
