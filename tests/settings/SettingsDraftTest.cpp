// What the settings page shows and edits, without a window: its states, the values of its
// lines, the answers of its input boxes, and its drafts read and saved.
#include "core/UiTextIds.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsDraft.h"
#include "support/TestFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// No SoundFont folder is given, so the shipped midiconfig row is left with only its blank choice.
OptionSchema ShippedSchema()
{
    return LoadOptionSchema(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), QString());
}

TEST(SettingsPageState, EachTabFileAndTickGivesItsViewCaptionsAndDraft)
{
    using V = PageView;
    using T = DraftTarget;
    // Tab 3 gives the global views and tab 4 the game views. On tab 3, a game with a file of its
    // own switches to GlobalMessage: Save is disabled and the draft targets that game's file.
    // Without a game, ownFile makes no difference. On tab 4, an unticked game without a file is
    // GameUnset: the check box shows and the buttons are hidden. A tick hides the check box and
    // opens GameEditing.
    const struct {
        int tab;
        bool hasGame, ownFile, ticked;
        V view;
        int deleteCaption;
        bool checkShown, buttonsShown, saveEnabled, presetsEnabled;
        T target;
        bool fromGameFile;
    } cases[] = {
        {3, true, false, false, V::GlobalLists, kTextRestoreDefaults, false, true, true, true, T::Global, false},
        {3, true, true, false, V::GlobalMessage, kTextRestoreDefaults, false, true, false, true, T::Game, true},
        {3, true, true, true, V::GlobalMessage, kTextRestoreDefaults, false, true, false, true, T::Game, true},
        {3, false, false, false, V::GlobalLists, kTextRestoreDefaults, false, true, true, false, T::Global, false},
        {3, false, true, false, V::GlobalLists, kTextRestoreDefaults, false, true, true, false, T::Global, false},
        {4, true, false, false, V::GameUnset, kTextRestoreDefaults, true, false, false, true, T::Game, false},
        {4, true, true, false, V::GameView, kTextDeleteSettings, true, true, true, true, T::Game, true},
        {4, true, false, true, V::GameEditing, kTextDeleteSettings, false, true, true, true, T::Game, false},
        {4, true, true, true, V::GameEditing, kTextDeleteSettings, false, true, true, true, T::Game, true},
        {4, false, false, true, V::GameUnset, kTextRestoreDefaults, false, false, false, false, T::Game, false},
    };
    for (const auto& c : cases) {
        const PageState state = SettingsPageState(c.tab, c.hasGame, c.ownFile, c.ticked);
        SCOPED_TRACE(testing::Message() << c.tab << c.hasGame << c.ownFile << c.ticked);
        EXPECT_EQ(state.view, c.view);
        EXPECT_EQ(state.deleteCaption, c.deleteCaption);
        EXPECT_EQ(state.checkShown, c.checkShown);
        EXPECT_EQ(state.buttonsShown, c.buttonsShown);
        EXPECT_EQ(state.saveEnabled, c.saveEnabled);
        EXPECT_EQ(state.presetsEnabled, c.presetsEnabled);
        EXPECT_EQ(state.target, c.target);
        EXPECT_EQ(state.fromGameFile, c.fromGameFile);
        // The check caption only matters while the box is shown. It offers to edit when the game
        // has its own file, and to create one otherwise.
        if (c.checkShown) {
            EXPECT_EQ(state.checkCaption, c.ownFile ? kTextEditGameSettings : kTextCreateGameSettings);
        }
    }
}

// Save, restore and a preset opened on Default.conf tell by one rule whether the games
// without settings of their own now start under another executer.
TEST(SettingsExecuter, OnlyAnotherExecuterOrAnUnreadFileCountsAsAChange)
{
    // Cell (0,0) holds the executer and cell (1,0) some other option. Only cell (0,0) may decide
    // the result.
    const auto grid = [](const char* executer, const char* other = "1") {
        ConfigTable values;
        values.setValue(0, 0, QString::fromLatin1(executer));
        values.setValue(1, 0, QString::fromLatin1(other));
        return values;
    };
    // A blank executer that becomes "0" counts as a change, and blank to blank does not. A file
    // that could not be read (nullopt) always counts as a change, even when the executer is blank
    // now.
    const struct {
        const char* name;
        std::optional<ConfigTable> before;
        ConfigTable after;
        bool changed;
    } cases[] = {
        {"the same", grid("5"), grid("5"), false},
        {"other options only", grid("5", "1"), grid("5", "0"), false},
        {"another executer", grid("5"), grid("3"), true},
        {"set where it was blank", grid(""), grid("0"), true},
        {"both blank", grid(""), grid(""), false},
        {"unread before", std::nullopt, grid("5"), true},
        {"unread before, blank now", std::nullopt, grid(""), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecuterChanged(c.before, c.after), c.changed) << c.name;
}

// The pinned answers: "MAX" stores 1, "Max Limit 90000" stores 4 and "max 105%" stores 0. The
// counts 17, 18 and 500, and the answer 0, are stored as typed. "05", an empty answer and "fast"
// store 2, and cancelling stores nothing.
TEST(SettingsPageAnswers, CpuCycleAnswersStoreACodeACountOrAuto)
{
    const struct {
        std::optional<const char*> answer;
        std::optional<const char*> stored;
    } cases[] = {
        {"MAX", "1"},
        {"Max Limit 90000", "4"},
        {"max 105%", "0"},
        {"17", "17"},
        {"0", "0"},
        {"05", "2"},
        {"18", "18"},
        {"500", "500"},
        {"", "2"},
        {"fast", "2"},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // A nullopt answer stands for a cancelled input box.
        const std::optional<QString> answer = c.answer ? std::optional<QString>(QLatin1String(*c.answer)) : std::nullopt;
        const std::optional<QString> stored = CpuCycleAnswer(answer);
        // ASSERT ends the case on a mismatch, so *c.stored below is never read when it is empty.
        ASSERT_EQ(stored.has_value(), c.stored.has_value()) << c.answer.value_or("(cancel)");
        if (stored) {
            EXPECT_EQ(*stored, QLatin1String(*c.stored)) << *c.answer;
        }
    }
}

TEST(SettingsPageAnswers, TextValuesCannotBreakALine)
{
    // Any text is storable unless a character could break a bar-separated line: a bar, a quote, a
    // line break, a tab or DEL. Empty text and Korean text pass.
    EXPECT_TRUE(IsStorableText(QStringLiteral("AC:DE:48:88:99:AA")));
    EXPECT_TRUE(IsStorableText(QString()));
    EXPECT_TRUE(IsStorableText(QString::fromUtf8("한글 값")));
    for (const char* bad : {"a|b", "say \"hi\"", "line\nbreak", "tab\there", "\x7f"})
        EXPECT_FALSE(IsStorableText(QString::fromLatin1(bad))) << bad;
}

TEST(SettingsPageAnswers, CategorySwitchingWrapsAtBothEnds)
{
    // Forward from the last index wraps to 0 and backward from 0 wraps to count - 1. A current of
    // -1 moves forward to 0, and a count of 0 gives -1.
    const struct {
        int current, count;
        bool backwards;
        int next;
    } cases[] = {
        {0, 1, false, 0},  {0, 1, true, 0},    {0, 41, false, 1},  {40, 41, false, 0},
        {0, 41, true, 40}, {17, 41, true, 16}, {-1, 20, false, 0}, {3, 0, false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextCategory(c.current, c.count, c.backwards), c.next) << c.current << "/" << c.count;
}

TEST(SettingsPageLines, LinesStopAtTheFirstEmptyTitleOrKeyAndShowRawValuesTheyCannotName)
{
    // The Keyless row has an empty key, so listing stops there and After is never shown.
    const OptionSchema schema =
        ParseOptionSchema(QStringLiteral(
                              "\n@Tone\nCore|core;auto|dynamic;<INDEX>\nCycles|cycles;auto;<CPUCYCLE>\n"
                              "Odd|odd;x;<STRANGE>\nSaves|SavePath;DosBox;<SAVEPATH>\nLog|logfile;Export;<LOGFILE>\n"
                              "Patches|ultradir;Y:\\ULTRASND;<GUSULTRA>\nLanguage|language;none;<NONE>\nCard|mac;;<TEXT>\n"
                              "Keyless|;a;<INDEX>\nAfter|after;a;<INDEX>\nend\n"),
                          {});
    ConfigTable values(QStringLiteral("0"));
    values.setValue(0, 0, QStringLiteral("7")); // no such choice
    values.setValue(0, 1, QStringLiteral("05"));
    values.setValue(0, 2, QStringLiteral("raw"));
    values.setValue(0, 7, QStringLiteral("x|y"));
    const QList<OptionLine> lines = CategoryLines(schema, values, 0);
    QStringList shown;
    for (const OptionLine& line : lines)
        shown << line.shown;
    // Values the lines cannot name are shown raw: choice index 7, "05", the unknown kind and the
    // text "x|y". The SAVEPATH, LOGFILE and GUSULTRA lines show the text from the schema rather
    // than the stored value. The NONE line shows nothing.
    EXPECT_EQ(shown, (QStringList{"7", "05", "raw", "DosBox", "Export", "Y:\\ULTRASND", "", "x|y"}));
    EXPECT_EQ(lines[2].kind, QStringLiteral("<STRANGE>"));
    values.setValue(0, 0, QStringLiteral("1"));
    values.setValue(0, 1, QStringLiteral("4"));
    // A stored "1" picks the second choice, and the CPU cycle code 4 is shown as "max limit 90000"
    // in lower case.
    EXPECT_EQ(CategoryLines(schema, values, 0)[0].shown, QStringLiteral("dynamic"));
    EXPECT_EQ(CategoryLines(schema, values, 0)[1].shown, QStringLiteral("max limit 90000"));
    // A tab that holds no rows and a negative tab both give no lines.
    EXPECT_TRUE(CategoryLines(schema, values, 1).isEmpty());
    EXPECT_TRUE(CategoryLines(schema, values, -1).isEmpty());

    // Only the INDEX and MAPPER kinds, CPUCYCLE and TEXT get an editor. Every other kind,
    // including one the code does not know, gets OptionEditor::None.
    EXPECT_EQ(EditorOf(OptionKind::Index), OptionEditor::Choice);
    EXPECT_EQ(EditorOf(OptionKind::Mapper), OptionEditor::Choice);
    EXPECT_EQ(EditorOf(OptionKind::CpuCycle), OptionEditor::CpuCycle);
    EXPECT_EQ(EditorOf(OptionKind::Text), OptionEditor::Text);
    for (const QString& kind : {OptionKind::None, OptionKind::SavePath, OptionKind::GusUltra, QStringLiteral("<X>")})
        EXPECT_EQ(EditorOf(kind), OptionEditor::None) << kind.toStdString();
}

TEST(SettingsPageLines, AChoiceListHoldsAllOfOneHundredAndOneChoices)
{
    QStringList choices;
    for (int c = 0; c < kChoiceCount; ++c)
        choices << QStringLiteral("c%1").arg(c);
    const OptionSchema schema = ParseOptionSchema(
        QStringLiteral("\n@Tone\nMany|many;%1;<INDEX>\nGap|gap;a|b||d;<INDEX>\nend\n").arg(choices.join(QLatin1Char('|'))),
        {});
    // All kChoiceCount choices come back. The "a|b||d" list stops at its empty choice, so d is
    // never offered.
    EXPECT_EQ(OptionChoices(schema, 0, 0), choices);
    EXPECT_EQ(OptionChoices(schema, 0, 1), (QStringList{"a", "b"}));
}

// Each test gets a fresh folder whose Default.conf is written from the built-in defaults, and
// SetUp creates the Game/DosBox folder that holds edit.conf. folder is declared before files and
// editConf because their paths are taken from it during member initialization.
struct SettingsDraftTest : ::testing::Test {
    TestFolder folder;
    OptionSchema schema = ShippedSchema();
    SettingsFilesContext files{&schema, folder.path(QStringLiteral("Default.conf")), LegacyCodec()};
    QString editConf = folder.path(QStringLiteral("Game/DosBox/edit.conf"));
    void SetUp() override
    {
        folder.makeFolder(QStringLiteral("Game/DosBox"));
        SaveDefaultConf(files.defaultConfPath, FillDefaultConfig(schema));
    }
};

TEST_F(SettingsDraftTest, AGameIsSavedAgainstDefaultConfAsItIsAtSaveTime)
{
    // Tab 4, a game with no file of its own, box ticked: this is GameEditing, aimed at the game's
    // file.
    const PageState editing = SettingsPageState(4, true, false, true);
    SettingsDraft draft = LoadSettingsDraft(files, editing, editConf);
    // A game without a file starts its draft from the built-in defaults.
    EXPECT_EQ(draft.values, FillDefaultConfig(schema));
    draft.values.setValue(3, 3, QStringLiteral("6"));
    draft.values.setValue(5, 2, QStringLiteral("4"));
    // Default.conf changed meanwhile: the game keeps what it set and follows the rest.
    ConfigTable global = FillDefaultConfig(schema);
    global.setValue(3, 3, QStringLiteral("6"));
    SaveDefaultConf(files.defaultConfPath, global);
    EXPECT_EQ(SaveSettingsDraft(files, editing, draft), DraftSaved::Saved);
    EXPECT_EQ(folder.read(QStringLiteral("Game/DosBox/edit.conf")), QByteArray("ver.18.03.11\r\n5|2|4"));

    // Read back as GameView, the single change is (5,2), shown through its CPU cycle code. (3,3)
    // still reads 6, but now it comes from Default.conf.
    const SettingsDraft view = LoadSettingsDraft(files, SettingsPageState(4, true, true, false), editConf);
    ASSERT_EQ(view.changes.size(), 1);
    EXPECT_EQ(view.changes[0].shownValue, QStringLiteral("max limit 90000"));
    EXPECT_EQ(view.values.value(3, 3), QStringLiteral("6"));
}

TEST_F(SettingsDraftTest, AGlobalSaveTellsWhenTheExecuterChanged)
{
    // The first save changes only (1,0), so the executer stays and the result is Saved. The second
    // sets the executer at (0,0), which gives ExecuterChanged. Both saves write Default.conf only,
    // never edit.conf.
    const PageState global = SettingsPageState(3, true, false, false);
    SettingsDraft draft = LoadSettingsDraft(files, global, editConf);
    EXPECT_EQ(draft.target, DraftTarget::Global);
    draft.values.setValue(1, 0, QStringLiteral("0"));
    EXPECT_EQ(SaveSettingsDraft(files, global, draft), DraftSaved::Saved);
    draft.values.setValue(0, 0, QStringLiteral("5"));
    EXPECT_EQ(SaveSettingsDraft(files, global, draft), DraftSaved::ExecuterChanged);
    EXPECT_EQ(LoadDefaultConf(files.defaultConfPath, schema).values, draft.values);
    EXPECT_FALSE(QFileInfo::exists(editConf));
}

TEST_F(SettingsDraftTest, RestoreAndDeleteGoBackToTheDefaults)
{
    ConfigTable changed = FillDefaultConfig(schema);
    changed.setValue(0, 0, QStringLiteral("3"));
    SaveDefaultConf(files.defaultConfPath, changed);
    // Restoring reports true because the executer changed from 3 back to the default; a second
    // restore finds nothing to change and reports false.
    EXPECT_TRUE(RestoreDefaultConf(files)); // the executer went back
    EXPECT_EQ(LoadDefaultConf(files.defaultConfPath, schema).values, FillDefaultConfig(schema));
    EXPECT_FALSE(RestoreDefaultConf(files));

    // Deleting while editing a game that has no file yet has nothing to delete.
    EXPECT_NO_THROW(DeleteGameSettings(editConf));
    folder.write(QStringLiteral("Game/DosBox/edit.conf"), "ver.18.03.11\r\n0|0|3");
    DeleteGameSettings(editConf);
    EXPECT_FALSE(QFileInfo::exists(editConf));
}

// A draft that was never read, or one of another tab, holds no one's values: saving it
// would write them over the file it points at.
TEST_F(SettingsDraftTest, ADraftThatWasNotLoadedOrIsOfAnotherTabIsNotSaved)
{
    // These bytes are the baseline; any refused save must leave Default.conf exactly like this.
    const QByteArray before = folder.read(QStringLiteral("Default.conf"));
    const PageState global = SettingsPageState(3, true, false, false);
    const PageState editing = SettingsPageState(4, true, false, true);
    SettingsDraft loadedGame = LoadSettingsDraft(files, editing, editConf);
    loadedGame.values.setValue(0, 0, QStringLiteral("5"));
    SettingsDraft loadedGlobal = LoadSettingsDraft(files, global, editConf);
    // A default-built draft and one given only a target and path stand for drafts that were never
    // loaded.
    const SettingsDraft empty;
    SettingsDraft notLoaded;
    notLoaded.target = DraftTarget::Game;
    notLoaded.editConfPath = editConf;
    // The last case is GameUnset, whose state leaves Save disabled, so even a loaded game draft is
    // refused.
    const struct {
        const char* what;
        PageState state;
        const SettingsDraft* draft;
    } cases[] = {
        {"never loaded, global", global, &empty},
        {"never loaded, game", editing, &notLoaded},
        {"a game's draft on the global tab", global, &loadedGame},
        {"the global draft on the game tab", editing, &loadedGlobal},
        {"a state without Save", SettingsPageState(4, true, false, false), &loadedGame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case is refused before anything is written: Default.conf keeps its bytes and
        // edit.conf is never created.
        EXPECT_EQ(SaveSettingsDraft(files, c.state, *c.draft), DraftSaved::Refused);
        EXPECT_EQ(folder.read(QStringLiteral("Default.conf")), before);
        EXPECT_FALSE(QFileInfo::exists(editConf));
    }
}

} // namespace
