/*
 * Checks how ScanGameFolder builds a GameRecord from the files under a game folder, which files it
 * creates, converts or removes, and which problems it reports. It also checks the pure helpers the
 * scan relies on: choosing a start entry, splitting a title line, mapping genre codes and
 * composing info.txt text. Each fixture test writes files through the fixture's home folder, runs
 * one scan with the fixture's context, then checks both the record and what remains on disk. The
 * last test sends a scanned record through the game-list cache text and back, to show that the
 * scan and the cache agree.
 */
#include "core/FileHelpers.h"
#include "library/GameFolder.h"
#include "library/TitleTags.h"
#include "library/GameFolderFiles.h"
#include "library/GameListCache.h"
#include "library/LibraryFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// The order of preference is bat, then exe, then com. A file named like its folder keeps the
// folder's spelling (KEEN.EXE in Keen gives Keen.exe) and any other file comes out in lower case
// (GO.EXE gives go.exe). Among files of one kind the first one listed wins, and a folder with none
// of the three gives an empty entry.
TEST(DefaultStartEntry, BatThenExeThenComInTheirOrder)
{
    const struct {
        const char* folder;
        QStringList files;
        const char* entry;
    } cases[] = {
        {"Doom", {"GO.EXE", "SETUP.EXE"}, "go.exe"},
        {"Maze", {"Maze.bat", "play.exe"}, "Maze.bat"},
        {"Keen", {"START.COM", "KEEN.EXE"}, "Keen.exe"},
        {"Keen", {"game.com", "start.com"}, "game.com"},
        {"Empty", {"readme.txt"}, ""},
    };
    // The streamed entry labels a failure, since the folder name repeats for the two Keen cases.
    for (const auto& c : cases)
        EXPECT_EQ(DefaultStartEntry(QString::fromLatin1(c.folder), c.files), QString::fromLatin1(c.entry)) << c.entry;
}

// The QChar(3) separator splits the line into titles: a line without one serves as both titles,
// and a third field is ignored. A present but empty English title stays empty, while blank or
// whitespace-only titles on both sides fall back to the folder name. The characters 1, 2 and CR
// are dropped before any of this is judged.
TEST(SplitTitleLine, FolderNameStandsInForMissingTitles)
{
    const QString sep(QChar(3));
    // clang-format off
    const struct {
        QString line;
        const char* korean;
        const char* english;
    } cases[] = {
        {QString::fromUtf8("둠") + sep + QStringLiteral("Doom"), "둠", "Doom"},
        {QStringLiteral("Only"), "Only", "Only"},
        {QStringLiteral("A") + sep, "A", ""},
        {QString(), "Dir", "Dir"},
        {sep + QStringLiteral("  ") + sep, "Dir", "Dir"},
        {QStringLiteral("a") + sep + QStringLiteral("b") + sep + QStringLiteral("c"), "a", "b"},
        // A damaged line never puts a separator or a line end into a title.
        {QStringLiteral("A\x01" "B\r") + sep + QStringLiteral("E\x02"), "AB", "E"},
        {QStringLiteral("\x01\x02\r") + sep + QStringLiteral(" "), "Dir", "Dir"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Index 0 receives the Korean title and index 1 the English one, through the out array.
        QString titles[2];
        SplitTitleLine(c.line, QStringLiteral("Dir"), titles);
        EXPECT_EQ(titles[0], QString::fromUtf8(c.korean));
        EXPECT_EQ(titles[1], QString::fromUtf8(c.english));
    }
}

// Only the exact code maps to its Korean and English genre pair. A lower-case code, a trailing
// space, an empty line or an unknown code all give the catch-all pair.
TEST(GenresOfExtraCode, WholeLineCodesOnly)
{
    QString k, e;
    GenresOfExtraCode(QStringLiteral("@SHT"), &k, &e);
    EXPECT_EQ(k, QString::fromUtf8("슈팅"));
    EXPECT_EQ(e, QStringLiteral("Shooter"));
    for (const char* other : {"@sht", "@SHT ", "", "@XYZ"}) {
        GenresOfExtraCode(QString::fromLatin1(other), &k, &e);
        EXPECT_EQ(k, QString::fromUtf8("기타")) << other;
        EXPECT_EQ(e, QStringLiteral("ETC")) << other;
    }
}

// Supplies the home folder, context, texts and the gameFile and readGameFile helpers used by the
// scan tests below.
struct GameFolderTest : ::testing::Test, LibraryFixture {};

// A folder holding only programs gets its three subfolders, an autoexec.conf naming the default
// start entry, and the catch-all genre files. Both titles are the folder name.
TEST_F(GameFolderTest, ABareFolderIsPreparedWithDefaults)
{
    home.write(QStringLiteral("Games/Doom/GO.EXE"), "MZ");
    home.write(QStringLiteral("Games/Doom/SETUP.EXE"), "MZ");
    const ScannedGame game = ScanGameFolder(QStringLiteral("Doom"), context);
    EXPECT_TRUE(game.problems.isEmpty()) << game.problems.join(QLatin1Char('\n')).toStdString();
    for (const char* folder : {"DosBox", "DosBox/CD", "DosBox/Manual"})
        EXPECT_TRUE(QFileInfo(home.path(QStringLiteral("Games/Doom/") + QLatin1String(folder))).isDir()) << folder;
    EXPECT_EQ(readGameFile(QStringLiteral("Doom"), QStringLiteral("DosBox/autoexec.conf")), QByteArray("go.exe\r\n"));
    // GenreK.dat is written in CP949 with a CRLF ending, so a check against UTF-8 bytes would
    // fail.
    EXPECT_EQ(readGameFile(QStringLiteral("Doom"), QStringLiteral("DosBox/GenreK.dat")),
              QStringEncoder("CP949").encode(QString::fromUtf8("기타\r\n")));
    EXPECT_EQ(readGameFile(QStringLiteral("Doom"), QStringLiteral("DosBox/GenreE.dat")), QByteArray("ETC\r\n"));
    const GameRecord& r = game.entry.record;
    EXPECT_EQ(r.Title[0], QStringLiteral("Doom"));
    EXPECT_EQ(r.Title[1], QStringLiteral("Doom"));
    EXPECT_EQ(r.GenreK, QString::fromUtf8("기타"));
    EXPECT_EQ(r.ExecuterIndex, 7); // line 2 of the defaults
    // The record carries a 32-pixel default icon in memory, while no Icon.jpg is written to disk.
    EXPECT_EQ(game.entry.icon().width(), 32);
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Games/Doom/DosBox/Icon.jpg"))));
}

// The files sit in a lower-case dosbox folder under mixed-case names, so the scan has to find them
// regardless of case.
TEST_F(GameFolderTest, ExistingFilesAreReadAndNeverRewritten)
{
    const QString sep(QChar(3));
    gameFile(QStringLiteral("Doom"), QStringLiteral("dosbox/INFO.TXT"),
             QString::fromUtf8("둠") + sep + QStringLiteral("Doom\r\nA demon shooter.\r\n"));
    gameFile(QStringLiteral("Doom"), QStringLiteral("dosbox/autoexec.conf"), QString());
    // The four lines are read in order as publisher, release, language and country.
    gameFile(QStringLiteral("Doom"), QStringLiteral("dosbox/ExtraInfo.txt"),
             QStringLiteral("id\r\n1993\r\nEnglish\r\nUSA\r\n"));
    gameFile(QStringLiteral("Doom"), QStringLiteral("dosbox/GenreK.dat"), QString::fromUtf8("슈팅\r\n"));
    gameFile(QStringLiteral("Doom"), QStringLiteral("dosbox/GenreE.dat"), QStringLiteral("Shooter\r\n"));
    gameFile(QStringLiteral("Doom"), QStringLiteral("dosbox/smallicon.jpg"), QStringLiteral("x"));
    const ScannedGame game = ScanGameFolder(QStringLiteral("Doom"), context);
    const GameRecord& r = game.entry.record;
    EXPECT_EQ(r.Title[0], QString::fromUtf8("둠"));
    EXPECT_EQ(r.Title[1], QStringLiteral("Doom"));
    EXPECT_EQ(r.Publisher, QStringLiteral("id"));
    EXPECT_EQ(r.Released, QStringLiteral("1993"));
    EXPECT_EQ(r.Language, QStringLiteral("English"));
    EXPECT_EQ(r.Country, QStringLiteral("USA"));
    EXPECT_EQ(r.GenreE, QStringLiteral("Shooter"));
    EXPECT_TRUE(readGameFile(QStringLiteral("Doom"), QStringLiteral("dosbox/autoexec.conf")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Games/Doom/dosbox/smallicon.jpg"))));
    // The scan must reuse the lower-case folder rather than create a DosBox beside it, so both
    // spellings must not exist at once.
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Games/Doom/DosBox")))
                 && QFileInfo::exists(home.path(QStringLiteral("Games/Doom/dosbox"))));
}

// The same title line is written in three encodings, and each one must decode to the same pair of
// titles.
TEST_F(GameFolderTest, TheSameTitleReadsTheSameInCp949Utf8AndUtf16)
{
    const QString line = QString::fromUtf8("하얀 마음 백구") + QChar(3) + QStringLiteral("White Heart\r\n");
    // Little-endian UTF-16 starts with its byte-order mark, then each character's low byte
    // followed by its high byte.
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : line)
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const QByteArray cp949 = QStringEncoder("CP949").encode(line);
    for (const QByteArray& bytes : {cp949, line.toUtf8(), utf16}) {
        // Each round overwrites the one info.txt, so every scan reads only that round's encoding.
        home.write(QStringLiteral("Games/Baekgu/DosBox/info.txt"), bytes);
        const ScannedGame game = ScanGameFolder(QStringLiteral("Baekgu"), context);
        EXPECT_EQ(game.entry.record.Title[0], QString::fromUtf8("하얀 마음 백구"));
        EXPECT_EQ(game.entry.record.Title[1], QStringLiteral("White Heart"));
    }
}

// The tags come from three separate sources: an edit.conf naming the W95KR_old executer, a
// CD.conf, and a .7Z archive in the game folder.
TEST_F(GameFolderTest, OwnSettingsCdSettingsAndAPackedArchiveAddTheTags)
{
    gameFile(QStringLiteral("Win"), QStringLiteral("DosBox/edit.conf"),
             QStringLiteral("ver.18.03.11\r\n0|0|%1").arg(executerIndex(QStringLiteral("W95KR_old"))));
    gameFile(QStringLiteral("Win"), QStringLiteral("DosBox/CD.conf"), QStringLiteral("1\r\n"));
    gameFile(QStringLiteral("Win"), QStringLiteral("STORE.7Z"), QStringLiteral("7z"));
    const ScannedGame game = ScanGameFolder(QStringLiteral("Win"), context);
    // The expected listed title is built from the same text-table entries, trimmed as shown,
    // joined by ", " inside brackets.
    const QString expected = QStringLiteral("Win [") + texts.text(163).mid(1).chopped(1) + QStringLiteral(", ")
                             + texts.text(164).mid(1).chopped(1) + QStringLiteral(", ") + texts.text(351).mid(1)
                             + texts.text(257);
    EXPECT_EQ(ListedTitle(game.entry.record, true, texts), expected);
    // The tags appear only in ListedTitle; the stored title stays the bare folder name.
    EXPECT_EQ(game.entry.record.Title[0], QStringLiteral("Win"));
    EXPECT_EQ(game.entry.record.Tags, (TitleTagFacts{true, true, 351, true}));
    EXPECT_EQ(game.entry.record.ExecuterIndex, executerIndex(QStringLiteral("W95KR_old")));
}

// A folder the scan cannot make is a file error told in the edition's language, as the
// other file errors of the scan are; the rest of the game is still read.
TEST_F(GameFolderTest, AFolderNotMadeIsToldInTheEditionsLanguage)
{
    // Each case pairs a text table with the message template it must produce for the blocked
    // folder.
    const UiTextTable english = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
    const struct {
        const UiTextTable* texts;
        const char* said; // %1: the folder
    } cases[] = {{&texts, "폴더 %1을(를) 만들지 못했습니다"}, {&english, "Cannot create the folder %1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // A fresh TestFolder in each round keeps the blocker file and the game apart from the
        // fixture's games folder.
        TestFolder games;
        // A file where the CD folder belongs: no folder of that name can be made, not even by root.
        const QString blocker = games.write(QStringLiteral("Blocked/DosBox/CD"), "x");
        games.write(QStringLiteral("Blocked/GO.EXE"), "MZ");
        // A copy of the fixture context is redirected to this folder and this language, leaving
        // the shared context untouched.
        GameFolderContext told = context;
        told.gamesFolder = games.root();
        told.texts = c.texts;
        const ScannedGame game = ScanGameFolder(QStringLiteral("Blocked"), told);
        // The message must carry the path in native separators.
        EXPECT_TRUE(game.problems.contains(QString::fromUtf8(c.said).arg(QDir::toNativeSeparators(blocker))))
            << game.problems.join(QLatin1Char('\n')).toStdString();
        // The scan still returns a record for the folder after the failure.
        EXPECT_EQ(game.entry.record.Folder, QStringLiteral("Blocked"));
    }
}

TEST_F(GameFolderTest, AnOlderGenreCodeIsConvertedOnce)
{
    gameFile(QStringLiteral("Old"), QStringLiteral("DosBox/Extra.dat"), QStringLiteral("@SHT\r\n"));
    gameFile(QStringLiteral("Old"), QStringLiteral("DosBox/GenreE.dat"), QStringLiteral("Puzzle\r\n"));
    const ScannedGame game = ScanGameFolder(QStringLiteral("Old"), context);
    EXPECT_EQ(game.entry.record.GenreK, QString::fromUtf8("슈팅"));
    EXPECT_EQ(game.entry.record.GenreE, QStringLiteral("Shooter"));
    EXPECT_EQ(readGameFile(QStringLiteral("Old"), QStringLiteral("DosBox/GenreE.dat")), QByteArray("Shooter\r\n"));
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Games/Old/DosBox/Extra.dat"))));
}

// Each file is damaged differently: ExtraInfo.txt has one line of four, GenreK.dat is empty,
// edit.conf has an unusable executer and a bad line, and Icon.jpg is not an image.
TEST_F(GameFolderTest, ADamagedGameIsReadWithWhatItHasAndReported)
{
    gameFile(QStringLiteral("Bad"), QStringLiteral("DosBox/ExtraInfo.txt"), QStringLiteral("Only publisher\r\n"));
    gameFile(QStringLiteral("Bad"), QStringLiteral("DosBox/GenreK.dat"), QString());
    gameFile(QStringLiteral("Bad"), QStringLiteral("DosBox/edit.conf"), QStringLiteral("ver.18.03.11\r\n0|0|250\r\n99|0|1"));
    gameFile(QStringLiteral("Bad"), QStringLiteral("DosBox/Icon.jpg"), QStringLiteral("not a picture"));
    const ScannedGame game = ScanGameFolder(QStringLiteral("Bad"), context);
    EXPECT_EQ(game.entry.record.Publisher, QStringLiteral("Only publisher"));
    // Fields past the last line read stay empty.
    EXPECT_EQ(game.entry.record.Country, QString());
    // An empty GenreK.dat leaves the genre empty instead of falling back to the catch-all genre.
    EXPECT_EQ(game.entry.record.GenreK, QString());
    EXPECT_EQ(ListedTitle(game.entry.record, true, texts), QStringLiteral("Bad ") + texts.text(164)); // no executer tag
    EXPECT_EQ(game.entry.record.Title[0], QStringLiteral("Bad"));
    EXPECT_EQ(game.entry.icon().width(), 32);
    // Only a lower bound is checked, so the exact number of problem lines may vary.
    EXPECT_GE(game.problems.size(), 5) << game.problems.join(QLatin1Char('\n')).toStdString();
}

// A .ico file in DosBox is converted to Icon.jpg at 32 pixels. On the next scan an existing
// Icon.jpg is used in preference to the .ico.
TEST_F(GameFolderTest, AnIconFileBecomesIconJpgAndIconJpgWins)
{
    // A 2x2 32-bit icon, red, written as an ICO file.
    QByteArray ico("\0\0\1\0\1\0", 6);
    // clang-format off
    const QByteArray bmpHeader = QByteArray::fromHex("28000000" "02000000" "04000000" "0100" "2000" "00000000" "00000000"
                                                     "00000000" "00000000" "00000000" "00000000");
    QByteArray pixels;
    for (int i = 0; i < 4; ++i)
        pixels += QByteArray::fromHex("0000ffff");
    const QByteArray mask(8, '\0');
    const QByteArray image = bmpHeader + pixels + mask;
    QByteArray entry = QByteArray::fromHex("02020000" "0100" "2000");
    // clang-format on
    const quint32 size = image.size(), offset = 6 + 16;
    // The directory entry ends with the image's byte count and its offset, appended as raw
    // four-byte values.
    entry.append(reinterpret_cast<const char*>(&size), 4).append(reinterpret_cast<const char*>(&offset), 4);
    home.write(QStringLiteral("Games/Ico/DosBox/game.ico"), ico + entry + image);

    const ScannedGame game = ScanGameFolder(QStringLiteral("Ico"), context);
    ASSERT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Games/Ico/DosBox/Icon.jpg"))))
        << game.problems.join(QLatin1Char('\n')).toStdString();
    const Picture saved = Picture::load(home.path(QStringLiteral("Games/Ico/DosBox/Icon.jpg")));
    EXPECT_EQ(saved.width(), 32);
    // The colour checks use thresholds because JPEG is lossy.
    EXPECT_GT(qRed(saved.toImage().pixel(16, 16)), 200);
    EXPECT_LT(qGreen(saved.toImage().pixel(16, 16)), 60);

    // A blue Icon.jpg replaces the converted one while game.ico stays, so a blue centre shows that
    // Icon.jpg was chosen.
    Picture::filled(32, 32, qRgb(0, 0, 255)).saveJpeg(home.path(QStringLiteral("Games/Ico/DosBox/Icon.jpg")));
    const ScannedGame again = ScanGameFolder(QStringLiteral("Ico"), context);
    EXPECT_GT(qBlue(again.entry.icon().toImage().pixel(16, 16)), 200);
}

TEST_F(GameFolderTest, AnIconFileGivesItsImageNearest32x32WhereverItIsListed)
{
    // red.ico lists an orange 16 x 16 image first; its red 32 x 32 image is the icon.
    QFile ico(QStringLiteral(KELVORUNDA_FIXTURES_DIR "/icons/red.ico"));
    ASSERT_TRUE(ico.open(QIODevice::ReadOnly));
    home.write(QStringLiteral("Games/Red/DosBox/red.ico"), ico.readAll());

    const ScannedGame game = ScanGameFolder(QStringLiteral("Red"), context);
    const QImage icon = game.entry.icon().toImage();
    // The size is asserted first so that the pixel reads at (16, 16) never run on a smaller image.
    ASSERT_EQ(icon.size(), QSize(32, 32)) << game.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(qRed(icon.pixel(16, 16)), 200);
    EXPECT_LT(qGreen(icon.pixel(16, 16)), 60);
}

// The title line is Korean title, QChar(3), English title, then CRLF. Each description line
// follows with its own CRLF, and an empty description adds nothing.
TEST(SaveInfoTxt, TitleLineThenTheDescriptionWithCrLf)
{
    EXPECT_EQ(InfoTxtText(QStringLiteral("K"), QStringLiteral("E"), QString()), QStringLiteral("K\3E\r\n"));
    EXPECT_EQ(InfoTxtText(QStringLiteral("K"), QStringLiteral("E"), QStringLiteral("one\ntwo")),
              QStringLiteral("K\3E\r\none\r\ntwo\r\n"));
    // Titles pasted with line breaks or holding the separators lose those characters only.
    // clang-format off
    EXPECT_EQ(InfoTxtText(QStringLiteral("Ko\r\nre\x01" "an\x03"), QStringLiteral("Eng\nli\x02sh\r"), QStringLiteral("d")),
              QStringLiteral("Korean\3English\r\nd\r\n"));
    // clang-format on
}

// SaveInfoTxt writes into an existing DosBox folder, so the test creates that folder first.
TEST_F(GameFolderTest, ATitleSavedWithALineBreakKeepsBothTitlesAndTheDescription)
{
    home.makeFolder(QStringLiteral("Games/Doom/DosBox"));
    SaveInfoTxt(home.path(QStringLiteral("Games/Doom")), QString::fromUtf8("둠\r\n2"), QStringLiteral("Doom\n2"),
                QStringLiteral("A demon shooter."));
    const ScannedGame game = ScanGameFolder(QStringLiteral("Doom"), context);
    EXPECT_EQ(game.entry.record.Title[0], QString::fromUtf8("둠2"));
    EXPECT_EQ(game.entry.record.Title[1], QStringLiteral("Doom2"));
    // The saved file is decoded as CP949 and split into lines, so any line break left in a title
    // would show up as an extra line.
    const QString saved =
        QStringDecoder("CP949").decode(readGameFile(QStringLiteral("Doom"), QStringLiteral("DosBox/info.txt")));
    EXPECT_EQ(SplitLines(saved), (QStringList{QString::fromUtf8("둠2") + QChar(3) + QStringLiteral("Doom2"),
                                              QStringLiteral("A demon shooter.")}));
}

// Control characters and CRs inside titles, genres and extra-info fields are removed as they are
// read; for example "19\r93" gives "1993".
TEST_F(GameFolderTest, AScannedRecordIsCleanedAsReadAndEqualsItsCachedForm)
{
    gameFile(QStringLiteral("Doom"), QStringLiteral("DosBox/info.txt"),
             QString::fromUtf8("둠\x01\x02\r") + QChar(3) + QStringLiteral("Do\x01om\r\n"));
    gameFile(QStringLiteral("Doom"), QStringLiteral("DosBox/GenreK.dat"), QString::fromUtf8("슈\x02팅\r\n"));
    gameFile(QStringLiteral("Doom"), QStringLiteral("DosBox/GenreE.dat"), QStringLiteral("Shoo\x03ter\r\n"));
    // clang-format off
    gameFile(QStringLiteral("Doom"), QStringLiteral("DosBox/ExtraInfo.txt"), QStringLiteral("i\x01" "d\r\n19\r93\r\nEn\x02\r\nUS\x03" "A\r\n"));
    // clang-format on
    gameFile(QStringLiteral("Clean"), QStringLiteral("DosBox/info.txt"),
             QString::fromUtf8("둠") + QChar(3) + QStringLiteral("Doom\r\n"));
    GameRecord record = ScanGameFolder(QStringLiteral("Doom"), context).entry.record;
    const GameRecord clean = ScanGameFolder(QStringLiteral("Clean"), context).entry.record;
    EXPECT_EQ(record.Title[0], clean.Title[0]);
    EXPECT_EQ(record.Title[1], clean.Title[1]);
    EXPECT_EQ(record.GenreK, QString::fromUtf8("슈팅"));
    EXPECT_EQ(record.GenreE, QStringLiteral("Shooter"));
    EXPECT_EQ(record.Publisher, QStringLiteral("id"));
    EXPECT_EQ(record.Released, QStringLiteral("1993"));
    EXPECT_EQ(record.Language, QStringLiteral("En"));
    EXPECT_EQ(record.Country, QStringLiteral("USA"));

    GameLibrary library;
    library.append(GameEntry(record, Picture::defaultGameIcon()));
    // The record is sent through the game-list cache text and parsed back, with nullptr passed as
    // the second argument.
    const std::optional<std::vector<GameRecord>> cached = ParseGameListText(GameListText(library), nullptr);
    ASSERT_TRUE(cached && cached->size() == 1);
    // IconIndex is copied from the parsed record before the comparison, so only the other fields
    // have to survive the round trip unchanged.
    record.IconIndex = cached->front().IconIndex;
    EXPECT_EQ(cached->front(), record);
}

} // namespace
