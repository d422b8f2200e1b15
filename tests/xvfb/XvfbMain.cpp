// Entry of the tests on a real X server: an Xvfb of their own (it picks a free display)
// is started before the QApplication, which then runs on the xcb platform, so drags and
// drops between this program and others go through the X drag protocol as they do for a
// user. Listing the tests starts no server.
#include <QApplication>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t gServer = -1;

// Starts Xvfb and returns its display (":n"), empty when it could not start.
std::string StartServer()
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    gServer = fork();
    if (gServer == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (gServer > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
}

void StopServer()
{
    if (gServer <= 0)
        return;
    kill(gServer, SIGTERM);
    waitpid(gServer, nullptr, 0);
    gServer = -1;
}

} // namespace

// The X libraries keep an allocation of theirs for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    ::testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();
    const std::string display = StartServer();
    if (display.empty()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        StopServer();
        return 1;
    }
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 1;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    StopServer();
    return result;
}
