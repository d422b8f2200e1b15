/*
 * Checks that a game's EDIT.CONF moves between its file and the settings grid held in the shared
 * state. After the version line, each row|column|value line sets one grid cell, and saving writes
 * the cells back in that form. A game file is compared against Default.conf as last saved.
 */
#include "settings/SettingsState.h"
#include "core/FileSystemError.h"
#include "settings/CurrentSettings.h"
#include "settings/DefaultSettings.h"
#include "support/SmallSettingsHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// SmallSettingsHome supplies the home folder and the state that the functions under test share.
struct CurrentSettingsTest : ::testing::Test, SmallSettingsHome {};

TEST_F(CurrentSettingsTest, AGamesOwnSettingsAreLoadedIntoTheGridAndSavedBack)
{
    home.makeFolder(QStringLiteral("Games/Doom"));
    home.write(QStringLiteral("Games/Doom/dosbox/EDIT.CONF"), "ver.18.03.11\r\n0|0|3\r\n0|1|AA:BB");
    LoadGameConfigIntoGrid(state, home.path(QStringLiteral("Games/Doom/dosbox/EDIT.CONF")));
    EXPECT_EQ(state.gConfigValues.value(0, 1), QStringLiteral("AA:BB"));

    state.gConfigValues.setValue(0, 1, QStringLiteral("CC:DD"));
    SaveGameConfigFromGrid(state, home.path(QStringLiteral("Games/Doom/dosbox/EDIT.CONF")));
    EXPECT_EQ(home.read(QStringLiteral("Games/Doom/dosbox/EDIT.CONF")), QByteArray("ver.18.03.11\r\n0|0|3\r\n0|1|CC:DD"));
}

TEST_F(CurrentSettingsTest, SavingAGameComparesWithDefaultConfAsItIsNow)
{
    // The grid is reset and cell (0,0) is saved into Default.conf as 2. The same grid saved for a
    // game then differs in nothing, so only the version line is written.
    ResetConfigValues(state);
    state.gConfigValues.setValue(0, 0, QStringLiteral("2"));
    SaveDefaultConfFromGrid(state);
    const QString editConf = home.path(QStringLiteral("edit.conf"));
    SaveGameConfigFromGrid(state, editConf);
    EXPECT_EQ(home.read(QStringLiteral("edit.conf")), QByteArray("ver.18.03.11\r\n"));
    EXPECT_EQ(LoadDefaultConfIntoGrid(state), DefaultConfOutcome::Read);
    EXPECT_EQ(state.gConfigValues.value(0, 0), QStringLiteral("2"));
}

} // namespace
