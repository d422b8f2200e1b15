#include "core/FileSystemError.h"
#include "core/UiTextLoader.h"
#include "library/AppState.h"
#include "library/ScanContext.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsFiles.h"
#include "support/TestFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(ScanContext, TakesTheStateAndDefaultConfAsItIsOnDiskNotTheGrid)
{
    TestFolder home;
    AppState state;
    state.paths = AppPaths(home.makeFolder(QStringLiteral("Program")));
    state.gGamesFolder = home.makeFolder(QStringLiteral("Games"));
    state.gUiText = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    state.gOptionSchema =
        LoadOptionSchema(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), home.path(QStringLiteral("Program/SoundFont")));
    const ConfigTable onDisk = LoadDefaultConf(DefaultConfFile(state.paths), state.gOptionSchema).values;
    // A launched game's settings in the grid must not become every game's defaults.
    state.gConfigValues = ConfigTable();

    const GameFolderContext context = ScanContextFromDefaultConf(state);
    EXPECT_EQ(context.gamesFolder, state.gGamesFolder);
    EXPECT_EQ(context.schema, &state.gOptionSchema);
    EXPECT_EQ(context.texts, &state.gUiText);
    EXPECT_EQ(context.defaults, onDisk);
    EXPECT_NE(context.defaults, state.gConfigValues);
    EXPECT_EQ(ScanContext(state, ConfigTable()).defaults, ConfigTable());

    // A folder standing where Default.conf belongs, which start-up tells of, lists the games
    // with the built-in defaults; a run still refuses it (LoadDefaultConf throws).
    ASSERT_TRUE(QFile::remove(DefaultConfFile(state.paths)));
    ASSERT_TRUE(QDir().mkpath(DefaultConfFile(state.paths)));
    EXPECT_EQ(ScanContextFromDefaultConf(state).defaults, FillDefaultConfig(state.gOptionSchema));
    EXPECT_THROW(LoadDefaultConf(DefaultConfFile(state.paths), state.gOptionSchema, state.codec), FileSystemError);
}

} // namespace
