/*
 * Tests the scan of the games folder and what is built on it: ListGameFolders, RescanGames and its
 * problem report, RefreshGameRecord, LoadLibraryAtStartUp with and without a GameListPreload, and
 * the model's view of a scanned library. The fixture supplies a home folder, a context holding the
 * games folder and text table, and gameFile for writing into a game's folder. Each test fills
 * Games/ and then scans or starts up. Start-up reads the cache pair when it is sound and agrees
 * with itself, and scans otherwise. A preload is taken only for its own folder and code page, and
 * only once.
 */
#include "library/GameListCache.h"
#include "library/GameListModel.h"
#include "library/GameListPreload.h"
#include "library/GameScan.h"
#include "library/LibraryFixture.h"
#include "library/RefreshGame.h"
#include "library/TitleTags.h"
#include "core/UiTextIds.h"
#include "settings/DefaultSettings.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct GameScanTest : ::testing::Test, LibraryFixture {
    // A game the scan accepts: info.txt with the given title, char 3, the folder name as English
    // title, and an executable.
    void goodGame(const QString& folder, const QString& title)
    {
        gameFile(folder, QStringLiteral("DosBox/info.txt"), title + QChar(3) + folder + QStringLiteral("\r\n"));
        gameFile(folder, QStringLiteral("GAME.EXE"), QStringLiteral("MZ"));
    }
};

TEST_F(GameScanTest, ListsGameFoldersByNameWithoutDotFoldersOrLostAndFound)
{
    // Dot folders and lost+found are skipped silently, names holding ':' or '||' are refused, and
    // the plain file is ignored; the result A, B, b, c matches code-point order.
    for (const char* name : {"b", "A", "c", ".hidden", "lost+found", "B", "a:b", "x||y"})
        home.makeFolder(QStringLiteral("Games/") + QLatin1String(name));
    home.write(QStringLiteral("Games/file.txt"), "x");
    QStringList refused;
    EXPECT_EQ(ListGameFolders(context.gamesFolder, &refused), (QStringList{"A", "B", "b", "c"}));
    refused.sort();
    EXPECT_EQ(refused, (QStringList{"a:b", "x||y"}));
    // Only the two refused names become problems.
    EXPECT_EQ(RescanGames(context).problems.size(), 2);
}

TEST_F(GameScanTest, ADamagedGameBetweenTwoGoodOnesNeverStopsTheScan)
{
    goodGame(QStringLiteral("Alpha"), QString::fromUtf8("알파"));
    // Broken has a one-line ExtraInfo.txt, an empty GenreE.dat and an edit.conf whose executer
    // field is -4, but no info.txt or executable.
    gameFile(QStringLiteral("Broken"), QStringLiteral("DosBox/ExtraInfo.txt"), QStringLiteral("x\r\n"));
    gameFile(QStringLiteral("Broken"), QStringLiteral("DosBox/GenreE.dat"), QString());
    gameFile(QStringLiteral("Broken"), QStringLiteral("DosBox/edit.conf"), QStringLiteral("ver.18.03.11\r\n0|0|-4"));
    goodGame(QStringLiteral("Zeta"), QString::fromUtf8("제타"));

    int lastDone = -1;
    // Progress reports three folders in total and is called up to done equal to total.
    const ScanOutcome outcome = RescanGames(context, [&](int done, int total) {
        EXPECT_EQ(total, 3);
        lastDone = done;
    });
    ASSERT_EQ(outcome.library.size(), 3);
    EXPECT_EQ(lastDone, 3);
    EXPECT_EQ(outcome.library.at(0).record.Title[0], QString::fromUtf8("알파"));
    EXPECT_EQ(outcome.library.at(1).record.Folder, QStringLiteral("Broken"));
    EXPECT_EQ(outcome.library.at(1).record.ExecuterIndex, 7); // the bad line is skipped: the default stays
    // Icon indexes follow position counting from 1, so Zeta at position 2 gets 3.
    EXPECT_EQ(outcome.library.at(2).record.IconIndex, 3);
    EXPECT_FALSE(outcome.problems.isEmpty());
    // Every problem names Broken, so the good games on either side added none.
    for (const QString& problem : outcome.problems)
        EXPECT_TRUE(problem.startsWith(QStringLiteral("Broken: "))) << problem.toStdString();
}

TEST_F(GameScanTest, TheReportSpeaksTheEditionsLanguage)
{
    // Sources of problems: a refused folder name, a short ExtraInfo.txt, an empty GenreE.dat, an
    // Icon.jpg that is no picture, and one holding only the eight-byte PNG signature; the messages
    // name the format found by content, not by extension.
    home.makeFolder(QStringLiteral("Games/a:b"));
    gameFile(QStringLiteral("Broken"), QStringLiteral("DosBox/ExtraInfo.txt"), QStringLiteral("x\r\n"));
    gameFile(QStringLiteral("Broken"), QStringLiteral("DosBox/GenreE.dat"), QString());
    home.write(QStringLiteral("Games/Broken/DosBox/Icon.jpg"), "no picture at all");
    home.write(QStringLiteral("Games/Damaged/DosBox/Icon.jpg"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    const UiTextTable english = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
    const struct {
        const UiTextTable* texts;
        QStringList lines;
    } cases[] = {
        {&texts,
         {QString::fromUtf8("a:b: 게임 폴더에 쓸 수 없는 이름입니다. 폴더의 이름을 바꾸십시오"),
          QString::fromUtf8("Broken: ExtraInfo.txt에 4줄 가운데 1줄만 있습니다"),
          QString::fromUtf8("Broken: GenreE.dat이(가) 비어 있습니다"),
          QString::fromUtf8("Broken: Icon.jpg을(를) 읽을 수 없습니다: JPEG, PNG, GIF, BMP, ICO 그림이 아닙니다"),
          QString::fromUtf8("Damaged: Icon.jpg을(를) 읽을 수 없습니다: PNG 헤더가 손상되었습니다")}},
        {&english,
         {QStringLiteral("a:b: this folder name cannot be a game's; rename the folder"),
          QStringLiteral("Broken: ExtraInfo.txt has 1 of its 4 lines"), QStringLiteral("Broken: GenreE.dat is empty"),
          QStringLiteral("Broken: Icon.jpg cannot be read: it is no JPEG, PNG, GIF, BMP or ICO picture"),
          QStringLiteral("Damaged: Icon.jpg cannot be read: the PNG header is damaged")}},
    };
    // Switching the text table changes only the wording; the same five problems must appear.
    for (const auto& c : cases) {
        context.texts = c.texts;
        const QStringList problems = RescanGames(context).problems;
        for (const QString& line : c.lines)
            EXPECT_TRUE(problems.contains(line)) << line.toStdString() << "\n" << problems.join('\n').toStdString();
        // The count makes sure no problem beyond the five listed is reported.
        EXPECT_EQ(problems.size(), c.lines.size()) << problems.join('\n').toStdString();
    }
}

TEST_F(GameScanTest, AFileThatCannotBeWrittenIsToldInTheEditionsLanguage)
{
    // A folder where the scan writes the default genre file: the write fails.
    home.makeFolder(QStringLiteral("Games/Blocked/DosBox/GenreK.dat"));
    const UiTextTable english = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
    const QString genreFile = home.path(QStringLiteral("Games/Blocked/DosBox/GenreK.dat"));
    const struct {
        const UiTextTable* texts;
        QString start;
    } cases[] = {
        {&texts, QStringLiteral("Blocked: ") + QString::fromUtf8("%1을(를) 쓰지 못했습니다").arg(genreFile)},
        {&english, QStringLiteral("Blocked: Cannot write %1").arg(genreFile)},
    };
    for (const auto& c : cases) {
        context.texts = c.texts;
        const QStringList problems = RescanGames(context).problems;
        // The failed write of GenreK.dat is the only problem reported for Blocked, with the file's
        // full path in either language.
        ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
        EXPECT_TRUE(problems.first().startsWith(c.start)) << problems.first().toStdString();
    }
}

TEST_F(GameScanTest, RefreshGivesTheSameTextAsAScan)
{
    goodGame(QStringLiteral("Doom"), QString::fromUtf8("둠"));
    LibraryTracker library;
    library.reset(RescanGames(context).library);
    // edit.conf now names the M88 executer, CD.conf and Store.7z appear, and the titles change.
    gameFile(QStringLiteral("Doom"), QStringLiteral("DosBox/edit.conf"),
             QStringLiteral("ver.18.03.11\r\n0|0|%1").arg(executerIndex(QStringLiteral("M88"))));
    gameFile(QStringLiteral("Doom"), QStringLiteral("DosBox/CD.conf"), QStringLiteral("0\r\n"));
    gameFile(QStringLiteral("Doom"), QStringLiteral("Store.7z"), QStringLiteral("7z"));
    gameFile(QStringLiteral("Doom"), QStringLiteral("DosBox/info.txt"),
             QString::fromUtf8("새 둠") + QChar(3) + QStringLiteral("New Doom\r\n"));
    // GenreK is set to "kept" in the library; the refresh leaves it, while the titles and executer
    // follow the files.
    GameRecord kept = library.at(0).record;
    kept.GenreK = QStringLiteral("kept");
    ASSERT_TRUE(library.change(QStringLiteral("Doom"), kept));

    ASSERT_TRUE(RefreshGameRecord(library, QStringLiteral("Doom"), context));
    const GameRecord fresh = RescanGames(context).library.at(0).record;
    EXPECT_EQ(library.at(0).record.Title[0], fresh.Title[0]);
    EXPECT_EQ(library.at(0).record.Title[1], fresh.Title[1]);
    EXPECT_EQ(library.at(0).record.ExecuterIndex, fresh.ExecuterIndex);
    EXPECT_EQ(library.at(0).record.GenreK, QStringLiteral("kept"));
    // An unknown folder returns false instead of adding a record.
    EXPECT_FALSE(RefreshGameRecord(library, QStringLiteral("Nobody"), context));
}

TEST_F(GameScanTest, RecordsAreFoundByFolderNeverByTitle)
{
    // Two games share a title, so only the folder tells them apart.
    goodGame(QStringLiteral("First"), QStringLiteral("Same"));
    goodGame(QStringLiteral("Second"), QStringLiteral("Same"));
    LibraryTracker library;
    library.reset(RescanGames(context).library);
    gameFile(QStringLiteral("Second"), QStringLiteral("DosBox/info.txt"), QStringLiteral("Changed\3Changed\r\n"));
    ASSERT_TRUE(RefreshGameRecord(library, QStringLiteral("Second"), context));
    // Only Second changed, though First has the same old title.
    EXPECT_EQ(library.at(0).record.Title[0], QStringLiteral("Same"));
    EXPECT_EQ(library.at(1).record.Title[0], QStringLiteral("Changed"));

    ASSERT_TRUE(library.remove(QStringLiteral("First")));
    EXPECT_EQ(library.at(0).record.Folder, QStringLiteral("Second"));
    // After First is removed, Second moves to position 0 and its icon index follows, becoming 1.
    EXPECT_EQ(library.at(0).record.IconIndex, 1);
    EXPECT_EQ(library.indexOf(QStringLiteral("Second")), 0);
}

TEST_F(GameScanTest, StartUpUsesTheCacheAndNeverScansAMissingGamesFolder)
{
    goodGame(QStringLiteral("Doom"), QStringLiteral("Doom"));
    StartUpLibrary start = LoadLibraryAtStartUp(home.root(), context);
    // No cache exists yet, so the first start scans.
    EXPECT_EQ(start.source, LibrarySource::Scan);
    ASSERT_EQ(start.library.size(), 1);
    ASSERT_TRUE(SaveIconList(home.root(), start.library));
    ASSERT_TRUE(SaveGameList(home.root(), start.library));

    goodGame(QStringLiteral("Added"), QStringLiteral("Added"));
    // With a sound cache, start-up does not scan, so the newly added game is not seen.
    start = LoadLibraryAtStartUp(home.root(), context);
    EXPECT_EQ(start.source, LibrarySource::Cache);
    EXPECT_EQ(start.library.size(), 1);

    // A games folder that does not exist is still served from the cache.
    GameFolderContext unmounted = context;
    unmounted.gamesFolder = home.path(QStringLiteral("Unmounted/Games"));
    EXPECT_EQ(LoadLibraryAtStartUp(home.root(), unmounted).source, LibrarySource::Cache);
    DeleteGameListCache(home.root());
    // With neither a cache nor the folder, start-up neither scans nor creates the folder: it
    // reports MissingGamesFolder with an empty library.
    start = LoadLibraryAtStartUp(home.root(), unmounted);
    EXPECT_EQ(start.source, LibrarySource::MissingGamesFolder);
    EXPECT_TRUE(start.library.isEmpty());
    EXPECT_FALSE(QDir(unmounted.gamesFolder).exists());
}

TEST_F(GameScanTest, APreloadGivesItsFolderTheCacheOnceAndAnyOtherFolderItsOwn)
{
    goodGame(QStringLiteral("Doom"), QString::fromUtf8("둠"));
    const StartUpLibrary scanned = LoadLibraryAtStartUp(home.root(), context);
    ASSERT_TRUE(SaveIconList(home.root(), scanned.library));
    ASSERT_TRUE(SaveGameList(home.root(), scanned.library));
    goodGame(QStringLiteral("Keen"), QStringLiteral("Keen")); // not in the cache

    // Reads the cache of home ahead of time in the context's code page.
    GameListPreload preload(home.root(), context.codec);
    StartUpLibrary start = LoadLibraryAtStartUp(home.root(), context, {}, &preload);
    EXPECT_EQ(start.source, LibrarySource::Cache);
    ASSERT_EQ(start.library.size(), 1);
    EXPECT_EQ(start.library.at(0).record.Title[0], QString::fromUtf8("둠"));
    // The icon comes from the preloaded atlas and matches the scanned one.
    EXPECT_EQ(start.library.at(0).icon().toImage(), scanned.library.at(0).icon().toImage());

    // The read made ahead is used up: a later start reads the folder as it is now.
    DeleteGameListCache(home.root());
    start = LoadLibraryAtStartUp(home.root(), context, {}, &preload);
    EXPECT_EQ(start.source, LibrarySource::Scan);
    // Both games are found, because the scan saw Keen, which the cache never held.
    EXPECT_EQ(start.library.size(), 2);

    // A read made for another folder, or in another code page, is never taken for this one.
    ASSERT_TRUE(SaveIconList(home.root(), start.library));
    ASSERT_TRUE(SaveGameList(home.root(), start.library));
    GameListPreload elsewhere(home.path(QStringLiteral("Elsewhere")), context.codec);
    // A preload made for another folder is ignored, and the two-game cache of home is read
    // instead.
    EXPECT_EQ(LoadLibraryAtStartUp(home.root(), context, {}, &elsewhere).library.size(), 2);
    GameListPreload otherPage(home.root(), LegacyCodec("Shift_JIS"));
    // A Shift_JIS preload is not used: the Korean title comes back intact, so the cache was read
    // again in the context's code page.
    start = LoadLibraryAtStartUp(home.root(), context, {}, &otherPage);
    EXPECT_EQ(start.source, LibrarySource::Cache);
    EXPECT_EQ(start.library.at(0).record.Title[0], QString::fromUtf8("둠"));

    // A damaged cache read ahead gives a scan, as one read at the time does.
    home.write(QStringLiteral("Gamelist.lst"), "broken");
    GameListPreload damaged(home.root(), context.codec);
    // A damaged text read ahead makes start-up scan, just as reading it at the time would.
    EXPECT_EQ(LoadLibraryAtStartUp(home.root(), context, {}, &damaged).source, LibrarySource::Scan);
}

TEST_F(GameScanTest, CacheFilesThatDisagreeOnTheNumberOfGamesAreRebuiltByAScan)
{
    goodGame(QStringLiteral("Doom"), QStringLiteral("Doom"));
    goodGame(QStringLiteral("Keen"), QStringLiteral("Keen"));
    const StartUpLibrary scanned = LoadLibraryAtStartUp(home.root(), context);
    ASSERT_EQ(scanned.library.size(), 2);
    ASSERT_TRUE(SaveIconList(home.root(), scanned.library));
    ASSERT_TRUE(SaveGameList(home.root(), scanned.library));
    EXPECT_EQ(LoadLibraryAtStartUp(home.root(), context).source, LibrarySource::Cache);

    // The pictures of another save of three games, of the same size as those of two.
    QByteArray pictures = home.read(QStringLiteral("IconList.bmp"));
    // Byte 6 holds the stored picture count, which was 2; setting its low byte to 3 makes the
    // atlas claim three pictures while its size still fits two.
    pictures[6] = 3;
    home.write(QStringLiteral("IconList.bmp"), pictures);
    const StartUpLibrary rebuilt = LoadLibraryAtStartUp(home.root(), context);
    // The counts disagree, so the cache is refused and the scan finds the two real games.
    EXPECT_EQ(rebuilt.source, LibrarySource::Scan);
    EXPECT_EQ(rebuilt.library.size(), 2);
}

TEST_F(GameScanTest, TheModelShowsTitlesInTheListLanguageAndIconsOnDemand)
{
    goodGame(QStringLiteral("Doom"), QString::fromUtf8("둠"));
    const GameLibrary library = RescanGames(context).library;
    goodGame(QStringLiteral("Alpha"), QString::fromUtf8("알파"));
    const GameLibrary both = RescanGames(context).library;
    GameListModel model;
    model.setExecuterNames(ExecuterNames(schema));
    model.setLibrary(&both);
    ASSERT_EQ(model.rowCount(), 2);
    // Folders are scanned in code-point order, Alpha before Doom, so Doom is record 1.
    model.setListedRecords({1});
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex row = model.index(0, GameListModel::TitleColumn);
    EXPECT_EQ(model.data(row, Qt::DisplayRole).toString(), QString::fromUtf8("둠"));
    model.setKoreanTitles(false);
    EXPECT_EQ(model.data(row, Qt::DisplayRole).toString(), QStringLiteral("Doom"));
    EXPECT_EQ(model.data(row, GameListModel::KeyRole).toString(), QStringLiteral("KDoom"));
    // A game without genre files shows ETC, and the default executer index of a scanned game (7,
    // as the test with the damaged game shows) is shown by its name from the schema.
    EXPECT_EQ(model.data(model.index(0, GameListModel::GenreColumn), Qt::DisplayRole).toString(), QStringLiteral("ETC"));
    EXPECT_EQ(model.data(model.index(0, GameListModel::ExecuterColumn), Qt::DisplayRole).toString(),
              QStringLiteral("0.74_SVN"));
    EXPECT_FALSE(model.data(row, Qt::DecorationRole).value<QIcon>().isNull());
    // The small icon is 16 pixels wide, half a 32-pixel cell.
    EXPECT_EQ(both.at(1).smallIcon().width(), 16);

    model.setListedRecords({0, 1});
    // Descending by folder puts Doom above Alpha.
    model.sort(GameListModel::FolderColumn, Qt::DescendingOrder);
    EXPECT_EQ(model.folderAt(0), QStringLiteral("Doom"));
    EXPECT_EQ(model.rowOf(QStringLiteral("Alpha")), 1);
}

} // namespace

namespace {

// Titles of their own holding the words of the packed marker and of the tags, with and
// without the real facts: the scan keeps the words in the titles and the facts beside
// them, the cache gives both back, and a cache of the older form, whose titles carry the
// tags, is read back into the same.
TEST_F(GameScanTest, TitlesHoldingTagWordsKeepThemThroughTheScanAndTheCache)
{
    // The fixture's table holds the Korean packed marker and the CD tag, so the titles below can
    // contain exactly those words.
    const QString marker = texts.text(kTextPackedMarker);
    const QString cd = texts.text(kTextCdTag);
    ASSERT_EQ(marker, QString::fromUtf8(" (압축)"));
    ASSERT_EQ(cd, QStringLiteral("[CD]"));
    const struct {
        const char* folder;
        QString korean;
        QString english;
        bool packed;
        bool cdSettings;
    } games[] = {
        {"EnglishMarker", QStringLiteral("Doom (packed)"), QStringLiteral("Doom (packed)"), false, false},
        {"KoreanMarker", QString::fromUtf8("둠 (압축)"), QStringLiteral("Doom (압축) 2"), false, false},
        {"CdWords", QStringLiteral("Doom [CD]"), QStringLiteral("[CD] Doom"), false, false},
        {"RealTags", QString::fromUtf8("둠"), QStringLiteral("Doom"), true, true},
        {"WordsPacked", QString::fromUtf8("둠 (압축)"), QStringLiteral("Doom [CD] (packed)"), true, true},
        {"WordsMidway", QString::fromUtf8("둠 (압축) 하나"), QStringLiteral("Doom [CD] one"), true, false},
    };
    // Store.7z makes a game packed and DosBox/CD.conf gives it CD settings, as the expected facts
    // show.
    for (const auto& game : games) {
        const QString folder = QString::fromLatin1(game.folder);
        gameFile(folder, QStringLiteral("DosBox/info.txt"), game.korean + QChar(3) + game.english + QStringLiteral("\r\n"));
        gameFile(folder, QStringLiteral("GAME.EXE"), QStringLiteral("MZ"));
        if (game.packed)
            gameFile(folder, QStringLiteral("Store.7z"), QStringLiteral("7z"));
        if (game.cdSettings)
            gameFile(folder, QStringLiteral("DosBox/CD.conf"), QStringLiteral("\r\n"));
    }
    // Whichever way the library is obtained, the titles must keep their own words, the facts must
    // come from the files, and TitlesTagged must stay false.
    const auto expectTheGames = [&](const GameLibrary& library, const char* how) {
        ASSERT_EQ(library.size(), static_cast<int>(std::size(games))) << how;
        for (const auto& game : games) {
            const GameEntry* entry = library.find(QString::fromLatin1(game.folder));
            ASSERT_TRUE(entry) << how << " " << game.folder;
            EXPECT_EQ(entry->record.Title[0], game.korean) << how << " " << game.folder;
            EXPECT_EQ(entry->record.Title[1], game.english) << how << " " << game.folder;
            EXPECT_EQ(entry->record.Tags.packed, game.packed) << how << " " << game.folder;
            EXPECT_EQ(entry->record.Tags.hasCdSettings, game.cdSettings) << how << " " << game.folder;
            EXPECT_FALSE(entry->record.TitlesTagged) << how << " " << game.folder;
            // The list shows the title, then the tags of the facts only.
            TitleTagFacts facts;
            facts.packed = game.packed;
            facts.hasCdSettings = game.cdSettings;
            EXPECT_EQ(ListedTitle(entry->record, true, texts), AppendTitleTags(game.korean, facts, texts))
                << how << " " << game.folder;
        }
    };

    const StartUpLibrary scanned = LoadLibraryAtStartUp(home.root(), context);
    ASSERT_EQ(scanned.source, LibrarySource::Scan);
    expectTheGames(scanned.library, "scan");
    ASSERT_TRUE(SaveIconList(home.root(), scanned.library));
    ASSERT_TRUE(SaveGameList(home.root(), scanned.library));
    const StartUpLibrary cached = LoadLibraryAtStartUp(home.root(), context);
    ASSERT_EQ(cached.source, LibrarySource::Cache);
    expectTheGames(cached.library, "cache");
    GameListPreload preload(home.root(), context.codec);
    expectTheGames(LoadLibraryAtStartUp(home.root(), context, {}, &preload).library, "cache read ahead");

    // The cache as the program wrote it before the facts had fields: nine fields, the
    // titles with their tags. Read back, then written again in the newer form.
    std::vector<GameEntry> older;
    // Builds the older form: the tags for each game's facts are appended to both titles and
    // TitlesTagged is set, so GameListText writes nine fields.
    for (const GameEntry& entry : scanned.library.entries()) {
        GameRecord record = entry.record;
        for (QString& title : record.Title)
            title = AppendTitleTags(title, record.Tags, texts);
        record.TitlesTagged = true;
        older.emplace_back(record, entry.icon());
    }
    const QString olderText = GameListText(GameLibrary(std::move(older)));
    // Eight char-1 separators in the first record mean nine fields, with no fields for the facts.
    EXPECT_EQ(olderText.section(QChar(2), 0, 0).count(QChar(1)), 8);
    // Encoded in CP949, the same code page the golden cache uses.
    home.write(QStringLiteral("Gamelist.lst"), QStringEncoder("CP949").encode(olderText));
    // Loading must strip only the appended tags and keep the tag words that belong to the titles,
    // such as WordsPacked's own " (압축)".
    const StartUpLibrary fromOlder = LoadLibraryAtStartUp(home.root(), context);
    ASSERT_EQ(fromOlder.source, LibrarySource::Cache);
    expectTheGames(fromOlder.library, "older cache");
    // Saved again in the newer form and read back, the same games come out.
    ASSERT_TRUE(SaveGameList(home.root(), fromOlder.library));
    expectTheGames(LoadLibraryAtStartUp(home.root(), context).library, "older cache written again");
}

} // namespace
