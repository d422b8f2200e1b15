// The settings page in the real main window: edited on either tab, saved, reaching the
// emulator configuration a start writes, and gone again after Delete or Restore. Every
// question and message goes through the window's Prompter.
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "settings/DefaultSettings.h"
#include "settings/SettingsPage.h"
#include "support/ScriptedPrompter.h"
#include "support/ScriptedSettingsPageUi.h"
#include "support/TestFolder.h"
#include "ui/GameMenu.h"
#include "ui/InfoPane.h"
#include "ui/SettingsPageWiring.h"
#include "ui/frmDosGames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

struct SettingsPageWiringTest : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;

    SettingsPageWiringTest()
    {
        state.paths = AppPaths(home.root());
        state.prompter = &prompter;
        QFile::copy(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QStringLiteral("/Korean/language.dat"), home.path(QStringLiteral("language.dat")));
        QDir().mkpath(home.path(QStringLiteral("Options")));
        for (const QString& name : QDir(kData + QStringLiteral("/Options")).entryList(QDir::Files))
            QFile::copy(kData + QStringLiteral("/Options/") + name, home.path(QStringLiteral("Options/") + name));
        // A stand-in program of the default executer's build: a start writes its dosbox.conf.
        const QString standIn = home.write(QStringLiteral("Executer/0.74_SVN/dosbox"), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void game(const QString& folder)
    {
        home.write(QStringLiteral("Games/%1/GAME.EXE").arg(folder), "MZ");
        home.write(QStringLiteral("Games/%1/DosBox/autoexec.conf").arg(folder), "GAME.EXE\r\n");
    }

    // Starts the current game and returns the emulator configuration the start wrote.
    QByteArray start(frmDosGames& window)
    {
        QFile::remove(home.path(QStringLiteral("Executer/0.74_SVN/dosbox.conf")));
        window.runGameAction(GameAction::Run);
        return home.read(QStringLiteral("Executer/0.74_SVN/dosbox.conf"));
    }

    int category(const char* name) const
    {
        return static_cast<int>(state.gOptionSchema.tabNames.indexOf(QString::fromLatin1(name)));
    }

    // cycles "Max Limit 90000" (the input box answered through the window's Prompter) and
    // memsize 32 (choice 6).
    void editCyclesAndMemory(SettingsPage* page)
    {
        page->cmbConfigSub()->setCurrentIndex(category("cpu"));
        prompter.typed = QStringLiteral("Max Limit 90000");
        prompter.asked.clear();
        page->lstConfig_Click(page->lineOfRow(2));
        ASSERT_EQ(prompter.asked.size(), 1); // the prompt of the cycles box
        page->cmbConfigSub()->setCurrentIndex(category("dosbox"));
        page->takeChoice(page->lineOfRow(3), 6);
    }

    bool tagged(const QString& folder) const
    {
        return state.gGameRecords.find(folder)->record.Title[0].contains(state.gUiText.text(kTextOwnSettingsTag));
    }
};

TEST_F(SettingsPageWiringTest, AGameTabSaveReachesTheStartAndDeleteGoesBackToTheDefaults)
{
    game(QStringLiteral("Alpha"));
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    SettingsPage* page = window.infoPane()->settingsEditor();
    ASSERT_TRUE(page->attached());
    window.infoPane()->selectTab(kGameSettingsTab);
    ASSERT_EQ(page->state().view, PageView::GameUnset);
    page->chkEditConfig()->click();
    ASSERT_EQ(page->state().view, PageView::GameEditing);
    editCyclesAndMemory(page);
    page->cmdSaveConfig()->click();

    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DosBox/edit.conf")), QByteArray("ver.18.03.11\r\n3|3|6\r\n5|2|4"));
    EXPECT_TRUE(tagged(QStringLiteral("Alpha")));
    EXPECT_EQ(page->state().view, PageView::GameView);
    const QByteArray conf = start(window);
    EXPECT_TRUE(conf.contains("cycles=max limit 90000")) << conf.left(2000).toStdString();
    EXPECT_TRUE(conf.contains("memsize=32"));

    // Delete: asked through the window's Prompter; No keeps the file, Yes deletes it.
    prompter.asked.clear();
    prompter.answer = false;
    page->cmdDeleteConfig()->click();
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0], state.gUiText.text(kTextDeleteQuestion));
    EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Games/Alpha/DosBox/edit.conf"))));
    prompter.answer = true;
    page->cmdDeleteConfig()->click();
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Games/Alpha/DosBox/edit.conf"))));
    EXPECT_FALSE(tagged(QStringLiteral("Alpha")));
    EXPECT_EQ(page->state().view, PageView::GameUnset);
    const QByteArray defaults = start(window);
    EXPECT_FALSE(defaults.contains("cycles=max limit 90000"));
    EXPECT_FALSE(defaults.contains("memsize=32"));
    EXPECT_TRUE(defaults.contains("memsize=")) << defaults.left(2000).toStdString();
}

TEST_F(SettingsPageWiringTest, AGlobalTabSaveReachesAGameWithoutOwnSettingsAndRestoreUndoesIt)
{
    game(QStringLiteral("Alpha"));
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGlobalSettingsTab);
    ASSERT_EQ(page->state().view, PageView::GlobalLists);
    editCyclesAndMemory(page);
    page->cmdSaveConfig()->click();

    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Games/Alpha/DosBox/edit.conf"))));
    EXPECT_FALSE(tagged(QStringLiteral("Alpha")));
    const QByteArray conf = start(window);
    EXPECT_TRUE(conf.contains("cycles=max limit 90000")) << conf.left(2000).toStdString();
    EXPECT_TRUE(conf.contains("memsize=32"));

    prompter.asked.clear();
    page->cmdDeleteConfig()->click(); // restore, on the global tab
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_EQ(prompter.asked[0], state.gUiText.text(kTextRestoreQuestion));
    const QByteArray defaults = start(window);
    EXPECT_FALSE(defaults.contains("cycles=max limit 90000"));
    EXPECT_FALSE(defaults.contains("memsize=32"));
}

TEST_F(SettingsPageWiringTest, AGlobalExecuterChangeReachesEveryGameWithoutOwnSettings)
{
    for (const char* folder : {"Alpha", "Bravo", "Charlie"})
        game(QString::fromLatin1(folder));
    home.write(QStringLiteral("Games/Bravo/DosBox/edit.conf"), "ver.18.03.11\r\n0|0|1");
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    const int shipped = state.gGameRecords.find(QStringLiteral("Alpha"))->record.ExecuterIndex;
    const int other = shipped == 2 ? 3 : 2;
    ASSERT_NE(shipped, 1);
    EXPECT_EQ(state.gGameRecords.find(QStringLiteral("Bravo"))->record.ExecuterIndex, 1);

    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGlobalSettingsTab);
    ASSERT_EQ(state.gCurrentFolder, QStringLiteral("Alpha"));
    ASSERT_EQ(page->state().view, PageView::GlobalLists);
    page->cmbConfigSub()->setCurrentIndex(0);
    page->takeChoice(page->lineOfRow(0), other);
    page->cmdSaveConfig()->click();

    EXPECT_EQ(state.gGameRecords.find(QStringLiteral("Alpha"))->record.ExecuterIndex, other);
    EXPECT_EQ(state.gGameRecords.find(QStringLiteral("Charlie"))->record.ExecuterIndex, other);
    EXPECT_EQ(state.gGameRecords.find(QStringLiteral("Bravo"))->record.ExecuterIndex, 1);
}

TEST_F(SettingsPageWiringTest, UnreadableSettingsOnTheGameTabAreToldThroughTheWindowOnce)
{
    game(QStringLiteral("Alpha"));
    const QString editConf = home.makeFolder(QStringLiteral("Games/Alpha/DosBox/edit.conf"));
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    EXPECT_TRUE(prompter.told.isEmpty()); // the page reads nothing while another tab is shown
    window.infoPane()->selectTab(kGameSettingsTab);
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told[0].contains(editConf)) << prompter.told[0].toStdString();
}

TEST_F(SettingsPageWiringTest, FileDialogsGoThroughTheUiTheWindowIsGiven)
{
    game(QStringLiteral("Alpha"));
    home.write(QStringLiteral("preset/fast.conf"), "ver.18.03.11\r\n3|3|6");
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    ScriptedSettingsPageUi ui;
    ui.fileNames.push_back(home.path(QStringLiteral("preset/fast.conf")));
    AttachSettingsPage(*window.infoPane(), state, window.controller(), &window, &ui);
    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGameSettingsTab);
    page->cmdOpenPreset()->click();
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_TRUE(ui.dialogs[0].contains(home.path(QStringLiteral("preset")))) << ui.dialogs[0].toStdString();
    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DosBox/edit.conf")), QByteArray("ver.18.03.11\r\n3|3|6"));
    EXPECT_TRUE(tagged(QStringLiteral("Alpha")));
    EXPECT_EQ(page->state().view, PageView::GameView);
}

// The real DOSBox reads the configuration the window wrote for a game with its own
// settings and writes what it took back (its start entries replaced by `config -writeconf`).
struct DosboxSettingsPageWiring : SettingsPageWiringTest {};

TEST_F(DosboxSettingsPageWiring, TheRealEmulatorTakesTheSavedSettingsFromTheWrittenConfiguration)
{
    const QString dosbox = QStandardPaths::findExecutable(QStringLiteral("dosbox"));
    if (dosbox.isEmpty())
        GTEST_SKIP() << "no dosbox on the search path";
    game(QStringLiteral("Alpha"));
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGameSettingsTab);
    page->chkEditConfig()->click();
    editCyclesAndMemory(page);
    page->cmdSaveConfig()->click();
    QString conf = QString::fromUtf8(start(window));
    const qsizetype autoexec = conf.indexOf(QStringLiteral("[autoexec]"), 0, Qt::CaseInsensitive);
    ASSERT_GE(autoexec, 0);
    conf = conf.left(autoexec) + QStringLiteral("[autoexec]\r\nconfig -writeconf written.conf\r\nexit\r\n");
    // The video and sound of a machine without either.
    conf.replace(QRegularExpression(QStringLiteral("(?m)^output=.*$")), QStringLiteral("output=surface"));
    conf.replace(QRegularExpression(QStringLiteral("(?m)^fullscreen=.*$")), QStringLiteral("fullscreen=false"));
    const QString run = home.write(QStringLiteral("run/dosbox.conf"), conf.toUtf8());

    QProcess process;
    process.setWorkingDirectory(home.path(QStringLiteral("run")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SDL_VIDEODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("HOME"), home.path(QStringLiteral("run")));
    process.setProcessEnvironment(environment);
    process.start(dosbox, {QStringLiteral("-conf"), run});
    ASSERT_TRUE(process.waitForStarted(10000));
    const bool finished = process.waitForFinished(60000);
    if (!finished)
        process.kill();
    ASSERT_TRUE(finished) << process.readAll().toStdString();
    const QByteArray written = home.read(QStringLiteral("run/written.conf"));
    EXPECT_TRUE(written.contains("cycles=max limit 90000")) << written.toStdString();
    EXPECT_TRUE(written.contains("memsize=32"));
}

} // namespace
