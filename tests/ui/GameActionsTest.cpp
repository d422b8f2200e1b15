// The game action table, its enable rules and keys, and the game menu's table: pure, no window.
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "ui/GameActions.h"
#include "ui/GameMenu.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr GameAction kAllActions[] = {
    GameAction::Run,
    GameAction::DosPrompt,
    GameAction::IpxServer,
    GameAction::IpxClient,
    GameAction::Pack,
    GameAction::Unpack,
    GameAction::PackSelected,
    GameAction::UnpackSelected,
    GameAction::EditTitle,
    GameAction::FindInList,
    GameAction::Rescan,
    GameAction::OpenFolder,
    GameAction::ExploreFolder,
    GameAction::OpenDataFolder,
    GameAction::DeleteSelected,
    GameAction::Rename,
    GameAction::Details,
    GameAction::DetailsFromMenu,
    GameAction::Export,
    GameAction::SplitExport,
    GameAction::ExportSettings,
    GameAction::ExportSelected,
    GameAction::SplitExportSelected,
    GameAction::RandomGame,
    GameAction::AllGamesInDosMode,
    GameAction::OpenExportFolder,
    GameAction::OpenDownloadFolder,
    GameAction::FolderSettings,
    GameAction::NewGameFolder,
};

TEST(GameActions, EveryActionHasOneRowWithAHandlerAndARule)
{
    ASSERT_EQ(GameActionRows().size(), static_cast<qsizetype>(std::size(kAllActions)));
    for (const GameAction action : kAllActions) {
        const GameActionRow& row = GameActionRowOf(action);
        EXPECT_EQ(row.action, action) << static_cast<int>(action);
        EXPECT_TRUE(row.handler) << static_cast<int>(action);
        EXPECT_TRUE(row.enabled) << static_cast<int>(action);
    }
}

TEST(GameActions, EnableRulesFollowTheSelection)
{
    // Actions on the current game need one and no running job; the batch actions a
    // selection as well; the rescan, a random game, DOSBox on the games folder and the folder
    // settings only an idle program. Pack on a packed game says so, Unpack on an unpacked one
    // too, so no rule asks whether the game is packed.
    const std::set<GameAction> onCurrentGame{
        GameAction::Run,        GameAction::DosPrompt,       GameAction::IpxServer,      GameAction::IpxClient,
        GameAction::Pack,       GameAction::Unpack,          GameAction::EditTitle,      GameAction::FindInList,
        GameAction::OpenFolder, GameAction::ExploreFolder,   GameAction::OpenDataFolder, GameAction::Rename,
        GameAction::Details,    GameAction::DetailsFromMenu, GameAction::Export,         GameAction::SplitExport};
    // The settings export runs over the selection with one game selected too.
    const std::set<GameAction> onSelection{GameAction::PackSelected,   GameAction::UnpackSelected,
                                           GameAction::DeleteSelected, GameAction::ExportSettings,
                                           GameAction::ExportSelected, GameAction::SplitExportSelected};
    // Opening the export or download folder changes nothing, and a new game folder waits
    // for the running job itself: on whatever the selection.
    const std::set<GameAction> always{GameAction::OpenExportFolder, GameAction::OpenDownloadFolder,
                                      GameAction::NewGameFolder};
    const struct {
        const char* what;
        GameSelection selection;
        bool currentGame; // the actions on the current game are on
        bool selected;    // the batch actions are on
        bool rescan;
    } cases[] = {
        {"one game", {1, true, false}, true, true, true},
        {"several games", {3, true, false}, true, true, true},
        {"a current game left unselected", {0, true, false}, true, false, true},
        {"no current game", {2, false, false}, false, false, true},
        {"an empty list", {0, false, false}, false, false, true},
        {"one game while a job runs", {1, true, true}, false, false, false},
        {"several games while a job runs", {4, true, true}, false, false, false},
    };
    for (const auto& c : cases) {
        for (const GameAction action : kAllActions) {
            const bool expected = onCurrentGame.count(action) ? c.currentGame
                                  : onSelection.count(action) ? c.selected
                                  : always.count(action)      ? true
                                                              : c.rescan;
            EXPECT_EQ(GameActionEnabled(action, c.selection), expected) << c.what << ", action " << static_cast<int>(action);
        }
    }
}

TEST(GameActions, ListKeysNameTheirActions)
{
    // F4 renames now; Delete acts on its release, not on the press.
    const std::map<int, std::optional<GameAction>> keys{
        {Qt::Key_Return, GameAction::Run},   {Qt::Key_Enter, GameAction::Run},
        {Qt::Key_F2, GameAction::EditTitle}, {Qt::Key_F3, GameAction::FindInList},
        {Qt::Key_F5, GameAction::Rescan},    {Qt::Key_F4, GameAction::Rename},
        {Qt::Key_F6, GameAction::Details},   {Qt::Key_Space, std::nullopt},
        {Qt::Key_Delete, std::nullopt},      {Qt::Key_A, std::nullopt},
    };
    for (const auto& [key, action] : keys)
        EXPECT_EQ(GameListKeyAction(key), action) << key;
    // Alt+F4 closes the window; F4 with any other modifier is no rename either.
    for (const Qt::KeyboardModifiers modifiers : {Qt::AltModifier, Qt::ShiftModifier, Qt::ControlModifier})
        EXPECT_EQ(GameListKeyAction(Qt::Key_F4, modifiers), std::nullopt) << modifiers.toInt();
    EXPECT_EQ(GameListKeyAction(Qt::Key_F6, Qt::ShiftModifier), GameAction::Details);
    EXPECT_EQ(GameListKeyReleaseAction(Qt::Key_Delete), GameAction::DeleteSelected);
    EXPECT_EQ(GameListKeyReleaseAction(Qt::Key_F4), std::nullopt);
}

TEST(GameMenu, CaptionsShowTheTitleLiterallyAndEveryEntryHasAPlace)
{
    QStringList lines(410);
    lines[140] = QStringLiteral("Run '<1>'");
    EXPECT_EQ(GameMenuCaption(UiTextTable(lines), 140, QStringLiteral("Tom & Jerry")), QStringLiteral("Run 'Tom && Jerry'"));
    const QList<GameMenuEntry>& entries = GameMenuEntries();
    ASSERT_EQ(entries.size(), 26);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(entries[i].forOneGame || entries[i].forSeveralGames) << i;
        EXPECT_FALSE(entries[i].text == 0 && entries[i].action) << i;
    }
}

TEST(GameMenu, AnEntryIsOnOnlyWithAnActionItsRuleAllows)
{
    const GameSelection one{1, true, false};
    const GameSelection busy{1, true, true};
    for (const GameMenuEntry& entry : GameMenuEntries()) {
        EXPECT_EQ(GameMenuEntryEnabled(entry, one), entry.action.has_value()) << entry.text;
        EXPECT_FALSE(GameMenuEntryEnabled(entry, busy)) << entry.text;
    }
}

// The menu's entries and the load progress of the start-up and the rescan.
TEST(GameMenu, EveryEntryAndProgressTextReadsATextInBothShippedEditions)
{
    QList<int> numbers{kTextPreparingGameFolders, kTextReadingGameInformation};
    for (const GameMenuEntry& entry : GameMenuEntries()) {
        if (entry.text != 0)
            numbers << entry.text;
    }
    for (const char* edition : {"Korean", "English"}) {
        const UiTextTable texts =
            LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QLatin1String(edition)));
        for (const int number : numbers) {
            EXPECT_FALSE(texts.text(number).isEmpty()) << edition << " text " << number;
            EXPECT_NE(texts.text(number), texts.text(2)) << edition << " text " << number << " is reserved";
        }
    }
}

} // namespace
