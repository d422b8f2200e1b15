// Native Windows games: the chooser, window-mode markers and tool parameters.
#include "EmulatorRunFixture.h"
#include "launch/WindowsGameRun.h"
#include "support/ScriptedLaunchUi.h"

#include <gtest/gtest.h>

namespace {

using namespace launchtest;

// Unless `picked` is set, the helper first lets the scripted UI choose among the entries; a
// cancelled choice returns a Cancelled plan without ever calling PlanWindowsGameRun. When `picked`
// is set, the whole text is planned as one entry.
struct WindowsGame : EmulatorRunFixture {
    ScriptedLaunchUi ui;
    RunPlan run(const QString& entries, const QString& resolution = QStringLiteral("800x600"), bool picked = false)
    {
        QString entry = entries;
        if (!picked) {
            const std::optional<QString> chosen = ChooseWindowsEntry(input().texts, entries, ui);
            if (!chosen) {
                RunPlan cancelled;
                cancelled.status = RunPlan::Status::Cancelled;
                return cancelled;
            }
            entry = *chosen;
        }
        return PlanWindowsGameRun(input(), entry, resolution, picked);
    }
    // A window-mode marker is an empty file of that name in the game's ZARNEL folder.
    void marker(const QString& name) const { gameFile(QStringLiteral("ZARNEL/") + name, ""); }
};

// MarkerName drops "WIN::", lowers the case and strips every extension, so "Game.exe.lnk" gives
// "game". Among the markers for a name, .dxwnd wins over .hook, and .hook, in any case, wins over
// .dxwnd_new. ToolParameters splits "800x600" into 800;600 and adds no size for "desktop".
// EntryInsideGame returns empty for parent steps, drive or root paths, line breaks and empty text,
// and otherwise turns backslashes into slashes.
TEST(WindowMarkers, NamesAndToolOrder)
{
    EXPECT_EQ(MarkerName(QStringLiteral("WIN::Setup.BAT")), QStringLiteral("setup"));
    EXPECT_EQ(MarkerName(QStringLiteral("WIN::setup")), QStringLiteral("setup"));
    EXPECT_EQ(MarkerName(QStringLiteral("WIN::Game.exe.lnk")), QStringLiteral("game"));
    EXPECT_EQ(FindWindowTool({"game.hook", "game.dxwnd"}, QStringLiteral("game")), WindowTool::Dxwnd);
    EXPECT_EQ(FindWindowTool({"GAME.HOOK", "game.dxwnd_new"}, QStringLiteral("game")), WindowTool::D3dWindow);
    EXPECT_EQ(FindWindowTool({"game.dxwnd_new"}, QStringLiteral("game")), WindowTool::DxwndNew);
    EXPECT_EQ(FindWindowTool({"other.dxwnd"}, QStringLiteral("game")), WindowTool::None);
    EXPECT_EQ(ToolParameters(WindowTool::Dxwnd, QStringLiteral("C:\\Launcher\\Tools\\dxwnd"), QStringLiteral("800x600")),
              QStringLiteral("dxwnd;C:\\Launcher\\Tools\\dxwnd;800;600"));
    EXPECT_EQ(ToolParameters(WindowTool::D3dWindow, QStringLiteral("T"), QStringLiteral("desktop")),
              QStringLiteral("d3dwindow;T"));
    for (const char* outside : {"../x.exe", "C:\\x.exe", "/etc/x", "a\\..\\..\\b", "a\nb", ""})
        EXPECT_TRUE(EntryInsideGame(QString::fromLatin1(outside)).isEmpty()) << outside;
    EXPECT_EQ(EntryInsideGame(QStringLiteral("BIN\\GAME.EXE")), QStringLiteral("BIN/GAME.EXE"));
}

// With a single entry no chooser is shown, and "bin\GAME.EXE" resolves to the spelling on disk,
// BIN/Game.exe.
TEST_F(WindowsGame, OneEntryOpensItsProgramInTheGameFolder)
{
    gameFile(QStringLiteral("BIN/Game.exe"), "MZ");
    const RunPlan plan = run(QStringLiteral("bin\\GAME.EXE"));
    ASSERT_EQ(plan.status, RunPlan::Status::Start) << plan.message.toStdString();
    EXPECT_TRUE(ui.choices.isEmpty());
    ASSERT_EQ(plan.windowsStarts.size(), 1);
    const WindowsStart& start = plan.windowsStarts[0].start;
    EXPECT_EQ(start.form, WindowsStart::Form::ShellOpen);
    EXPECT_EQ(start.file, gamePath(QStringLiteral("BIN/Game.exe")));
    EXPECT_TRUE(start.parameters.isEmpty());
    EXPECT_EQ(start.workingFolder, gamePath());
    EXPECT_FALSE(plan.window.place);
    // Lower-case "win::" is no window-mode entry: it is a file name like any other.
    EXPECT_EQ(run(QStringLiteral("win::GAME.EXE")).status, RunPlan::Status::Refused);
}

// Label 398 is put before each choice and stripped again only from the start, and the trailing CR
// LF adds an empty third choice. With game.dxwnd and game.hook both present, Dxwnd wins, and the
// file opened is the marker name in the game folder.
TEST_F(WindowsGame, SeveralEntriesAreChosenByPositionWithTheWindowedLabelShown)
{
    marker(QStringLiteral("game.dxwnd"));
    marker(QStringLiteral("game.hook"));
    const QString label = input().texts.text(398);
    // An entry that holds the label's own text is still taken as it is.
    const QString entries = QStringLiteral("WIN::Game.EXE\r\n") + label + QStringLiteral("Other.exe\r\n");
    ui.chosen = 0;
    RunPlan plan = run(entries);
    EXPECT_EQ(ui.choices, (QStringList{label + QStringLiteral("Game.EXE"), label + QStringLiteral("Other.exe"), QString()}));
    ASSERT_EQ(plan.windowsStarts.size(), 1);
    EXPECT_EQ(plan.windowsStarts[0].start.file, gamePath(QStringLiteral("game")));
    EXPECT_EQ(plan.windowsStarts[0].start.parameters,
              QStringLiteral("dxwnd;") + P() + QStringLiteral("\\Tools\\dxwnd;800;600"));
    ui.chosen = 1;
    plan = run(entries);
    EXPECT_EQ(plan.windowsStarts.value(0).start.file, gamePath(label + QStringLiteral("Other.exe")));
    // Cancel, or the empty last line of a text ending in a line break: nothing.
    for (int chosen : {-1, 2}) {
        ui.chosen = chosen;
        EXPECT_EQ(run(entries).status, RunPlan::Status::Cancelled);
    }
}

// Without a marker, window mode is refused with text 255. The upper-case SETUP.DXWND_NEW still
// matches "setup", and "desktop" leaves the size out of the parameters.
TEST_F(WindowsGame, WindowModeNeedsAMarkerAndDesktopPassesNoSize)
{
    EXPECT_EQ(run(QStringLiteral("WIN::Setup.BAT")).message, input().texts.text(255));
    marker(QStringLiteral("SETUP.DXWND_NEW"));
    const RunPlan plan = run(QStringLiteral("WIN::Setup.BAT"), QStringLiteral("desktop"));
    ASSERT_EQ(plan.windowsStarts.size(), 1);
    EXPECT_EQ(plan.windowsStarts[0].start.parameters,
              QStringLiteral("dxwnd_new;") + P() + QStringLiteral("\\Tools\\dxwnd_new"));
    EXPECT_EQ(plan.windowsStarts[0].start.file, gamePath(QStringLiteral("setup")));
}

// Empty entries give text 474, and an entry outside the game gives text 475 with that entry. The
// "..dxwnd" marker does not make "WIN::..\x" run.
TEST_F(WindowsGame, NoEntryOrOneOutsideTheGameIsTold)
{
    EXPECT_EQ(run(QString()).message, input().texts.text(474));
    EXPECT_EQ(run(QStringLiteral("..\\..\\evil.exe")).message, input().texts.text(475, QStringLiteral("..\\..\\evil.exe")));
    marker(QStringLiteral("..dxwnd"));
    EXPECT_EQ(run(QStringLiteral("WIN::..\\x")).status, RunPlan::Status::Refused);
    // A picked file opens as it is, whatever it is called.
    gameFile(QStringLiteral("README.TXT"));
    EXPECT_EQ(run(QStringLiteral("README.TXT"), {}, true).windowsStarts.value(0).start.file,
              gamePath(QStringLiteral("README.TXT")));
}

} // namespace
