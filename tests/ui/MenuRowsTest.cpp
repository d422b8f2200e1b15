// The run and folder menus' tables: the action each entry runs and how it reaches its game,
// the separators and recent games between them, and the states their rules give. Pure, no
// window.
#include "core/UiTextIds.h"
#include "ui/FolderMenu.h"
#include "ui/RunMenu.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

struct ExpectedRow {
    int entry;
    GameAction action;
    MenuReach reach;
    int text; // 0: captioned by the window texts
};

void ExpectRows(const char* menu, const QList<MenuRow>& rows, const QList<ExpectedRow>& expected)
{
    EXPECT_EQ(rows.size(), expected.size()) << menu;
    for (const ExpectedRow& e : expected) {
        const MenuRow* row = MenuRowAt(rows, e.entry);
        ASSERT_TRUE(row) << menu << " entry " << e.entry;
        EXPECT_EQ(static_cast<int>(row->action), static_cast<int>(e.action)) << menu << " entry " << e.entry;
        EXPECT_EQ(static_cast<int>(row->reach), static_cast<int>(e.reach)) << menu << " entry " << e.entry;
        EXPECT_EQ(row->text, e.text) << menu << " entry " << e.entry;
    }
}

TEST(MenuRows, EveryEntryRunsItsActionAndReachesItsGame)
{
    using A = GameAction;
    using R = MenuReach;
    // The current game's runs go through the list; the random game and DOSBox on the
    // games folder are captioned once by the window texts.
    ExpectRows("run menu", RunMenuRows(),
               {{0, A::RandomGame, R::NoGame, 0},
                {2, A::Run, R::ListGame, kTextMenuRun},
                {3, A::DosPrompt, R::ListGame, kTextMenuDosPrompt},
                {5, A::IpxServer, R::ListGame, kTextMenuIpxServer},
                {6, A::IpxClient, R::ListGame, kTextMenuIpxClient},
                {8, A::AllGamesInDosMode, R::NoGame, 0}});
    // The game's own folders are those of the game shown, whatever the list's row.
    ExpectRows("folder menu", FolderMenuRows(),
               {{0, A::OpenFolder, R::ShownGame, kTextMenuOpenFolder},
                {1, A::ExploreFolder, R::ShownGame, kTextMenuExploreFolder},
                {2, A::OpenDataFolder, R::ShownGame, kTextMenuOpenDataFolder},
                {4, A::OpenExportFolder, R::NoGame, 0},
                {6, A::FolderSettings, R::NoGame, 0},
                {8, A::OpenDownloadFolder, R::NoGame, 0},
                {10, A::NewGameFolder, R::NoGame, 0}});
    EXPECT_EQ(MenuSeparators(RunMenuRows(), kFirstRecentGameEntry), (QList<int>{1, 4, 7, 9}));
    EXPECT_EQ(FolderMenuEntries(), 11);
    EXPECT_EQ(MenuSeparators(FolderMenuRows(), FolderMenuEntries()), (QList<int>{3, 5, 7, 9}));
    EXPECT_EQ(MenuRowAt(RunMenuRows(), 1), nullptr);
}

TEST(MenuRows, TheRecentGamesFollowTheRunMenusRowsOneEntryASlot)
{
    EXPECT_EQ(kRunMenuEntries, 25);
    for (const MenuRow& row : RunMenuRows())
        EXPECT_LT(row.entry, kFirstRecentGameEntry) << row.entry;
    const struct {
        int entry;
        std::optional<int> slot;
    } cases[] = {{0, std::nullopt}, {9, std::nullopt}, {10, 0}, {11, 1}, {24, kRecentGameSlots - 1}, {25, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(RecentGameSlot(c.entry), c.slot) << c.entry;
}

QList<int> EnabledEntries(const QList<MenuRow>& rows, const GameSelection& selection)
{
    QList<int> on;
    for (const MenuRow& row : rows) {
        if (MenuRowRule(row)(selection))
            on << row.entry;
    }
    return on;
}

TEST(MenuRows, TheRulesTurnTheEntriesOnForTheGameShownAndAnIdleProgram)
{
    // The entries naming the game shown follow it, not the list's row (a press on empty
    // space leaves the game shown), a job running or not; the random game, DOSBox on the
    // games folder and the folder settings need an idle program; the export and download
    // folders and a new game folder (which waits for the job itself) are always on.
    const struct {
        const char* what;
        GameSelection selection;
        QList<int> run;
        QList<int> folder;
    } cases[] = {
        {"a game shown and listed", {1, true, false, true}, {0, 2, 3, 5, 6, 8}, {0, 1, 2, 4, 6, 8, 10}},
        {"a game shown, no list row", {0, false, false, true}, {0, 2, 3, 5, 6, 8}, {0, 1, 2, 4, 6, 8, 10}},
        {"a listed game not shown", {1, true, false, false}, {0, 8}, {4, 6, 8, 10}},
        {"an empty list", {0, false, false, false}, {0, 8}, {4, 6, 8, 10}},
        {"a game shown while a job runs", {1, true, true, true}, {2, 3, 5, 6}, {0, 1, 2, 4, 8, 10}},
        {"nothing shown while a job runs", {0, false, true, false}, {}, {4, 8, 10}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnabledEntries(RunMenuRows(), c.selection), c.run) << c.what;
        EXPECT_EQ(EnabledEntries(FolderMenuRows(), c.selection), c.folder) << c.what;
    }
}

} // namespace
