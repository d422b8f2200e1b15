/*
 * Tests of the main window's start-up: Form_Load reads option.dat and language.dat copied into a
 * throwaway home, sets the caption, fills the option schema and config defaults, writes
 * Default.conf, and reports a failure with an error code. Further tests cover a DEFAULT.CONF in
 * capitals, an unplugged games folder whose cached list stays in view, when a close rewrites
 * Gamelist.lst and IconList.bmp, and how ApplyWindowTexts puts text-table lines on named controls.
 * Each test gets a fresh TestFolder, and an AppState whose paths point into it. A restart is a
 * second AppState with the same paths, so the second load sees only what the first left on disk.
 */
#include "library/AppState.h"
#include "core/LauncherSettings.h"
#include "library/GameListModel.h"
#include "support/ScriptedPrompter.h"
#include "settings/SettingsFiles.h"
#include "support/TestFolder.h"
#include "ui/WindowTexts.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The build's data folder, from which install copies the shipped files.
const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

struct StartUpTest : ::testing::Test {
    TestFolder home;
    AppState state;
    // The paths are set before any window is built, since Form_Load finds every file through
    // state.paths.
    StartUpTest() { state.paths = AppPaths(home.root()); }

    // Copies the two files Form_Load needs; without them the load fails with code 11. The language
    // is a subfolder name of the data folder, such as Korean or English.
    void install(const QString& language)
    {
        QFile::copy(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QLatin1Char('/') + language + QStringLiteral("/language.dat"),
                    home.path(QStringLiteral("language.dat")));
    }
};

TEST_F(StartUpTest, KoreanStartUpLoadsTextsSchemaAndDefaultsAndSetsTheCaption)
{
    install(QStringLiteral("Korean"));
    MainWindowUnderTest window(state);
    const std::optional<StartUpFailure> failure = window.Form_Load();
    // The streamed detail is evaluated only when the assertion fails, so the optional is
    // dereferenced only when it holds a failure.
    ASSERT_FALSE(failure) << failure->detail.toStdString();
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("[켈보룬다 Ver.19.03.09.29] by 자넬닷컴"));
    EXPECT_EQ(state.gOptionSchema.key(0, 0), QStringLiteral("version"));
    // Row 0, column 0 is the first schema key, and this is its default value.
    EXPECT_EQ(state.gConfigValues.value(0, 0), QStringLiteral("7"));
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("Default.conf"))));
}

TEST_F(StartUpTest, EnglishStartUpUsesTheEnglishCreditWord)
{
    install(QStringLiteral("English"));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("[Kelvorunda Ver.19.03.09.29] by qeli415"));
}

TEST_F(StartUpTest, AMissingOrBrokenDataFileFailsWithErrorCodeEleven)
{
    // No install yet, so neither data file exists.
    MainWindowUnderTest window(state);
    std::optional<StartUpFailure> failure = window.Form_Load();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->errorCode, 11);

    install(QStringLiteral("English"));
    // An option.dat whose content is not a valid schema fails with the same code as a missing
    // file.
    home.write(QStringLiteral("option.dat"), "\r\n@Tno end\r\n");
    // The same window is loaded a second time; the earlier failure does not block the retry.
    failure = window.Form_Load();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->errorCode, 11);
    EXPECT_EQ(StartUpErrorText(11),
              QString::fromUtf8("알 수 없는 오류가 있었습니다. 다시 실행해주세요\r\nThere was an unknown error. "
                                "Please run it again\r\n\r\nErrorCode = 11"));
}

TEST_F(StartUpTest, ADefaultConfSpelledInCapitalsIsTheOneEveryStepReads)
{
    install(QStringLiteral("English"));
    {
        MainWindowUnderTest first(state);
        // The first load writes the lowercase Default.conf from the schema defaults.
        ASSERT_FALSE(first.Form_Load());
    }
    ConfigTable defaults = state.gConfigValues;
    ASSERT_EQ(defaults.value(0, 0), QStringLiteral("7"));
    defaults.setValue(0, 0, QStringLiteral("6"));
    ASSERT_TRUE(QFile::remove(home.path(QStringLiteral("Default.conf"))));
    // The defaults come back under a name in capitals, with the first value changed from 7 to 6.
    SaveDefaultConf(home.path(QStringLiteral("DEFAULT.CONF")), defaults);
    home.write(QStringLiteral("Games/Alpha/DosBox/info.txt"), "Alpha\r\n");

    AppState second;
    second.paths = state.paths;
    MainWindowUnderTest window(second);
    ASSERT_FALSE(window.Form_Load());
    EXPECT_EQ(second.gConfigValues.value(0, 0), QStringLiteral("6"));
    // The scan and the refresh of the first game read the executer from it too.
    EXPECT_EQ(second.gGameRecords.find(QStringLiteral("Alpha"))->record.ExecuterIndex, 6);
    // No lowercase Default.conf is made beside it.
    EXPECT_EQ(QDir(home.root()).entryList({QStringLiteral("*.conf")}, QDir::Files, QDir::Name),
              QStringList{QStringLiteral("DEFAULT.CONF")});
}

void Close(frmDosGames& window)
{
    // sendEvent delivers the event at once, so the window's close work is done when the check
    // below runs.
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
    // A refused close would leave the caches unwritten, and the tests that read them would go
    // wrong.
    ASSERT_TRUE(close.isAccepted());
}

TEST_F(StartUpTest, AnUnpluggedGamesFolderKeepsTheCachedListAsItWasAndSaysSoOnce)
{
    install(QStringLiteral("English"));
    ScriptedPrompter prompter;
    state.prompter = &prompter;
    const QString games = home.path(QStringLiteral("Usb/Games"));
    // The line before \3 and the line after it are two titles; Title[1] later holds the one after.
    home.write(QStringLiteral("Usb/Games/alpha1/DosBox/info.txt"), "Alpha K\3Alpha Game\r\nAbout\r\n");
    home.write(QStringLiteral("Usb/Games/alpha1/GAME.EXE"), "MZ");
    home.write(QStringLiteral("Usb/Games/bravo2/DosBox/info.txt"), "Bravo K\3Bravo Game\r\n");
    LauncherSettings settings = DefaultLauncherSettings(home.root());
    settings.gamesFolder = games;
    // Saved before the window exists, so Form_Load uses the folder on Usb.
    SaveSettings(state.paths, state.codec, settings);
    {
        MainWindowUnderTest window(state);
        ASSERT_FALSE(window.Form_Load());
        ASSERT_TRUE(window.libraryNotice().text.isEmpty());
        Close(window);
    }
    // The first close wrote these after the scan; they are the bytes the second start must leave
    // as they are.
    const QByteArray cachedList = home.read(QStringLiteral("Gamelist.lst"));
    const QByteArray cachedIcons = home.read(QStringLiteral("IconList.bmp"));
    ASSERT_TRUE(cachedList.contains("Alpha Game"));
    // Renaming the parent makes the games folder vanish while the settings still name it.
    ASSERT_TRUE(QDir().rename(home.path(QStringLiteral("Usb")), home.path(QStringLiteral("Unplugged"))));

    AppState second;
    second.paths = state.paths;
    second.prompter = &prompter;
    MainWindowUnderTest window(second);
    ASSERT_FALSE(window.Form_Load());
    // The cached list stays in view, titles and all.
    ASSERT_EQ(window.gameListModel()->rowCount(), 2);
    EXPECT_EQ(second.gGameRecords.find(QStringLiteral("alpha1"))->record.Title[1], QStringLiteral("Alpha Game"));
    // One message, the start-up's notice, names the missing folder; nothing else is said.
    EXPECT_TRUE(window.libraryNotice().text.contains(games));
    EXPECT_TRUE(window.libraryNotice().problems.isEmpty());
    // The notice is shown in the window, not told through the prompter.
    EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(QLatin1Char('\n')).toStdString();
    // Asking for a rescan says the same and keeps the list.
    window.cmdRefresh_Click();
    // The rescan tells exactly the notice's text, once.
    EXPECT_EQ(prompter.told, QStringList{window.libraryNotice().text});
    EXPECT_EQ(window.gameListModel()->rowCount(), 2);
    Close(window);
    // Closing adds no second message.
    EXPECT_EQ(prompter.told.size(), 1);
    // Byte-identical caches mean the close did not overwrite them with an empty library.
    EXPECT_EQ(home.read(QStringLiteral("Gamelist.lst")), cachedList);
    EXPECT_EQ(home.read(QStringLiteral("IconList.bmp")), cachedIcons);
    // The missing folder stays in the settings rather than being reset to a default.
    EXPECT_EQ(LoadSettings(second.paths, second.codec).settings.gamesFolder, games);
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Usb")))); // nothing made in its place
}

// A close rewrites the list cache only when the library changed since the cache was read,
// or when a cache file has gone meanwhile.
TEST_F(StartUpTest, ClosingRewritesTheListCacheOnlyWhenItNoLongerHoldsTheLibrary)
{
    install(QStringLiteral("English"));
    ScriptedPrompter prompter;
    state.prompter = &prompter;
    home.write(QStringLiteral("Games/alpha1/DosBox/info.txt"), "Alpha K\3Alpha Game\r\nAbout\r\n");
    home.write(QStringLiteral("Games/alpha1/GAME.EXE"), "MZ");
    {
        MainWindowUnderTest window(state);
        ASSERT_FALSE(window.Form_Load());
        Close(window); // after a scan: written
    }
    const QString list = home.path(QStringLiteral("Gamelist.lst"));
    const QString icons = home.path(QStringLiteral("IconList.bmp"));
    ASSERT_TRUE(QFileInfo::exists(list) && QFileInfo::exists(icons));

    struct Case {
        const char* what;
        std::function<void(AppState&)> meanwhile;
        bool rewritten;
    };
    const Case cases[] = {
        {"nothing changed", [](AppState&) {}, false},
        {"a game's genre changed",
         [](AppState& s) {
             GameRecord record = s.gGameRecords.find(QStringLiteral("alpha1"))->record;
             record.GenreE = QStringLiteral("Puzzle");
             ASSERT_TRUE(s.gGameRecords.change(record.Folder, record));
         },
         true},
        {"the icon cache was deleted", [&](AppState&) { QFile::remove(icons); }, true},
    };
    // Stamping with this old time after Form_Load means any later change to a file's time comes
    // from Close.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    for (const Case& c : cases) {
        AppState again;
        again.paths = state.paths;
        again.prompter = &prompter;
        MainWindowUnderTest window(again);
        ASSERT_FALSE(window.Form_Load()) << c.what;
        ASSERT_EQ(window.gameListModel()->rowCount(), 1) << c.what;
        for (const QString& file : {list, icons}) {
            QFile stamped(file);
            // setFileTime works only on an open file, hence the ReadWrite open.
            ASSERT_TRUE(stamped.open(QIODevice::ReadWrite) && stamped.setFileTime(old, QFileDevice::FileModificationTime));
        }
        c.meanwhile(again);
        Close(window);
        for (const QString& file : {list, icons}) {
            ASSERT_TRUE(QFileInfo::exists(file)) << c.what;
            // In the deleted-icons case, both files must exist again and both have new times, so
            // Close re-creates the missing file and also writes the list.
            EXPECT_EQ(QFileInfo(file).lastModified() != old, c.rewritten) << c.what << " " << file.toStdString();
        }
    }
}

// The controls under `root` by name, as the window hands them to the texts.
NamedControl ControlsUnder(QWidget& root)
{
    // Captures root by reference, so the returned lookup must not outlive the widget.
    return [&root](const QString& name) { return root.findChild<QObject*>(name); };
}

TEST(WindowTexts, EnglishModeHidesTheKoreanFields)
{
    QWidget root;
    auto* koreanTitle = new QLabel(&root);
    koreanTitle->setObjectName(QStringLiteral("lblTitle_0"));
    auto* englishTitle = new QLabel(&root);
    englishTitle->setObjectName(QStringLiteral("lblTitle_1"));
    root.show();
    // With these credit and name lines the texts hide the lblTitle_0 label and keep lblTitle_1
    // shown.
    ApplyWindowTexts(ControlsUnder(root), UiTextTable({QStringLiteral("qeli415"), QStringLiteral("Kelvorunda")}));
    EXPECT_TRUE(koreanTitle->isHidden());
    EXPECT_FALSE(englishTitle->isHidden());
    ApplyWindowTexts(ControlsUnder(root), UiTextTable({QString::fromUtf8("자넬닷컴"), QString::fromUtf8("켈보룬다")}));
    // A later Korean table does not unhide the label.
    EXPECT_TRUE(koreanTitle->isHidden()); // shown again only by a new start
}

TEST(WindowTexts, GoOnTheNamedControlsThatExist)
{
    QWidget root;
    auto* save = new QPushButton(&root);
    save->setObjectName(QStringLiteral("cmdSaveInfo"));
    auto* genre = new QLabel(&root);
    genre->setObjectName(QStringLiteral("lblGenreTitleK"));
    auto* refresh = new QPushButton(&root);
    refresh->setObjectName(QStringLiteral("cmdRefresh"));
    auto* tabs = new QTabBar(&root);
    tabs->setObjectName(QStringLiteral("tabInfo"));
    for (int i = 0; i < 6; ++i)
        tabs->addTab(QString());
    auto* delays = new QComboBox(&root);
    delays->setObjectName(QStringLiteral("cmbDosboxMove"));
    auto* tool = new QPushButton(&root);
    tool->setObjectName(QStringLiteral("cmdDownloadTools_10"));

    QStringList lines;
    for (int n = 0; n <= 409; ++n)
        lines << QStringLiteral("t%1").arg(n);
    lines[313] = QStringLiteral("<1> s");
    ApplyWindowTexts(ControlsUnder(root), UiTextTable(lines));

    EXPECT_EQ(save->text(), QStringLiteral("t29"));
    EXPECT_EQ(genre->text(), QStringLiteral("t30 : "));
    // The refresh button's line goes to its tool tip, not its text.
    EXPECT_EQ(refresh->toolTip(), QStringLiteral("t12"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("t18"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("t256"));
    EXPECT_EQ(tabs->tabText(5), QStringLiteral("t22"));
    ASSERT_EQ(delays->count(), 9);
    EXPECT_EQ(delays->itemText(0), QStringLiteral(" 1 s"));
    EXPECT_EQ(delays->itemText(8), QStringLiteral(" 9 s"));
    EXPECT_EQ(tool->text(), QStringLiteral("t340"));
}

} // namespace
