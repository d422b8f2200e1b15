// The run, folder, genre and game menus on the real window, offscreen: folder openings,
// delete, rename, details, genres, a new game folder and the folder settings.
#include "archives/frmDragWindow.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "library/GameListCache.h"
#include "library/GameListModel.h"
#include "platform/Trash.h"
#include "support/WindowTestHelpers.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/WindowMenus.h"
#include "ui/frmConfigDetail.h"
#include "support/FakeDriveRoot.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"
#include "ui/frmFolderCFG.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The build's data folder; the fixture copies option.dat and the Korean language.dat from it into
// each test's home.
const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

// Tests write info.txt and GenreE.dat in this encoding and compare ExtraInfo.txt against it, so
// Korean text such as 한빛소프트 is checked as the bytes on disk.
QByteArray Cp949(const QString& text)
{
    return QStringEncoder("CP949").encode(text);
}

// A trash that moves into a folder of the test.
struct FolderTrash : Trash {
    QString folder;
    QStringList given;
    bool moveToTrash(const QString& path) override
    {
        given << path;
        return QDir().rename(path, folder + QLatin1Char('/') + QFileInfo(path).fileName());
    }
};

// Each test gets a fresh home and an AppState wired to the scripted prompter, the recording shell
// and the folder trash, so questions are answered from prompter fields, opened folders land in
// shell->opened and deletions move into home's trash folder.
struct LibraryMenusTest : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;
    // Held here as well as in state so tests can read what was opened after the window has used
    // it.
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    std::shared_ptr<FolderTrash> trash = std::make_shared<FolderTrash>();

    LibraryMenusTest()
    {
        // Paths are set before the services. The trash folder exists before any test deletes. The
        // Korean language.dat is the default; a test that wants another language replaces the file
        // before building the window.
        state.paths = AppPaths(home.root());
        state.prompter = &prompter;
        state.shell = shell;
        state.trash = trash;
        trash->folder = home.makeFolder(QStringLiteral("trash"));
        QFile::copy(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QStringLiteral("/Korean/language.dat"), home.path(QStringLiteral("language.dat")));
    }

    // Makes a minimal game folder: info.txt holds the title twice, joined by the character with
    // code 3 and ended by CRLF; GenreE.dat holds the genre; GAME.EXE holds just "MZ". For example,
    // game("Alpha", "Same") writes "Same", code 3, "Same", CRLF.
    void game(const QString& folder, const QString& title, const QString& genreE = QStringLiteral("ETC"))
    {
        home.write(QStringLiteral("Games/%1/DosBox/info.txt").arg(folder),
                   Cp949(title + QChar(3) + title + QStringLiteral("\r\n")));
        home.write(QStringLiteral("Games/%1/DosBox/GenreE.dat").arg(folder), Cp949(genreE + QStringLiteral("\r\n")));
        home.write(QStringLiteral("Games/%1/GAME.EXE").arg(folder), "MZ");
    }

    // findChild searches all descendants by object name and gives null when none matches, which
    // the callers assert or dereference.
    static QAction* action(const QObject* root, const QString& name) { return root->findChild<QAction*>(name); }

    // Clears the selection first, then adds each folder's row with Select | Rows, so earlier rows
    // stay selected and the last folder named becomes the current index.
    static void select(frmDosGames& window, const QStringList& folders)
    {
        auto* list = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"));
        list->clearSelection();
        for (const QString& folder : folders) {
            const QModelIndex index = window.gameListModel()->index(window.gameListModel()->rowOf(folder), 0);
            list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // The Games path is resolved so that a temporary home reached through a link still compares
    // equal; the delete test checks both the prompt and trash->given against this form.
    QString gamePath(const QString& folder) const
    {
        return QFileInfo(home.path(QStringLiteral("Games"))).canonicalFilePath() + QLatin1Char('/') + folder;
    }
};

// The window, not a form file, creates these actions, so their captions must come from gUiText;
// each pair is an action's object name and the text id it should show.
TEST_F(LibraryMenusTest, TheWindowBuildsItsMenusSoTheWindowTextsCaptionThem)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    const struct {
        const char* name;
        int text;
    } captions[] = {{"mnuRun_0", kTextPlayRandomGame},        {"mnuRun_8", kTextAllGamesInDosMode},
                    {"mnuFolder_4", kTextOpenExportFolder},   {"mnuFolder_6", kTextFolderSettingsMenu},
                    {"mnuFolder_8", kTextOpenDownloadFolder}, {"mnuFolder_10", kTextNewGameFolderMenu},
                    {"mnuGenreK_0", kTextNewGenreMenu},       {"mnuGenreE_0", kTextNewGenreMenu}};
    // ASSERT on the action stops the case before entry->text() is read through a null pointer.
    for (const auto& c : captions) {
        QAction* entry = action(&window, QString::fromLatin1(c.name));
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->text(), state.gUiText.text(c.text)) << c.name;
    }
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("cmdRun_1")));
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("cmdOpenFolder_1")));
}

TEST_F(LibraryMenusTest, FolderOpeningsPassOneAbsoluteAddressAndShiftShowsTheDragWindow)
{
    // A Korean name with spaces and double quotes shows whether the folder path reaches the shell
    // intact.
    const QString folder = QString::fromUtf8("둠 \"특별판\"");
    game(folder, QStringLiteral("Doom"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    ASSERT_EQ(state.gCurrentFolder, folder);
    bool shift = false;
    // Replaces the keyboard query, so the test decides whether Shift counts as held.
    window.menus()->shiftState = [&] { return shift; };

    QMenu* menu = window.gameMenuFor(0);
    // Four openings give four URLs in order: mnuGame_6, mnuGame_7 and the cmdOpenFolder_0 button
    // open the game folder (entries 0, 1 and 3), while mnuGame_8 opens its DosBox subfolder (entry
    // 2).
    action(menu, QStringLiteral("mnuGame_6"))->trigger();
    action(menu, QStringLiteral("mnuGame_7"))->trigger();
    action(menu, QStringLiteral("mnuGame_8"))->trigger();
    window.findChild<QToolButton*>(QStringLiteral("cmdOpenFolder_0"))->click();
    const QString path = home.path(QStringLiteral("Games/")) + folder;
    ASSERT_EQ(shell->opened.size(), 4);
    // Compared canonically on both sides, so a link in the temporary path does not fail the match.
    for (int i : {0, 1, 3})
        EXPECT_EQ(QFileInfo(shell->opened[i].toLocalFile()).canonicalFilePath(), QFileInfo(path).canonicalFilePath()) << i;
    EXPECT_EQ(QFileInfo(shell->opened[2].toLocalFile()).canonicalFilePath(),
              QFileInfo(path + QStringLiteral("/DosBox")).canonicalFilePath());
    for (const QUrl& url : shell->opened)
        EXPECT_TRUE(QDir::isAbsolutePath(url.toLocalFile())) << url.toString().toStdString();

    // The download folder is made first; the export folder as it is set.
    window.menus()->folder().mnuFolder_Click(8);
    EXPECT_TRUE(FolderExists(home.path(QStringLiteral("temp"))));
    EXPECT_EQ(shell->opened.last().toLocalFile(), home.path(QStringLiteral("temp")));

    shift = true;
    shell->opened.clear();
    action(menu, QStringLiteral("mnuGame_7"))->trigger();
    frmDragWindow* drag = window.menus()->dragWindow();
    ASSERT_TRUE(drag);
    EXPECT_TRUE(drag->isVisible());
    EXPECT_TRUE(drag->isWindow());
    // The games folder is listed with the game's folder selected.
    EXPECT_EQ(QFileInfo(drag->CurPath).canonicalFilePath(),
              QFileInfo(home.path(QStringLiteral("Games"))).canonicalFilePath());
    // Exactly one row is selected, and it is the game's own folder.
    ASSERT_EQ(drag->list()->selectedItems().size(), 1);
    EXPECT_EQ(drag->list()->selectedItems()[0]->text(), folder);
    window.findChild<QToolButton*>(QStringLiteral("cmdOpenFolder_0"))->click();
    // A second Shift opening reuses the one drag window and moves it into the game folder instead
    // of creating another.
    EXPECT_EQ(window.menus()->dragWindow(), drag); // one drag window
    EXPECT_EQ(QFileInfo(drag->CurPath).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    EXPECT_TRUE(shell->opened.isEmpty());
}

// Two games share the title "Same", so the test can see the row is removed by folder and not by
// title: Alpha must survive.
TEST_F(LibraryMenusTest, DeleteOnReleaseAsksReportsAndTheListLosesOnlyThatRow)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Same"));
    game(QStringLiteral("Bravo"), QStringLiteral("Same"));
    game(QStringLiteral("Charlie"), QStringLiteral("Charlie"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    select(window, {QStringLiteral("Bravo")});
    auto* list = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"));

    // Only the release acts; a press alone must not ask anything.
    QTest::keyPress(list, Qt::Key_Delete);
    EXPECT_TRUE(prompter.asked.isEmpty()); // nothing on the press
    QString report;
    QStringList reported; // the report window's lines
    // Registered before the release, because the report window is modal and would otherwise block
    // the key event until it closed.
    WhenModal([&](QWidget* modal) {
        report = modal->windowTitle();
        if (auto* text = modal->findChild<QPlainTextEdit*>(QStringLiteral("txtOutput")))
            reported = text->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        modal->close();
    });
    QTest::keyRelease(list, Qt::Key_Delete);

    // One question, naming the native form of Bravo's resolved path.
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_TRUE(prompter.asked[0].contains(QDir::toNativeSeparators(gamePath(QStringLiteral("Bravo")))));
    EXPECT_EQ(report, state.gUiText.text(kTextDeleteReportTitle));
    // The report names the game by its title, so Bravo's line reads "Same ==> " followed by the
    // deleted text.
    EXPECT_EQ(reported, QStringList{QStringLiteral("Same ==> ") + state.gUiText.text(kTextDeleted)});
    EXPECT_EQ(trash->given, QStringList{gamePath(QStringLiteral("Bravo"))});
    EXPECT_EQ(window.gameListModel()->rowCount(), 2);
    EXPECT_LT(window.gameListModel()->rowOf(QStringLiteral("Bravo")), 0);
    EXPECT_GE(window.gameListModel()->rowOf(QStringLiteral("Alpha")), 0);
    // After the deletion another game is current, never the empty folder name or the deleted one.
    EXPECT_FALSE(state.gCurrentFolder.isEmpty());
    EXPECT_NE(state.gCurrentFolder, QStringLiteral("Bravo"));
    // The cache on disk is the library in memory.
    const std::optional<GameLibrary> cached = LoadGameList(home.root());
    ASSERT_TRUE(cached);
    ASSERT_EQ(cached->size(), 2);
    EXPECT_EQ(cached->at(0).record, state.gGameRecords.at(0).record);
    EXPECT_EQ(cached->at(1).record, state.gGameRecords.at(1).record);
}

TEST_F(LibraryMenusTest, F4AndTheFolderPanelRenameTheGameAndAltF4DoesNot)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    auto* list = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"));
    // The typed name holds a colon, a slash and a question mark; the expected folder "ab／c？d"
    // shows the colon dropped and the other two turned into their fullwidth forms.
    prompter.typed = QStringLiteral("a:b/c?d");

    // Alt+F4 is left to the window manager: no rename question.
    QTest::keyClick(list, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(prompter.asked.isEmpty());

    QTest::keyClick(list, Qt::Key_F4);
    const QString renamed = QString::fromUtf8("ab／c？d");
    ASSERT_EQ(prompter.asked.size(), 1);
    EXPECT_TRUE(prompter.asked[0].contains(state.gUiText.text(kTextRenameCurrentName, QStringLiteral("Alpha"))));
    EXPECT_TRUE(FolderExists(home.path(QStringLiteral("Games/")) + renamed));
    EXPECT_EQ(state.gCurrentFolder, renamed);
    EXPECT_EQ(window.gameListModel()->rowOf(renamed), 0);
    // The status label SBDirectory_2 shows the new folder after the rename.
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("SBDirectory_2"))->text().endsWith(renamed));

    // The folder panel renames too; a name taken by another folder is told and nothing moves.
    home.makeFolder(QStringLiteral("Games/Taken"));
    prompter.typed = QStringLiteral("Taken");
    // Double-clicking the folder label asks again (the second question), but "Taken" already
    // exists, so the taken-name text is told and the current folder stays the renamed one.
    QTest::mouseDClick(window.findChild<QLabel*>(QStringLiteral("SBDirectory_2")), Qt::LeftButton);
    ASSERT_EQ(prompter.asked.size(), 2);
    EXPECT_EQ(prompter.told.value(0), state.gUiText.text(kTextFolderNameTaken, QStringLiteral("Taken")));
    EXPECT_EQ(state.gCurrentFolder, renamed);
}

// F6 opens the details dialog modally; the controller must be busy while it is open and free
// afterwards.
TEST_F(LibraryMenusTest, DetailsTakeFiveEntersAndTheListShowsThem)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    auto* list = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"));
    bool busyWhileOpen = false;
    QString caption;
    WhenModal([&](QWidget* modal) {
        busyWhileOpen = window.controller().isBusy();
        caption = modal->windowTitle();
        auto* dialog = qobject_cast<frmConfigDetail*>(modal);
        ASSERT_TRUE(dialog);
        // Only the first field is filled; the four that follow are empty.
        dialog->field(0)->setEditText(QString::fromUtf8("한빛소프트"));
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject(); // the fifth Enter should have saved
    });
    QTest::keyClick(list, Qt::Key_F6);

    EXPECT_TRUE(busyWhileOpen);
    EXPECT_FALSE(window.controller().isBusy());
    EXPECT_EQ(caption, state.gUiText.text(kTextMenuDetails, QStringLiteral("Alpha")));
    // The file gets one CRLF line per field, in CP949: the publisher first, then three empty
    // lines.
    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DosBox/ExtraInfo.txt")),
              Cp949(QString::fromUtf8("한빛소프트\r\n\r\n\r\n\r\n")));
    // The list's publisher column is refreshed from the saved details without reloading the
    // window.
    EXPECT_EQ(window.gameListModel()
                  ->data(window.gameListModel()->index(0, GameListModel::PublisherColumn), Qt::DisplayRole)
                  .toString(),
              QString::fromUtf8("한빛소프트"));
}

TEST_F(LibraryMenusTest, TheMenusDetailsKeepTheirKoreanCaptionAndNoToDeleteKeepsThemOpen)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    // ExtraInfo.txt holds four CRLF lines, which the dialog's first four fields must show in
    // order.
    home.write(QStringLiteral("Games/Alpha/DosBox/ExtraInfo.txt"), "id\r\n1993\r\nEn\r\nUS\r\n");
    // English texts are loaded, yet the caption and the deletion question are expected in Korean.
    QFile::remove(home.path(QStringLiteral("language.dat")));
    QFile::copy(kData + QStringLiteral("/English/language.dat"), home.path(QStringLiteral("language.dat")));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    // Every question is answered No.
    prompter.answer = false;
    QString caption;
    bool openAfterNo = false;
    QString fields;
    WhenModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        auto* dialog = qobject_cast<frmConfigDetail*>(modal);
        ASSERT_TRUE(dialog);
        for (int i = 0; i < 4; ++i)
            fields += dialog->field(i)->currentText() + QLatin1Char('|');
        // Command3 asks the deletion question; answered No, the dialog must stay visible and
        // ExtraInfo.txt must stay on disk.
        dialog->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        openAfterNo = dialog->isVisible();
        dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    });
    action(window.gameMenuFor(0), QStringLiteral("mnuGame_25"))->trigger();
    EXPECT_EQ(caption, QString::fromUtf8("[Alpha]의 세부설정"));
    EXPECT_EQ(fields, QStringLiteral("id|1993|En|US|"));
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(prompter.asked, QStringList{QString::fromUtf8("내용을 삭제합니다.")});
    EXPECT_TRUE(FileExists(home.path(QStringLiteral("Games/Alpha/DosBox/ExtraInfo.txt"))));
}

// Alpha and Charlie start as Action and Bravo as Puzzle; only Alpha and Bravo are selected.
TEST_F(LibraryMenusTest, TheGenreMenuListsTheTreesValuesAndOnlyTheSelectedGamesTakeOne)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"), QStringLiteral("Action"));
    game(QStringLiteral("Bravo"), QStringLiteral("Bravo"), QStringLiteral("Puzzle"));
    game(QStringLiteral("Charlie"), QStringLiteral("Charlie"), QStringLiteral("Action"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    select(window, {QStringLiteral("Alpha"), QStringLiteral("Bravo")});
    auto* label = window.findChild<QLabel*>(QStringLiteral("lblGenreE"));
    // A right click on the label must not open the genre menu; a left click does.
    QTest::mouseClick(label, Qt::RightButton);
    QMenu* menu = window.menus()->genres().menu(false);
    EXPECT_FALSE(menu->isVisible());
    QTest::mouseClick(label, Qt::LeftButton);
    // Four actions: the new-genre entry at 0, then the tree's values from index 2 in order, Action
    // before Puzzle.
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("Action"));
    EXPECT_EQ(menu->actions()[3]->text(), QStringLiteral("Puzzle"));
    menu->close();

    // Closing the menu does not disable its actions, so triggering one still applies the genre to
    // the selection.
    menu->actions()[3]->trigger();
    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DosBox/GenreE.dat")), "Puzzle\r\n");
    EXPECT_EQ(home.read(QStringLiteral("Games/Charlie/DosBox/GenreE.dat")), "Action\r\n");
    EXPECT_EQ(state.gGameRecords.find(QStringLiteral("Alpha"))->record.GenreE, QStringLiteral("Puzzle"));

    // The typed genre is trimmed before it is written, so "  v  " is saved as "v".
    prompter.typed = QStringLiteral("  v  ");
    menu->actions()[0]->trigger();
    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DosBox/GenreE.dat")), "v\r\n");
    EXPECT_EQ(home.read(QStringLiteral("Games/Bravo/DosBox/GenreE.dat")), "v\r\n");
    EXPECT_EQ(home.read(QStringLiteral("Games/Charlie/DosBox/GenreE.dat")), "Action\r\n");
    // No value limit: the tree's values are all there at the next opening.
    window.menus()->genres().prepare(false);
    EXPECT_EQ(menu->actions().size(), 4); // "v" and "Action"; "Puzzle" went with its games
    EXPECT_EQ(menu->actions()[3]->text(), QStringLiteral("v"));
}

TEST_F(LibraryMenusTest, TheRunMenuListsRecentGamesAndChoosingOneFindsIt)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    game(QStringLiteral("Tom"), QStringLiteral("Tom & Jerry"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    // Recent slot 0 points at an existing game, slot 1 at a folder that was never made, and the
    // remaining slots stay empty.
    state.gRecentGames[0] = {QStringLiteral("Tom"), QStringLiteral("Tom & Jerry")};
    state.gRecentGames[1] = {QStringLiteral("Gone"), QStringLiteral("Gone")};
    window.menus()->run().prepare();
    QMenu* run = window.menus()->run().menu();
    // Qt reads a single & as a mnemonic marker, so the title's ampersand must be doubled to show
    // as text.
    EXPECT_EQ(action(run, QStringLiteral("mnuRun_10"))->text(), QStringLiteral("Tom && Jerry"));
    EXPECT_TRUE(action(run, QStringLiteral("mnuRun_11"))->isVisible());
    // Entries 10 and 11 show recent slots 0 and 1; entry 12 is hidden because slot 2 is empty.
    EXPECT_FALSE(action(run, QStringLiteral("mnuRun_12"))->isVisible());

    auto* find = window.findChild<QLineEdit*>(QStringLiteral("txtFind"));
    find->setText(QStringLiteral("keep"));
    // Choosing a recent game whose folder is missing leaves the find box as it was.
    action(run, QStringLiteral("mnuRun_11"))->trigger(); // its folder is gone
    EXPECT_EQ(find->text(), QStringLiteral("keep"));
    find->clear();
    action(run, QStringLiteral("mnuRun_10"))->trigger();
    // Choosing Tom narrows the list to that one game, makes it current and leaves the find box
    // empty.
    EXPECT_EQ(window.gameListModel()->rowCount(), 1);
    EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Tom"));
    EXPECT_TRUE(find->text().isEmpty());
}

// Empty autoexec.conf files give no start entries, so each run asks one question; the No answer
// stops it before anything is started.
TEST_F(LibraryMenusTest, ARandomGameBecomesTheListsCurrentGameAndIsShown)
{
    // Without start entries a run asks for the DOS prompt instead (answered No): nothing starts.
    for (const char* folder : {"Alpha", "Bravo", "Charlie"}) {
        game(QString::fromLatin1(folder), QString::fromLatin1(folder));
        home.write(QStringLiteral("Games/%1/DosBox/autoexec.conf").arg(QString::fromLatin1(folder)), "");
    }
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    prompter.answer = false;
    auto* list = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"));
    // The choice is random, so eight tries give several chances to land on each of the three
    // games; every try must run once and leave the list, the current folder and the shown game in
    // agreement.
    for (int i = 0; i < 8; ++i) {
        prompter.asked.clear();
        action(window.menus()->run().menu(), QStringLiteral("mnuRun_0"))->trigger();
        EXPECT_EQ(prompter.asked.size(), 1) << i; // it was run
        EXPECT_EQ(window.gameListModel()->folderAt(list->currentIndex().row()), state.gCurrentFolder) << i;
        EXPECT_EQ(state.gShownGame, state.gCurrentFolder) << i;
    }
}

TEST_F(LibraryMenusTest, ANewGameFolderIsAddedAsOneRow)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    // As with rename, the slash and the question mark become fullwidth, and the DosBox subfolder
    // is made inside the new game folder.
    prompter.typed = QStringLiteral("New/Game?");
    window.menus()->folder().mnuFolder_Click(10);
    const QString name = QString::fromUtf8("New／Game？");
    EXPECT_TRUE(FolderExists(home.path(QStringLiteral("Games/")) + name + QStringLiteral("/DosBox")));
    EXPECT_EQ(state.gGameRecords.size(), 2);
    EXPECT_GE(window.gameListModel()->rowOf(name), 0);

    // A name that already exists is told and adds no record.
    prompter.typed = QStringLiteral("Alpha");
    window.menus()->folder().mnuFolder_Click(10);
    EXPECT_EQ(prompter.told.value(0), state.gUiText.text(kTextNewGameFolderExists));
    EXPECT_EQ(state.gGameRecords.size(), 2);
}

TEST_F(LibraryMenusTest, TheFolderSettingsRefuseARootOrRelativeFolderAndOfferAMissingOne)
{
    const QString games = home.makeFolder(QStringLiteral("Games"));
    // Built directly, without the main window, from texts, prompter, shell, home root, the games
    // folder and an export folder.
    frmFolderCFG dialog(state.gUiText, prompter, *shell, home.root(), games, home.path(QStringLiteral("Export")));
    const QString title = state.gUiText.text(kTextChooseGamesFolder);

    prompter.chosenFolder = QStringLiteral("/");
    // The browser returns "/"; as the games folder it is refused and the box keeps the old path,
    // while slot 1, the export folder, accepts it.
    dialog.browse(0);
    EXPECT_EQ(prompter.browsed, QStringList{title});
    EXPECT_EQ(prompter.told.value(0), state.gUiText.text(kTextRootFolderRefused));
    EXPECT_EQ(QDir::fromNativeSeparators(dialog.pathBox(0)->text()), games);
    dialog.browse(1); // a root is a fine export folder
    EXPECT_EQ(QDir::fromNativeSeparators(dialog.pathBox(1)->text()), QStringLiteral("/"));

    prompter.told.clear();
    dialog.pathBox(0)->setText(QStringLiteral("/"));
    dialog.ok();
    EXPECT_EQ(prompter.told.value(0), state.gUiText.text(kTextRootFolderRefused));
    // "/tmp/.." resolves to the root and is refused like "/" itself.
    dialog.pathBox(0)->setText(QStringLiteral("/tmp/.."));
    dialog.ok();
    EXPECT_EQ(prompter.told.value(1), state.gUiText.text(kTextRootFolderRefused));
    // Dropping the second message keeps index 1 free for the relative-path message that follows.
    prompter.told.removeLast();
    dialog.pathBox(0)->setText(QStringLiteral("relative/games"));
    dialog.ok();
    EXPECT_EQ(prompter.told.value(1),
              state.gUiText.text(kTextFolderNotAbsolute, QDir::toNativeSeparators(QStringLiteral("relative/games"))));
    // A result of 0 means no refusal has accepted the dialog.
    EXPECT_EQ(dialog.result(), 0);

    // A missing folder is made after a Yes; No keeps the dialog open.
    const QString fresh = home.path(QStringLiteral("새 게임 폴더"));
    dialog.pathBox(0)->setText(fresh);
    // A missing folder brings a question: No leaves it unmade and the dialog unaccepted; Yes makes
    // it and accepts.
    prompter.answer = false;
    dialog.ok();
    EXPECT_FALSE(FolderExists(fresh));
    EXPECT_EQ(dialog.result(), 0);
    prompter.answer = true;
    dialog.ok();
    EXPECT_TRUE(FolderExists(fresh));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.gamesFolder(), fresh);
    EXPECT_EQ(dialog.exportFolder(), QStringLiteral("/"));

    // The default games folder is Games under the home root, and openInShell passes that same path
    // to the shell.
    dialog.setDefault(0);
    EXPECT_EQ(QDir::fromNativeSeparators(dialog.pathBox(0)->text()), home.root() + QStringLiteral("/Games"));
    dialog.openInShell(0);
    ASSERT_EQ(shell->opened.size(), 1);
    EXPECT_EQ(shell->opened[0].toLocalFile(), home.root() + QStringLiteral("/Games"));
}

TEST_F(LibraryMenusTest, TheFolderSettingsRefuseALinkToTheRootAndAFile)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    const QString games = state.gGamesFolder;
    // A root of the test's own: were it taken, the rescan would write into its folders.
    const FakeDriveRoot root(home, QStringLiteral("Root"));
    ASSERT_TRUE(QFile::link(root.path(), home.path(QStringLiteral("toRoot"))));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("toRoot")), home.path(QStringLiteral("toLink"))));
    const QString file = home.write(QStringLiteral("notes.txt"), "x");
    const QString rootRefused = state.gUiText.text(kTextRootFolderRefused);
    // Each case is a typed path and the one message it must give: a link to the root, a link to
    // that link, the link with a trailing slash, a path that climbs back up through the link, and
    // an ordinary file.
    const struct {
        QString typed;
        QString told;
    } cases[] = {
        {home.path(QStringLiteral("toRoot")), rootRefused},
        {home.path(QStringLiteral("toLink")), rootRefused},
        {home.path(QStringLiteral("toRoot/")), rootRefused},
        {home.path(QStringLiteral("toRoot/etc/..")), rootRefused},
        {file, BuiltInText(BuiltIn::PathIsAFile, state.gUiText).arg(QDir::toNativeSeparators(file))},
    };
    for (const auto& c : cases) {
        prompter.told.clear();
        prompter.asked.clear();
        bool stayedOpen = false;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<frmFolderCFG*>(modal);
            dialog->pathBox(0)->setText(c.typed);
            dialog->ok();
            // The dialog counts as held open only if it is still visible and not accepted after
            // ok().
            stayedOpen = dialog->isVisible() && dialog->result() == 0;
            dialog->reject();
        });
        window.menus()->folder().mnuFolder_Click(6);
        EXPECT_TRUE(stayedOpen) << c.typed.toStdString();
        EXPECT_EQ(prompter.told, QStringList{c.told}) << c.typed.toStdString();
        EXPECT_TRUE(prompter.asked.isEmpty()) << c.typed.toStdString(); // nothing offered to be made
        EXPECT_EQ(state.gGamesFolder, games) << c.typed.toStdString();
        EXPECT_EQ(root.foldersWithDosBox(), QStringList()) << c.typed.toStdString();
    }
    // Refusing the file path must not remove or replace the file.
    EXPECT_TRUE(QFileInfo(file).isFile());

    // The browser's choice of the link is refused the same way.
    frmFolderCFG dialog(state.gUiText, prompter, *shell, home.root(), games, home.path(QStringLiteral("Export")));
    prompter.told.clear();
    // The same two-step link chosen in the browser is refused, and the box keeps the old folder.
    prompter.chosenFolder = home.path(QStringLiteral("toLink"));
    dialog.browse(0);
    EXPECT_EQ(prompter.told, QStringList{rootRefused});
    EXPECT_EQ(QDir::fromNativeSeparators(dialog.pathBox(0)->text()), games);
}

// Confirming the folder already in use must not reset the library; a different folder resets it
// once.
TEST_F(LibraryMenusTest, AnotherGamesFolderIsReadOnceAndTheSameOneNotAtAll)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    home.write(QStringLiteral("Other/Zulu/GAME.EXE"), "MZ");
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    int resets = 0;
    // Counts libraryReset signals from the game records.
    QObject::connect(&state.gGameRecords, &LibraryTracker::libraryReset, [&] { ++resets; });

    WhenModal([](QWidget* modal) { qobject_cast<frmFolderCFG*>(modal)->ok(); });
    window.menus()->folder().mnuFolder_Click(6);
    EXPECT_EQ(resets, 0);

    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<frmFolderCFG*>(modal);
        dialog->pathBox(0)->setText(home.path(QStringLiteral("Other")));
        dialog->ok();
    });
    window.menus()->folder().mnuFolder_Click(6);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(state.gGamesFolder, home.path(QStringLiteral("Other")));
    // Zulu has only a GAME.EXE, no DosBox folder, yet after the rescan it is expected among the
    // records.
    EXPECT_TRUE(state.gGameRecords.find(QStringLiteral("Zulu")));
}

} // namespace
