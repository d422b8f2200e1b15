// Every executer of the shipped option.dat that runs no DOSBox is planned by a row of its own.
#include "LaunchFixture.h"
#include "launch/EmulatorPlanners.h"
#include "settings/DefaultSettings.h"
#include "settings/ExecuterTable.h"

#include <gtest/gtest.h>

namespace {

TEST(EmulatorPlanners, EveryExecuterThatRunsNoDosboxHasAPlanner)
{
    const QStringList names = ExecuterNames(launchtest::Schema());
    int others = 0;
    for (const QString& name : names) {
        if (LookUpExecuter(name).runsOnDosbox()) {
            EXPECT_EQ(EmulatorRowOf(name), nullptr) << name.toStdString();
            continue;
        }
        ++others;
        const EmulatorRow* row = EmulatorRowOf(name);
        ASSERT_NE(row, nullptr) << name.toStdString();
        EXPECT_NE(row->plan, nullptr) << name.toStdString();
        // Only a Windows game brings no emulator of a pack.
        EXPECT_EQ(QString::fromLatin1(row->program).isEmpty(), LookUpExecuter(name).family == ExecuterFamily::NativeWindows)
            << name.toStdString();
    }
    EXPECT_EQ(others, 8);
    EXPECT_EQ(EmulatorRowOf(QStringLiteral("NoSuchOne")), nullptr);
}

} // namespace
