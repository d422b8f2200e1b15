// Entry of the tests on a real X server: an Xvfb of their own (see TestXServer) is started
// before the QApplication, which then runs on the xcb platform, so drags and
// drops between this program and others go through the X drag protocol as they do for a
// user. Listing the tests starts no server. Like every test program it lives in a home of
// its own (TestProgramHome), the server's and the probe's files included.
#include "support/TestProgramHome.h"
#include "support/TestXServer.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    const TestProgramHome home;
    TestXServer server;
    if (!server.start()) {
        std::fprintf(stderr, "Xvfb did not start: %s\n", server.problem().c_str());
        return 1;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 1;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    server.stop();
    return result;
}
