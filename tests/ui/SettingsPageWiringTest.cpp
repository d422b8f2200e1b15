// The settings page in the real main window: edited on either tab, saved, reaching the
// emulator configuration a start writes, and gone again after Delete or Restore. Every
// question and message goes through the window's Prompter.
#include "core/UiTextIds.h"
#include "filters/FilterTreeModel.h"
#include "library/GameListModel.h"
#include "library/AppState.h"
#include "settings/DefaultSettings.h"
#include "settings/SettingsFiles.h"
#include "settings/SettingsPage.h"
#include "support/ScriptedPrompter.h"
#include "support/ScriptedSettingsPageUi.h"
#include "support/TestFolder.h"
#include "ui/GameMenu.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/SettingsPageWiring.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"
#include "support/RequiredTool.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstring>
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

    // The game settings tab of `window`, its file dialogs answered by `ui` with the preset
    // preset/fast.conf.
    SettingsPage* openGameTabWithPreset(frmDosGames& window, ScriptedSettingsPageUi& ui)
    {
        home.write(QStringLiteral("preset/fast.conf"), "ver.18.03.11\r\n3|3|6");
        ui.fileNames.push_back(home.path(QStringLiteral("preset/fast.conf")));
        AttachSettingsPage(*window.infoPane(), state, window.controller(), &window, &ui);
        window.infoPane()->selectTab(kGameSettingsTab);
        return window.infoPane()->settingsEditor();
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

    bool tagged(const QString& folder) const { return state.gGameRecords.find(folder)->record.Tags.hasOwnSettings; }

    // Makes `folder` the current game and shows it, as a click in the list does.
    static void showGame(frmDosGames& window, const QString& folder)
    {
        window.controller().takeCurrentGame(folder);
        window.ShowinfoProcess(true);
    }

    int executerOf(const char* folder) const
    {
        return state.gGameRecords.find(QString::fromLatin1(folder))->record.ExecuterIndex;
    }
};

// A whole "ver.15.02.01" grid: 41 x 81 cells after its header.
QByteArray OlderGrid()
{
    QByteArray text = "ver.15.02.01\r\n";
    for (int cell = 0; cell < 41 * 81; ++cell)
        text += "0\r\n";
    return text;
}

bool HasLatinLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128 && c.isLetter(); });
}

TEST_F(SettingsPageWiringTest, AGameTabSaveReachesTheStartAndDeleteGoesBackToTheDefaults)
{
    game(QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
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
    MainWindowUnderTest window(state);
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
    MainWindowUnderTest window(state);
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

// Whether a game follows a global executer change depends on whether its own file sets the
// executer, not on whether it has a file: the list's column and the executer filter follow
// at once, without a rescan.
TEST_F(SettingsPageWiringTest, AGlobalExecuterChangeReachesEveryGameWhoseFileDoesNotSetTheExecuter)
{
    const struct {
        const char* folder;
        const char* editConf; // nullptr: no file; "<folder>": a folder in its place, never read
        bool follows;
    } cases[] = {
        {"Alpha", nullptr, true},
        {"Bravo", "ver.18.03.11\r\n0|0|1", false},
        {"Charlie", "ver.18.03.11\r\n3|3|6", true},
        {"Delta", "ver.18.03.11\r\n", true},
        {"Echo", "<folder>", true},
        {"Foxtrot", "ver.18.03.11\r\n3|3|6\r\n0|0|1\r\n5|2|4", false},
    };
    for (const auto& c : cases) {
        const QString folder = QString::fromLatin1(c.folder);
        game(folder);
        const QString editConf = QStringLiteral("Games/%1/DosBox/edit.conf").arg(folder);
        if (c.editConf && std::strcmp(c.editConf, "<folder>") == 0)
            home.makeFolder(editConf);
        else if (c.editConf)
            home.write(editConf, c.editConf);
    }
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    const int shipped = executerOf("Alpha");
    ASSERT_NE(shipped, 1);
    const int other = shipped == 2 ? 3 : 2;
    for (const auto& c : cases)
        ASSERT_EQ(executerOf(c.folder), c.follows ? shipped : 1) << c.folder;

    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGlobalSettingsTab);
    page->cmbConfigSub()->setCurrentIndex(0);
    page->takeChoice(page->lineOfRow(0), other);
    page->cmdSaveConfig()->click();

    const QString otherName = state.gOptionSchema.choice(0, 0, other);
    GameListModel* list = window.gameListModel();
    QStringList underOther;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const int expected = c.follows ? other : 1;
        EXPECT_EQ(executerOf(c.folder), expected);
        const int row = list->rowOf(QString::fromLatin1(c.folder));
        ASSERT_GE(row, 0);
        EXPECT_EQ(list->data(list->index(row, GameListModel::ExecuterColumn), Qt::DisplayRole).toString(),
                  state.gOptionSchema.choice(0, 0, expected));
        if (c.follows)
            underOther << QString::fromLatin1(c.folder);
    }
    // The executer filter lists exactly the games that follow.
    FilterTreeModel* tree = window.filterTreeModel();
    const QModelIndex node = tree->indexOfKey(QStringLiteral("findexecuter_") + otherName);
    ASSERT_TRUE(node.isValid()) << otherName.toStdString();
    ASSERT_TRUE(tree->setData(node, Qt::Checked, Qt::CheckStateRole));
    QStringList listed;
    for (int row = 0; row < list->rowCount(); ++row)
        listed << list->folderAt(row);
    listed.sort();
    EXPECT_EQ(listed, underOther);
}

// A ticked executer filter lists the games under their new executer as soon as a global
// executer change is made, whether it was ticked before the change or while its games were
// taking the new executer.
TEST_F(SettingsPageWiringTest, ATickedExecuterFilterFollowsAGlobalExecuterChangeAtOnce)
{
    for (const char* folder : {"Alpha", "Bravo", "Charlie"})
        game(QString::fromLatin1(folder));
    home.write(QStringLiteral("Games/Bravo/DosBox/edit.conf"), "ver.18.03.11\r\n0|0|1");
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    int from = executerOf("Alpha");
    ASSERT_NE(from, 1);
    int to = from == 2 ? 3 : 2;
    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGlobalSettingsTab);
    FilterTreeModel* tree = window.filterTreeModel();
    GameListModel* list = window.gameListModel();

    enum class Node { None, From, To };
    const QStringList followers{QStringLiteral("Alpha"), QStringLiteral("Charlie")};
    const struct {
        const char* what;
        Node ticked;
        bool whileChanging; // ticked once the first game took the new executer
        QStringList listed;
    } cases[] = {
        {"the new executer, ticked before", Node::To, false, followers},
        {"the old executer, ticked before", Node::From, false, {}},
        {"the new executer, ticked during", Node::To, true, followers},
        {"the old executer, ticked during", Node::From, true, {}},
        {"no executer ticked",
         Node::None,
         false,
         {QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QModelIndex node = tree->indexOfKey(QStringLiteral("findexecuter_")
                                                  + state.gOptionSchema.choice(0, 0, c.ticked == Node::From ? from : to));
        ASSERT_TRUE(node.isValid());
        tree->NodeClick(node.parent()); // no executer filter
        ASSERT_EQ(list->rowCount(), 3);
        QMetaObject::Connection tick;
        if (c.ticked != Node::None && c.whileChanging) {
            tick = QObject::connect(&state.gGameRecords, &LibraryTracker::gameChanged, [&] {
                QObject::disconnect(tick);
                tree->setData(node, Qt::Checked, Qt::CheckStateRole);
            });
        } else if (c.ticked != Node::None) {
            ASSERT_TRUE(tree->setData(node, Qt::Checked, Qt::CheckStateRole));
        }

        page->cmbConfigSub()->setCurrentIndex(0);
        page->takeChoice(page->lineOfRow(0), to);
        page->cmdSaveConfig()->click();
        QObject::disconnect(tick);
        ASSERT_EQ(executerOf("Alpha"), to);
        ASSERT_EQ(tree->itemFromIndex(node)->checkState(), c.ticked == Node::None ? Qt::Unchecked : Qt::Checked);

        QStringList listed;
        for (int row = 0; row < list->rowCount(); ++row)
            listed << list->folderAt(row);
        listed.sort();
        EXPECT_EQ(listed, c.listed);
        std::swap(from, to); // the next case changes it back
    }
}

TEST_F(SettingsPageWiringTest, UnreadableSettingsOnTheGameTabAreToldThroughTheWindowOnce)
{
    game(QStringLiteral("Alpha"));
    const QString editConf = home.makeFolder(QStringLiteral("Games/Alpha/DosBox/edit.conf"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    EXPECT_TRUE(prompter.told.isEmpty()); // the page reads nothing while another tab is shown
    window.infoPane()->selectTab(kGameSettingsTab);
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told[0].contains(editConf)) << prompter.told[0].toStdString();
    // In the edition's language.
    EXPECT_EQ(prompter.told[0], editConf + QString::fromUtf8("을(를) 읽지 못했습니다"));
}

// A window whose state holds no Prompter still asks: in the program's own boxes over the
// window, their buttons in the edition's language.
TEST_F(SettingsPageWiringTest, WithoutAPrompterThePageAsksInBoxesOverTheWindow)
{
    game(QStringLiteral("Alpha"));
    home.write(QStringLiteral("Games/Alpha/DosBox/edit.conf"), "ver.18.03.11\r\n5|2|4");
    state.prompter = nullptr;
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGameSettingsTab);
    ASSERT_EQ(page->state().view, PageView::GameView);

    for (const bool yes : {false, true}) {
        QString question;
        QStringList buttons;
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            question = box->text();
            owner = box->parentWidget();
            for (QAbstractButton* button : box->buttons())
                buttons << QString(button->text()).remove(QLatin1Char('&'));
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        page->cmdDeleteConfig()->click();
        EXPECT_EQ(question, state.gUiText.text(kTextDeleteQuestion));
        EXPECT_EQ(buttons, (QStringList{QString::fromUtf8("예"), QString::fromUtf8("아니요")}));
        EXPECT_EQ(owner, &window);
        EXPECT_EQ(QFileInfo::exists(home.path(QStringLiteral("Games/Alpha/DosBox/edit.conf"))), !yes);
    }
    EXPECT_EQ(page->state().view, PageView::GameUnset);
}

TEST_F(SettingsPageWiringTest, FileDialogsGoThroughTheUiTheWindowIsGiven)
{
    game(QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    ScriptedSettingsPageUi ui;
    SettingsPage* page = openGameTabWithPreset(window, ui);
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
    SKIP_WITHOUT_TOOL(!dosbox.isEmpty()) << "no dosbox on the search path";
    game(QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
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

// A game file the page could not read leaves it without values: Save is off, and nothing
// it could write reaches Default.conf (every game without settings of its own runs by it)
// or the game's file.
TEST_F(SettingsPageWiringTest, AGameFileThatCannotBeReadLeavesSaveOffAndEveryFileAsItWas)
{
    game(QStringLiteral("Alpha"));
    game(QStringLiteral("Bravo"));
    home.makeFolder(QStringLiteral("Games/Alpha/DosBox/edit.conf"));
    // An older file whose conversion cannot be saved: it stands behind a link, and nothing
    // is written through a link (which no write access, even root's, gets past).
    const QByteArray older = OlderGrid();
    home.write(QStringLiteral("Games/Bravo/older.conf"), older);
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("Games/Bravo/older.conf")),
                            home.path(QStringLiteral("Games/Bravo/DosBox/edit.conf"))));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGameSettingsTab);
    const QByteArray defaultConf = home.read(QStringLiteral("Default.conf"));
    ASSERT_FALSE(defaultConf.isEmpty());

    const struct {
        const char* folder;
        const char* told; // what the page says, in the edition's language
    } cases[] = {
        {"Alpha", "을(를) 읽지 못했습니다"},
        {"Bravo", "링크를 따라 쓰지 않으므로 저장하지 않았습니다"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        prompter.told.clear();
        showGame(window, QString::fromLatin1(c.folder));
        ASSERT_EQ(page->gameFolder(), home.path(QStringLiteral("Games/") + QString::fromLatin1(c.folder)));
        ASSERT_EQ(prompter.told.size(), 1);
        EXPECT_TRUE(prompter.told[0].contains(QString::fromUtf8(c.told))) << prompter.told[0].toStdString();
        EXPECT_FALSE(page->cmdSaveConfig()->isEnabled());
        page->cmdSaveConfig()->click();
        page->cmdSaveConfig_Click();
        EXPECT_EQ(home.read(QStringLiteral("Default.conf")), defaultConf);
    }
    EXPECT_EQ(home.read(QStringLiteral("Games/Bravo/DosBox/edit.conf")), older);
    EXPECT_TRUE(QFileInfo(home.path(QStringLiteral("Games/Alpha/DosBox/edit.conf"))).isDir());
}

// Save in the view of a game file that could not be converted writes today's form, but the
// bytes the user had are kept beside it first.
TEST_F(SettingsPageWiringTest, SavingAGameFileThatDidNotConvertKeepsItsBytesFirst)
{
    const struct {
        const char* folder;
        QByteArray text;
        const char* copy;
    } cases[] = {
        {"Alpha", "made by another program\r\n3|3|6\r\n", "edit.conf.unknown"},
        {"Bravo", "ver.10.11.21\r\n1\r\n2\r\n", "edit.conf.ver.10.11.21"},
    };
    for (const auto& c : cases) {
        game(QString::fromLatin1(c.folder));
        home.write(QStringLiteral("Games/%1/DosBox/edit.conf").arg(QString::fromLatin1(c.folder)), c.text);
    }
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGameSettingsTab);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString dosbox = QStringLiteral("Games/%1/DosBox/").arg(QString::fromLatin1(c.folder));
        showGame(window, QString::fromLatin1(c.folder));
        ASSERT_EQ(page->state().view, PageView::GameView);
        page->cmdSaveConfig()->click();
        EXPECT_EQ(home.read(dosbox + QString::fromLatin1(c.copy)), c.text);
        EXPECT_TRUE(home.read(dosbox + QStringLiteral("edit.conf")).startsWith("ver.18.03.11\r\n"));
        // A second save has nothing more to keep, and keeps what it kept.
        page->cmdSaveConfig()->click();
        EXPECT_EQ(home.read(dosbox + QString::fromLatin1(c.copy)), c.text);
    }
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Games/Alpha/DosBox/edit.conf.unknown2"))));
}

// The cycles box keeps a count as typed: what a settings line cannot hold is refused with
// the program's message, and Default.conf never gets it.
TEST_F(SettingsPageWiringTest, TheCyclesBoxRefusesWhatASettingsLineCannotHold)
{
    game(QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGlobalSettingsTab);
    const int cpu = category("cpu");
    const QString before = page->draft().values.value(cpu, 2);
    for (const char* typed : {"20000\"|x", "20000|3", "20000\"", "20000\tx", "20000\x01"}) {
        SCOPED_TRACE(typed);
        page->cmbConfigSub()->setCurrentIndex(cpu);
        prompter.typed = QString::fromLatin1(typed);
        prompter.told.clear();
        page->lstConfig_Click(page->lineOfRow(2));
        ASSERT_EQ(prompter.told.size(), 1);
        EXPECT_EQ(prompter.told[0], state.gUiText.text(kTextValueRefused));
        EXPECT_EQ(page->draft().values.value(cpu, 2), before);
    }
    prompter.typed = QStringLiteral("20000");
    prompter.told.clear();
    page->lstConfig_Click(page->lineOfRow(2));
    EXPECT_TRUE(prompter.told.isEmpty());
    page->cmdSaveConfig()->click();
    EXPECT_TRUE(home.read(QStringLiteral("Default.conf")).contains("\r\n20000\r\n"));
    EXPECT_FALSE(home.read(QStringLiteral("Default.conf")).contains('"'));
}

// Restore and a preset opened on the global tab change Default.conf as a global save does:
// the games without settings of their own follow its executer at once.
TEST_F(SettingsPageWiringTest, RestoreAndAGlobalPresetReachEveryGameWithoutOwnSettings)
{
    for (const char* folder : {"Alpha", "Bravo", "Charlie"})
        game(QString::fromLatin1(folder));
    home.write(QStringLiteral("Games/Bravo/DosBox/edit.conf"), "ver.18.03.11\r\n0|0|1");
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    ScriptedSettingsPageUi ui;
    AttachSettingsPage(*window.infoPane(), state, window.controller(), &window, &ui);
    const int shipped = executerOf("Alpha");
    const int other = shipped == 2 ? 3 : 2;
    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGlobalSettingsTab);

    // A preset whose executer is another one.
    ConfigTable preset = LoadDefaultConf(home.path(QStringLiteral("Default.conf")), state.gOptionSchema).values;
    preset.setValue(0, 0, QString::number(other));
    home.write(QStringLiteral("preset/other.conf"), DefaultConfText(preset).toLatin1());
    ui.fileNames.push_back(home.path(QStringLiteral("preset/other.conf")));
    page->cmdOpenPreset()->click();
    EXPECT_EQ(executerOf("Alpha"), other);
    EXPECT_EQ(executerOf("Charlie"), other);
    EXPECT_EQ(executerOf("Bravo"), 1);

    page->cmdDeleteConfig()->click(); // restore, asked through the window's Prompter
    EXPECT_EQ(executerOf("Alpha"), shipped);
    EXPECT_EQ(executerOf("Charlie"), shipped);
    EXPECT_EQ(executerOf("Bravo"), 1);
}

// The caption and the status bar name the current game with its tags, so they follow a
// save, a delete and a preset of its settings.
TEST_F(SettingsPageWiringTest, TheCaptionAndStatusBarFollowTheGamesSettings)
{
    game(QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    ScriptedSettingsPageUi ui;
    SettingsPage* page = openGameTabWithPreset(window, ui);
    const QString tag = state.gUiText.text(kTextOwnSettingsTag);
    auto* status = window.findChild<QLabel*>(QStringLiteral("SBDirectory_1"));
    ASSERT_TRUE(status);
    const auto shown = [&](bool withTag) {
        EXPECT_EQ(window.windowTitle().contains(tag), withTag) << window.windowTitle().toStdString();
        EXPECT_EQ(status->text().contains(tag), withTag) << status->text().toStdString();
    };
    shown(false);

    page->chkEditConfig()->click();
    page->cmbConfigSub()->setCurrentIndex(category("dosbox"));
    page->takeChoice(page->lineOfRow(3), 6);
    page->cmdSaveConfig()->click();
    ASSERT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Games/Alpha/DosBox/edit.conf"))));
    shown(true);
    prompter.answer = true;
    page->cmdDeleteConfig()->click();
    ASSERT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Games/Alpha/DosBox/edit.conf"))));
    shown(false);
    page->cmdOpenPreset()->click();
    ASSERT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Games/Alpha/DosBox/edit.conf"))));
    shown(true);
}

// A save that cannot be written keeps the edits: the user is told, in the edition's
// language, and can save them once the file can be written.
TEST_F(SettingsPageWiringTest, AFailedSaveKeepsTheEditsForAnotherTry)
{
    game(QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    SettingsPage* page = window.infoPane()->settingsEditor();
    window.infoPane()->selectTab(kGameSettingsTab);
    page->chkEditConfig()->click();
    editCyclesAndMemory(page);
    const ConfigTable edited = page->draft().values;
    // Something took the file's name meanwhile: no one, root either, writes a file there.
    const QString blocked = home.makeFolder(QStringLiteral("Games/Alpha/DosBox/edit.conf"));
    prompter.told.clear();
    page->cmdSaveConfig()->click();
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_EQ(prompter.told[0], blocked + QString::fromUtf8("을(를) 쓰지 못했습니다"));
    EXPECT_EQ(page->state().view, PageView::GameEditing);
    EXPECT_EQ(page->draft().values, edited);

    ASSERT_TRUE(QDir(blocked).removeRecursively());
    page->cmdSaveConfig()->click();
    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DosBox/edit.conf")), QByteArray("ver.18.03.11\r\n3|3|6\r\n5|2|4"));
    EXPECT_TRUE(tagged(QStringLiteral("Alpha")));
}

// The preset file dialog of the Korean edition speaks Korean in every text it shows: its
// labels, buttons, tooltips, columns and menu. The English edition's keeps Qt's texts.
TEST_F(SettingsPageWiringTest, ThePresetFileDialogSpeaksTheEditionsLanguage)
{
    game(QStringLiteral("Alpha"));
    home.write(QStringLiteral("preset/fast.conf"), "ver.18.03.11\r\n3|3|6");
    {
        MainWindowUnderTest window(state);
        ASSERT_FALSE(window.Form_Load());
        SettingsPage* page = window.infoPane()->settingsEditor();
        window.infoPane()->selectTab(kGameSettingsTab);

        QStringList english; // the texts with Latin letters
        QStringList seen;
        bool found = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            found = true;
            const auto check = [&](const QString& text) {
                // A Korean caption names its access key in Latin, as "(&N)".
                QString shown = text;
                shown.remove(QRegularExpression(QStringLiteral("\\(&[A-Z]\\)"))).remove(QLatin1Char('&'));
                seen << shown;
                if (HasLatinLetter(shown))
                    english << shown;
            };
            for (QLabel* label : dialog->findChildren<QLabel*>())
                check(label->text());
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
                check(button->text());
                check(button->toolTip());
            }
            for (QAction* action : dialog->findChildren<QAction*>())
                check(action->text());
            for (QTreeView* view : dialog->findChildren<QTreeView*>()) {
                for (int column = 0; column < view->model()->columnCount(); ++column)
                    check(view->model()->headerData(column, Qt::Horizontal).toString());
            }
            dialog->reject();
        });
        poll.start(20);
        page->cmdOpenPreset()->click();
        poll.stop();
        ASSERT_TRUE(found);
        EXPECT_TRUE(seen.contains(QString::fromUtf8("찾는 위치:"))) << seen.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DosBox/edit.conf")), QByteArray()); // cancelled
    }
    // Qt's own texts are Korean only while the Korean window (or the dialog) is there.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

} // namespace
