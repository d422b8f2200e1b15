// Option descriptions and presets: files read and written, presets checked before they
// land, and the page's keys and buttons for both.
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionDescriptions.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/PresetFiles.h"
#include "settings/Presets.h"
#include "settings/SettingsFiles.h"
#include "settings/SettingsPage.h"
#include "support/ScriptedPrompter.h"
#include "support/ScriptedSettingsPageUi.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Only option.dat is loaded; the second path is left empty.
OptionSchema ShippedSchema()
{
    return LoadOptionSchema(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), QString());
}

TEST(OptionDescriptions, AKoreanDescriptionRoundTripsInTheLegacyCodePage)
{
    TestFolder folder;
    const QString text = QString::fromUtf8("마우스 감도입니다.\r\n너무 빠르면 낮추세요.");
    // The Descript folder does not exist yet, so saving must create it.
    EXPECT_FALSE(QDir(folder.path(QStringLiteral("Descript"))).exists());
    ASSERT_TRUE(SaveOptionDesc(folder.root(), QStringLiteral("Mouse sensitivity"), text));
    // The file is named after the title plus ".txt", and its bytes are the text encoded in CP949,
    // not UTF-8.
    EXPECT_EQ(folder.read(QStringLiteral("Descript/Mouse sensitivity.txt")), QStringEncoder("CP949").encode(text));
    EXPECT_EQ(ReadOptionDesc(folder.root(), QStringLiteral("Mouse sensitivity")), text);

    // A final line break is not kept; a lone CR ends a line too.
    folder.write(QStringLiteral("Descript/A.txt"), "one\rtwo\r\n\r\n");
    // The lines read are "one", "two" and an empty one; joined with CR LF they give
    // "one\r\ntwo\r\n".
    EXPECT_EQ(ReadOptionDesc(folder.root(), QStringLiteral("A")), QStringLiteral("one\r\ntwo\r\n"));
    folder.write(QStringLiteral("Descript/Empty.txt"), "");
    // An empty file and a missing one both read as an empty string, so a caller cannot tell them
    // apart.
    EXPECT_EQ(ReadOptionDesc(folder.root(), QStringLiteral("Empty")), QString());
    EXPECT_EQ(ReadOptionDesc(folder.root(), QStringLiteral("Missing")), QString());
}

TEST(OptionDescriptions, HostileTitlesGetNoFile)
{
    TestFolder folder;
    // Titles with path separators, dot names, an empty title, a control character or a climb out
    // of the folder.
    for (const char* title : {"a/b", "a\\b", "..", ".", "", "tab\there", "../Default.conf"}) {
        EXPECT_TRUE(DescriptionFile(folder.root(), QString::fromLatin1(title)).isEmpty()) << title;
        EXPECT_FALSE(SaveOptionDesc(folder.root(), QString::fromLatin1(title), QStringLiteral("x"))) << title;
        EXPECT_EQ(ReadOptionDesc(folder.root(), QString::fromLatin1(title)), QString()) << title;
    }
    // The "../Default.conf" title would have landed next to Descript under this name.
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Default.conf.txt"))));
}

struct PresetsTest : ::testing::Test {
    OptionSchema schema = ShippedSchema();
    // Default.conf holds 5 at (3, 3) while the built-in value is 4, so a full grid compared
    // against it shows that cell as a change.
    ConfigTable defaults = [this] {
        ConfigTable grid = FillDefaultConfig(schema);
        grid.setValue(3, 3, QStringLiteral("5")); // Default.conf differs from the built-in defaults
        return grid;
    }();
    // A change list: the current header, then one "tab|row|value" line per changed cell, joined by
    // CR LF.
    QString changeList = QStringLiteral("ver.18.03.11\r\n5|2|1\r\n6|1|2");
    // A full grid in the current format: the built-in defaults with (5, 2) and (6, 1) changed.
    QString grid()
    {
        ConfigTable values = FillDefaultConfig(schema);
        values.setValue(5, 2, QStringLiteral("4"));
        values.setValue(6, 1, QStringLiteral("2")); // the mixer rate: the player's, not a game's
        return DefaultConfText(values);
    }
    // A grid in the 150201 layout: its header, then 81 values (rows 0 to 80) for each tab, one per
    // line, with the executer in its old numbering.
    QString olderGrid()
    {
        const ConfigTable builtIn = FillDefaultConfig(schema);
        QString text = kSettingsHeader150201 + QStringLiteral("\r\n");
        for (int tab = 0; tab < kTabCount; ++tab) {
            for (int row = 0; row <= 80; ++row)
                text += (tab == 0 && row == 0 ? QStringLiteral("0") : builtIn.value(tab, row)) + QStringLiteral("\r\n");
        }
        return text;
    }
};

TEST_F(PresetsTest, EachFormLandsAsTheTargetFileReadsIt)
{
    // A change list: as it is for a game, over Default.conf for the global file.
    EXPECT_EQ(PresetTargetText(changeList, PresetTarget::Game, defaults, schema), changeList);
    ConfigTable expected = defaults;
    expected.setValue(5, 2, QStringLiteral("1"));
    expected.setValue(6, 1, QStringLiteral("2"));
    // For the global file the list is laid over Default.conf, so (3, 3) keeps its 5 and the whole
    // grid is written out.
    EXPECT_EQ(PresetTargetText(changeList, PresetTarget::Global, defaults, schema), DefaultConfText(expected));

    // A full grid: replaces Default.conf, or becomes the game's change list without the
    // keys a game never keeps.
    EXPECT_EQ(PresetTargetText(grid(), PresetTarget::Global, defaults, schema), grid());
    // Against Default.conf the grid differs at (3, 3), where it has 4 and Default.conf has 5, and
    // at (5, 2). Its (6, 1) is left out.
    EXPECT_EQ(PresetTargetText(grid(), PresetTarget::Game, defaults, schema),
              QStringLiteral("ver.18.03.11\r\n3|3|4\r\n5|2|4"));

    // An older grid: converted first.
    const std::optional<QString> olderGlobal = PresetTargetText(olderGrid(), PresetTarget::Global, defaults, schema);
    ASSERT_TRUE(olderGlobal);
    // The first value after the header is (0, 0): the old executer 0 renumbered to 7.
    EXPECT_TRUE(olderGlobal->startsWith(QStringLiteral("ver.18.03.11\r\n7\r\n")));
    // The renumbered executer 7 equals Default.conf's, so only (3, 3) remains.
    EXPECT_EQ(PresetTargetText(olderGrid(), PresetTarget::Game, defaults, schema), QStringLiteral("ver.18.03.11\r\n3|3|4"));

    // Anything else is refused.
    for (PresetTarget target : {PresetTarget::Game, PresetTarget::Global}) {
        EXPECT_FALSE(PresetTargetText(QStringLiteral("[sdl]\r\nfullscreen=true"), target, defaults, schema));
        // Even the oldest header is refused when only one value follows it.
        EXPECT_FALSE(PresetTargetText(kSettingsHeader101121 + QStringLiteral("\r\n1\r\n"), target, defaults, schema));
    }
}

// The page's preset file work, without the page: which file a copy is taken from, and an
// opened preset landing in the tab's file (an older one kept first) or refused untouched.
TEST(PresetFiles, CopiesFollowTheTabAndOpeningWritesOnlyAKnownForm)
{
    TestFolder folder;
    const OptionSchema schema = ShippedSchema();
    const QString defaultConf = folder.path(QStringLiteral("Default.conf"));
    SaveDefaultConf(defaultConf, FillDefaultConfig(schema));
    // The schema, Default.conf's path, the codec and the root folder, which the preset calls
    // share.
    const SettingsFilesContext files{&schema, defaultConf, LegacyCodec(), folder.root()};
    // makeFolder gives the path ending in "/DosBox"; chopping its 7 characters leaves the game
    // folder.
    const QString game = folder.makeFolder(QStringLiteral("Games/Doom/DosBox")).chopped(7);
    const QString editConf = GameEditConfPath(game);
    EXPECT_EQ(editConf, game + QStringLiteral("/DosBox/edit.conf"));
    // Without a game there is no edit.conf path and no own settings.
    EXPECT_TRUE(GameEditConfPath(QString()).isEmpty());
    EXPECT_FALSE(HasOwnSettings(game));
    EXPECT_FALSE(HasOwnSettings(QString()));

    // Without own settings both tabs copy Default.conf; with them the game tab copies the game's.
    EXPECT_EQ(PresetSourceFile(files, kGlobalSettingsTab, editConf), defaultConf);
    EXPECT_EQ(PresetSourceFile(files, kGameSettingsTab, editConf), defaultConf);
    const QString unknown = folder.write(QStringLiteral("preset/other.conf"), "[sdl]\r\nfullscreen=true");
    // A refused preset creates no edit.conf, so the game still has no own settings.
    EXPECT_FALSE(OpenPresetFile(files, unknown, PresetTarget::Game, editConf));
    EXPECT_FALSE(HasOwnSettings(game));
    // The "||" in the file name does not matter: only the content is checked.
    const QString preset = folder.write(QStringLiteral("preset/a||b.conf"), "ver.18.03.11\r\n5|2|1");
    ASSERT_TRUE(OpenPresetFile(files, preset, PresetTarget::Game, editConf));
    EXPECT_TRUE(HasOwnSettings(game));
    // A change list lands in the game's file byte for byte.
    EXPECT_EQ(folder.read(QStringLiteral("Games/Doom/DosBox/edit.conf")), QByteArray("ver.18.03.11\r\n5|2|1"));
    // Once the game has its own file, the game tab copies from it instead of Default.conf.
    EXPECT_EQ(PresetSourceFile(files, kGameSettingsTab, editConf), editConf);
    EXPECT_EQ(PresetSourceFile(files, kGlobalSettingsTab, editConf), defaultConf);

    // A copy is the file's bytes as they are.
    const QString copy = folder.path(QStringLiteral("preset/copy.conf"));
    SavePresetFile(editConf, copy);
    EXPECT_EQ(folder.read(QStringLiteral("preset/copy.conf")), folder.read(QStringLiteral("Games/Doom/DosBox/edit.conf")));

    // The global tab: the change list laid over Default.conf.
    const QByteArray before = folder.read(QStringLiteral("Default.conf"));
    EXPECT_FALSE(OpenPresetFile(files, unknown, PresetTarget::Global, editConf));
    // A refused preset leaves Default.conf byte-identical.
    EXPECT_EQ(folder.read(QStringLiteral("Default.conf")), before);
    ASSERT_TRUE(OpenPresetFile(files, preset, PresetTarget::Global, editConf));
    // Loaded from Default.conf, the preset's single line has been laid over the built-in grid.
    EXPECT_EQ(LoadDefaultConf(defaultConf, schema).values.value(5, 2), QStringLiteral("1"));
}

struct PresetPageTest : ::testing::Test {
    TestFolder folder;
    OptionSchema schema = ShippedSchema();
    UiTextTable texts = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
    ScriptedPrompter prompter;
    ScriptedSettingsPageUi ui;
    SettingsPage page;
    QString game = folder.makeFolder(QStringLiteral("Games/Doom/DosBox")).chopped(7);
    QString defaultConf = folder.path(QStringLiteral("Default.conf"));

    void SetUp() override
    {
        // Default.conf is written before attach, so the page finds it from the start.
        SaveDefaultConf(defaultConf, FillDefaultConfig(schema));
        page.attach({&schema, defaultConf, LegacyCodec(), folder.root()}, texts, &prompter, &ui);
        page.show();
    }
};

TEST_F(PresetPageTest, OpeningFollowsTheTabAndACancelledOrUnknownPresetChangesNothing)
{
    const QString preset = folder.write(QStringLiteral("preset/a||b.conf"), "ver.18.03.11\r\n5|2|1");
    folder.write(QStringLiteral("preset/odd.conf"), "[sdl]\r\n");
    // Tab 4 is the game's tab.
    page.ShowConfigPage(4, game);
    // No file name is queued yet, so this open dialog is cancelled and nothing happens.
    page.cmdOpenPreset()->click(); // cancelled
    // The next two clicks take these names in order: first the unknown form, then the preset.
    ui.fileNames = {folder.path(QStringLiteral("preset/odd.conf")), preset};
    page.cmdOpenPreset()->click();
    // The refusal is told exactly once, with the preset-refused text.
    EXPECT_EQ(prompter.told, QStringList{texts.text(kTextPresetRefused)});
    EXPECT_FALSE(QFileInfo::exists(game + QStringLiteral("/DosBox/edit.conf")));
    page.cmdOpenPreset()->click();
    EXPECT_EQ(folder.read(QStringLiteral("Games/Doom/DosBox/edit.conf")), QByteArray("ver.18.03.11\r\n5|2|1"));
    EXPECT_EQ(page.state().view, PageView::GameView);
    // The dialog is recorded as title|start folder|filter|extension, and it starts in the preset
    // folder under the root.
    EXPECT_EQ(ui.dialogs.first(), texts.text(kTextOpenPresetTitle) + QLatin1Char('|') + folder.root()
                                      + QStringLiteral("/preset|Preset files (*.conf)|*.conf"));

    // Saving on tab 3 saves Default.conf, on tab 4 the game's own file.
    ui.fileNames = {folder.path(QStringLiteral("preset/global.conf")), folder.path(QStringLiteral("preset/game.conf"))};
    page.ShowConfigPage(3, game);
    page.cmdSavePreset()->click();
    page.ShowConfigPage(4, game);
    page.cmdSavePreset()->click();
    // On tab 3 the copy is Default.conf as it stands.
    EXPECT_EQ(folder.read(QStringLiteral("preset/global.conf")), folder.read(QStringLiteral("Default.conf")));
    // On tab 4 the copy is the edit.conf written by the opened preset.
    EXPECT_EQ(folder.read(QStringLiteral("preset/game.conf")), QByteArray("ver.18.03.11\r\n5|2|1"));

    // No current game: both preset buttons are off.
    page.ShowConfigPage(3, QString());
    EXPECT_FALSE(page.cmdOpenPreset()->isEnabled());
    EXPECT_FALSE(page.cmdSavePreset()->isEnabled());
}

TEST_F(PresetPageTest, CtrlSStoresTheShownDescriptionAndCtrlASelectsIt)
{
    folder.write(QStringLiteral("Descript/Emulator.txt"), "Which build runs the game.");
    page.ShowConfigPage(3, game);
    // Tab 3 opens on its Emulator option, whose description is read from Descript.
    EXPECT_EQ(page.descTitle(), QStringLiteral("Emulator"));
    EXPECT_EQ(page.txtDesc()->toPlainText(), QStringLiteral("Which build runs the game."));

    page.txtDesc()->setPlainText(QStringLiteral("Edited."));
    // Ctrl+Shift+S does not save; only plain Ctrl+S does.
    QTest::keyClick(page.txtDesc(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(folder.read(QStringLiteral("Descript/Emulator.txt")), QByteArray("Which build runs the game."));
    QTest::keyClick(page.txtDesc(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(folder.read(QStringLiteral("Descript/Emulator.txt")), QByteArray("Edited."));
    // After saving, the whole text is left selected.
    EXPECT_EQ(page.txtDesc()->textCursor().selectedText(), QStringLiteral("Edited."));
    page.txtDesc()->moveCursor(QTextCursor::End);
    // The cursor is moved to the end first, so the selection comes from Ctrl+A and not from the
    // earlier save.
    QTest::keyClick(page.txtDesc(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(page.txtDesc()->textCursor().selectedText(), QStringLiteral("Edited."));

    // The global tab's message shows no description and stores none.
    folder.write(QStringLiteral("Games/Doom/DosBox/edit.conf"), "ver.18.03.11\r\n5|2|1");
    page.ShowConfigPage(3, game);
    EXPECT_TRUE(page.descTitle().isEmpty());
    page.txtDesc()->setPlainText(QStringLiteral("stray"));
    QTest::keyClick(page.txtDesc(), Qt::Key_S, Qt::ControlModifier);
    // The stray text was not saved: Descript still holds only Emulator.txt.
    EXPECT_EQ(QDir(folder.path(QStringLiteral("Descript"))).entryList(QDir::Files), QStringList{"Emulator.txt"});
}

// The box gives its lines with LF; the file gets CR LF as all our files, and reads back the same.
TEST_F(PresetPageTest, ADescriptionOfSeveralLinesIsStoredWithCrLf)
{
    page.ShowConfigPage(3, game);
    ASSERT_EQ(page.descTitle(), QStringLiteral("Emulator"));
    page.txtDesc()->setPlainText(QStringLiteral("First line.\nSecond line.\n\nLast line."));
    QTest::keyClick(page.txtDesc(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(folder.read(QStringLiteral("Descript/Emulator.txt")),
              QByteArray("First line.\r\nSecond line.\r\n\r\nLast line."));
    // Showing the page again reads the file back and turns CR LF into LF, keeping the empty line.
    page.ShowConfigPage(3, game);
    EXPECT_EQ(page.txtDesc()->toPlainText(), QStringLiteral("First line.\nSecond line.\n\nLast line."));
}

} // namespace
