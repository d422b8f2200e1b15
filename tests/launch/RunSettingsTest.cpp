#include "launch/RunSettings.h"

#include "core/FileSystemError.h"
#include "settings/SettingsState.h"
#include "support/SmallSettingsHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct RunSettingsTest : ::testing::Test, SmallSettingsHome {};

TEST_F(RunSettingsTest, TheExecuterComesFromTheGamesOwnSettingsElseTheDefaults)
{
    home.makeFolder(QStringLiteral("Games/Doom"));
    EXPECT_EQ(LoadRunSettings(state, QStringLiteral("Doom")).executer,
              QStringLiteral("W95KR_old")); // "version" defaults to 7

    home.write(QStringLiteral("Games/Doom/dosbox/EDIT.CONF"), "ver.18.03.11\r\n0|0|3\r\n0|1|AA:BB");
    const RunSettings own = LoadRunSettings(state, QStringLiteral("Doom"));
    EXPECT_EQ(own.executer, QStringLiteral("NP21"));
    EXPECT_EQ(own.table.value(0, 1), QStringLiteral("AA:BB"));
    // A run of the whole games folder takes the defaults, whatever the current game holds.
    EXPECT_EQ(LoadRunSettings(state, QStringLiteral("Doom"), {}, true).executer, QStringLiteral("W95KR_old"));
    // The shared grid of the settings page is left alone.
    EXPECT_TRUE(state.gConfigValues.value(0, 1).isEmpty());
}

// Settings that are there but cannot be read are no reason to fall back on other ones:
// the caller hears of it (root reads any file, so a folder stands in for an unreadable one).
TEST_F(RunSettingsTest, SettingsThatCannotBeReadAreReportedNotReplacedByTheDefaults)
{
    home.makeFolder(QStringLiteral("Games/Doom/DosBox/edit.conf"));
    EXPECT_THROW(LoadRunSettings(state, QStringLiteral("Doom")), FileSystemError);

    QFile::remove(home.path(QStringLiteral("Default.conf"))); // written by the first read
    home.makeFolder(QStringLiteral("Default.conf"));
    EXPECT_THROW(LoadRunSettings(state, QString()), FileSystemError);
}

} // namespace
