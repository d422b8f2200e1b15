// The main window on a real program folder, under the offscreen platform.
#include "library/AppState.h"
#include "core/FileHelpers.h"
#include "filters/FilterEngine.h"
#include "library/GameListModel.h"
#include "support/TestFolder.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/frmDosGames.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStringEncoder>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

struct ScriptedPrompter : Prompter {
    bool answer = true;
    QStringList told;
    bool confirm(const QString&, const QString&) override { return answer; }
    void inform(const QString&, const QString& text) override { told << text; }
};

struct MainWindowTest : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;

    MainWindowTest()
    {
        state.paths = AppPaths(home.root());
        state.prompter = &prompter;
        QFile::copy(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QStringLiteral("/Korean/language.dat"), home.path(QStringLiteral("language.dat")));
    }

    void game(const QString& folder, const QString& korean, const QString& english)
    {
        home.write(QStringLiteral("Games/%1/DosBox/info.txt").arg(folder),
                   QStringEncoder("CP949").encode(korean + QChar(3) + english + QStringLiteral("\r\nAbout ") + english
                                                  + QStringLiteral("\r\n")));
        home.write(QStringLiteral("Games/%1/GAME.EXE").arg(folder), "MZ");
    }

    QString readInfo(const QString& folder) const
    {
        return ReadTextFile(home.path(QStringLiteral("Games/%1/DosBox/info.txt").arg(folder)));
    }

    static QString cell(const frmDosGames& window, int row)
    {
        return window.gameListModel()->data(window.gameListModel()->index(row, 0), Qt::DisplayRole).toString();
    }
};

TEST_F(MainWindowTest, StartsOnTheCollectionAndShowsTheFirstGame)
{
    game(QStringLiteral("Bravo"), QString::fromUtf8("나 게임"), QStringLiteral("Bravo"));
    game(QStringLiteral("Alpha"), QString::fromUtf8("가 게임"), QStringLiteral("Alpha"));
    game(QStringLiteral("Charlie"), QString::fromUtf8("다 게임"), QStringLiteral("Charlie"));
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());

    ASSERT_EQ(window.gameListModel()->rowCount(), 3);
    EXPECT_EQ(cell(window, 0), QString::fromUtf8("가 게임"));
    EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Alpha"));
    EXPECT_EQ(state.gShownGame, QStringLiteral("Alpha"));
    EXPECT_EQ(window.infoPane()->titleE(), QStringLiteral("Alpha"));
    EXPECT_EQ(window.infoPane()->description(), QStringLiteral("About Alpha"));
    EXPECT_TRUE(window.windowTitle().endsWith(QString::fromUtf8(" : [가 게임]")));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("SBDirectory_3"))->text(),
              FilterStatusText(state.gUiText, 3, 3));

    window.findChild<QLineEdit*>(QStringLiteral("txtFind"))->setText(QString::fromUtf8("다게"));
    window.cmdFind_Click();
    ASSERT_EQ(window.gameListModel()->rowCount(), 1);
    EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Charlie"));
    EXPECT_EQ(window.infoPane()->titleE(), QStringLiteral("Charlie"));
}

TEST_F(MainWindowTest, SavingTheInformationWritesOnlyTheGameThePaneShowed)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    game(QStringLiteral("Bravo"), QStringLiteral("B"), QStringLiteral("Bravo"));
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    ASSERT_EQ(window.infoPane()->shownFolder(), QStringLiteral("Alpha"));
    const QString bravoBefore = readInfo(QStringLiteral("Bravo"));

    // The current game moves on without the pane showing it: the edit still belongs to Alpha.
    window.controller().takeCurrentGame(QStringLiteral("Bravo"));
    window.findChild<QLineEdit*>(QStringLiteral("txtTitle_1"))->setText(QStringLiteral("Alpha Deluxe"));
    emit window.infoPane()->saveInfoRequested();

    EXPECT_TRUE(readInfo(QStringLiteral("Alpha")).startsWith(QStringLiteral("A\3Alpha Deluxe\r\n")));
    EXPECT_EQ(readInfo(QStringLiteral("Bravo")), bravoBefore);
    EXPECT_EQ(state.gGameRecords.find(QStringLiteral("Alpha"))->record.Title[1], QStringLiteral("Alpha Deluxe"));
}

TEST_F(MainWindowTest, ARefreshReadsTheExecuterAgainstDefaultConfNotTheLastLaunchedGame)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    const int executer = state.gGameRecords.find(QStringLiteral("Alpha"))->record.ExecuterIndex;
    state.gConfigValues.setValue(0, 0, QString::number(executer + 1)); // as a launch of another game leaves it
    ASSERT_TRUE(window.controller().refreshGame(QStringLiteral("Alpha")));
    EXPECT_EQ(state.gGameRecords.find(QStringLiteral("Alpha"))->record.ExecuterIndex, executer);
}

TEST_F(MainWindowTest, ARightClickOnAnUnselectedGameSelectsItAndTheMenuFollowsTheSelection)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    game(QStringLiteral("Bravo"), QStringLiteral("B"), QStringLiteral("Bravo"));
    game(QStringLiteral("Charlie"), QStringLiteral("C"), QStringLiteral("Charlie"));
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());

    QMenu* menu = window.gameMenuFor(2);
    ASSERT_TRUE(menu);
    EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Charlie"));
    EXPECT_EQ(window.controller().selection(), QStringList{QStringLiteral("Charlie")});
    EXPECT_EQ(state.gShownGame, QStringLiteral("Charlie"));
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("mnuGame_10"))->isVisible());
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("mnuGame_15"))->isVisible());

    auto* list = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"));
    list->selectAll();
    menu = window.gameMenuFor(1);
    EXPECT_EQ(window.controller().selection().size(), 3);
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("mnuGame_10"))->isVisible());
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("mnuGame_15"))->isVisible());
}

TEST_F(MainWindowTest, ListTxtHasALineForEveryGameOfTheSameTitle)
{
    game(QStringLiteral("One"), QStringLiteral("Same"), QStringLiteral("Same"));
    game(QStringLiteral("Two"), QStringLiteral("Same"), QStringLiteral("Same"));
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    const QString path = window.WriteGameListText();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(ReadTextFile(path).count(QStringLiteral("Same\tSame\t")), 2);
}

TEST_F(MainWindowTest, CloseIsRefusedWhileBusyAndSavesEverythingAfterwards)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    {
        JobScope job(window.controller());
        ASSERT_TRUE(job.started());
        EXPECT_FALSE(JobScope(window.controller()).started()); // no job inside another
        QCloseEvent refused;
        QCoreApplication::sendEvent(&window, &refused);
        EXPECT_FALSE(refused.isAccepted());
        EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Gamelist.lst"))));
    }
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
    EXPECT_TRUE(close.isAccepted());
    for (const char* file : {"Gamelist.lst", "IconList.bmp", "Launcher.cfg", "Recent.sav", "DLOPTION.cfg"})
        EXPECT_TRUE(QFile::exists(home.path(QString::fromLatin1(file)))) << file;
    EXPECT_EQ(home.read(QStringLiteral("DLOPTION.cfg")), QByteArray("\xFF\xFE" "0\0\r\0\n\0" "0\0\r\0\n\0" "0\0", 16));
}

TEST_F(MainWindowTest, AFailingStepIsReportedByItsNumberAndNothingIsSaved)
{
    // A folder where a file belongs cannot be read or written.
    const struct {
        const char* blocker;
        int step;
    } cases[] = {
        {"language.dat", 11},
        {"Launcher.cfg", 12},
        {"Default.conf", 18}, // the scan reads the defaults first
    };
    for (const auto& c : cases) {
        TestFolder other;
        AppState fresh;
        fresh.paths = AppPaths(other.root());
        QFile::copy(kData + QStringLiteral("/option.dat"), other.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QStringLiteral("/Korean/language.dat"), other.path(QStringLiteral("language.dat")));
        QFile::remove(other.path(QString::fromLatin1(c.blocker)));
        other.makeFolder(QString::fromLatin1(c.blocker));
        frmDosGames window(fresh);
        const std::optional<StartUpFailure> failure = window.Form_Load();
        ASSERT_TRUE(failure) << c.blocker;
        EXPECT_EQ(failure->step, c.step) << c.blocker;
        EXPECT_FALSE(QFile::exists(other.path(QStringLiteral("Gamelist.lst")))) << c.blocker;
        EXPECT_FALSE(QFile::exists(other.path(QStringLiteral("DLOPTION.cfg")))) << c.blocker;
    }
}

TEST_F(MainWindowTest, ADamagedDownloadOptionsFileOrAMissingGamesFolderNeverStopsTheStartUp)
{
    home.write(QStringLiteral("DLOPTION.cfg"), "7\r\n1\r\n1");
    QStringList settings{"3", "100", "100", "0", "0", home.path(QStringLiteral("Unplugged/Games")),
                         home.path(QStringLiteral("Export")), "0", "100", "100", "0", "4"};
    home.write(QStringLiteral("Launcher.cfg"), settings.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    EXPECT_EQ(window.gameListModel()->rowCount(), 0);
    EXPECT_FALSE(window.libraryNotice().text.isEmpty());
    EXPECT_EQ(window.infoPane()->downloadOptions(), (DownloadOptions{0, 1, 1}));
    EXPECT_EQ(state.gGamesFolder, home.path(QStringLiteral("Unplugged/Games")));
}

TEST_F(MainWindowTest, SwitchingTheTitleLanguageShowsTheOtherTitles)
{
    game(QStringLiteral("Alpha"), QString::fromUtf8("알파"), QStringLiteral("Alpha"));
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    prompter.answer = false;
    window.Picture2_Click();
    EXPECT_EQ(cell(window, 0), QString::fromUtf8("알파"));
    prompter.answer = true;
    window.Picture2_Click();
    EXPECT_FALSE(state.gKoreanTitles);
    EXPECT_EQ(cell(window, 0), QStringLiteral("Alpha"));
    EXPECT_EQ(state.gCurrentTitle, QStringLiteral("Alpha"));
}

} // namespace

namespace {

// The game menu's pack and unpack, through the window, with the real 7-Zip tool.
struct SevenZipWindow : MainWindowTest {};

TEST_F(SevenZipWindow, PackAndUnpackTheCurrentGameFromTheGameMenu)
{
    game(QStringLiteral("Alpha"), QStringLiteral("A"), QStringLiteral("Alpha"));
    home.write(QStringLiteral("Games/Alpha/DATA/LEVEL1.DAT"), PatternBytes(20000));
    frmDosGames window(state);
    ASSERT_FALSE(window.Form_Load());
    ASSERT_EQ(state.gCurrentFolder, QStringLiteral("Alpha"));

    window.runGameAction(GameAction::Pack);
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("Games/Alpha/Store.7z")))) << prompter.told.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Games/Alpha/GAME.EXE"))));
    EXPECT_TRUE(cell(window, 0).endsWith(state.gUiText.text(257)));
    EXPECT_FALSE(window.controller().isBusy());

    window.runGameAction(GameAction::Unpack);
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Games/Alpha/Store.7z"))));
    EXPECT_EQ(home.read(QStringLiteral("Games/Alpha/DATA/LEVEL1.DAT")), PatternBytes(20000));
    EXPECT_EQ(cell(window, 0), QStringLiteral("A"));
}

} // namespace

namespace {

TEST(GameMenu, CaptionsShowTheTitleLiterallyAndEveryEntryHasAPlace)
{
    QStringList lines(410);
    lines[140] = QStringLiteral("Run '<1>'");
    EXPECT_EQ(GameMenuCaption(UiTextTable(lines), 140, QStringLiteral("Tom & Jerry")), QStringLiteral("Run 'Tom && Jerry'"));
    const QList<GameMenuEntry>& entries = GameMenuEntries();
    ASSERT_EQ(entries.size(), 26);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(entries[i].forOneGame || entries[i].forSeveralGames) << i;
        EXPECT_FALSE(entries[i].text == 0 && entries[i].action) << i;
    }
}

} // namespace
