// The start entries editor: every button and double-click as an operation over the list
// and its selection, and the files of the game folder it opens.
#include "LaunchHome.h"
#include "core/UiTextIds.h"
#include "launch/StartEntriesEditor.h"

#include <gtest/gtest.h>

namespace {

using namespace StartEntryOps;

// Builds an EntryList from UTF-8 literals with the given selection index; the cases pass -1 where
// no line is selected, and an empty braces list for an empty editor.
EntryList List(std::initializer_list<const char*> lines, int selection)
{
    EntryList list;
    for (const char* line : lines)
        list.lines << QString::fromUtf8(line);
    list.selection = selection;
    return list;
}

TEST(StartEntryOps, EachButtonEditsTheListAroundTheSelection)
{
    const struct {
        // Label streamed into each failure message so a broken case can be told apart from the
        // others.
        const char* what;
        EntryList result;
        EntryList expected;
    } cases[] = {
        {"[NEW] on an empty list", InsertNewBlock(List({}, -1)), List({"[NEW]", "TITLE:", "EXECUTER:", "CFGFILE:"}, 3)},
        {"[NEW] below a line", InsertNewBlock(List({"A", "B"}, 0)),
         List({"A", "[NEW]", "TITLE:", "EXECUTER:", "CFGFILE:", "B"}, 4)},
        {"[SELECT] after the last line", InsertSelectMarker(List({"A", "B"}, 1)), List({"A", "B", "[SELECT]"}, 2)},
        {"[SELECT] without a selection", InsertSelectMarker(List({"A"}, -1)), List({"[SELECT]", "A"}, 0)},
        {"WIN:: removed", ToggleWinPrefix(List({"WIN::GO.EXE"}, 0)), List({"GO.EXE"}, 0)},
        {"WIN:: added", ToggleWinPrefix(List({"GO.EXE"}, 0)), List({"WIN::GO.EXE"}, 0)},
        {"win:: gets a second prefix", ToggleWinPrefix(List({"win::GO.EXE"}, 0)), List({"WIN::win::GO.EXE"}, 0)},
        {"WIN:: without a selection", ToggleWinPrefix(List({"GO.EXE"}, -1)), List({"GO.EXE"}, -1)},
        {"placeholder line", InsertLine(List({"A", "B"}, 0), QStringLiteral("(empty)")), List({"A", "(empty)", "B"}, 1)},
        {"program, trimmed", InsertLine(List({"A"}, 0), QStringLiteral(" GO.BAT ")), List({"A", "GO.BAT"}, 1)},
        {"no program", InsertLine(List({"A"}, 0), QStringLiteral("  ")), List({"A"}, 0)},
        {"delete in the middle", DeleteSelected(List({"A", "B", "C"}, 1)), List({"A", "C"}, 1)},
        {"delete the last", DeleteSelected(List({"A", "B"}, 1)), List({"A"}, 0)},
        {"delete the only", DeleteSelected(List({"A"}, 0)), List({}, -1)},
        {"delete without a selection", DeleteSelected(List({"A", "B"}, -1)), List({"A", "B"}, -1)},
        {"delete on an empty list", DeleteSelected(List({}, -1)), List({}, -1)},
        {"up", MoveUp(List({"A", "B"}, 1)), List({"B", "A"}, 0)},
        {"up on the first", MoveUp(List({"A", "B"}, 0)), List({"A", "B"}, 0)},
        {"up without a selection", MoveUp(List({"A", "B"}, -1)), List({"A", "B"}, -1)},
        {"down", MoveDown(List({"A", "B"}, 0)), List({"B", "A"}, 1)},
        {"down on the last", MoveDown(List({"A", "B"}, 1)), List({"A", "B"}, 1)},
        {"down without a selection", MoveDown(List({"A", "B"}, -1)), List({"A", "B"}, -1)},
        {"edit", EditSelected(List({"TITLE:"}, 0), QStringLiteral("  TITLE:Play  ")), List({"TITLE:Play"}, 0)},
        {"edit cleared", EditSelected(List({"TITLE:"}, 0), QStringLiteral("  ")), List({"TITLE:"}, 0)},
        {"edit cancelled", EditSelected(List({"TITLE:"}, 0), std::nullopt), List({"TITLE:"}, 0)},
        {"edit without a selection", EditSelected(List({"A"}, -1), QStringLiteral("B")), List({"A"}, -1)},
        {"executer chosen", SetExecuter(List({"[NEW]", "executer:0.72"}, 1), QStringLiteral("0.74")),
         List({"[NEW]", "EXECUTER:0.74"}, 1)},
        {"executer without a selection", SetExecuter(List({"A"}, -1), QStringLiteral("0.74")), List({"A"}, -1)},
    };
    // Lines and selection are checked separately, so a case with the right lines but a wrong
    // selection still fails with its label.
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.lines, c.expected.lines) << c.what;
        EXPECT_EQ(c.result.selection, c.expected.selection) << c.what;
    }
}

// The prefix is matched without regard to case but only at the very start, so a leading blank
// makes a line no executer line. The chooser opens on the value after the colon, and on the
// default when that value is empty: "EXECUTER:0.72" gives "0.72", "EXECUTER:" gives "0.74".
TEST(StartEntryOps, TheExecuterChooserOpensOnExecuterLinesAtTheirOwnExecuter)
{
    EXPECT_TRUE(IsExecuterLine(QStringLiteral("executer:")));
    EXPECT_TRUE(IsExecuterLine(QStringLiteral("EXECUTER:0.74")));
    EXPECT_FALSE(IsExecuterLine(QStringLiteral("TITLE:Play")));
    EXPECT_FALSE(IsExecuterLine(QStringLiteral(" EXECUTER:")));
    EXPECT_EQ(ExecuterChooserStart(QStringLiteral("EXECUTER:0.72"), QStringLiteral("0.74")), QStringLiteral("0.72"));
    EXPECT_EQ(ExecuterChooserStart(QStringLiteral("EXECUTER:"), QStringLiteral("0.74")), QStringLiteral("0.74"));
}

// Only a final ".img" suffix, in any case, counts: "x.img.bak" ends otherwise, and a bare "img"
// has no dot before it.
TEST(StartEntryOps, ImagesEndingInImgOpenTheEditorAndEverythingElseRuns)
{
    for (const char* name : {"A.IMG", "a.img", "disk.Img"})
        EXPECT_TRUE(OpensInDiskImageEditor(QLatin1String(name))) << name;
    for (const char* name : {"b.ima", "GO.EXE", "img", "x.img.bak"})
        EXPECT_FALSE(OpensInDiskImageEditor(QLatin1String(name))) << name;
}

// `ran` records every file handed to the run callback, and the wine lookup returns the member each
// time it is called, so a test that clears `wine` changes what later calls to openFile see.
struct StartEntriesEditorTest : launchtest::LaunchHome {
    QStringList ran;
    QString wine = QStringLiteral("/usr/bin/wine");
    StartEntriesEditor editor{state, starter, [this](const QString& file) { ran << file; }, [this] { return wine; }};

    // Each test works on the current game Doom, so the editor's paths resolve under Games/Doom.
    void SetUp() override
    {
        addGame(QStringLiteral("Doom"));
        rescan();
        makeCurrent(QStringLiteral("Doom"));
    }
};

// openFile returns an empty string when it started something and a message otherwise. W95JP_old
// picks EDITDISK.exe, while W95KR_old and 0.74 both pick EDITDISK_K.exe.
TEST_F(StartEntriesEditorTest, TheEditorBuildFollowsTheExecuterAndRunsUnderWineFromTheToolFolder)
{
    home.write(QStringLiteral("Tools/DiskExplorer/EDITDISK.exe"), "MZ");
    home.write(QStringLiteral("Tools/DiskExplorer/EDITDISK_K.exe"), "MZ");
    const struct {
        const char* executer;
        const char* editor;
    } cases[] = {{"W95JP_old", "EDITDISK.exe"}, {"W95KR_old", "EDITDISK_K.exe"}, {"0.74", "EDITDISK_K.exe"}};
    for (const auto& c : cases) {
        // edit.conf is rewritten on each pass so that openFile reads that case's executer, not an
        // earlier one.
        home.write(QStringLiteral("Games/Doom/DosBox/edit.conf"), executerLine(QLatin1String(c.executer)));
        EXPECT_TRUE(editor.openFile(QStringLiteral("WIN.IMG")).isEmpty()) << c.executer;
        EXPECT_EQ(starter.program, wine);
        // The image goes to the tool as a Wine Z: drive path with backslashes: a home at /h gives
        // Z:\h\Games\Doom\WIN.IMG.
        EXPECT_EQ(starter.arguments, (QStringList{home.path(QStringLiteral("Tools/DiskExplorer/")) + QLatin1String(c.editor),
                                                  QStringLiteral("Z:")
                                                      + home.path(QStringLiteral("Games/Doom/WIN.IMG"))
                                                            .replace(QLatin1Char('/'), QLatin1Char('\\'))}))
            << c.executer;
        EXPECT_EQ(starter.workingFolder, home.path(QStringLiteral("Tools/DiskExplorer")));
        // The same Wine environment as every other Windows program: Korean names need it.
        EXPECT_TRUE(
            starter.all.last().environment.contains(qMakePair(QStringLiteral("LC_ALL"), QStringLiteral("ko_KR.UTF-8"))))
            << c.executer;
    }
    // Other files, ".ima" too, run as programs of the game.
    EXPECT_TRUE(editor.openFile(QStringLiteral("b.ima")).isEmpty());
    // Neither ".ima" nor ".exe" is a disk image, so both go to the run callback instead of the
    // starter.
    EXPECT_TRUE(editor.openFile(QStringLiteral("GO.EXE")).isEmpty());
    EXPECT_EQ(ran, (QStringList{"b.ima", "GO.EXE"}));
    // Three starts, one for each executer case; the two callback runs add none.
    EXPECT_EQ(starter.starts, 3);
}

// The missing tool is reported first, while Wine is still set; only once the tool exists and Wine
// is cleared does the Wine message appear, and neither failure starts or runs anything.
TEST_F(StartEntriesEditorTest, NoToolOrNoWineIsTold)
{
    EXPECT_EQ(editor.openFile(QStringLiteral("A.IMG")), state.gUiText.text(kTextNoDiskImageEditor));
    home.write(QStringLiteral("Tools/DiskExplorer/EDITDISK_K.exe"), "MZ");
    wine.clear();
    EXPECT_EQ(editor.openFile(QStringLiteral("A.IMG")), state.gUiText.text(kTextNoWineForTool));
    EXPECT_EQ(starter.starts, 0);
    EXPECT_TRUE(ran.isEmpty());
}

// Empty lines are dropped and every kept line, the last one included, ends in CR LF; a list of
// only empty lines leaves autoexec.conf with no bytes.
TEST_F(StartEntriesEditorTest, SavingWritesTheNonEmptyLines)
{
    editor.save({QStringLiteral("[SELECT]"), QString(), QStringLiteral("GO.EXE")});
    EXPECT_EQ(home.read(QStringLiteral("Games/Doom/DosBox/autoexec.conf")), QByteArray("[SELECT]\r\nGO.EXE\r\n"));
    editor.save({QString(), QString()});
    EXPECT_EQ(home.read(QStringLiteral("Games/Doom/DosBox/autoexec.conf")), QByteArray());
}

} // namespace
