// Exports, imports and drops reached from the real main window (offscreen): the start-up's
// removal of interrupted staging, the add-game box in the list pane's bar, drops on a game
// of the list, and the game menu's export entries with the real archive tool.
#include "archives/GameExport.h"
#include "core/BuiltInTexts.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "library/GameListModel.h"
#include "support/KilledJobStaging.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "support/WindowTestHelpers.h"
#include "ui/DropTargets.h"
#include "ui/MainController.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"
#include "support/RequiredTool.h"

#include <QAction>
#include <QDropEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTreeView>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A drop of local paths at `position`, delivered as the window system does; whether it
// was taken, and as what.
bool Drop(QWidget* target, const QPoint& position, const QStringList& paths, Qt::DropAction* action = nullptr)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    mime.setUrls(urls);
    // The enter event offers both copy and move. When the target does not accept it, no move or
    // drop event follows, and the function reports false.
    QDragEnterEvent enter(position, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(position, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    // QDropEvent takes a QPointF, while the enter and move events take the QPoint directly.
    QDropEvent drop(QPointF(position), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // The action is read after sendEvent returns, so it holds whatever the target's drop handler
    // chose.
    if (action)
        *action = drop.dropAction();
    return drop.isAccepted();
}

// The prompter, keeping the titles of the questions too.
struct TitledPrompter : ScriptedPrompter {
    QStringList askedTitles;
    // The title is recorded before the call is passed on, so the scripted answer and the base
    // class's own record of the question are unchanged.
    bool confirm(const QString& title, const QString& text) override
    {
        askedTitles << title;
        return ScriptedPrompter::confirm(title, text);
    }
};

struct MainWindowExportsTest : ::testing::Test {
    TestFolder home;
    AppState state;
    TitledPrompter prompter;
    // Closes the modal report windows that batch exports open and keeps their titles. The batch
    // test counts them.
    ModalWindowCloser reports;

    // UseProgramFolder points the state at this test folder with this prompter, so each test
    // starts from its own empty program folder.
    MainWindowExportsTest() { UseProgramFolder(state, home, &prompter); }

    void game(const QString& folder)
    {
        // The first line of info.txt is the folder name with " K", a character 3 separator, then
        // the folder name again, in CP949 and ended by CRLF. For example "Alpha K", char 3,
        // "Alpha".
        home.write(QStringLiteral("Games/%1/DosBox/info.txt").arg(folder),
                   QStringEncoder("CP949").encode(folder + QStringLiteral(" K") + QChar(3) + folder
                                                  + QStringLiteral("\r\n")));
        home.write(QStringLiteral("Games/%1/GAME.EXE").arg(folder), "MZ " + folder.toUtf8());
        // A 3000-byte data file in a subfolder gives each game more than its executable to
        // archive.
        home.write(QStringLiteral("Games/%1/DATA/LEVEL.DAT").arg(folder), QByteArray(3000, 'L'));
    }

    QString exportPath(const QString& folder, const QString& file) const
    {
        // The export folder name comes from MakeExportName over the current library. Expected
        // paths therefore follow the naming the exports actually use.
        return home.path(QStringLiteral("Export/%1/%2").arg(MakeExportName(state.gGameRecords.library(), folder), file));
    }

    // Chooses a game menu entry on the game of `folder` (selected first when it is not).
    static void choose(frmDosGames& window, const QString& folder, int entry)
    {
        // gameMenuFor takes a row, so the folder is first turned into its row. The asserts end the
        // test on a missing menu or entry, and a greyed entry fails with its number.
        QMenu* menu = window.gameMenuFor(window.gameListModel()->rowOf(folder));
        ASSERT_TRUE(menu);
        auto* action = menu->findChild<QAction*>(QStringLiteral("mnuGame_%1").arg(entry));
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isEnabled()) << entry;
        action->trigger();
    }
};

TEST_F(MainWindowExportsTest, StartUpRemovesWhatAnInterruptedExportOrImportLeft)
{
    for (const char* folder : {"Alpha", "Beta"})
        game(QLatin1String(folder));
    // Each staging folder gets the lock a killed job leaves behind. Start-up must treat both the
    // export and the import staging as interrupted.
    home.write(QStringLiteral("Export/.export-a1B2c3/Alpha.7z"), "half");
    ASSERT_TRUE(LeaveKilledJobLock(home.path(QStringLiteral("Export/.export-a1B2c3"))));
    home.write(QStringLiteral("Games/.import-Q9w8e7/GAME.EXE"), "MZ half");
    ASSERT_TRUE(LeaveKilledJobLock(home.path(QStringLiteral("Games/.import-Q9w8e7"))));
    home.write(QStringLiteral("Export/Kept/Alpha.7z"), "whole");
    // Named like a half-made export, but no job's: a finished export stays.
    home.write(QStringLiteral("Export/.export-Kept/Alpha.7z"), "whole");
    MainWindowUnderTest window(state);
    // Form_Load returns an empty optional when start-up succeeds, so ASSERT_FALSE means the load
    // went through.
    ASSERT_FALSE(window.Form_Load());
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Export/.export-a1B2c3"))));
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Games/.import-Q9w8e7"))));
    EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Export/Kept/Alpha.7z"))));
    EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Export/.export-Kept/Alpha.7z"))));
    // Both games are still listed, so the clean-up removed only the locked staging folders.
    EXPECT_EQ(state.gGameRecords.size(), 2);
}

TEST_F(MainWindowExportsTest, TheAddGameBoxEndsTheListBarAndAFolderDroppedOnItBecomesAListedGame)
{
    // One game and then two: a small library is read again (the drop's job still runs, so
    // it is re-listed from the records), a larger one only re-listed; both show the new game.
    game(QStringLiteral("Alpha"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    AddGameDropBox* box = window.addGameBox();
    ASSERT_TRUE(box);
    // The box is found inside picBack_0, the list pane's bar, under the name picAddGame. The
    // accessor and the widget tree must agree on which box it is.
    EXPECT_EQ(box, window.findChild<QWidget*>(QStringLiteral("picBack_0"))
                       ->findChild<AddGameDropBox*>(QStringLiteral("picAddGame")));
    EXPECT_EQ(box->text(), state.gUiText.text(kTextAddGameTitle));
    EXPECT_EQ(box->toolTip(), state.gUiText.text(kTextAddGamesTip));

    int expectedGames = 1;
    for (const char* name : {"Newcomer", "Latecomer"}) {
        home.write(QStringLiteral("Incoming/%1/NEW.EXE").arg(QLatin1String(name)), "MZ new");
        Qt::DropAction action = Qt::IgnoreAction;
        // The drop has to be accepted, and the action the box reports must be a copy.
        ASSERT_TRUE(
            Drop(box, box->rect().center(), {home.path(QStringLiteral("Incoming/%1").arg(QLatin1String(name)))}, &action));
        EXPECT_EQ(action, Qt::CopyAction);
        // The import runs as a job, so the event loop is spun until the new folder appears as a
        // row instead of being checked at once.
        ASSERT_TRUE(SpinUntil([&] { return window.gameListModel()->rowOf(QLatin1String(name)) >= 0; })) << name;
        ++expectedGames;
        EXPECT_EQ(state.gGameRecords.size(), expectedGames) << name;
        EXPECT_EQ(window.gameListModel()->rowCount(), expectedGames) << name;
        EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Games/%1/NEW.EXE").arg(QLatin1String(name))))) << name;
        // The loop waits for the job to end before the next drop, because a drop made while a job
        // runs is refused, as the block below shows.
        ASSERT_TRUE(SpinUntil([&] { return !window.controller().isBusy(); }));
    }
    // Each accepted drop asks one question, so two drops give two.
    EXPECT_EQ(prompter.asked.size(), 2);

    // While a job runs nothing is taken.
    home.write(QStringLiteral("Incoming/Third/NEW.EXE"), "MZ");
    {
        // A JobScope marks the controller busy until the end of this block.
        JobScope job(window.controller());
        EXPECT_FALSE(Drop(box, box->rect().center(), {home.path(QStringLiteral("Incoming/Third"))}));
    }
    // The refused drop left the incoming folder where it was.
    EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Incoming/Third"))));
}

TEST_F(MainWindowExportsTest, ADropOnAGameOfTheListChoosesThatGameAndMovesTheImageIntoIt)
{
    for (const char* folder : {"Alpha", "Beta", "Gamma"})
        game(QLatin1String(folder));
    const QString image = home.write(QStringLiteral("Incoming/DISC.ISO"), QByteArray(2048, 'i'));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    auto* list = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"));
    ASSERT_TRUE(list);
    const QModelIndex beta = window.gameListModel()->index(window.gameListModel()->rowOf(QStringLiteral("Beta")), 0);
    ASSERT_TRUE(beta.isValid());

    // Empty space below the games takes nothing.
    EXPECT_FALSE(Drop(list->viewport(), QPoint(20, list->viewport()->height() - 3), {image}));
    ASSERT_TRUE(Drop(list->viewport(), list->visualRect(beta).center(), {image}));
    // Beta becomes current as soon as Drop returns, before the move job has finished.
    EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Beta"));
    const QString moved = home.path(QStringLiteral("Games/Beta/DosBox/CD/DISC.ISO"));
    // The image is moved by a job, so the test waits until the file is in Beta's CD folder and the
    // controller is idle.
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(moved) && !window.controller().isBusy(); }));
    EXPECT_FALSE(QFileInfo::exists(image));
    // CD.conf is written beside the moved image, and the whole drop asked exactly one question.
    EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Games/Beta/DosBox/CD.conf"))));
    ASSERT_EQ(prompter.asked.size(), 1);
}

// The real archive tool (label sevenzip).
struct SevenZipWindowExports : MainWindowExportsTest {
    void SetUp() override
    {
        // SKIP_WITHOUT_TOOL skips the test when its condition is false, here when no 7zz
        // executable is found on the search path.
        SKIP_WITHOUT_TOOL(!QStandardPaths::findExecutable(QStringLiteral("7zz")).isEmpty()) << "7zz is not installed";
    }
};

TEST_F(SevenZipWindowExports, TheGameMenuEntriesExportWithTheRealTool)
{
    for (const char* folder : {"Alpha", "Beta", "Gamma", "Delta", "Echo"})
        game(QLatin1String(folder));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());

    // Entries 11, 13 and 12 are the single-game exports: the whole game, its settings, and a
    // split. Entries 15 and 16 are used below on a selection of games.
    choose(window, QStringLiteral("Alpha"), 11); // whole game
    EXPECT_TRUE(QFileInfo::exists(exportPath(QStringLiteral("Alpha"), QStringLiteral("Alpha.7z"))));
    choose(window, QStringLiteral("Alpha"), 13); // its settings, beside it
    EXPECT_TRUE(QFileInfo::exists(exportPath(QStringLiteral("Alpha"), QStringLiteral("Alpha_config.7z"))));
    EXPECT_TRUE(QFileInfo::exists(exportPath(QStringLiteral("Alpha"), QStringLiteral("Alpha.7z"))));
    // The typed text answers the split's size question. "1" gives pieces of one megabyte, so
    // Beta's archive is written as .001 and onward.
    prompter.typed = QStringLiteral("1");
    choose(window, QStringLiteral("Beta"), 12); // split
    EXPECT_TRUE(QFileInfo::exists(exportPath(QStringLiteral("Beta"), QStringLiteral("Beta.7z.001"))));
    EXPECT_TRUE(QFileInfo::exists(exportPath(QStringLiteral("Beta"), QStringLiteral("Beta_config.7z"))));

    // The batches run over the selection the menu opened on.
    const auto select = [&](const QStringList& folders) {
        // The report view's selection model is set directly, so the batch entries see exactly the
        // chosen rows.
        QItemSelectionModel* selection = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"))->selectionModel();
        selection->clearSelection();
        for (const QString& folder : folders)
            selection->select(window.gameListModel()->index(window.gameListModel()->rowOf(folder), 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    select({QStringLiteral("Gamma"), QStringLiteral("Delta")});
    // The menu is opened on Gamma, which is part of the selection, so the batch covers both Gamma
    // and Delta.
    choose(window, QStringLiteral("Gamma"), 15);
    for (const char* folder : {"Gamma", "Delta"})
        EXPECT_TRUE(QFileInfo::exists(exportPath(QLatin1String(folder), QLatin1String(folder) + QStringLiteral(".7z"))))
            << folder;
    select({QStringLiteral("Echo"), QStringLiteral("Alpha")});
    choose(window, QStringLiteral("Echo"), 16);
    // Echo's split is written. Alpha already has an export folder from the first step, so reports
    // closes exactly one report.
    EXPECT_TRUE(QFileInfo::exists(exportPath(QStringLiteral("Echo"), QStringLiteral("Echo.7z.001"))));
    // Alpha's export folder was there: skipped and named in the report.
    EXPECT_EQ(reports.titles.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(exportPath(QStringLiteral("Alpha"), QStringLiteral("Alpha.7z.001"))));
    EXPECT_FALSE(window.controller().isBusy());
}

TEST_F(SevenZipWindowExports, TheSplitEntryRefusesTinyPiecesNamesTheExportItAsksAboutAndCaptionsAFailure)
{
    for (const char* folder : {"Alpha", "Beta"})
        game(QLatin1String(folder));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    const QString name = MakeExportName(state.gGameRecords.library(), QStringLiteral("Beta"));

    // A millionth of a megabyte once wrote a volume per byte.
    prompter.typed = QStringLiteral("0.000001");
    choose(window, QStringLiteral("Beta"), 12);
    EXPECT_EQ(prompter.told.last(), BuiltInText(BuiltIn::PieceSizeTooSmall, true).arg(1));
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Export/") + name)));

    prompter.typed = QStringLiteral("1");
    choose(window, QStringLiteral("Beta"), 12);
    ASSERT_TRUE(QFileInfo::exists(exportPath(QStringLiteral("Beta"), QStringLiteral("Beta.7z.001"))));
    // Beta's split already exists, so a third split asks before going on. Answered No, it asks one
    // question whose title is the split title filled with the export name.
    prompter.answer = false;
    choose(window, QStringLiteral("Beta"), 12);
    ASSERT_EQ(prompter.askedTitles.size(), 1);
    EXPECT_EQ(prompter.askedTitles[0], state.gUiText.text(kTextSplitExportTitle, name));
    EXPECT_FALSE(prompter.askedTitles[0].contains(QStringLiteral("<1>")));

    // The export folder cannot be made: the message says the export failed, in Korean.
    ASSERT_TRUE(QDir(home.path(QStringLiteral("Export"))).removeRecursively());
    home.write(QStringLiteral("Export"), "a file where the folder should be");
    prompter.toldWithTitles.clear();
    choose(window, QStringLiteral("Alpha"), 11);
    ASSERT_EQ(prompter.toldWithTitles.size(), 1);
    const QString alpha = MakeExportName(state.gGameRecords.library(), QStringLiteral("Alpha"));
    // The message is the failure title, ": ", the export-failed text with Alpha's export name, a
    // blank line, and the cannot-make-folder text naming the export folder.
    EXPECT_EQ(prompter.toldWithTitles[0], BuiltInText(BuiltIn::ExportFailedTitle, true) + QStringLiteral(": ")
                                              + state.gUiText.text(kTextExportFailed, alpha) + QStringLiteral("\r\n\r\n")
                                              + BuiltInText(BuiltIn::CannotMakeFolder, true).arg(state.gExportFolder));
    // The controller is idle again after the failed export.
    EXPECT_FALSE(window.controller().isBusy());
}

} // namespace
