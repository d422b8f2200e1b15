// The start-up and the rescan against a recording window: the loads in their order, where
// they stop, and what the user is told.
#include "core/BuiltInTexts.h"
#include "core/RecentGames.h"
#include "core/UiTextLoader.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "settings/DefaultSettings.h"
#include "settings/SettingsFiles.h"
#include "support/NormalUser.h"
#include "support/RecordingStartUpView.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/MainController.h"
#include "ui/StartUpController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

// A program folder with the shipped schema and English texts.
void Install(const TestFolder& folder)
{
    QFile::copy(kData + QStringLiteral("/option.dat"), folder.path(QStringLiteral("option.dat")));
    QFile::copy(kData + QStringLiteral("/English/language.dat"), folder.path(QStringLiteral("language.dat")));
}

// A start of its own over another program folder: its state, what it told the user and
// what it asked of the view.
struct StartInFolder {
    explicit StartInFolder(const TestFolder& folder)
    {
        fresh.paths = AppPaths(folder.root());
        fresh.prompter = &told;
    }
    AppState fresh;
    ScriptedPrompter told;
    RecordingStartUpView recorded;
    MainController owner{fresh};
    StartUpController loads{fresh, owner, recorded};
};

struct StartUpControllerTest : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;
    RecordingStartUpView view;
    MainController controller{state};
    StartUpController startUp{state, controller, view};

    StartUpControllerTest()
    {
        state.paths = AppPaths(home.root());
        state.prompter = &prompter;
        Install(home);
    }

    void game(const char* folder)
    {
        home.write(QStringLiteral("Games/%1/DosBox/info.txt").arg(QLatin1String(folder)), QByteArray(folder) + "\r\n");
        home.write(QStringLiteral("Games/%1/GAME.EXE").arg(QLatin1String(folder)), "MZ");
    }
};

TEST_F(StartUpControllerTest, TheLoadsRunInOrderAndTheFirstFailureStopsThem)
{
    const struct {
        const char* what;
        const char* blocker; // a folder where this file belongs
        int errorCode;
        QStringList calls;
    } cases[] = {
        // clang-format off
        {"all loads", nullptr, 0,
         {"minimum size", "download options", "language", "settings", "shown", "progress 5", "progress hidden",
          "view mode 3"}},
        {"texts", "language.dat", kErrorCodeLanguage, {"minimum size", "download options"}},
        // clang-format on
    };
    for (const auto& c : cases) {
        TestFolder other;
        Install(other);
        other.write(QStringLiteral("Games/Alpha/DosBox/info.txt"), "Alpha\r\n");
        if (c.blocker) {
            QFile::remove(other.path(QLatin1String(c.blocker)));
            other.makeFolder(QLatin1String(c.blocker));
        }
        AppState fresh;
        fresh.paths = AppPaths(other.root());
        RecordingStartUpView recorded;
        MainController owner(fresh);
        StartUpController loads(fresh, owner, recorded);
        const std::optional<StartUpFailure> failure = loads.startUp();
        EXPECT_EQ(failure ? failure->errorCode : 0, c.errorCode) << c.what;
        EXPECT_EQ(recorded.calls, c.calls) << c.what;
        EXPECT_FALSE(owner.isBusy()) << c.what;
    }
}

// A settings file that is there but cannot be read stops the start at its step (a normal
// user's case: root reads any file): Launcher.cfg at the settings, as the defaults would be
// saved over the user's at the close; Default.conf at the games, as that is no reason to list
// them with other defaults.
TEST_F(StartUpControllerTest, ASettingsFileThatCannotBeReadStopsTheStartAtItsStep)
{
    RUN_AS_NORMAL_USER();
    const struct {
        const char* file;
        const char* text;
        int errorCode;
        QStringList calls;
    } cases[] = {
        {"Launcher.cfg", "1\r\n", kErrorCodeSettings, {"minimum size", "download options", "language"}},
        {"Default.conf",
         "ver.18.03.11\r\n",
         kErrorCodeGameList,
         {"minimum size", "download options", "language", "settings", "shown", "progress hidden"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TestFolder other;
        Install(other);
        other.write(QStringLiteral("Games/Alpha/DosBox/info.txt"), "Alpha\r\n");
        const QString file = other.write(QLatin1String(c.file), c.text);
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
        StartInFolder start(other);
        auto& [fresh, told, recorded, owner, loads] = start;

        const std::optional<StartUpFailure> failure = loads.startUp();

        EXPECT_EQ(failure ? failure->errorCode : 0, c.errorCode);
        EXPECT_EQ(recorded.calls, c.calls);
        EXPECT_FALSE(owner.isBusy());
    }
}

TEST_F(StartUpControllerTest, TheFirstListedGameIsBroughtUpToDateAndShown)
{
    game("Alpha");
    home.write(QStringLiteral("NoHook"), "");
    view.listed = 1;
    state.gCurrentFolder = QStringLiteral("Alpha"); // as the view mode's listing leaves it
    ASSERT_FALSE(startUp.startUp());
    EXPECT_EQ(view.calls.first(), QStringLiteral("download options")); // NoHook: no least size
    EXPECT_EQ(view.calls.last(), QStringLiteral("show 1"));
    EXPECT_EQ(state.gCurrentTitle, QStringLiteral("Alpha"));
}

TEST_F(StartUpControllerTest, ARescanListsAfreshAndSaysWhenNoGamesAreLeft)
{
    game("Alpha");
    ASSERT_FALSE(startUp.startUp());
    view.calls.clear();
    startUp.rescan();
    EXPECT_EQ(view.calls, (QStringList{"lock", "panels off", "progress 6", "progress hidden", "unlock", "panels on",
                                       "listed", "problems 0"}));
    EXPECT_EQ(state.gGameRecords.size(), 1);
    EXPECT_TRUE(prompter.told.isEmpty());

    QFile::remove(home.path(QStringLiteral("Games/Alpha/DosBox/info.txt")));
    QFile::remove(home.path(QStringLiteral("Games/Alpha/GAME.EXE")));
    QDir(home.path(QStringLiteral("Games/Alpha"))).removeRecursively();
    startUp.rescan();
    EXPECT_TRUE(state.gGameRecords.isEmpty());
    EXPECT_EQ(prompter.told, QStringList{NoGamesText(state)});
    EXPECT_EQ(NoGamesText(state), state.gUiText.text(kTextNoGamesInFolder) + QStringLiteral("\r\n\r\n")
                                      + state.gUiText.text(kTextCheckGamesFolder));
}

// The games whose older settings did not convert are reported after the list is shown,
// and a rescan starts the list of them afresh. The report names them; the problems do not
// name them again.
TEST_F(StartUpControllerTest, ARescanReportsTheGamesWhoseOlderSettingsDidNotConvert)
{
    game("Alpha");
    game("Beta");
    QByteArray cutShort = "ver.15.02.01\r\n";
    for (int cell = 0; cell < 41 * 80; ++cell)
        cutShort += "0\r\n";
    home.write(QStringLiteral("Games/Beta/DosBox/edit.conf"), cutShort);
    ASSERT_FALSE(startUp.startUp());
    state.gConvertErrors = QStringList{QStringLiteral("left from before")};
    view.calls.clear();
    startUp.rescan();
    EXPECT_EQ(view.calls, (QStringList{"lock", "panels off", "progress 6", "progress hidden", "unlock", "panels on",
                                       "listed", "convert errors Beta", "problems 0"}));
    EXPECT_TRUE(state.gConvertErrors.isEmpty()); // the window fills it from the report
    EXPECT_EQ(home.read(QStringLiteral("Games/Beta/DosBox/edit.conf")), cutShort);
}

TEST_F(StartUpControllerTest, ARescanIsRefusedWhileBusyAndWithoutTheGamesFolder)
{
    game("Alpha");
    ASSERT_FALSE(startUp.startUp());
    view.calls.clear();
    {
        JobScope job(controller);
        startUp.rescan();
    }
    EXPECT_TRUE(view.calls.isEmpty());
    EXPECT_TRUE(prompter.told.isEmpty());

    QDir(home.path(QStringLiteral("Games"))).removeRecursively();
    startUp.rescan();
    EXPECT_TRUE(view.calls.isEmpty());
    EXPECT_EQ(prompter.told, QStringList{GamesFolderMissingText(state)});
    EXPECT_EQ(state.gGameRecords.size(), 1); // the list the user has stays
}

TEST_F(StartUpControllerTest, TheShutDownSavesEverythingAndNamesWhatItCouldNotSave)
{
    game("Alpha");
    ASSERT_FALSE(startUp.startUp());
    view.calls.clear();
    startUp.shutDown();
    EXPECT_EQ(view.calls, QStringList{"window remembered"});
    EXPECT_TRUE(prompter.told.isEmpty());
    for (const char* file : {"Gamelist.lst", "IconList.bmp", "Launcher.cfg", "Recent.sav", "DLOPTION.cfg"})
        EXPECT_TRUE(QFile::exists(home.path(QLatin1String(file)))) << file;

    ASSERT_TRUE(QFile::remove(home.path(QStringLiteral("DLOPTION.cfg"))));
    home.makeFolder(QStringLiteral("DLOPTION.cfg"));
    startUp.shutDown();
    EXPECT_EQ(prompter.told, QStringList{BuiltInText(BuiltIn::NotSaved, state.gUiText) + QStringLiteral("DLOPTION.cfg")});
}

// A Default.conf the start-up cannot write (a short one behind a link, a missing one whose
// name a link leading nowhere takes) no longer stops the start: the window says why, once, and the loads take
// the values it holds or the defaults.
TEST_F(StartUpControllerTest, ADefaultConfThatCannotBeWrittenStartsWithWhatItHoldsAndIsSaid)
{
    const struct {
        const char* what;
        bool link; // else a missing file, a link leading nowhere on its name
    } cases[] = {{"a short file behind a link", true}, {"a link leading nowhere", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder other;
        Install(other);
        other.write(QStringLiteral("Games/Alpha/GAME.EXE"), "MZ");
        const QString file = other.path(QStringLiteral("Default.conf"));
        const QByteArray shortBytes = "ver.18.03.11\r\n6\r\n";
        if (c.link) {
            ASSERT_TRUE(QFile::link(other.write(QStringLiteral("Shared/Default.conf"), shortBytes), file));
        } else {
            ASSERT_TRUE(QFile::link(other.path(QStringLiteral("Shared/gone")), file));
        }
        StartInFolder start(other);
        auto& [fresh, told, recorded, owner, loads] = start;

        const std::optional<StartUpFailure> failure = loads.startUp();

        EXPECT_FALSE(failure) << (failure ? failure->detail.toStdString() : std::string());
        EXPECT_EQ(recorded.calls.last(), QStringLiteral("view mode 3"));
        EXPECT_EQ(fresh.gGameRecords.size(), 1);
        ASSERT_EQ(told.told.size(), 1) << told.told.join(QStringLiteral(" / ")).toStdString();
        const QString reason = BuiltInText(BuiltIn::NotWrittenThroughLink, fresh.gUiText).arg(file);
        EXPECT_TRUE(told.told.first().startsWith(
            (c.link ? BuiltInText(BuiltIn::DefaultConfNotMended, fresh.gUiText).arg(kCellCount - 1)
                    : BuiltInText(BuiltIn::DefaultConfNotCreated, fresh.gUiText))
            + QStringLiteral("\r\n\r\n") + reason))
            << told.told.first().toStdString();
        ConfigTable expected = FillDefaultConfig(fresh.gOptionSchema);
        if (c.link)
            expected.setValue(0, 0, QStringLiteral("6"));
        EXPECT_EQ(fresh.gConfigValues, expected);
        EXPECT_TRUE(QFileInfo(file).isSymLink());
        if (c.link) {
            EXPECT_EQ(other.read(QStringLiteral("Shared/Default.conf")), shortBytes);
        } else {
            EXPECT_FALSE(QFileInfo::exists(other.path(QStringLiteral("Shared/gone"))));
        }
    }
}

// A folder standing where Default.conf belongs holds no settings: the window opens with the
// built-in defaults and says so; the folder is left as it is.
TEST_F(StartUpControllerTest, AFolderInPlaceOfDefaultConfStartsWithTheDefaultsAndIsSaid)
{
    TestFolder other;
    Install(other);
    other.write(QStringLiteral("Games/Alpha/GAME.EXE"), "MZ");
    other.write(QStringLiteral("Default.conf/mine.txt"), "kept");
    StartInFolder start(other);
    auto& [fresh, told, recorded, owner, loads] = start;

    const std::optional<StartUpFailure> failure = loads.startUp();

    EXPECT_FALSE(failure) << (failure ? failure->detail.toStdString() : std::string());
    EXPECT_EQ(fresh.gGameRecords.size(), 1);
    ASSERT_EQ(told.told.size(), 1) << told.told.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(told.told.first(), BuiltInText(BuiltIn::DefaultConfIsFolder, fresh.gUiText)
                                     .arg(QDir::toNativeSeparators(other.path(QStringLiteral("Default.conf")))));
    EXPECT_EQ(fresh.gConfigValues, FillDefaultConfig(fresh.gOptionSchema));
    EXPECT_EQ(other.read(QStringLiteral("Default.conf/mine.txt")), QByteArray("kept"));
}

// The files the close saves behind a link are read through it (the defaults when it leads
// to no file) and never written through; a folder in a file's place gives the defaults and
// stays. The start says so once, in the edition's language, and the closes of that run say
// nothing more of them. The list cache is the program's own: a link or a folder on one of
// its names stays, the cache is neither read nor written meanwhile (the games folder is),
// and nothing is said of it.
TEST_F(StartUpControllerTest, AFileTheCloseCannotSaveIsToldOnceARunWithItsReason)
{
    enum Kind { LinkToFile, LinkToNothing, Folder };
    const QByteArray settings = "1\r\n100\r\n100\r\n0\r\n0\r\n"; // view mode 1
    const QByteArray recent = "Alpha\x01"
                              "Alpha\r\n";
    const QByteArray options = "1\r\n1\r\n1";
    const QStringList cacheFiles{QStringLiteral("Gamelist.lst"), QStringLiteral("IconList.bmp")};
    const struct {
        const char* file;
        Kind kind;
        const char* edition;
        std::optional<BuiltIn> told;
        int viewMode;
        bool recentRead; // Recent.sav's game was read through the link
    } cases[] = {
        // clang-format off
        {"Launcher.cfg", LinkToFile,    "English", BuiltIn::NotToBeWrittenThroughLink, 1, false},
        {"Launcher.cfg", LinkToNothing, "English", BuiltIn::LinkToNoFileDefaults,      3, false},
        {"Launcher.cfg", Folder,        "English", BuiltIn::SavedFileIsFolder,         3, false},
        {"Launcher.cfg", Folder,        "Korean",  BuiltIn::SavedFileIsFolder,         3, false},
        {"Recent.sav",   LinkToFile,    "English", BuiltIn::NotToBeWrittenThroughLink, 3, true},
        {"Recent.sav",   LinkToNothing, "Korean",  BuiltIn::LinkToNoFileDefaults,      3, false},
        {"Recent.sav",   Folder,        "English", BuiltIn::SavedFileIsFolder,         3, false},
        {"DLOPTION.cfg", LinkToFile,    "Korean",  BuiltIn::NotToBeWrittenThroughLink, 3, false},
        {"DLOPTION.cfg", LinkToNothing, "English", BuiltIn::LinkToNoFileDefaults,      3, false},
        {"DLOPTION.cfg", Folder,        "English", BuiltIn::SavedFileIsFolder,         3, false},
        {"Gamelist.lst", LinkToFile,    "English", std::nullopt,                       3, false},
        {"Gamelist.lst", LinkToNothing, "Korean",  std::nullopt,                       3, false},
        {"Gamelist.lst", Folder,        "English", std::nullopt,                       3, false},
        {"IconList.bmp", LinkToFile,    "Korean",  std::nullopt,                       3, false},
        {"IconList.bmp", LinkToNothing, "English", std::nullopt,                       3, false},
        {"IconList.bmp", Folder,        "English", std::nullopt,                       3, false},
        // clang-format on
    };
    for (const auto& c : cases) {
        const QString file = QString::fromLatin1(c.file);
        SCOPED_TRACE(testing::Message() << c.file << " " << c.kind << " " << c.edition);
        TestFolder other;
        Install(other);
        QFile::remove(other.path(QStringLiteral("language.dat")));
        QFile::copy(kData + QStringLiteral("/%1/language.dat").arg(QLatin1String(c.edition)),
                    other.path(QStringLiteral("language.dat")));
        const bool cache = cacheFiles.contains(file);
        if (cache) {
            // The cache an earlier run left of a game gone since: read, it would list Zeta.
            other.write(QStringLiteral("Games/Zeta/GAME.EXE"), "MZ");
            StartInFolder earlier(other);
            ASSERT_FALSE(earlier.loads.startUp());
            earlier.loads.shutDown();
            ASSERT_TRUE(QDir(other.path(QStringLiteral("Games/Zeta"))).removeRecursively());
        }
        other.write(QStringLiteral("Games/Alpha/GAME.EXE"), "MZ");
        const QString entry = other.path(file);
        const QByteArray theirs = cache                                   ? other.read(file)
                                  : file == QLatin1String("Launcher.cfg") ? settings
                                  : file == QLatin1String("Recent.sav")   ? recent
                                                                          : options;
        if (cache) {
            ASSERT_TRUE(QFile::remove(entry));
        }
        const QString target = other.path(QStringLiteral("Shared/") + file);
        if (c.kind == LinkToFile)
            other.write(QStringLiteral("Shared/") + file, theirs);
        if (c.kind == Folder) {
            other.write(file + QStringLiteral("/mine.txt"), "kept");
        } else {
            ASSERT_TRUE(QFile::link(target, entry));
        }
        StartInFolder start(other);
        auto& [fresh, told, recorded, owner, loads] = start;

        const std::optional<StartUpFailure> failure = loads.startUp();
        EXPECT_FALSE(failure) << (failure ? failure->detail.toStdString() : std::string());
        EXPECT_EQ(recorded.calls.last(), QStringLiteral("view mode %1").arg(c.viewMode));
        EXPECT_EQ(fresh.launcherSettings.viewMode, c.viewMode);
        EXPECT_EQ(fresh.gRecentGames[0].folder, c.recentRead ? QStringLiteral("Alpha") : QString());
        EXPECT_EQ(fresh.gGameRecords.size(), 1);
        EXPECT_TRUE(fresh.gGameRecords.find(QStringLiteral("Alpha")));
        const QStringList once =
            c.told ? QStringList{BuiltInText(*c.told, IsKoreanMode(fresh.gUiText)).arg(entry)} : QStringList();
        EXPECT_EQ(IsKoreanMode(fresh.gUiText), QLatin1String(c.edition) == QLatin1String("Korean"));
        EXPECT_EQ(told.told, once);
        // A game played meanwhile is not saved through the link, and no close names the file.
        AddRecentGame(fresh.gRecentGames, QStringLiteral("Beta"), QStringLiteral("Beta"));
        loads.shutDown();
        loads.shutDown();
        EXPECT_EQ(told.told, once);
        if (c.kind == Folder) {
            EXPECT_EQ(other.read(file + QStringLiteral("/mine.txt")), QByteArray("kept"));
        } else {
            EXPECT_EQ(QFileInfo(entry).symLinkTarget(), target);
        }
        if (c.kind == LinkToFile) {
            EXPECT_EQ(other.read(QStringLiteral("Shared/") + file), theirs);
        } else {
            EXPECT_FALSE(QFileInfo::exists(target));
        }
        // The other files were saved; of the cache, written whole or not at all, the other
        // file is gone rather than left to be paired with another save.
        for (const char* saved : {"Launcher.cfg", "Recent.sav", "DLOPTION.cfg", "Gamelist.lst", "IconList.bmp"}) {
            if (QLatin1String(saved) != file) {
                EXPECT_EQ(QFileInfo(other.path(QLatin1String(saved))).isFile(),
                          !cache || !cacheFiles.contains(QLatin1String(saved)))
                    << saved;
            }
        }
    }
}

// Links put on files the close saves while the program runs: the close names their reason
// beside what else failed, and the next close does not repeat it. A folder put in a file's
// place meanwhile is named with the files not saved. A link on the list cache's name stays
// and is not named.
TEST_F(StartUpControllerTest, ALinkPutThereWhileTheProgramRunsIsToldAtTheCloseOnce)
{
    const QByteArray theirs = "1\r\n100\r\n100\r\n0\r\n0\r\n";
    game("Alpha");
    ASSERT_FALSE(startUp.startUp());
    ASSERT_TRUE(prompter.told.isEmpty());
    QStringList links;
    for (const char* file : {"Launcher.cfg", "Recent.sav"}) {
        links << home.path(QLatin1String(file));
        const QString target = home.write(QStringLiteral("Shared/") + QLatin1String(file), theirs);
        ASSERT_TRUE(QFile::remove(links.last()));
        ASSERT_TRUE(QFile::link(target, links.last()));
    }
    const QString cacheLink = home.path(QStringLiteral("Gamelist.lst"));
    const QString cacheTarget = home.write(QStringLiteral("Shared/Gamelist.lst"), theirs);
    ASSERT_TRUE(QFile::link(cacheTarget, cacheLink));
    QFile::remove(home.path(QStringLiteral("DLOPTION.cfg")));
    home.makeFolder(QStringLiteral("DLOPTION.cfg"));
    AddRecentGame(state.gRecentGames, QStringLiteral("Alpha"), QStringLiteral("Alpha"));
    startUp.shutDown();
    EXPECT_EQ(prompter.told, QStringList{BuiltInText(BuiltIn::NotSaved, state.gUiText) + QStringLiteral("DLOPTION.cfg")
                                         + QStringLiteral("\r\n\r\n")
                                         + BuiltInText(BuiltIn::NotWrittenThroughLink, state.gUiText).arg(links[0])
                                         + QStringLiteral("\r\n\r\n")
                                         + BuiltInText(BuiltIn::NotWrittenThroughLink, state.gUiText).arg(links[1])});
    prompter.told.clear();
    startUp.shutDown();
    EXPECT_EQ(prompter.told, QStringList{BuiltInText(BuiltIn::NotSaved, state.gUiText) + QStringLiteral("DLOPTION.cfg")});
    EXPECT_EQ(home.read(QStringLiteral("Shared/Launcher.cfg")), theirs);
    EXPECT_EQ(home.read(QStringLiteral("Shared/Recent.sav")), theirs);
    EXPECT_EQ(QFileInfo(cacheLink).symLinkTarget(), cacheTarget);
    EXPECT_EQ(home.read(QStringLiteral("Shared/Gamelist.lst")), theirs);
}

} // namespace
