// Test entry of the programs whose tests need no window system: a QCoreApplication, so
// tests may use event loops, timers and processes, in a home of the program's own
// (TestProgramHome).
#include "support/TestProgramHome.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TestProgramHome home;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
