// Deleting, renaming and making game folders, genres and details, by folder, through the
// library's owner, with the list cache rewritten so that a restart reads the same library.
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/RecentGames.h"
#include "core/UiTextIds.h"
#include "library/GameFolderNames.h"
#include "library/GameListCache.h"
#include "library/LibraryChanges.h"
#include "library/LibraryFixture.h"
#include "platform/Prompter.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <deque>

namespace {

// Answers the questions in turn (Yes when the script runs out) and keeps them.
struct AnsweringPrompter : Prompter {
    // A test fills this before the call. Answers are taken from the front in the order the
    // questions come, so {true, false} says yes to the first game asked about and no to the
    // second.
    std::deque<bool> answers;
    // The exact question texts, so tests can check what title and path each question names.
    QStringList asked;
    bool confirm(const QString&, const QString& text) override
    {
        asked << text;
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Messages are dropped, so nothing waits for a user during a test.
    void inform(const QString&, const QString&) override {}
};

// A trash that moves what it is given into a folder of the test, or refuses everything.
struct RecordingTrash : Trash {
    // The move keeps the file name, so a trashed Games/Same2 lands as trash/Same2.
    QString folder;
    // When false, every move is refused, yet the path is still recorded in given.
    bool works = true;
    QStringList given;
    // given records each path offered, refused or not, so a test can count how many folders
    // reached the trash at all.
    bool moveToTrash(const QString& path) override
    {
        given << path;
        return works && QDir().rename(path, folder + QLatin1Char('/') + QFileInfo(path).fileName());
    }
};

// A distinct colour per game number lets a test tell after a delete or rename which icon stayed
// with which record. For example, n = 1 gives (40, 91, 199) and n = 3 gives (120, 93, 197).
QRgb Colour(int n)
{
    return qRgb(40 * n % 256, 90 + n, 200 - n);
}

// changes holds the tracker, so tracker must be declared before it. The base classes are built
// before any member, so context and home are ready when changes is made.
struct LibraryChangesTest : ::testing::Test, LibraryFixture {
    LibraryTracker tracker;
    RecordingTrash trash;
    AnsweringPrompter prompter;
    // home.root() is where the list cache lives: the tests look there for Gamelist.lst and
    // IconList.bmp.
    LibraryChangeContext changes{tracker, context.gamesFolder, home.root(), LegacyCodec()};

    // The recording trash moves folders into a folder of this test, so trashed games can be found
    // afterwards.
    LibraryChangesTest() { trash.folder = home.makeFolder(QStringLiteral("trash")); }

    // Games on disk and in the library, each with an icon of its own colour.
    void games(const QList<QPair<QString, QString>>& folderAndTitle)
    {
        std::vector<GameEntry> entries;
        int n = 0;
        for (const auto& [folder, title] : folderAndTitle) {
            // The two titles are joined by character 3, as in the info.txt files the reader
            // splits.
            gameFile(folder, QStringLiteral("DosBox/info.txt"), title + QChar(3) + title + QStringLiteral("\r\n"));
            GameRecord record;
            record.Folder = folder;
            record.Title[0] = record.Title[1] = title;
            // Every record starts with genres K and E, so a later change shows up against these
            // values.
            record.GenreK = QStringLiteral("K");
            record.GenreE = QStringLiteral("E");
            // n is raised before use, so the first game's icon is Colour(1) and the third's
            // Colour(3).
            entries.emplace_back(record, Picture::filled(32, 32, Colour(++n)));
        }
        // reset replaces the whole library, so each call of games starts over, as the tests that
        // call it twice rely on.
        tracker.reset(GameLibrary(std::move(entries)));
    }

    // Folder names in tracker order. Expectations on this list check order as well as membership.
    QStringList folders() const
    {
        QStringList names;
        for (const GameEntry& entry : tracker.entries())
            names << entry.record.Folder;
        return names;
    }

    // The list cache read back equals the library in memory, records and icons.
    void expectCacheEqualsMemory() const
    {
        // LoadGameList gives no value when there is no usable cache, and then the assertion fails.
        // A missing cache never counts as equal to memory.
        const std::optional<GameLibrary> cached = LoadGameList(home.root());
        ASSERT_TRUE(cached);
        ASSERT_EQ(cached->size(), tracker.size());
        for (int i = 0; i < tracker.size(); ++i) {
            EXPECT_EQ(cached->at(i).record, tracker.at(i).record) << i;
            // One centre pixel of each icon is enough to tell the Colour(n) fills apart.
            EXPECT_EQ(cached->at(i).icon().toImage().pixel(16, 16), tracker.at(i).icon().toImage().pixel(16, 16)) << i;
        }
    }
};

// From the cases: slash, question mark and star become their full-width forms, and angle brackets
// become round ones. Colon, backslash, pipe, double quote, tabs and line breaks are dropped, and
// outer blanks are trimmed. A name that starts with a dot once trimmed, or that is only dots,
// comes out empty. A trailing dot is kept here and is judged by TypedFolderNameFault instead.
TEST(CleanFolderName, TypedNamesBecomeOneFolderName)
{
    const struct {
        const char* typed;
        const char* clean;
    } cases[] = {
        {"a/b?", "a／b？"},
        {" <x> ", "(x)"},
        {"..", ""},
        {" . ", ""},
        {".Doom", ""},
        {" .import-old", ""},
        {"Doom.", "Doom."},
        {"a:b/c?d", "ab／c？d"},
        {"star*\\pipe|\"quote\"", "star＊pipequote"},
        {":|", ""},
        {"tab\there\r\n", "tabhere"},
        {"한글 게임", "한글 게임"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanFolderName(QString::fromUtf8(c.typed)), QString::fromUtf8(c.clean)) << c.typed;
}

// A typed name that CleanFolderName keeps may still be one that Windows programs of a run
// cannot be handed: the rename and the new game folder refuse it and say why, naming it.
TEST(CleanFolderName, NamesWindowsCannotHoldAreRefusedWithAReason)
{
    // shown is the name the reason quotes: the name after cleaning, with / and ? already changed
    // and the tab gone, not the text as typed. It is null where no name is quoted.
    const struct {
        const char* typed;
        FolderNameFault fault;
        const char* shown; // the name the reason names
    } cases[] = {
        {"Doom.", FolderNameFault::EndsInDotOrBlank, "Doom."},
        {"Castle ", FolderNameFault::EndsInDotOrBlank, "Castle "},
        {" Castle \t", FolderNameFault::EndsInDotOrBlank, "Castle "},
        {"Doom?.", FolderNameFault::EndsInDotOrBlank, "Doom？."},
        {"con", FolderNameFault::DeviceName, "con"},
        {"COM1.txt", FolderNameFault::DeviceName, "COM1.txt"},
        {"nul", FolderNameFault::DeviceName, "nul"},
        {" Lpt9 .old", FolderNameFault::DeviceName, "Lpt9 .old"},
        {"..", FolderNameFault::NothingLeft, nullptr},
        {".x", FolderNameFault::NothingLeft, nullptr},
        {"Console", FolderNameFault::None, nullptr},
        {"Doom.2", FolderNameFault::None, nullptr},
        {"COM10", FolderNameFault::None, nullptr},
        {" Doom", FolderNameFault::None, nullptr},
        {"a:b", FolderNameFault::None, nullptr}, // becomes "ab"
        {"   ", FolderNameFault::None, nullptr}, // nothing typed: a cancel
    };
    // Every case runs against both language files. The reasons come from the built-in texts, so
    // they must match in either language.
    for (const bool korean : {false, true}) {
        const UiTextTable texts = LoadLanguageFile(korean ? QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat")
                                                          : QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            const QString typed = QString::fromUtf8(c.typed);
            // Device names are refused with or without an extension and in any case, such as
            // COM1.txt and " Lpt9 .old". COM10 and Console are allowed.
            EXPECT_EQ(TypedFolderNameFault(typed), c.fault);
            const QString reason = TypedFolderNameRefusal(typed, texts);
            switch (c.fault) {
            // No reason is also the answer for blanks alone: an empty typed name is taken as a
            // cancel, not a refusal.
            case FolderNameFault::None: EXPECT_EQ(reason, QString()); break;
            // A name that cleans to nothing gets a reason that names no folder.
            case FolderNameFault::NothingLeft: EXPECT_EQ(reason, BuiltInText(BuiltIn::FolderNameRefused, korean)); break;
            case FolderNameFault::EndsInDotOrBlank:
                EXPECT_EQ(reason, BuiltInText(BuiltIn::WindowsNameEndsInDotOrBlank, korean).arg(QString::fromUtf8(c.shown)));
                break;
            case FolderNameFault::DeviceName:
                EXPECT_EQ(reason, BuiltInText(BuiltIn::WindowsNameIsDevice, korean).arg(QString::fromUtf8(c.shown)));
                break;
            }
        }
    }
}

// A name gives a path only when it is one direct child of the canonical games folder, whether or
// not that child exists yet. Dot names, absolute or nested paths, the empty name and a link that
// leaves the games folder all give an empty string.
TEST_F(LibraryChangesTest, OnlyDirectChildrenOfTheGamesFolderArePaths)
{
    games({{QStringLiteral("Doom"), QStringLiteral("Doom")}});
    home.makeFolder(QStringLiteral("outside"));
    // The link sits inside the games folder but points outside it. The games folder path may
    // itself be reached through links, so the expected path is the canonical one.
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("outside")), home.path(QStringLiteral("Games/link"))));
    EXPECT_EQ(DirectGameFolderPath(context.gamesFolder, QStringLiteral("Doom")),
              QFileInfo(context.gamesFolder).canonicalFilePath() + QStringLiteral("/Doom"));
    EXPECT_FALSE(DirectGameFolderPath(context.gamesFolder, QStringLiteral("New one")).isEmpty());
    for (const char* name : {"..", ".", "/etc", "Doom/../..", "a/b", "link", ""})
        EXPECT_TRUE(DirectGameFolderPath(context.gamesFolder, QString::fromLatin1(name)).isEmpty()) << name;
}

// Deletion goes by folder, not title. Same1 and Same2 share a title, and only Same2 goes. Each
// game is asked about in turn. Only the accepted one reaches the trash and fires gameRemoved. The
// report gives one line per game: title, ==>, then the outcome.
TEST_F(LibraryChangesTest, DeleteAsksPerGameAndRemovesOnlyTheGameItsFolderLeft)
{
    // Two games share a title: the one deleted goes by its folder, the other keeps its icon.
    games({{QStringLiteral("Same1"), QStringLiteral("Same")},
           {QStringLiteral("Same2"), QStringLiteral("Same")},
           {QStringLiteral("Keen"), QStringLiteral("Keen")}});
    QSignalSpy removed(&tracker, &LibraryTracker::gameRemoved);
    // Yes for Same2, no for Keen.
    prompter.answers = {true, false};
    const DeleteReport report =
        DeleteGames(changes, {QStringLiteral("Same2"), QStringLiteral("Keen")}, trash, prompter, texts, true);

    EXPECT_EQ(report.deleted, 1);
    EXPECT_EQ(report.text, QStringLiteral("Same ==> ") + texts.text(kTextDeleted) + QStringLiteral("\r\nKeen ==> ")
                               + texts.text(kTextNotDeleted) + QStringLiteral("\r\n"));
    ASSERT_EQ(prompter.asked.size(), 2);
    // The question starts with the delete text for the title and ends with the folder's native
    // path, so two games with the same title can still be told apart.
    EXPECT_TRUE(prompter.asked[0].startsWith(texts.text(kTextMenuDelete, QStringLiteral("Same"))));
    EXPECT_TRUE(prompter.asked[0].endsWith(QDir::toNativeSeparators(QStringLiteral("/Games/Same2"))));
    EXPECT_EQ(trash.given.size(), 1);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(folders(), (QStringList{QStringLiteral("Same1"), QStringLiteral("Keen")}));
    // Same1 keeps Colour(1) and Keen, now second, keeps Colour(3). The icons moved with their
    // records instead of staying at their old rows.
    EXPECT_EQ(tracker.at(0).icon().toImage().pixel(0, 0), Colour(1));
    EXPECT_EQ(tracker.at(1).icon().toImage().pixel(0, 0), Colour(3));
    EXPECT_TRUE(FolderExists(home.path(QStringLiteral("trash/Same2"))));
    EXPECT_TRUE(FolderExists(home.path(QStringLiteral("Games/Keen"))));
    expectCacheEqualsMemory();
}

// Each name here is refused before any question is asked, so neither the prompter nor the trash
// sees it. Since nothing changed, no list cache is written either.
TEST_F(LibraryChangesTest, NamesOutsideTheGamesFolderNeverReachTheTrash)
{
    games({{QStringLiteral("Doom"), QStringLiteral("Doom")}});
    home.makeFolder(QStringLiteral("outside/keep"));
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("outside")), home.path(QStringLiteral("Games/link"))));
    const QStringList names{QStringLiteral(".."), QStringLiteral("/etc"), QStringLiteral("link"),
                            QStringLiteral("../outside")};
    const DeleteReport report = DeleteGames(changes, names, trash, prompter, texts, true);
    EXPECT_EQ(report.deleted, 0);
    EXPECT_TRUE(trash.given.isEmpty());
    EXPECT_TRUE(prompter.asked.isEmpty());
    EXPECT_EQ(report.text.count(texts.text(kTextNotDeleted)), names.size());
    // Each line says why: no game folder's name, or a link.
    const QStringList lines = report.text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), names.size());
    for (int i : {0, 1, 3})
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral(" (") + BuiltInText(BuiltIn::NotAGameFolderName, texts).arg(names[i])
                                      + QLatin1Char(')')))
            << lines[i].toStdString();
    // The link is a real child whose folder lies elsewhere; its line quotes the native path of the
    // link.
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" (")
                                  + BuiltInText(BuiltIn::LinkedGameFolder, texts)
                                        .arg(QDir::toNativeSeparators(context.gamesFolder + QStringLiteral("/link")))
                                  + QLatin1Char(')')))
        << lines[2].toStdString();
    EXPECT_TRUE(FolderExists(home.path(QStringLiteral("outside/keep"))));
    EXPECT_FALSE(FileExists(home.path(QStringLiteral("Gamelist.lst"))));
}

// A refused move leaves the folder, the record and its info.txt in place. The report line carries
// the reason after the outcome.
TEST_F(LibraryChangesTest, AFailedTrashKeepsTheGameAndItsFolder)
{
    games({{QStringLiteral("Doom"), QStringLiteral("Doom")}});
    trash.works = false;
    const DeleteReport report = DeleteGames(changes, {QStringLiteral("Doom")}, trash, prompter, texts, true);
    EXPECT_EQ(report.deleted, 0);
    EXPECT_EQ(trash.given.size(), 1);
    EXPECT_TRUE(FileExists(home.path(QStringLiteral("Games/Doom/DosBox/info.txt"))));
    EXPECT_EQ(folders(), QStringList{QStringLiteral("Doom")});
    // The line says why the game is still there.
    EXPECT_TRUE(report.text.endsWith(texts.text(kTextNotDeleted) + QStringLiteral(" (")
                                     + BuiltInText(BuiltIn::NotMovedToTrash, texts) + QStringLiteral(")\r\n")))
        << report.text.toStdString();
}

// XDG_DATA_HOME points at a folder that does not exist yet. The desktop trash must make
// Trash/files and Trash/info there and leave a .trashinfo beside the moved folder.
TEST_F(LibraryChangesTest, TheRealTrashIsMadeWhereTheUserHasNone)
{
    games({{QStringLiteral("Doom"), QStringLiteral("Doom")}, {QStringLiteral("Keen"), QStringLiteral("Keen")}});
    const QString dataHome = home.path(QStringLiteral("no-share-yet/share"));
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
    DesktopTrash desktop;
    const DeleteReport report = DeleteGames(changes, {QStringLiteral("Doom")}, desktop, prompter, texts, true);
    // The old value goes back right after the call, before any expectation, so no later test sees
    // the test's data folder.
    qputenv("XDG_DATA_HOME", before);
    EXPECT_EQ(report.deleted, 1);
    EXPECT_TRUE(FolderExists(dataHome + QStringLiteral("/Trash/files/Doom")));
    EXPECT_TRUE(FileExists(dataHome + QStringLiteral("/Trash/info/Doom.trashinfo")));
    EXPECT_EQ(folders(), QStringList{QStringLiteral("Keen")});
    expectCacheEqualsMemory();
}

// A cache is written first so there is something to remove. Once the library is empty, both cache
// files are deleted instead of rewritten empty.
TEST_F(LibraryChangesTest, DeletingTheLastGameRemovesTheCache)
{
    games({{QStringLiteral("Doom"), QStringLiteral("Doom")}});
    ASSERT_TRUE(RewriteListCache(home.root(), tracker.library(), LegacyCodec()));
    DeleteGames(changes, {QStringLiteral("Doom")}, trash, prompter, texts, true);
    EXPECT_TRUE(tracker.isEmpty());
    EXPECT_FALSE(FileExists(home.path(QStringLiteral("Gamelist.lst"))));
    EXPECT_FALSE(FileExists(home.path(QStringLiteral("IconList.bmp"))));
}

// A folder named IconList.bmp makes the picture unwritable. The rewrite then reports failure and
// also removes Gamelist.lst, so LoadGameList finds no cache rather than records without their
// pictures.
TEST_F(LibraryChangesTest, TheGameListGoesFirstSoAFailedIconListLeavesNoCacheToMismatch)
{
    games({{QStringLiteral("Doom"), QStringLiteral("Doom")}});
    home.write(QStringLiteral("Gamelist.lst"), "old");
    home.makeFolder(QStringLiteral("IconList.bmp")); // the picture cannot be written
    EXPECT_FALSE(RewriteListCache(home.root(), tracker.library(), LegacyCodec()));
    EXPECT_FALSE(FileExists(home.path(QStringLiteral("Gamelist.lst"))));
    EXPECT_FALSE(LoadGameList(home.root()));

    // A delete or a new folder says so, and the window leaves the cache to the close.
    games({{QStringLiteral("Doom"), QStringLiteral("Doom")}, {QStringLiteral("Keen"), QStringLiteral("Keen")}});
    const DeleteReport report = DeleteGames(changes, {QStringLiteral("Doom")}, trash, prompter, texts, true);
    EXPECT_EQ(report.deleted, 1);
    EXPECT_FALSE(report.cacheWritten);
    const FolderNameResult made = CreateGameFolder(changes, QStringLiteral("New"), context);
    EXPECT_EQ(made.outcome, FolderNameResult::Done);
    EXPECT_FALSE(made.cacheWritten);
}

// The typed name is cleaned first, so a:b/c?d becomes ab／c？d. The folder on disk, the record
// (which keeps row 0 and Colour(1)), the recent slot and the cache all take that cleaned name, and
// gameRenamed fires once.
TEST_F(LibraryChangesTest, RenameMovesTheFolderAndTheRecordKeepsItsPlacePictureAndRecentSlot)
{
    games({{QStringLiteral("Doom"), QStringLiteral("Doom")}, {QStringLiteral("Keen"), QStringLiteral("Keen")}});
    RecentGameSlots recent;
    AddRecentGame(recent, QStringLiteral("Doom"), QStringLiteral("Doom"));
    ASSERT_TRUE(RewriteListCache(home.root(), tracker.library(), LegacyCodec()));
    QSignalSpy renamed(&tracker, &LibraryTracker::gameRenamed);
    const FolderNameResult result =
        RenameGameFolder(changes, QStringLiteral("Doom"), QStringLiteral("a:b/c?d"), context, &recent);

    const QString name = QString::fromUtf8("ab／c？d");
    ASSERT_EQ(result.outcome, FolderNameResult::Done);
    EXPECT_EQ(result.name, name);
    EXPECT_EQ(renamed.size(), 1);
    EXPECT_TRUE(FolderExists(home.path(QStringLiteral("Games/") + name)));
    EXPECT_FALSE(FolderExists(home.path(QStringLiteral("Games/Doom"))));
    EXPECT_EQ(folders(), (QStringList{name, QStringLiteral("Keen")}));
    EXPECT_EQ(tracker.at(0).icon().toImage().pixel(5, 5), Colour(1));
    EXPECT_EQ(recent[0].folder, name);
    expectCacheEqualsMemory();
}

// A name that differs from the game's own only in letter case is the same game renamed,
// not a taken name; the folder on disk and the record both take the new spelling.
TEST_F(LibraryChangesTest, ACaseOnlyRenameOfTheSameGameGoesThrough)
{
    // Here the folder is lower-case and the title is Doom. The rename to Doom changes only the
    // folder's letter case, both on disk and in the record and recent slot.
    games({{QStringLiteral("doom"), QStringLiteral("Doom")}, {QStringLiteral("Keen"), QStringLiteral("Keen")}});
    RecentGameSlots recent;
    AddRecentGame(recent, QStringLiteral("doom"), QStringLiteral("Doom"));
    ASSERT_TRUE(RewriteListCache(home.root(), tracker.library(), LegacyCodec()));
    const FolderNameResult result =
        RenameGameFolder(changes, QStringLiteral("doom"), QStringLiteral("Doom"), context, &recent);
    ASSERT_EQ(result.outcome, FolderNameResult::Done);
    EXPECT_EQ(result.name, QStringLiteral("Doom"));
    EXPECT_EQ(folders(), (QStringList{QStringLiteral("Doom"), QStringLiteral("Keen")}));
    // Lists the real directory, so the check shows the new spelling on disk and not just in the
    // record.
    EXPECT_EQ(QDir(context.gamesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("Doom"), QStringLiteral("Keen")}));
    EXPECT_EQ(tracker.at(0).record.Title[0], QStringLiteral("Doom"));
    EXPECT_EQ(recent[0].folder, QStringLiteral("Doom"));
    expectCacheEqualsMemory();

    // Another game's name in another case stays taken where the names are two folders.
    games({{QStringLiteral("Doom"), QStringLiteral("Doom")}, {QStringLiteral("keen"), QStringLiteral("Keen")}});
    EXPECT_EQ(RenameGameFolder(changes, QStringLiteral("Doom"), QStringLiteral("keen"), context, nullptr).outcome,
              FolderNameResult::Taken);
}

// Typing the same name, a name that cleans to nothing, or ".." is Unchanged. Another game's name
// is Taken. An unknown or non-child source folder is Failed. In every case the list stays as it
// was, no Other folder appears, and no cache file is made.
TEST_F(LibraryChangesTest, RenameRefusalsChangeNothing)
{
    games({{QStringLiteral("Doom"), QStringLiteral("Doom")}, {QStringLiteral("Keen"), QStringLiteral("Keen")}});
    const struct {
        const char* from;
        const char* typed;
        FolderNameResult::Outcome outcome;
    } cases[] = {
        {"Doom", "Doom", FolderNameResult::Unchanged}, {"Doom", " :| ", FolderNameResult::Unchanged},
        {"Doom", "..", FolderNameResult::Unchanged},   {"Doom", "Keen", FolderNameResult::Taken},
        {"Gone", "Other", FolderNameResult::Failed},   {"..", "Other", FolderNameResult::Failed},
    };
    for (const auto& c : cases) {
        const FolderNameResult result =
            RenameGameFolder(changes, QString::fromLatin1(c.from), QString::fromLatin1(c.typed), context, nullptr);
        EXPECT_EQ(result.outcome, c.outcome) << c.typed;
        EXPECT_EQ(folders(), (QStringList{QStringLiteral("Doom"), QStringLiteral("Keen")})) << c.typed;
    }
    EXPECT_FALSE(FolderExists(home.path(QStringLiteral("Games/Other"))));
    EXPECT_FALSE(FileExists(home.path(QStringLiteral("Gamelist.lst"))));
}

// With cachedRevision set, each change of a record rewrites the game list at once and brings
// cachedRevision up to the tracker's revision. The icon picture is rewritten only when an icon
// changes, as the byte comparisons with icons show.
TEST_F(LibraryChangesTest, ChangedRecordsReachTheCacheAtOnceAndOnlyAPictureRewritesTheIcons)
{
    games({{QStringLiteral("Doom"), QStringLiteral("Doom")}, {QStringLiteral("Keen"), QStringLiteral("Keen")}});
    ASSERT_TRUE(RewriteListCache(home.root(), tracker.library(), LegacyCodec()));
    int cachedRevision = tracker.revision();
    changes.cachedRevision = &cachedRevision;
    const QByteArray icons = home.read(QStringLiteral("IconList.bmp"));
    // Loads the cache afresh on each call, so every check sees what a restart would read.
    const auto onDisk = [&](const QString& folder) {
        const std::optional<GameLibrary> cached = LoadGameList(home.root());
        return cached && cached->find(folder) ? std::optional<GameEntry>(*cached->find(folder)) : std::nullopt;
    };

    EXPECT_TRUE(SetGenre(changes, {QStringLiteral("Keen")}, false, QStringLiteral("Puzzle")).isEmpty());
    ASSERT_TRUE(onDisk(QStringLiteral("Keen")));
    EXPECT_EQ(onDisk(QStringLiteral("Keen"))->record.GenreE, QStringLiteral("Puzzle"));
    EXPECT_EQ(cachedRevision, tracker.revision());
    EXPECT_EQ(home.read(QStringLiteral("IconList.bmp")), icons); // the pictures were not written again

    GameDetails details;
    details.fields[0] = QStringLiteral("id");
    // fields[0] ends up as the record's Publisher.
    ASSERT_TRUE(SaveGameDetails(changes, QStringLiteral("Doom"), details));
    EXPECT_EQ(onDisk(QStringLiteral("Doom"))->record.Publisher, QStringLiteral("id"));
    ASSERT_TRUE(DeleteGameDetails(changes, QStringLiteral("Doom")));
    EXPECT_TRUE(onDisk(QStringLiteral("Doom"))->record.Publisher.isEmpty());
    EXPECT_EQ(cachedRevision, tracker.revision());
    EXPECT_EQ(home.read(QStringLiteral("IconList.bmp")), icons);

    ASSERT_TRUE(SetGameIcon(changes, QStringLiteral("Doom"), Picture::filled(32, 32, qRgb(250, 250, 0))));
    EXPECT_NE(home.read(QStringLiteral("IconList.bmp")), icons);
    const QRgb centre = onDisk(QStringLiteral("Doom"))->icon().toImage().pixel(16, 16);
    EXPECT_GT(qRed(centre), 200);
    EXPECT_LT(qBlue(centre), 60);
    EXPECT_EQ(cachedRevision, tracker.revision());
    // An unknown folder gives false.
    EXPECT_FALSE(SetGameIcon(changes, QStringLiteral("Gone"), Picture::filled(32, 32, 0)));

    // A cache already stale is written whole, so its pictures cannot fall behind its records.
    tracker.setIcon(QStringLiteral("Keen"), Picture::filled(32, 32, qRgb(0, 250, 0)));
    EXPECT_TRUE(SetGenre(changes, {QStringLiteral("Doom")}, true, QStringLiteral("K2")).isEmpty());
    EXPECT_GT(qGreen(onDisk(QStringLiteral("Keen"))->icon().toImage().pixel(16, 16)), 200);
    EXPECT_EQ(cachedRevision, tracker.revision());
}

// kMaxNameBytes letters pass and one more fails, so the limit counts bytes. The Korean case is 86
// × 3 = 258 bytes and is refused. A link in the games folder is reported with its native path.
TEST_F(LibraryChangesTest, AFolderChangesObstacleIsFoundByNameLinkAndPermission)
{
    games({{QStringLiteral("Doom"), QStringLiteral("Doom")}});
    ASSERT_TRUE(QFile::link(home.makeFolder(QStringLiteral("outside/real")), context.gamesFolder + QStringLiteral("/Link")));
    const struct {
        QString name;
        FolderObstacle obstacle;
    } cases[] = {
        {QStringLiteral("Doom"), FolderObstacle::None},
        {QString(kMaxNameBytes, QLatin1Char('a')), FolderObstacle::None},
        {QString(kMaxNameBytes + 1, QLatin1Char('a')), FolderObstacle::NameTooLong},
        {QString(86, QChar(0xD55C)), FolderObstacle::NameTooLong}, // 86 characters of 3 bytes each
        {QStringLiteral("Link"), FolderObstacle::Linked},
    };
    for (const auto& c : cases) {
        QString path;
        EXPECT_EQ(FindFolderObstacle(context.gamesFolder, c.name, &path), c.obstacle) << c.name.size();
        if (c.obstacle == FolderObstacle::Linked) {
            EXPECT_EQ(path, QDir::toNativeSeparators(context.gamesFolder + QStringLiteral("/Link")));
        }
    }
#ifdef Q_OS_UNIX
    // A games folder we may not write into (the superuser may write anywhere).
    if (::geteuid() != 0) {
        // Read and execute only, so nothing can be made in the games folder. CreateGameFolder
        // fails with NoPermission, and the text names the games folder.
        ASSERT_TRUE(QFile::setPermissions(context.gamesFolder, QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_EQ(FindFolderObstacle(context.gamesFolder, QStringLiteral("Doom")), FolderObstacle::NoPermission);
        const FolderNameResult result = CreateGameFolder(changes, QStringLiteral("New"), context);
        EXPECT_EQ(result.outcome, FolderNameResult::Failed);
        EXPECT_EQ(result.obstacle, FolderObstacle::NoPermission);
        EXPECT_EQ(FolderObstacleText(result.obstacle, result.obstaclePath, texts),
                  BuiltInText(BuiltIn::NoPermissionIn, texts).arg(QDir::toNativeSeparators(context.gamesFolder)));
        // Write is given back so nothing later is blocked from changing or removing entries in the
        // games folder.
        QFile::setPermissions(context.gamesFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
#endif
}

// The typed name is trimmed and cleaned, so " New/Game? " becomes New／Game？. The new game is
// appended after the existing ones, gets a DosBox folder, takes its folder name as its title and
// fires gameAdded once.
TEST_F(LibraryChangesTest, ANewGameFolderIsAppendedAndCached)
{
    games({{QStringLiteral("Doom"), QStringLiteral("Doom")}});
    QSignalSpy added(&tracker, &LibraryTracker::gameAdded);
    const FolderNameResult result = CreateGameFolder(changes, QStringLiteral(" New/Game? "), context);
    const QString name = QString::fromUtf8("New／Game？");
    ASSERT_EQ(result.outcome, FolderNameResult::Done);
    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(folders(), (QStringList{QStringLiteral("Doom"), name}));
    EXPECT_TRUE(FolderExists(home.path(QStringLiteral("Games/") + name + QStringLiteral("/DosBox"))));
    EXPECT_EQ(tracker.at(1).record.Title[0], name);
    expectCacheEqualsMemory();

    EXPECT_EQ(CreateGameFolder(changes, QStringLiteral("Doom"), context).outcome, FolderNameResult::Taken);
    // A taken name and a name that cleans to nothing both leave the library at two games.
    EXPECT_EQ(CreateGameFolder(changes, QStringLiteral(":|"), context).outcome, FolderNameResult::Unchanged);
    EXPECT_EQ(tracker.size(), 2);
}

// The genre goes to the selected folders only, though A and B share a title. false picks the
// English file GenreE.dat; true picks GenreK.dat, written in CP949. Each file gets a CRLF. The
// record in memory follows the file.
TEST_F(LibraryChangesTest, OnlyTheSelectedGamesTakeTheGenre)
{
    games({{QStringLiteral("A"), QStringLiteral("Same")},
           {QStringLiteral("B"), QStringLiteral("Same")},
           {QStringLiteral("C"), QStringLiteral("Other")}});
    for (const char* game : {"A", "B", "C"})
        gameFile(QString::fromLatin1(game), QStringLiteral("DosBox/GenreE.dat"), QStringLiteral("E\r\n"));
    // An empty result means no selected game failed.
    EXPECT_TRUE(SetGenre(changes, {QStringLiteral("B"), QStringLiteral("C")}, false, QStringLiteral("v")).isEmpty());
    EXPECT_EQ(readGameFile(QStringLiteral("A"), QStringLiteral("DosBox/GenreE.dat")), "E\r\n");
    EXPECT_EQ(readGameFile(QStringLiteral("B"), QStringLiteral("DosBox/GenreE.dat")), "v\r\n");
    EXPECT_EQ(readGameFile(QStringLiteral("C"), QStringLiteral("DosBox/GenreE.dat")), "v\r\n");
    EXPECT_EQ(tracker.at(0).record.GenreE, QStringLiteral("E"));
    EXPECT_EQ(tracker.at(1).record.GenreE, QStringLiteral("v"));
    EXPECT_EQ(tracker.at(2).record.GenreE, QStringLiteral("v"));

    SetGenre(changes, {QStringLiteral("A")}, true, QString::fromUtf8("슈팅"));
    EXPECT_EQ(readGameFile(QStringLiteral("A"), QStringLiteral("DosBox/GenreK.dat")),
              QStringEncoder("CP949").encode(QString::fromUtf8("슈팅\r\n")));
    EXPECT_EQ(tracker.at(0).record.GenreK, QString::fromUtf8("슈팅"));

    // A game whose folder is a link (no folder of ours to write) keeps its genre and its
    // details and is named as failed: a change shown but not stored would come back at the
    // next refresh.
    ASSERT_TRUE(QDir(context.gamesFolder + QStringLiteral("/C")).removeRecursively());
    ASSERT_TRUE(QFile::link(home.makeFolder(QStringLiteral("elsewhere")), context.gamesFolder + QStringLiteral("/C")));
    // The result lists the folders that failed. B still takes w, while C keeps v in memory as well
    // as on disk.
    EXPECT_EQ(SetGenre(changes, {QStringLiteral("B"), QStringLiteral("C")}, false, QStringLiteral("w")),
              QStringList{QStringLiteral("C")});
    EXPECT_EQ(tracker.at(1).record.GenreE, QStringLiteral("w"));
    EXPECT_EQ(tracker.at(2).record.GenreE, QStringLiteral("v"));
    // The details of C cannot be deleted through the link either.
    EXPECT_FALSE(DeleteGameDetails(changes, QStringLiteral("C")));
}

// Genres already read from a game's files go into that record alone. gameChanged fires once with
// its row, and the revision rises. Nothing is written, neither the genre files nor a cache. An
// unknown folder gives false and no signal.
TEST_F(LibraryChangesTest, GenresReadForAGameReachItsRecordAloneAndOnlyInMemory)
{
    games({{QStringLiteral("A"), QStringLiteral("Same")}, {QStringLiteral("B"), QStringLiteral("Same")}});
    QStringList changed;
    QObject::connect(&tracker, &LibraryTracker::gameChanged,
                     [&](int row, const GameRecord&) { changed << tracker.at(row).record.Folder; });
    const int revision = tracker.revision();
    EXPECT_TRUE(TakeGenresRead(tracker, QStringLiteral("B"), QString::fromUtf8("슈팅"), QStringLiteral("Shooter")));
    EXPECT_EQ(changed, QStringList{QStringLiteral("B")});
    EXPECT_EQ(tracker.at(1).record.GenreK, QString::fromUtf8("슈팅"));
    EXPECT_EQ(tracker.at(1).record.GenreE, QStringLiteral("Shooter"));
    EXPECT_EQ(tracker.at(0).record.GenreK, QStringLiteral("K"));
    EXPECT_EQ(tracker.at(0).record.GenreE, QStringLiteral("E"));
    EXPECT_GT(tracker.revision(), revision);
    // The files were only read: nothing is written, no cache either.
    EXPECT_FALSE(QFile::exists(context.gamesFolder + QStringLiteral("/B/DosBox/GenreK.dat")));
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Gamelist.lst"))));

    EXPECT_FALSE(TakeGenresRead(tracker, QStringLiteral("Gone"), QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_EQ(changed, QStringList{QStringLiteral("B")});
}

// The details file always holds four CRLF-ended lines, even when empty. Tabs and line breaks
// inside a field are removed (한빛\t소프트 becomes one word), and the text is stored in CP949. Deleting
// removes the file and empties the record's fields.
TEST_F(LibraryChangesTest, DetailsAreFourLinesAndDeletingThemEmptiesTheRecord)
{
    games({{QStringLiteral("A"), QStringLiteral("A")}});
    ASSERT_TRUE(SaveGameDetails(changes, QStringLiteral("A"), GameDetails{}));
    EXPECT_EQ(readGameFile(QStringLiteral("A"), QStringLiteral("DosBox/ExtraInfo.txt")), "\r\n\r\n\r\n\r\n");

    GameDetails details{{QString::fromUtf8("한빛\t소프트"), QStringLiteral("1995"), QString::fromUtf8("한국어"),
                         QString::fromUtf8("한국\r\n")}};
    ASSERT_TRUE(SaveGameDetails(changes, QStringLiteral("A"), details));
    EXPECT_EQ(readGameFile(QStringLiteral("A"), QStringLiteral("DosBox/ExtraInfo.txt")),
              QStringEncoder("CP949").encode(QString::fromUtf8("한빛소프트\r\n1995\r\n한국어\r\n한국\r\n")));
    EXPECT_EQ(tracker.at(0).record.Publisher, QString::fromUtf8("한빛소프트"));
    EXPECT_EQ(tracker.at(0).record.Country, QString::fromUtf8("한국"));

    ASSERT_TRUE(DeleteGameDetails(changes, QStringLiteral("A")));
    EXPECT_FALSE(FileExists(home.path(QStringLiteral("Games/A/DosBox/ExtraInfo.txt"))));
    EXPECT_TRUE(tracker.at(0).record.Publisher.isEmpty());
    EXPECT_TRUE(tracker.at(0).record.Released.isEmpty());

    // A failed save fills the given string with a reason.
    QString error;
    EXPECT_FALSE(SaveGameDetails(changes, QStringLiteral("Missing"), details, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

namespace {

// Each library-change text must exist in both language files and differ from the text of number 2,
// which the failure message calls reserved. The markers <1> and <2> must appear in both editions
// or in neither, so an arg() filled in one language cannot go unused in the other.
TEST(LibraryChangeTexts, EveryTextIsInBothEditionsWithTheSamePlaceholders)
{
    const UiTextTable korean = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    const UiTextTable english = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
    for (const int number : kLibraryChangeUiTexts) {
        for (const UiTextTable* texts : {&korean, &english}) {
            EXPECT_FALSE(texts->text(number).isEmpty()) << number;
            EXPECT_NE(texts->text(number), texts->text(2)) << number << " is reserved";
        }
        for (const char* marker : {"<1>", "<2>"})
            EXPECT_EQ(korean.text(number).contains(QLatin1String(marker)),
                      english.text(number).contains(QLatin1String(marker)))
                << number << " " << marker;
    }
}

} // namespace
