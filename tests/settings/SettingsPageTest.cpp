// The settings page as a real widget (offscreen): its states, its editors and its saves.
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "settings/CdPanel.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsPage.h"
#include "support/ScriptedPrompter.h"
#include "support/ScriptedSettingsPageUi.h"
#include "support/TestFolder.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so folder exists before game is made inside it, and page
// is destroyed before the prompter and UI stub it was attached to.
struct SettingsPageTest : ::testing::Test {
    TestFolder folder;
    OptionSchema schema = LoadOptionSchema(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), QString());
    UiTextTable texts = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    ScriptedPrompter prompter;
    ScriptedSettingsPageUi ui;
    SettingsPage page;
    // Creates Games/Doom under the test folder and keeps its path as the game every test shows.
    QString game = folder.makeFolder(QStringLiteral("Games/Doom"));

    void SetUp() override
    {
        // The game's edit.conf lives in this DosBox subfolder, so the folder must exist before any
        // test writes or saves that file.
        folder.makeFolder(QStringLiteral("Games/Doom/DosBox"));
        // Default.conf holds the schema defaults before attach, so the draft starts equal to
        // FillDefaultConfig(schema), which several tests compare against.
        SaveDefaultConf(folder.path(QStringLiteral("Default.conf")), FillDefaultConfig(schema));
        page.attach({&schema, folder.path(QStringLiteral("Default.conf")), LegacyCodec()}, texts, &prompter, &ui);
        page.resize(420, 600);
        // Controls of a hidden window never report isVisible as true, so the state checks need the
        // page shown.
        page.show();
    }
    // Raw bytes, so expectations can include the CRLF line ends.
    QByteArray editConf() const { return folder.read(QStringLiteral("Games/Doom/DosBox/edit.conf")); }
    bool hasEditConf() const { return QFileInfo::exists(folder.path(QStringLiteral("Games/Doom/DosBox/edit.conf"))); }
    // Selects the category named `name` and returns the line of option `key` in it.
    int lineOf(const QString& name, const QString& key)
    {
        const int tab = static_cast<int>(schema.tabNames.indexOf(name));
        // Switching the category changes the lines of the list, so it must happen before lineOfRow
        // is asked.
        page.cmbConfigSub()->setCurrentIndex(tab);
        // Schema rows need not match view lines, so the row is found by key and then mapped
        // through lineOfRow; -1 means the category has no such key.
        for (int row = 0; row < kRowCount; ++row) {
            if (schema.key(tab, row) == key)
                return page.lineOfRow(row);
        }
        return -1;
    }
    // Column 1 of a line holds its value; column 0 holds its title.
    QString shownValue(int line) const { return page.lstConfig()->model()->index(line, 1).data().toString(); }
};

TEST_F(SettingsPageTest, ShowsTheFiveStatesWithTheirControls)
{
    const QWidget* lists = page.lstConfig();
    // Each case gives the tab (3 global, 4 game), whether the game has its own edit.conf, whether
    // the edit box gets ticked, then the expected view, visibilities, Save state and delete
    // caption; a null view skips the view check.
    const struct {
        int tab;
        bool ownFile;
        bool tick;
        const QWidget* shown;
        bool categories, check, buttons, save;
        int deleteCaption;
    } cases[] = {
        {3, false, false, lists, true, false, true, true, kTextRestoreDefaults},
        {3, true, false, page.lblConfigMessage()->parentWidget(), false, false, true, false, kTextRestoreDefaults},
        {4, false, false, nullptr, false, true, false, false, kTextRestoreDefaults},
        {4, true, false, page.lstEdit()->parentWidget(), false, true, true, true, kTextDeleteSettings},
        {4, true, true, lists, true, false, true, true, kTextDeleteSettings},
        {4, false, true, lists, true, false, true, true, kTextDeleteSettings},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << c.ownFile << c.tick);
        // Cases run in order on one page, so each first writes or removes edit.conf to set its own
        // starting file.
        if (c.ownFile)
            folder.write(QStringLiteral("Games/Doom/DosBox/edit.conf"), "ver.18.03.11\r\n5|2|4");
        else
            QFile::remove(folder.path(QStringLiteral("Games/Doom/DosBox/edit.conf")));
        page.ShowConfigPage(c.tab, game);
        // Ticking the box shows the option lists and hides the box itself, whether or not the game
        // has its own file.
        if (c.tick)
            page.chkEditConfig()->click();
        if (c.shown) {
            EXPECT_EQ(page.views()->currentWidget(), c.shown);
        }
        EXPECT_EQ(page.cmbConfigSub()->isVisible(), c.categories);
        EXPECT_EQ(page.chkEditConfig()->isVisible(), c.check);
        EXPECT_EQ(page.cmdSaveConfig()->isVisible(), c.buttons);
        // Save can be visible yet disabled, as on the global page while the game has its own file.
        EXPECT_EQ(page.cmdSaveConfig()->isEnabled(), c.save);
        EXPECT_EQ(page.cmdDeleteConfig()->text(), texts.text(c.deleteCaption));
    }
    EXPECT_EQ(page.lblConfigMessage()->text(), texts.text(kTextGlobalPageMessage));
}

TEST_F(SettingsPageTest, TheCategoryListOpensWithEveryTabAndCtrlTabWraps)
{
    page.ShowConfigPage(3, game);
    ASSERT_EQ(page.cmbConfigSub()->count(), 20);
    EXPECT_EQ(page.cmbConfigSub()->itemText(0), QStringLiteral("launcher"));
    EXPECT_EQ(page.cmbConfigSub()->itemText(19), QStringLiteral("glide"));
    EXPECT_GE(page.cmbConfigSub()->maxVisibleItems(), 20);

    page.lstConfig()->setFocus();
    // From the first category, Ctrl+Shift+Backtab wraps to the last (19); Ctrl+Tab then wraps 19
    // back to 0 and once more moves to 1.
    QTest::keyClick(page.lstConfig(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page.cmbConfigSub()->currentIndex(), 19);
    QTest::keyClick(page.lstConfig(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(page.cmbConfigSub()->currentIndex(), 0);
    QTest::keyClick(page.lstConfig(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(page.cmbConfigSub()->currentIndex(), 1);
    // The options of the category, one line each.
    EXPECT_EQ(page.lstConfig()->model()->rowCount(), 13);
    EXPECT_EQ(page.lstConfig()->model()->index(0, 0).data().toString(), schema.title(1, 0));
}

TEST_F(SettingsPageTest, EditingAGameWithoutSettingsSavesExactlyItsChanges)
{
    QSignalSpy saved(&page, &SettingsPage::settingsSaved);
    page.ShowConfigPage(4, game);
    page.chkEditConfig()->click();
    ASSERT_EQ(page.state().view, PageView::GameEditing);

    const int cycles = lineOf(QStringLiteral("cpu"), QStringLiteral("cycles"));
    // The prompter hands out queued answers in order, one per input box.
    prompter.answers = {QStringLiteral("Max Limit 90000")};
    page.lstConfig_Click(cycles);
    // The value is stored lower-cased: "Max Limit 90000" shows as "max limit 90000".
    EXPECT_EQ(shownValue(cycles), QStringLiteral("max limit 90000"));
    // One input box was opened, its prompt being the cycles title and "auto" joined by a bar.
    EXPECT_EQ(prompter.prompts, QStringList{texts.text(kTextCpuCycleTitle) + QStringLiteral("|auto")});

    const int memsize = lineOf(QStringLiteral("dosbox"), QStringLiteral("memsize"));
    page.lstConfig_Click(memsize);
    // A choice option opens a combo box named cmbConfig inside the list instead of an input box;
    // here it offers 14 choices with 16 preselected.
    auto* combo = page.lstConfig()->findChild<QComboBox*>(QStringLiteral("cmbConfig"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 14);
    EXPECT_EQ(combo->currentText(), QStringLiteral("16"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("32")));
    QTest::keyClick(combo, Qt::Key_Return);
    // Processing events lets the view copy the editor's data into the model before the value is
    // read.
    QCoreApplication::processEvents(); // the view takes an editor's data after the key
    EXPECT_EQ(shownValue(memsize), QStringLiteral("32"));
    EXPECT_FALSE(hasEditConf()) << "nothing is written before Save";

    page.cmdSaveConfig()->click();
    // The file gets the same header line as existing game files, then one line per changed option,
    // CRLF between them and none at the end.
    EXPECT_EQ(editConf(), QByteArray("ver.18.03.11\r\n3|3|6\r\n5|2|4"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0][0].toString(), game);
    // The page shows itself afresh: the game's changes.
    EXPECT_EQ(page.state().view, PageView::GameView);
    EXPECT_EQ(page.lstEdit()->model()->rowCount(), 2);
    // Column 2 of the second change row holds the cycles value chosen above.
    EXPECT_EQ(page.lstEdit()->model()->index(1, 2).data().toString(), QStringLiteral("max limit 90000"));
}

TEST_F(SettingsPageTest, InputBoxesThatAreCancelledOrRefusedChangeNothing)
{
    page.ShowConfigPage(3, QString());
    const int cycles = lineOf(QStringLiteral("cpu"), QStringLiteral("cycles"));
    // nullopt stands for a cancelled input box; cancelling leaves every draft value at its
    // default.
    prompter.answers = {std::nullopt};
    page.lstConfig_Click(cycles);
    EXPECT_EQ(page.draft().values, FillDefaultConfig(schema));

    const int mac = lineOf(QStringLiteral("ne2000"), QStringLiteral("macaddr"));
    // Each click takes exactly one answer: "a|b" is refused with a message, the second click is
    // cancelled, and only the third stores the Hangul text; if a refusal asked again, the second
    // click would already change the draft.
    prompter.answers = {QStringLiteral("a|b"), std::nullopt, QString::fromUtf8("카드")};
    page.lstConfig_Click(mac);
    EXPECT_EQ(prompter.told, QStringList{texts.text(kTextValueRefused)});
    page.lstConfig_Click(mac);
    EXPECT_EQ(page.draft().values, FillDefaultConfig(schema));
    page.lstConfig_Click(mac);
    EXPECT_EQ(shownValue(mac), QString::fromUtf8("카드"));

    // Read-only kinds open nothing; arrow keys move without opening.
    const int before = static_cast<int>(prompter.prompts.size());
    page.lstConfig_Click(lineOf(QStringLiteral("launcher"), QStringLiteral("SavePath")));
    page.lstConfig()->setFocus();
    page.lstConfig()->selectRow(0);
    QTest::keyClick(page.lstConfig(), Qt::Key_Down);
    EXPECT_EQ(prompter.prompts.size(), before);
    EXPECT_FALSE(page.lstConfig()->findChild<QComboBox*>(QStringLiteral("cmbConfig")));
    // Enter opens the editor of the current line.
    QTest::keyClick(page.lstConfig(), Qt::Key_Return);
    EXPECT_TRUE(page.lstConfig()->findChild<QComboBox*>(QStringLiteral("cmbConfig")));
}

TEST_F(SettingsPageTest, RestoreAndDeleteAskThenResetOrDeleteAndShowTheDefaults)
{
    QSignalSpy saved(&page, &SettingsPage::settingsSaved);
    folder.write(QStringLiteral("Games/Doom/DosBox/edit.conf"), "ver.18.03.11\r\n5|2|4");
    page.ShowConfigPage(4, game);
    // answer settles every yes/no question; false declines the delete and keeps edit.conf.
    prompter.answer = false;
    page.cmdDeleteConfig()->click();
    EXPECT_TRUE(hasEditConf());
    prompter.answer = true;
    page.cmdDeleteConfig()->click();
    EXPECT_FALSE(hasEditConf());
    EXPECT_EQ(prompter.asked, (QStringList{texts.text(kTextDeleteQuestion), texts.text(kTextDeleteQuestion)}));
    EXPECT_EQ(page.state().view, PageView::GameUnset);
    // Two settingsSaved signals are expected over the declined and the accepted click.
    EXPECT_EQ(saved.size(), 2);

    // Delete while editing a game that never had a file: nothing to delete, defaults again.
    page.chkEditConfig()->click();
    // answer is still true, so any question here is answered yes.
    page.cmdDeleteConfig()->click();
    EXPECT_FALSE(hasEditConf());
    EXPECT_EQ(page.state().view, PageView::GameUnset);

    // Changing option (0,0) in Default.conf on disk gives the restore something to undo.
    ConfigTable changed = FillDefaultConfig(schema);
    changed.setValue(0, 0, QStringLiteral("3"));
    SaveDefaultConf(folder.path(QStringLiteral("Default.conf")), changed);
    page.ShowConfigPage(3, game);
    page.cmdDeleteConfig()->click();
    EXPECT_EQ(prompter.asked.last(), texts.text(kTextRestoreQuestion));
    // The draft goes back to the schema defaults, not to the changed Default.conf.
    EXPECT_EQ(page.draft().values, FillDefaultConfig(schema));
}

TEST_F(SettingsPageTest, TheCdPanelSitsOnThePageAndShowingAGameThereShowsItsSettings)
{
    CdPanel cd(texts);
    page.setCdPanel(&cd);
    EXPECT_TRUE(page.isAncestorOf(&cd));
    folder.write(QStringLiteral("Games/Doom/DosBox/edit.conf"), "ver.18.03.11\r\n5|2|4");
    // With no game path the page stays unset even though edit.conf exists.
    page.ShowConfigPage(4, QString());
    EXPECT_EQ(page.state().view, PageView::GameUnset);
    // Re-shows the current tab for whichever game the panel reports; without this connection
    // loadGame leaves the page unchanged.
    QObject::connect(&cd, &CdPanel::gameShown, &page,
                     [this](const QString& path) { page.ShowConfigPage(page.tab(), path); });
    cd.loadGame(game);
    EXPECT_EQ(page.state().view, PageView::GameView);
}

} // namespace
