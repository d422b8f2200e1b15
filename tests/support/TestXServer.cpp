#include "support/TestXServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// Generous: a starting program is slow on a loaded machine, and every wait ends early when
// the server ends. The bound is only there so that a server that hangs cannot hold a test
// for ever.
constexpr auto kStartBound = std::chrono::minutes(3);
// Servers that end before they answer are replaced this many times.
constexpr int kAttempts = 5;

// The decimal digits of `value` into `out`, without the allocator (used between fork and exec).
void WriteNumber(int value, char (&out)[16])
{
    char reversed[16];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 15);
    for (int i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
    out[n] = '\0';
}

} // namespace

bool TestXServer::running()
{
    if (m_pid <= 0)
        return false;
    if (waitpid(m_pid, nullptr, WNOHANG) == 0)
        return true;
    m_pid = -1;
    return false;
}

void TestXServer::stop()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

bool TestXServer::start(const char* screen)
{
    std::string problems;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const Outcome outcome = startOnce(screen);
        if (outcome == Outcome::Ready) {
            m_problem.clear();
            return true;
        }
        stop();
        m_display.clear();
        problems += (problems.empty() ? "" : "; ") + m_problem;
        if (outcome == Outcome::GiveUp)
            break;
    }
    m_problem = problems;
    return false;
}

TestXServer::Outcome TestXServer::startOnce(const char* screen)
{
    const auto deadline = Clock::now() + kStartBound;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        m_problem = "no pipe for Xvfb's display number";
        return Outcome::GiveUp;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        m_problem = "Xvfb could not be started";
        return Outcome::GiveUp;
    }
    if (child == 0) {
        // The one end Xvfb writes its number to, without close-on-exec; the rest stays ours.
        const int number = fcntl(fds[1], F_DUPFD, 10);
        char fd[16];
        WriteNumber(number, fd);
        // -noreset: our probe is the server's first client, and its leaving must not make the
        // server start over under the test's own clients.
        execlp("Xvfb", "Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    m_pid = child;
    close(fds[1]);

    // The number, once the server made its sockets; the pipe ends early when it ends.
    std::string number;
    bool ended = false;
    while (!ended && (number.empty() || number.back() != '\n')) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd wait{fds[0], POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        char c = 0;
        const ssize_t got = read(fds[0], &c, 1);
        if (got == 1)
            number += c;
        else if (got == 0 || errno != EINTR)
            ended = true;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
        number.pop_back();
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        const bool gone = !running();
        m_problem = gone ? "Xvfb ended before it named a display" : "Xvfb named no display";
        // An Xvfb that cannot be run at all (not installed) ends at once with 127 each time.
        return gone ? Outcome::Replace : Outcome::GiveUp;
    }
    m_display = ":" + number;

    // Ready once it answers a client, and the answer must come from this server.
    while (Clock::now() < deadline) {
        xcb_connection_t* connection = xcb_connect(m_display.c_str(), nullptr);
        if (!xcb_connection_has_error(connection)) {
            ucred peer{};
            socklen_t size = sizeof peer;
            const bool ours = getsockopt(xcb_get_file_descriptor(connection), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
                              && peer.pid == m_pid;
            xcb_disconnect(connection);
            if (ours)
                return Outcome::Ready;
            m_problem = "another program's X server answers on " + m_display;
            return Outcome::Replace;
        }
        xcb_disconnect(connection);
        if (!running()) {
            m_problem = "Xvfb ended before it answered on " + m_display;
            return Outcome::Replace;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_problem = "Xvfb did not answer on " + m_display;
    return Outcome::GiveUp;
}
