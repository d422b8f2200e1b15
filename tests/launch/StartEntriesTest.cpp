/*
 * Checks how ParseStartEntries turns the lines of a game's start list into a StartPlan. Without a
 * marker line the lines form one text to run; with a marker first they become chooser entries,
 * each holding a title, its program text, an executer and a configuration file. The default
 * executer passed in is used only where an entry names none of its own.
 */
#include "launch/StartEntries.h"

#include <gtest/gtest.h>

namespace {

// Blank lines before the first line are dropped, but a blank between lines is kept, and the lines
// are joined by CR LF with none at the end.
TEST(StartEntries, PlainLinesAreOneStart)
{
    const StartPlan plan = ParseStartEntries({"", "CD GAME", "", "GAME.EXE"}, QStringLiteral("0.74"));
    EXPECT_FALSE(plan.menu);
    EXPECT_EQ(plan.entriesText, QStringLiteral("CD GAME\r\n\r\nGAME.EXE"));
    EXPECT_TRUE(ParseStartEntries({}, QStringLiteral("0.74")).entriesText.isEmpty());
    // A marker with a trailing blank is no marker: every line runs.
    EXPECT_FALSE(ParseStartEntries({"[SELECT] ", "A"}, QStringLiteral("0.74")).menu);
}

// The lower-case "[select]" still opens a menu. An empty TITLE: falls back to the program line,
// and the "-" line adds nothing to the entries. A WIN:: line under "[WIN]" gets the executer
// "Windows" even though the default is W95KR_new.
TEST(StartEntries, AMenuOfEntries)
{
    const StartPlan plan = ParseStartEntries({"[select]", "[NEW]", "TITLE:", "EXECUTER:0.74", "CFGFILE:", "game.exe", "-",
                                              "[WIN]", "WIN::setup.exe"},
                                             QStringLiteral("W95KR_new"));
    ASSERT_TRUE(plan.menu);
    ASSERT_EQ(plan.entries.size(), 2);
    EXPECT_EQ(plan.entries[0], (ChooserEntry{"game.exe", "game.exe", "0.74", ""}));
    EXPECT_EQ(plan.entries[1], (ChooserEntry{"WIN::setup.exe", "WIN::setup.exe", "Windows", ""}));
}

// Lines after "[SELECT]" but before the first block marker are dropped. Keys are accepted in lower
// case, and the several program lines of a block are joined by CR LF.
TEST(StartEntries, MarkersOpenEntriesAndLinesBeforeThemAreDropped)
{
    const StartPlan plan = ParseStartEntries({"[SELECT]", "TITLE:orphan", "stray.exe", "[dos]", "title:Setup",
                                              "cfgfile:setup.conf", "SETUP.EXE", "A.BAT"},
                                             QStringLiteral("0.74"));
    ASSERT_EQ(plan.entries.size(), 1);
    EXPECT_EQ(plan.entries[0], (ChooserEntry{"Setup", "SETUP.EXE\r\nA.BAT", "0.74_SVN", "setup.conf"}));

    // Dash lines alone still yield one entry, and its title is empty.
    const StartPlan onlyDashes = ParseStartEntries({"[SELECT]", "-", "-"}, QStringLiteral("0.74"));
    ASSERT_EQ(onlyDashes.entries.size(), 1);
    EXPECT_TRUE(onlyDashes.entries[0].Title.isEmpty());
}

} // namespace
