// The start page of the real main window: its buttons edit the list on screen, a
// double-click edits a line or opens the executer chooser, the save writes autoexec.conf.
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "settings/DefaultSettings.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/InfoPane.h"
#include "ui/StartEntriesBar.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Folder named by the KELVORUNDA_DATA_DIR build macro; the fixture copies the schema file
// option.dat and the English language.dat from it, so the window's texts are English.
const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

// Each test gets a fresh TestFolder. The window is built only by open(), so a test can add files
// first, as the disk-image test does before the window reads the game folder.
struct StartEntriesBarTest : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;
    std::unique_ptr<frmDosGames> window;
    QListWidget* entries = nullptr;
    // entries and bar stay null until open() has found both widgets.
    StartEntriesBar* bar = nullptr;

    StartEntriesBarTest()
    {
        state.paths = AppPaths(home.root());
        // The ScriptedPrompter stands in for the user's dialogs: it answers with its typed value
        // and records what was asked and what was told.
        state.prompter = &prompter;
        QFile::copy(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QStringLiteral("/English/language.dat"), home.path(QStringLiteral("language.dat")));
        home.write(QStringLiteral("Games/Alpha/GAME.EXE"), "MZ");
        home.write(QStringLiteral("Games/Alpha/SETUP.EXE"), "MZ");
        // These bytes are checked again: the button test expects them unchanged, and the chooser
        // test expects the last two lines when the game is shown again.
        home.write(QStringLiteral("Games/Alpha/DosBox/autoexec.conf"), "GAME.EXE\r\nEXECUTER:\r\nexecuter:0.74\r\n");
    }

    // Form_Load returns false on success. Tab 2 is the start page, which holds the lstAutoexec
    // list and the StartEntriesBar.
    void open()
    {
        window = std::make_unique<MainWindowUnderTest>(state);
        ASSERT_FALSE(window->Form_Load());
        window->infoPane()->selectTab(2);
        entries = window->findChild<QListWidget*>(QStringLiteral("lstAutoexec"));
        bar = window->infoPane()->startEntriesBar();
        ASSERT_TRUE(entries && bar);
    }

    // Fills the list on screen without touching autoexec.conf. A selection of -1 leaves no row
    // selected.
    void put(const QStringList& lines, int selection)
    {
        entries->clear();
        entries->addItems(lines);
        entries->setCurrentRow(selection);
    }

    // Reads the lines back through the info pane rather than from the widget, so the check goes
    // through the same path the window uses.
    QStringList lines() const { return window->infoPane()->startEntries(); }

    void click(const char* name)
    {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        button->click();
    }
};

// Each case resets the list to A.EXE and B.EXE, clicks one button and checks the lines and the
// selection. For example, cmdCommands_0 with row 1 selected puts [SELECT] at row 2; with no
// selection it goes to row 0. cmdCommands_1 with no selection puts four lines on top and selects
// row 3, CFGFILE:.
TEST_F(StartEntriesBarTest, EachButtonEditsTheListOnScreenOnly)
{
    open();
    const QStringList two{QStringLiteral("A.EXE"), QStringLiteral("B.EXE")};
    const QString added = state.gUiText.text(kTextNewEntry);
    const struct {
        const char* button;
        int selection;
        QStringList lines;
        int selected;
    } cases[] = {
        {"cmdCommands_0", 1, {"A.EXE", "B.EXE", "[SELECT]"}, 2},
        {"cmdCommands_0", -1, {"[SELECT]", "A.EXE", "B.EXE"}, 0},
        {"cmdCommands_1", -1, {"[NEW]", "TITLE:", "EXECUTER:", "CFGFILE:", "A.EXE", "B.EXE"}, 3},
        {"cmdCommands_2", 0, {"WIN::A.EXE", "B.EXE"}, 0},
        {"cmdCommands_2", -1, {"A.EXE", "B.EXE"}, -1},
        {"cmdCommands_3", 0, {"A.EXE", "B.EXE"}, 0},
        {"cmdAddEmpty", 0, {"A.EXE", added, "B.EXE"}, 1},
        {"cmdUp", 1, {"B.EXE", "A.EXE"}, 0},
        {"cmdUp", 0, {"A.EXE", "B.EXE"}, 0},
        {"cmdUp", -1, {"A.EXE", "B.EXE"}, -1},
        {"cmdDown", 0, {"B.EXE", "A.EXE"}, 1},
        {"cmdDown", 1, {"A.EXE", "B.EXE"}, 1},
        {"cmdDown", -1, {"A.EXE", "B.EXE"}, -1},
        {"cmdDelete", 1, {"A.EXE"}, 0},
        {"cmdDelete", -1, {"A.EXE", "B.EXE"}, -1},
    };
    // The -1 cases show that a button needing a selection changes nothing and keeps no row
    // selected. cmdUp on row 0 and cmdDown on the last row keep the order.
    for (const auto& c : cases) {
        put(two, c.selection);
        click(c.button);
        EXPECT_EQ(lines(), c.lines) << c.button << " " << c.selection;
        EXPECT_EQ(entries->currentRow(), c.selected) << c.button << " " << c.selection;
    }
    // No button saves: the file on disk still holds the fixture's original bytes.
    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DosBox/autoexec.conf")),
              QByteArray("GAME.EXE\r\nEXECUTER:\r\nexecuter:0.74\r\n"));
}

TEST_F(StartEntriesBarTest, SaveWritesTheListAndAProgramIsAddedByButtonOrRightClick)
{
    open();
    auto* files = window->findChild<QListWidget*>(QStringLiteral("fileEXE"));
    ASSERT_TRUE(files);
    // fileEXE lists the game folder's programs. MatchFixedString compares without regard to case.
    const QList<QListWidgetItem*> setup = files->findItems(QStringLiteral("SETUP.EXE"), Qt::MatchFixedString);
    ASSERT_EQ(setup.size(), 1);
    put({QStringLiteral("GAME.EXE")}, 0);
    files->setCurrentItem(setup[0]);
    click("cmdAddExec");
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("GAME.EXE"), QStringLiteral("SETUP.EXE")}));

    const QList<QListWidgetItem*> game = files->findItems(QStringLiteral("GAME.EXE"), Qt::MatchFixedString);
    ASSERT_EQ(game.size(), 1);
    // The window is sized and shown so that visualItemRect gives real coordinates for the
    // simulated right-click.
    window->resize(1200, 900);
    window->infoPane()->selectTab(2);
    window->show();
    QTest::mouseClick(files->viewport(), Qt::RightButton, {}, files->visualItemRect(game[0]).center());
    // The right-clicked program is added after the selected last line, and the new row 2 becomes
    // selected.
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("GAME.EXE"), QStringLiteral("SETUP.EXE"), QStringLiteral("GAME.EXE")}));
    EXPECT_EQ(entries->currentRow(), 2);

    // The save replaces the fixture's three lines with the list on screen, ending each line with
    // CRLF.
    click("cmdSaveExec");
    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DosBox/autoexec.conf")),
              QByteArray("GAME.EXE\r\nSETUP.EXE\r\nGAME.EXE\r\n"));
}

// Typed text is trimmed before it replaces the line. All spaces, or a cancel (nullopt), keep the
// old line.
TEST_F(StartEntriesBarTest, ADoubleClickEditsALineThroughTheWindowsInputBox)
{
    open();
    const struct {
        std::optional<QString> typed;
        QString line;
    } cases[] = {
        {QStringLiteral("  CD GAME  "), QStringLiteral("CD GAME")},
        {QStringLiteral("   "), QStringLiteral("TITLE:Doom")},
        {std::nullopt, QStringLiteral("TITLE:Doom")},
    };
    for (const auto& c : cases) {
        put({QStringLiteral("TITLE:Doom"), QStringLiteral("GAME.EXE")}, 0);
        // Cleared per case, so the size check counts only this double-click's prompt.
        prompter.asked.clear();
        prompter.typed = c.typed;
        bar->lstAutoexec_DblClick();
        ASSERT_EQ(prompter.asked.size(), 1);
        EXPECT_EQ(prompter.asked[0], state.gUiText.text(kTextEditEntryPrompt));
        EXPECT_EQ(lines()[0], c.line);
    }
    // No line selected: nothing is asked.
    put({QStringLiteral("TITLE:Doom")}, -1);
    prompter.asked.clear();
    bar->lstAutoexec_DblClick();
    EXPECT_TRUE(prompter.asked.isEmpty());
}

TEST_F(StartEntriesBarTest, TheExecuterChooserStartsOnTheLinesOwnExecuterAndWritesOnlyAPick)
{
    open();
    const QStringList names = ExecuterNames(state.gOptionSchema);
    // More than two names are needed so that the case's own executer, names[2], differs from the
    // pick, names[1].
    ASSERT_GT(names.size(), 2);
    QComboBox* chooser = bar->cmbExecuter();
    // "EXECUTER:" alone starts on the game's executer; "executer:<name>" on its own.
    const QString own = names[2];
    const struct {
        QString line;
        QString shown;
    } cases[] = {
        {QStringLiteral("EXECUTER:"), QString()}, // the game's, read by the double-click
        {QStringLiteral("executer:") + own, own},
    };
    for (const auto& c : cases) {
        put({QStringLiteral("GAME.EXE"), c.line}, 1);
        bar->lstAutoexec_DblClick();
        EXPECT_FALSE(chooser->isHidden()) << c.line.toStdString();
        // An empty shown value means the game's executer, as read from the config values.
        const QString shown = c.shown.isEmpty() ? ExecuterName(state.gOptionSchema, state.gConfigValues) : c.shown;
        EXPECT_EQ(chooser->currentText(), shown) << c.line.toStdString();
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(chooser->count(), names.size());
        EXPECT_EQ(lines()[1], c.line); // opening is no pick
        // Emitting activated(1) stands for the user picking row 1. The line is then written as
        // "EXECUTER:" plus the name, even when it started as lowercase "executer:".
        emit chooser->activated(1);
        EXPECT_TRUE(chooser->isHidden());
        EXPECT_EQ(lines()[1], QStringLiteral("EXECUTER:") + names[1]);
    }
    // Showing the game again refills the list and closes an open chooser unchanged.
    put({QStringLiteral("EXECUTER:")}, 0);
    bar->lstAutoexec_DblClick();
    ASSERT_FALSE(chooser->isHidden());
    // Showing the game again reloads the list from autoexec.conf on disk, so the unsaved one-line
    // list is replaced.
    window->ShowinfoProcess(true);
    EXPECT_TRUE(chooser->isHidden());
    EXPECT_EQ(lines(),
              (QStringList{QStringLiteral("GAME.EXE"), QStringLiteral("EXECUTER:"), QStringLiteral("executer:0.74")}));
}

TEST_F(StartEntriesBarTest, ADiskImageWithoutTheToolPackIsToldAndStartsNothing)
{
    // 512 zero bytes make a disk image file. Which of the two messages is told depends on what the
    // machine lacks, so either message is accepted, but exactly one.
    home.write(QStringLiteral("Games/Alpha/DISK.IMG"), QByteArray(512, '\0'));
    open();
    prompter.told.clear();
    emit window->infoPane()->programActivated(QStringLiteral("DISK.IMG"));
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told[0] == state.gUiText.text(kTextNoDiskImageEditor)
                || prompter.told[0] == state.gUiText.text(kTextNoWineForTool))
        << prompter.told[0].toStdString();
}

} // namespace
