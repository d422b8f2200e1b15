// Changes of games made in the real window, offscreen: what reaches the list cache at once,
// the pane's icon, the focus after a rename, the input boxes' buttons and the reasons a
// failed rename, new folder or delete gives.
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "library/GameListCache.h"
#include "library/GameListModel.h"
#include "support/WindowTestHelpers.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/WindowMenus.h"
#include "ui/frmConfigDetail.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"
#include "ui/frmIcon.h"
#include "widgets/MessageBoxPrompter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The shipped data root; the fixture copies option.dat and each edition's language.dat from here
// into the test's own folder.
const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

// info.txt is written as CP949 bytes, so titles in the test games are stored in that encoding.
QByteArray Cp949(const QString& text)
{
    return QStringEncoder("CP949").encode(text);
}

// Each test gets a fresh folder with the state's paths, prompter and shell pointed into it, plus
// helpers to lay down games and editions.
struct GameChangesWindowTest : ::testing::Test {
    TestFolder home;
    AppState state;
    // It answers input with `typed` and collects messages in `told` and questions in `asked`,
    // which the tests clear before each step.
    ScriptedPrompter prompter;
    // Held by shared_ptr so the fresh states made by shareHome can use the same shell.
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();

    GameChangesWindowTest()
    {
        // The paths must point into the test folder before the files are copied; the Korean
        // edition is laid down by default.
        state.paths = AppPaths(home.root());
        state.prompter = &prompter;
        state.shell = shell;
        QFile::copy(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
        edition("Korean");
    }
    // A window state of its own over the same program folder and desktop, for a window
    // that starts in the edition just laid down.
    void shareHome(AppState& fresh)
    {
        // Only the paths and the shell are shared; each test sets the prompter itself, either
        // scripted or the program's message boxes.
        fresh.paths = state.paths;
        fresh.shell = shell;
    }
    void edition(const char* name)
    {
        // QFile::copy does not overwrite an existing file, so the old edition's file is removed
        // first.
        QFile::remove(home.path(QStringLiteral("language.dat")));
        QFile::copy(kData + QStringLiteral("/%1/language.dat").arg(QLatin1String(name)),
                    home.path(QStringLiteral("language.dat")));
    }
    void game(const QString& folder, const QString& title)
    {
        // The info line is the title twice, joined by the control character 3 and ended by CRLF.
        home.write(QStringLiteral("Games/%1/DosBox/info.txt").arg(folder),
                   Cp949(title + QChar(3) + title + QStringLiteral("\r\n")));
        // A genre file and an executable starting with MZ complete the game folder.
        home.write(QStringLiteral("Games/%1/DosBox/GenreE.dat").arg(folder), "ETC\r\n");
        home.write(QStringLiteral("Games/%1/GAME.EXE").arg(folder), "MZ");
    }
    // The library as the list cache on disk holds it: what a restart after a kill shows.
    GameLibrary cached() const
    {
        // LoadGameList reads from disk on every call; when there is no cache, an empty library is
        // returned, so find gives null and the comparisons fail instead of crashing.
        std::optional<GameLibrary> library = LoadGameList(home.root());
        return library ? *library : GameLibrary();
    }
    // The game list is found by its object name, LVGamelist.
    QTreeView* list(frmDosGames& window) const { return window.findChild<QTreeView*>(QStringLiteral("LVGamelist")); }
    // Makes `folder` the list's current and only selected game, as a click does.
    void select(frmDosGames& window, const QString& folder) const
    {
        QTreeView* games = list(window);
        // rowOf maps the folder to its model row; ClearAndSelect with Rows drops any other
        // selection.
        const QModelIndex index = window.gameListModel()->index(window.gameListModel()->rowOf(folder), 0);
        games->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

TEST_F(GameChangesWindowTest, GenreDetailsAndIconReachTheListCacheAtOnce)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    game(QStringLiteral("Bravo"), QStringLiteral("Bravo"));
    MainWindowUnderTest window(state);
    // These tests expect Form_Load to return false for a load that goes on.
    ASSERT_FALSE(window.Form_Load());
    window.show();
    const QString alpha = QStringLiteral("Alpha");
    // Alpha is the current game after the load, so the genre, details and icon steps below all act
    // on it.
    ASSERT_EQ(state.gCurrentFolder, alpha);

    // A genre from the genre menu.
    prompter.typed = QStringLiteral("Puzzle");
    // The genre entry asks through the prompter, which answers Puzzle.
    window.menus()->genres().mnuGenre_Click(false, 0);
    ASSERT_EQ(state.gGameRecords.find(alpha)->record.GenreE, QStringLiteral("Puzzle"));
    // cached() reloads from disk, so this checks what was written, not what is in memory.
    EXPECT_EQ(cached().find(alpha) ? cached().find(alpha)->record.GenreE : QString(), QStringLiteral("Puzzle"));

    // Details from the details window.
    WhenModal([](QWidget* modal) {
        // Field 0 holds the publisher; Return is sent up to five times to get through the dialog,
        // and it is rejected if still open so the modal loop ends.
        auto* dialog = qobject_cast<frmConfigDetail*>(modal);
        ASSERT_TRUE(dialog);
        dialog->field(0)->setEditText(QStringLiteral("Publisher One"));
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        if (dialog->isVisible())
            dialog->reject();
    });
    // F6 opens the details dialog, which the WhenModal step above handles.
    QTest::keyClick(list(window), Qt::Key_F6);
    ASSERT_EQ(state.gGameRecords.find(alpha)->record.Publisher, QStringLiteral("Publisher One"));
    EXPECT_EQ(cached().find(alpha) ? cached().find(alpha)->record.Publisher : QString(), QStringLiteral("Publisher One"));

    // An icon cut from a screenshot: the list, its cache and the pane's button show it.
    QImage shot(320, 200, QImage::Format_RGB32);
    // An all-blue 320 by 200 screenshot gives the cutter something to crop; a blue value above 180
    // later shows that the icon came from it.
    shot.fill(qRgb(0, 0, 230));
    ASSERT_TRUE(shot.save(home.path(QStringLiteral("Games/Alpha/DosBox/Alpha_000.png")), "PNG"));
    // Cleared so the pane does not treat Alpha as already shown and is redrawn with the screenshot
    // present.
    state.gShownGame.clear();
    window.ShowinfoProcess(true);
    auto* pane = window.findChild<InfoPane*>();
    ASSERT_TRUE(pane);
    // The pane's icon before the cut, compared with the icon afterwards.
    const QImage before = pane->shownIcon().pixmap(32, 32).toImage();
    WhenModal([](QWidget* modal) {
        auto* crop = qobject_cast<frmIcon*>(modal);
        ASSERT_TRUE(crop);
        // A crop point of 100,100 lies well inside the 320 by 200 shot; the cutter is rejected if
        // saving left it open.
        crop->setCropPoint(QPoint(100, 100));
        crop->askToSave();
        if (crop->isVisible())
            crop->reject();
    });
    // The pane's cmdIcon_0 button opens the cutter that WhenModal handles.
    QTest::mouseClick(pane->findChild<QToolButton*>(QStringLiteral("cmdIcon_0")), Qt::LeftButton);
    ASSERT_TRUE(FileExists(home.path(QStringLiteral("Games/Alpha/DosBox/Icon.jpg"))));
    // The middle pixel of a 32-pixel icon is sampled; the blue threshold ties it to the
    // screenshot.
    const QRgb listed = state.gGameRecords.find(alpha)->icon().toImage().pixel(16, 16);
    EXPECT_GT(qBlue(listed), 180);
    const GameLibrary onDisk = cached();
    ASSERT_TRUE(onDisk.find(alpha));
    EXPECT_GT(qBlue(onDisk.find(alpha)->icon().toImage().pixel(16, 16)), 180);
    // Writing the icon to the cache must keep the genre written earlier.
    EXPECT_EQ(onDisk.find(alpha)->record.GenreE, QStringLiteral("Puzzle"));
    const QImage after = pane->shownIcon().pixmap(32, 32).toImage();
    EXPECT_NE(after, before);
    EXPECT_GT(qBlue(after.pixel(16, 16)), 180);
    // The cache holds the library as it is: closing need not write it again.
    EXPECT_EQ(state.gCachedRevision, state.gGameRecords.revision());
}

TEST_F(GameChangesWindowTest, AfterAnF4RenameTheListKeepsTheFocus)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    game(QStringLiteral("Bravo"), QStringLiteral("Bravo"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    window.show();
    // Offscreen, focus only goes to widgets of the active window, so the window is made active
    // first.
    QApplication::setActiveWindow(&window);
    QTreeView* games = list(window);
    games->setFocus();
    ASSERT_TRUE(games->hasFocus());
    prompter.typed = QStringLiteral("Charlie");
    // F4 with the prompter answering Charlie renames Alpha's folder.
    QTest::keyClick(games, Qt::Key_F4);
    EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Charlie"));
    // Queued focus changes are processed before the focus is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), games)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    // The current row follows the game under its new folder name.
    EXPECT_EQ(window.gameListModel()->folderAt(games->currentIndex().row()), QStringLiteral("Charlie"));
}

// Runs `step` on the first message box that opens.
void WhenMessageBox(std::function<void(QMessageBox*)> step)
{
    // The timer polls every 5 ms, because a modal box runs its own event loop and blocks the
    // caller; it keeps polling until a message box is the active modal widget.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            // The timer is stopped before the step runs, so a step that waits for a further box
            // arms a new timer instead of being called again.
            step(box);
        }
    });
    timer->start();
}

// F4 in the program's own input box, typed and entered: whether the rename is taken,
// refused or made, the list has the focus afterwards, so a second F4 and the arrow keys work.
TEST_F(GameChangesWindowTest, AfterAnF4RenameInTheInputBoxTheListHasTheFocus)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    game(QStringLiteral("Bravo"), QStringLiteral("Bravo"));
    game(QStringLiteral("Delta"), QStringLiteral("Delta"));
    MainWindowUnderTest window(state);
    // The program's own message boxes are used, so the input box and any message are real modal
    // widgets that the watchers can answer.
    MessageBoxPrompter boxes(&window, state.gUiText);
    state.prompter = &boxes;
    ASSERT_FALSE(window.Form_Load());
    window.show();
    QApplication::setActiveWindow(&window);
    QTreeView* games = list(window);
    // Bravo already exists, ".x" is a name the folder rule refuses, and Charlie is free.
    const struct {
        const char* what;
        const char* typed;
        bool told;           // a message box follows
        const char* renamed; // the game's folder afterwards
    } cases[] = {
        {"taken", "Bravo", true, "Alpha"},
        {"refused", ".x", true, "Alpha"},
        {"made", "Charlie", false, "Charlie"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        select(window, QStringLiteral("Alpha"));
        games->setFocus();
        ASSERT_TRUE(games->hasFocus());
        QString message;
        // The message box watcher is armed before Return, because the message opens modally inside
        // that key press and would block until answered.
        WhenModal([&](QWidget* modal) {
            auto* line = modal->findChild<QLineEdit*>();
            ASSERT_TRUE(line);
            line->setText(QString::fromLatin1(c.typed));
            if (c.told) {
                WhenMessageBox([&](QMessageBox* box) {
                    message = box->text();
                    QTest::keyClick(box, Qt::Key_Return);
                });
            }
            QTest::keyClick(line, Qt::Key_Return);
        });
        QTest::keyClick(games, Qt::Key_F4);
        // The modal boxes took the activation, so it is given back before checking the focus.
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        EXPECT_EQ(!message.isEmpty(), c.told) << message.toStdString();
        EXPECT_EQ(state.gCurrentFolder, QString::fromLatin1(c.renamed));
        EXPECT_EQ(QApplication::focusWidget(), games)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        // An arrow key moves the list's row.
        const int row = games->currentIndex().row();
        // The focus widget may be null; the list then takes the key.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : games,
                        row == 0 ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_NE(games->currentIndex().row(), row);
        // A second F4 opens the box again.
        bool asked = false;
        // On the stack, unlike WhenMessageBox's timer, so it stops with the loop iteration even if
        // no box opened.
        QTimer watch; // ends with the case, whether a box opened or not
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                asked = true;
                // Any modal widget counts as the second input box; closing it lets the F4 press
                // return.
                modal->close();
            }
        });
        watch.start();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : games, Qt::Key_F4);
        EXPECT_TRUE(asked);
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }
}

// Names the folder rule refuses are not dropped silently: the rename and the new game folder
// say why, in the edition's language, and nothing changes on disk.
TEST_F(GameChangesWindowTest, RefusedFolderNamesSayWhy)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    // Each edition gets a fresh state and window, so its texts are loaded from the language file
    // just laid down.
    for (const char* name : {"Korean", "English"}) {
        SCOPED_TRACE(name);
        edition(name);
        AppState fresh;
        shareHome(fresh);
        fresh.prompter = &prompter;
        MainWindowUnderTest window(fresh);
        ASSERT_FALSE(window.Form_Load());
        const UiTextTable& texts = fresh.gUiText;
        const QString why = BuiltInText(BuiltIn::FolderNameRefused, texts);
        // A snapshot of Games, hidden entries included, to show that nothing was made or renamed.
        const QStringList before =
            QDir(home.path(QStringLiteral("Games"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const char* typed : {"..", ".", ".x", "  .hidden", "::", "\\|"}) {
            SCOPED_TRACE(typed);
            prompter.told.clear();
            prompter.typed = QString::fromLatin1(typed);
            select(window, QStringLiteral("Alpha"));
            QTest::keyClick(list(window), Qt::Key_F4);
            // The rename message takes the old folder name and the reason.
            EXPECT_EQ(prompter.told, QStringList{texts.text(kTextFolderNotRenamed, QStringLiteral("Alpha"), why)});

            prompter.told.clear();
            // Entry 10 of the folder menu is the new game folder.
            window.menus()->folder().mnuFolder_Click(10);
            // The name is reported trimmed, so "  .hidden" appears as ".hidden", followed by a
            // blank line and the reason.
            EXPECT_EQ(prompter.told, QStringList{texts.text(kTextFolderNotCreated, QString::fromLatin1(typed).trimmed())
                                                 + QStringLiteral("\r\n\r\n") + why});
            EXPECT_EQ(
                QDir(home.path(QStringLiteral("Games"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                before);
        }
        // Nothing typed is a cancel: nothing to say.
        prompter.told.clear();
        // Only blanks trims to an empty name, which is taken as a cancel.
        prompter.typed = QStringLiteral("   ");
        window.menus()->folder().mnuFolder_Click(10);
        EXPECT_TRUE(prompter.told.isEmpty());
    }
}

// A name no Windows program of a run could be handed is refused the same way, the reason
// naming it: a dot or blank at its end, a device name.
TEST_F(GameChangesWindowTest, FolderNamesWindowsCannotHoldSayWhy)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    const UiTextTable& texts = state.gUiText;
    const QStringList before =
        QDir(home.path(QStringLiteral("Games"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const struct {
        const char* typed;
        BuiltIn reason;
        const char* named;
    } cases[] = {
        {"Doom.", BuiltIn::WindowsNameEndsInDotOrBlank, "Doom."},
        {"Castle ", BuiltIn::WindowsNameEndsInDotOrBlank, "Castle "},
        {"con", BuiltIn::WindowsNameIsDevice, "con"},
        {"COM1.txt", BuiltIn::WindowsNameIsDevice, "COM1.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The reason names the name as typed, with its trailing dot or blank kept.
        const QString why = BuiltInText(c.reason, texts).arg(QString::fromLatin1(c.named));
        prompter.told.clear();
        prompter.typed = QString::fromLatin1(c.typed);
        select(window, QStringLiteral("Alpha"));
        QTest::keyClick(list(window), Qt::Key_F4);
        EXPECT_EQ(prompter.told, QStringList{texts.text(kTextFolderNotRenamed, QStringLiteral("Alpha"), why)});

        prompter.told.clear();
        window.menus()->folder().mnuFolder_Click(10);
        EXPECT_EQ(prompter.told, QStringList{texts.text(kTextFolderNotCreated, QString::fromLatin1(c.typed).trimmed())
                                             + QStringLiteral("\r\n\r\n") + why});
        EXPECT_EQ(QDir(home.path(QStringLiteral("Games"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  before);
    }
    // A name that only looks like one of them is taken.
    prompter.typed = QStringLiteral("Console");
    select(window, QStringLiteral("Alpha"));
    QTest::keyClick(list(window), Qt::Key_F4);
    EXPECT_TRUE(FolderExists(home.path(QStringLiteral("Games/Console"))));
}

// A new game folder asked for while a job runs is made once the job has ended.
TEST_F(GameChangesWindowTest, ANewGameFolderAskedForDuringAJobIsMadeWhenItEnds)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    const QString made = home.path(QStringLiteral("Games/Newgame"));
    {
        // The job lasts until the closing brace; started() must hold, or the test would not cover
        // a busy program.
        const JobScope job(window.controller()); // the job that runs meanwhile
        ASSERT_TRUE(job.started());
        prompter.typed = QStringLiteral("Newgame");
        prompter.asked.clear();
        window.menus()->folder().mnuFolder_Click(10);
        // The name is asked at once, even though the folder is made later.
        EXPECT_EQ(prompter.asked.size(), 1); // the name is asked at once
        // Events are processed, yet the folder must not exist while the job still runs.
        QCoreApplication::processEvents();
        EXPECT_FALSE(FolderExists(made));
    }
    // SpinUntil waits after the job has ended until the new game is in the records.
    ASSERT_TRUE(SpinUntil([&] { return state.gGameRecords.find(QStringLiteral("Newgame")) != nullptr; }));
    EXPECT_TRUE(FolderExists(made));
    EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(QLatin1Char('|')).toStdString();
    EXPECT_GE(window.gameListModel()->rowOf(QStringLiteral("Newgame")), 0);
    EXPECT_FALSE(window.controller().isBusy());
}

// Details: Delete asks over the dialog itself, and a delete that fails says it could not
// delete, leaving the four boxes as they were for another try.
TEST_F(GameChangesWindowTest, AFailedDetailsDeleteSaysSoAndKeepsTheBoxes)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    // The four lines fill the four detail boxes; the first becomes the publisher.
    home.write(QStringLiteral("Games/Alpha/DosBox/ExtraInfo.txt"), "Maker\r\n1993\r\nKorean\r\nKorea\r\n");
    const QString gamePath = home.path(QStringLiteral("Games/Alpha"));
    const QString moved = home.path(QStringLiteral("Games/Alpha.moved"));
    for (const char* name : {"Korean", "English"}) {
        SCOPED_TRACE(name);
        edition(name);
        AppState fresh;
        shareHome(fresh);
        MainWindowUnderTest window(fresh);
        MessageBoxPrompter boxes(&window, fresh.gUiText); // the program's boxes
        fresh.prompter = &boxes;
        ASSERT_FALSE(window.Form_Load());
        window.show();
        ASSERT_EQ(fresh.gGameRecords.find(QStringLiteral("Alpha"))->record.Publisher, QStringLiteral("Maker"));

        QWidget* dialogShown = nullptr;
        QWidget* questionOwner = nullptr;
        QWidget* messageOwner = nullptr;
        QString message;
        QStringList boxesAfter;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<frmConfigDetail*>(modal);
            ASSERT_TRUE(dialog);
            dialogShown = dialog;
            // The game's folder becomes a link meanwhile: nothing is deleted through it.
            ASSERT_TRUE(QDir().rename(gamePath, moved));
            ASSERT_TRUE(QFile::link(moved, gamePath));
            // Nested watchers: the question comes first, and the second watcher is armed before
            // Yes is clicked, because Yes starts the delete and its failure message opens modally
            // inside that click.
            WhenMessageBox([&](QMessageBox* question) {
                questionOwner = question->parentWidget();
                WhenMessageBox([&](QMessageBox* told) {
                    messageOwner = told->parentWidget();
                    message = told->text();
                    told->accept();
                });
                question->button(QMessageBox::Yes)->click();
            });
            // Command3 is clicked to start the delete from within the dialog.
            dialog->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
            // The boxes are read after the failure, while the dialog is still open.
            for (int i = 0; i < 4; ++i)
                boxesAfter << dialog->field(i)->currentText();
            dialog->reject();
        });
        window.runGameAction(GameAction::Details);
        ASSERT_TRUE(dialogShown);
        // Both the question and the message are parented to the dialog, not the main window.
        EXPECT_EQ(questionOwner, dialogShown);
        EXPECT_EQ(messageOwner, dialogShown);
        // The message names the game folder with native separators.
        EXPECT_EQ(message, BuiltInText(BuiltIn::FileNotDeleted, fresh.gUiText)
                               .arg(QDir::toNativeSeparators(fresh.gGamesFolder + QStringLiteral("/Alpha"))));
        EXPECT_EQ(boxesAfter, (QStringList{QStringLiteral("Maker"), QStringLiteral("1993"), QStringLiteral("Korean"),
                                           QStringLiteral("Korea")}));
        // The link's target keeps its file byte for byte.
        EXPECT_EQ(home.read(QStringLiteral("Games/Alpha.moved/DosBox/ExtraInfo.txt")),
                  QByteArray("Maker\r\n1993\r\nKorean\r\nKorea\r\n"));
        EXPECT_EQ(fresh.gGameRecords.find(QStringLiteral("Alpha"))->record.Publisher, QStringLiteral("Maker"));
        // Removing the path removes the link, and the rename brings the folder back for the next
        // edition.
        ASSERT_TRUE(QFile::remove(gamePath));
        ASSERT_TRUE(QDir().rename(moved, gamePath));
    }
}

TEST_F(GameChangesWindowTest, TheInputBoxesButtonsSpeakTheEditionsLanguage)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    for (const char* name : {"Korean", "English"}) {
        SCOPED_TRACE(name);
        edition(name);
        AppState fresh;
        shareHome(fresh);
        MainWindowUnderTest window(fresh);
        MessageBoxPrompter boxes(&window, fresh.gUiText);
        fresh.prompter = &boxes;
        ASSERT_FALSE(window.Form_Load());
        window.show();
        // The expected captions come from the edition's text table; a non-empty OK keeps the
        // comparison from passing empty against empty.
        const QStringList expected{fresh.gUiText.text(kTextOk), fresh.gUiText.text(kTextCancel)};
        ASSERT_FALSE(expected[0].isEmpty());
        const std::function<void()> asks[] = {
            [&] { QTest::keyClick(list(window), Qt::Key_F4); },        // rename
            [&] { window.menus()->folder().mnuFolder_Click(10); },     // new game folder
            [&] { window.menus()->genres().mnuGenre_Click(true, 0); }, // new genre
        };
        for (const auto& ask : asks) {
            QStringList buttons;
            WhenModal([&](QWidget* modal) {
                if (auto* box = modal->findChild<QDialogButtonBox*>()) {
                    for (QAbstractButton* button : box->buttons())
                        buttons << button->text().remove(QLatin1Char('&'));
                }
                // Closing the box lets ask() return before the next one.
                modal->close();
            });
            ask();
            EXPECT_EQ(buttons, expected);
        }
    }
}

TEST_F(GameChangesWindowTest, FailedRenamesNewFoldersAndDeletesSayWhy)
{
    game(QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    // Games/Linked is a link to a folder outside Games that holds an executable.
    const QString elsewhere = home.makeFolder(QStringLiteral("Elsewhere/Linked"));
    home.write(QStringLiteral("Elsewhere/Linked/GAME.EXE"), "MZ");
    const QString linked = home.path(QStringLiteral("Games/Linked"));
    ASSERT_TRUE(QFile::link(elsewhere, linked));
    for (const char* name : {"Korean", "English"}) {
        SCOPED_TRACE(name);
        edition(name);
        AppState fresh;
        shareHome(fresh);
        fresh.prompter = &prompter;
        MainWindowUnderTest window(fresh);
        ASSERT_FALSE(window.Form_Load());
        const UiTextTable& texts = fresh.gUiText;
        // The too-long reason takes kMaxNameBytes as its argument.
        const QString tooLong = BuiltInText(BuiltIn::NameTooLong, texts).arg(kMaxNameBytes);
        const QString isLinked = BuiltInText(BuiltIn::LinkedGameFolder, texts).arg(QDir::toNativeSeparators(linked));
        // A name of 300 characters exceeds that limit.
        const QString longName(300, QLatin1Char('n'));

        // A rename to a name longer than the file system takes.
        prompter.told.clear();
        prompter.typed = longName;
        select(window, QStringLiteral("Alpha"));
        QTest::keyClick(list(window), Qt::Key_F4);
        EXPECT_EQ(prompter.told, QStringList{texts.text(kTextFolderNotRenamed, QStringLiteral("Alpha"), tooLong)});
        EXPECT_TRUE(FolderExists(home.path(QStringLiteral("Games/Alpha"))));

        // A rename of a game whose folder is a link.
        prompter.told.clear();
        prompter.typed = QStringLiteral("Other");
        select(window, QStringLiteral("Linked"));
        ASSERT_EQ(fresh.gCurrentFolder, QStringLiteral("Linked"));
        QTest::keyClick(list(window), Qt::Key_F4);
        EXPECT_EQ(prompter.told, QStringList{texts.text(kTextFolderNotRenamed, QStringLiteral("Linked"), isLinked)});

        // A new game folder of too long a name.
        prompter.told.clear();
        prompter.typed = longName;
        window.menus()->folder().mnuFolder_Click(10);
        ASSERT_EQ(prompter.told.size(), 1);
        // Only the end of the message is checked: a blank line followed by the too-long reason.
        EXPECT_TRUE(prompter.told[0].endsWith(QStringLiteral("\r\n\r\n") + tooLong)) << prompter.told[0].toStdString();

        // Deleting the linked game: the report says why it is still there.
        QStringList reported; // the report window's lines
        WhenModal([&reported](QWidget* modal) {
            if (auto* text = modal->findChild<QPlainTextEdit*>(QStringLiteral("txtOutput")))
                reported = text->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            modal->close();
        });
        select(window, QStringLiteral("Linked"));
        // Delete acts on its release, so both press and release are sent.
        QTest::keyPress(list(window), Qt::Key_Delete);
        QTest::keyRelease(list(window), Qt::Key_Delete);
        // Each report line is the folder name, an arrow, the not-deleted text and the reason in
        // brackets.
        EXPECT_EQ(reported, QStringList{QStringLiteral("Linked ==> ") + texts.text(kTextNotDeleted) + QStringLiteral(" (")
                                        + isLinked + QStringLiteral(")")});
        // The link's target survives the delete.
        EXPECT_TRUE(FolderExists(elsewhere));
    }
}

} // namespace
