// The controller's answers about the current game, without a window.
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "library/AppState.h"
#include "library/TitleTags.h"
#include "support/TestFolder.h"
#include "ui/MainController.h"

#include <gtest/gtest.h>

namespace {

// A game whose own title says the opposite of its record: an unpacked game named with the
// packed marker's words, a packed one without them.
GameRecord Game(const QString& folder, bool packed, const UiTextTable& texts)
{
    GameRecord record;
    record.Folder = folder;
    record.Tags.packed = packed;
    record.Title[0] = record.Title[1] = packed ? folder : folder + texts.text(kTextPackedMarker);
    return record;
}

} // namespace

TEST(MainController, APackedGameIsKnownByItsRecordNotByItsFolderNorItsTitle)
{
    for (const char* edition : {"Korean", "English"}) {
        SCOPED_TRACE(edition);
        TestFolder home;
        AppState state;
        state.gUiText = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QLatin1String(edition)));
        ASSERT_FALSE(state.gUiText.text(kTextPackedMarker).isEmpty());
        state.gGamesFolder = home.makeFolder(QStringLiteral("Games"));
        // The folders say the opposite of the records: the answer must follow the records.
        home.write(QStringLiteral("Games/Loose/Store.7z"), "7z");
        home.makeFolder(QStringLiteral("Games/Packed"));
        std::vector<GameEntry> entries;
        entries.emplace_back(Game(QStringLiteral("Packed"), true, state.gUiText), Picture());
        entries.emplace_back(Game(QStringLiteral("Loose"), false, state.gUiText), Picture());
        state.gGameRecords.reset(GameLibrary(std::move(entries)));
        MainController controller(state);

        const struct {
            const char* current;
            bool packed;
        } cases[] = {{"Packed", true}, {"Loose", false}, {"", false}, {"Gone", false}};
        for (const auto& c : cases) {
            state.gCurrentFolder = QString::fromLatin1(c.current);
            EXPECT_EQ(controller.currentGamePacked(), c.packed) << c.current;
        }
    }
}
