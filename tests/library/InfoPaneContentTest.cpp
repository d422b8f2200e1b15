/*
 * Tests for the info pane reader. SplitInfoTxt is checked on its own: it turns the text of an
 * info.txt into two titles and a description. ReadInfoPane is checked on a whole game folder: it
 * gathers titles, genres, start entries, icon, pictures, media, manuals and program files into an
 * InfoPaneContent. The fixture builds a fresh Games folder per test and stores every text file
 * CP949-encoded, so the reader's decoding is exercised too. Several tests also check what
 * ReadInfoPane writes (default genre files, genres converted from Extra.dat) and that it writes
 * nothing for folders outside the games folder.
 */
#include "support/TestFolder.h"
#include "library/InfoPaneContent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Genre files are compared as raw bytes against this encoding, so an expectation fails if the
// reader writes them in any other encoding.
QByteArray Cp949(const QString& text)
{
    return QStringEncoder("CP949").encode(text);
}

// Members initialise in declaration order: games is made from home, so home must stay declared
// above it. Each test gets its own folder, so no state passes between tests.
struct InfoPaneTest : ::testing::Test {
    TestFolder home;
    QString games = home.makeFolder(QStringLiteral("Games"));

    // Writes text CP949-encoded below Games, where ReadInfoPane will look for it, and returns what
    // home.write returns.
    QString write(const QString& relative, const QString& text) const
    {
        return home.write(QStringLiteral("Games/") + relative, Cp949(text));
    }
    // Reverses write: reads the bytes below Games and decodes them as CP949, so an expectation can
    // compare plain text.
    QString readText(const QString& relative) const
    {
        return QStringDecoder("CP949").decode(home.read(QStringLiteral("Games/") + relative));
    }
    // Asks the disk directly rather than the reader, so it can show that a file was really deleted
    // or never made.
    bool exists(const QString& relative) const { return QFileInfo::exists(home.path(QStringLiteral("Games/") + relative)); }
};

// The cases lay out the split. The first line holds the titles, split at character 3. With one
// piece, it is the Korean title, trimmed of spaces only (tabs stay). With two pieces, both are
// kept untrimmed and any further pieces are dropped. Characters 1 and 2 and a lone CR vanish from
// titles. Later lines form the description, rejoined with CRLF even when the input used bare LF.
// The text's final line break adds no empty line, but an empty line before it stays, as the case
// giving "one" plus CRLF shows.
TEST(InfoTxt, TitlesAndDescription)
{
    // clang-format off
    const struct {
        const char* text;
        const char* titleK;
        const char* titleE;
        const char* description;
    } cases[] = {
        {"", "", "", ""},
        {"  둠  \r\n", "둠", "", ""},                            // one title: trimmed, no English title
        {" 둠 \x03 Doom \r\n", " 둠 ", " Doom ", ""},            // two titles: kept as they are
        {"A\x03" "B\x03" "C\r\n", "A", "B", ""},                 // further pieces are ignored
        {"\x03\r\nx", "", "", "x"},
        {"    \r\nOnly a description\r\n", "", "", "Only a description"},
        {"T\x03" "E\r\none\r\ntwo\r\nthree\r\n", "T", "E", "one\r\ntwo\r\nthree"},
        {"T\x03" "E\none\n\nthree", "T", "E", "one\r\n\r\nthree"}, // LF lines; inner empty line kept
        {"T\r\none\r\n\r\n", "T", "", "one\r\n"},
        {"\tT\t\r\n", "\tT\t", "", ""},                           // only blanks are trimmed
        {"A\x01\rB\x02\x03" "E\x01\r\nd", "AB", "E", "d"},        // no separator or stray CR in a title
        {" A\x02\r \r\n", "A", "", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        QString titleK, titleE, description;
        SplitInfoTxt(QString::fromUtf8(c.text), &titleK, &titleE, &description);
        // Streaming the raw case text after each expectation names the failing case in the test
        // output.
        EXPECT_EQ(titleK, QString::fromUtf8(c.titleK)) << c.text;
        EXPECT_EQ(titleE, QString::fromUtf8(c.titleE)) << c.text;
        EXPECT_EQ(description, QString::fromUtf8(c.description)) << c.text;
    }
}

// Every name here is matched whatever its letter case (INFO.TXT, genrek.dat, GenreE.dat,
// Icon.JPG), and the files in DosBox are sorted into pictures, media and manuals by extension. The
// expectations also show which files are left out of every list.
TEST_F(InfoPaneTest, ReadsAGameFolderWhateverTheCaseOfItsNames)
{
    // The literal is split after \x03 so the letters that follow are not read as more hex digits
    // of the escape. The first line holds both titles, the next two the description.
    write(QStringLiteral("Alpha/dosbox/INFO.TXT"), QStringLiteral("알파\x03"
                                                                  "Alpha\r\n첫 줄\r\n둘째 줄\r\n"));
    // The empty line between the two entries is skipped: startEntries expects exactly go.bat and
    // setup.exe.
    write(QStringLiteral("Alpha/dosbox/autoexec.conf"), QStringLiteral("go.bat\r\n\r\nsetup.exe\r\n"));
    write(QStringLiteral("Alpha/dosbox/genrek.dat"), QStringLiteral("롤플레잉\r\n"));
    write(QStringLiteral("Alpha/dosbox/GenreE.dat"), QStringLiteral("RPG\r\n"));
    // Only PNG files count as pictures, sorted by name, so alpha_000.PNG comes before
    // zeta_001.png. Icon.JPG becomes the icon and Title.gif is listed nowhere. Only AVI and WAV
    // count as media, so music.mid is dropped. notes.txt lies outside the manual folder and is not
    // a manual.
    for (const char* name : {"Icon.JPG", "zeta_001.png", "alpha_000.PNG", "Title.gif", "intro.AVI", "music.mid", "sound.wav",
                             "notes.txt", "manual/Guide.pdf", "manual/map.jpg", "manual/Thumbs.db", "manual/setup.sh",
                             "manual/Game.desktop", "manual/site.URL", "manual/run.bat"})
        write(QStringLiteral("Alpha/dosbox/") + QLatin1String(name), QStringLiteral("x"));
    // These sit in the game folder itself, not in DosBox. Program files are looked for there.
    for (const char* name : {"setup.exe", "GO.BAT", "Alpha.com", "disk.IMG", "boot.ima", "readme.txt", "data.dat"})
        write(QStringLiteral("Alpha/") + QLatin1String(name), QStringLiteral("x"));
    home.makeFolder(QStringLiteral("Games/Alpha/tools.exe")); // a folder is no program

    const InfoPaneContent content = ReadInfoPane(games, QStringLiteral("Alpha"));
    EXPECT_TRUE(content.problems.isEmpty()) << content.problems.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(content.folderMissing);
    EXPECT_EQ(content.genreK, QStringLiteral("롤플레잉"));
    EXPECT_EQ(content.genreE, QStringLiteral("RPG"));
    EXPECT_EQ(content.titleK, QStringLiteral("알파"));
    EXPECT_EQ(content.titleE, QStringLiteral("Alpha"));
    EXPECT_EQ(content.description, QStringLiteral("첫 줄\r\n둘째 줄"));
    EXPECT_EQ(content.startEntries, (QStringList{"go.bat", "setup.exe"}));
    EXPECT_EQ(content.iconPath, games + QStringLiteral("/Alpha/dosbox/Icon.JPG"));
    // Sorted without regard to case (boot.ima, disk.IMG, GO.BAT). readme.txt, data.dat and the
    // folder named tools.exe are not programs.
    EXPECT_EQ(content.programFiles, (QStringList{"Alpha.com", "boot.ima", "disk.IMG", "GO.BAT", "setup.exe"}));
    // Screenshots are PNG, captures AVI and WAV; scripts and launchers are no documents.
    EXPECT_EQ(content.pictures, (QStringList{"alpha_000.PNG", "zeta_001.png"}));
    EXPECT_EQ(content.media, (QStringList{"intro.AVI", "sound.wav"}));
    // Only files of the manual subfolder count. Thumbs.db, the shell script, the .desktop launcher
    // and the batch file are left out, while the PDF, the picture and the URL file stay.
    EXPECT_EQ(content.manuals, (QStringList{"Guide.pdf", "map.jpg", "site.URL"}));
    EXPECT_EQ(content.dosboxPath, games + QStringLiteral("/Alpha/dosbox"));
    EXPECT_EQ(content.manualPath, games + QStringLiteral("/Alpha/dosbox/manual"));
    // Nothing was written in another spelling beside the existing files.
    EXPECT_EQ(QDir(games + QStringLiteral("/Alpha/dosbox")).entryList({QStringLiteral("genre*")}, QDir::Files).size(), 2);
}

// The DosBox folder is spelled differently here and there are no genre files. The reader still
// finds the folder and writes both genre files with the defaults. The expected bytes show the
// Korean one in CP949 and both ending in CRLF.
TEST_F(InfoPaneTest, MissingGenreFilesAreWrittenWithTheDefaults)
{
    home.makeFolder(QStringLiteral("Games/Beta/DosBox"));
    const InfoPaneContent content = ReadInfoPane(games, QStringLiteral("Beta"));
    EXPECT_TRUE(content.problems.isEmpty()) << content.problems.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(content.genreK, QStringLiteral("기타"));
    EXPECT_EQ(content.genreE, QStringLiteral("ETC"));
    EXPECT_EQ(home.read(QStringLiteral("Games/Beta/DosBox/GenreK.dat")), Cp949(QStringLiteral("기타\r\n")));
    EXPECT_EQ(home.read(QStringLiteral("Games/Beta/DosBox/GenreE.dat")), QByteArray("ETC\r\n"));
    // No info.txt, autoexec.conf, icon or media: all empty.
    EXPECT_TRUE(content.titleK.isEmpty() && content.titleE.isEmpty() && content.description.isEmpty());
    EXPECT_TRUE(content.startEntries.isEmpty() && content.iconPath.isEmpty() && content.pictures.isEmpty()
                && content.media.isEmpty() && content.manuals.isEmpty() && content.programFiles.isEmpty());
}

// Each case gets its own game folder. Extra.dat's code decides both genres and overrides an
// existing GenreK.dat. A code is matched exactly, so a lower-case code, a trailing blank or an
// empty file all give the defaults.
TEST_F(InfoPaneTest, ExtraDatIsConvertedOnceAndDeleted)
{
    const struct {
        const char* code;
        const char* genreK;
        const char* genreE;
    } cases[] = {
        {"@SLG", "시뮬레이션", "Simulation"},
        {"@ACT", "액션/아케이드", "Action/Arcade"},
        {"@slg", "기타", "ETC"}, // compared exactly
        {"@SLG ", "기타", "ETC"},
        {"", "기타", "ETC"},
    };
    // Numbers the game folders Game0, Game1 and so on, so no case sees files left by another.
    int n = 0;
    for (const auto& c : cases) {
        const QString game = QStringLiteral("Game%1").arg(n++);
        write(game + QStringLiteral("/DosBox/GenreK.dat"), QStringLiteral("롤플레잉\r\n")); // overridden
        write(game + QStringLiteral("/DosBox/Extra.dat"), QString::fromUtf8(c.code) + QStringLiteral("\r\n"));
        const InfoPaneContent content = ReadInfoPane(games, game);
        EXPECT_TRUE(content.problems.isEmpty()) << c.code;
        EXPECT_EQ(content.genreK, QString::fromUtf8(c.genreK)) << c.code;
        EXPECT_EQ(content.genreE, QString::fromUtf8(c.genreE)) << c.code;
        // Both genre files are rewritten on disk, not only reported, so later reads no longer need
        // Extra.dat.
        EXPECT_EQ(readText(game + QStringLiteral("/DosBox/GenreK.dat")),
                  QString::fromUtf8(c.genreK) + QStringLiteral("\r\n"));
        EXPECT_EQ(readText(game + QStringLiteral("/DosBox/GenreE.dat")),
                  QString::fromUtf8(c.genreE) + QStringLiteral("\r\n"));
        // Extra.dat is gone after the read, so a second read cannot convert it again.
        EXPECT_FALSE(exists(game + QStringLiteral("/DosBox/Extra.dat"))) << c.code;
    }
}

// Each name here yields folderMissing and no genres. Gone does not exist. The empty name and
// "../Games" both lead back to the games folder itself, and ".." leads to its parent. None of them
// may get genre files written.
TEST_F(InfoPaneTest, AMissingOrForeignFolderIsNotTouched)
{
    for (const QString& folder : {QStringLiteral("Gone"), QString(), QStringLiteral(".."), QStringLiteral("../Games")}) {
        const InfoPaneContent content = ReadInfoPane(games, folder);
        EXPECT_TRUE(content.folderMissing) << folder.toStdString();
        EXPECT_TRUE(content.genreK.isEmpty() && content.genreE.isEmpty()) << folder.toStdString();
    }
    // The games folder stays empty and no DosBox appears beside it, so the refused names caused no
    // writes at all.
    EXPECT_TRUE(QDir(games).isEmpty());
    EXPECT_FALSE(exists(QStringLiteral("../DosBox")));
}

// Dot-named files are treated as hidden and are skipped both among pictures and among programs.
TEST_F(InfoPaneTest, HiddenFilesAndBrokenLinksAreNotListed)
{
    write(QStringLiteral("Eta/DosBox/shot.png"), QStringLiteral("x"));
    write(QStringLiteral("Eta/DosBox/.shot.png"), QStringLiteral("x"));
    write(QStringLiteral("Eta/eta.exe"), QStringLiteral("x"));
    write(QStringLiteral("Eta/.eta.exe"), QStringLiteral("x"));
    // A link to a missing file is not listed, while linked.exe, which points at a real file, is
    // listed like one.
    ASSERT_TRUE(QFile::link(games + QStringLiteral("/Eta/gone.exe"), games + QStringLiteral("/Eta/broken.exe")));
    ASSERT_TRUE(QFile::link(games + QStringLiteral("/Eta/eta.exe"), games + QStringLiteral("/Eta/linked.exe")));
    const InfoPaneContent content = ReadInfoPane(games, QStringLiteral("Eta"));
    EXPECT_EQ(content.programFiles, (QStringList{"eta.exe", "linked.exe"}));
    EXPECT_EQ(content.pictures, QStringList{"shot.png"});
}

// A folder stands where GenreK.dat would be written. That one failure becomes a single entry in
// problems and does not throw. The defaults are still reported in memory, and the titles and start
// entries are still read.
TEST_F(InfoPaneTest, AFailedPartIsToldAndTheRestIsStillRead)
{
    // A folder where GenreK.dat should be: the default cannot be written.
    home.makeFolder(QStringLiteral("Games/Gamma/DosBox/GenreK.dat"));
    write(QStringLiteral("Gamma/DosBox/info.txt"), QStringLiteral("감마\x03"
                                                                  "Gamma\r\n"));
    write(QStringLiteral("Gamma/DosBox/autoexec.conf"), QStringLiteral("gamma.exe\r\n"));
    InfoPaneContent content;
    EXPECT_NO_THROW(content = ReadInfoPane(games, QStringLiteral("Gamma")));
    EXPECT_EQ(content.problems.size(), 1) << content.problems.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(content.genreK, QStringLiteral("기타"));
    EXPECT_EQ(content.genreE, QStringLiteral("ETC"));
    EXPECT_EQ(content.titleE, QStringLiteral("Gamma"));
    EXPECT_EQ(content.startEntries, QStringList{QStringLiteral("gamma.exe")});
}

// With no DosBox folder at all, the reader makes one under this spelling to hold the genre files
// and still lists the game's program.
TEST_F(InfoPaneTest, AGameFolderWithoutDosBoxGetsItForItsGenreFiles)
{
    write(QStringLiteral("Delta/delta.exe"), QStringLiteral("x"));
    const InfoPaneContent content = ReadInfoPane(games, QStringLiteral("Delta"));
    EXPECT_TRUE(content.problems.isEmpty()) << content.problems.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(home.read(QStringLiteral("Games/Delta/DosBox/GenreE.dat")), QByteArray("ETC\r\n"));
    EXPECT_EQ(content.programFiles, QStringList{QStringLiteral("delta.exe")});
}

} // namespace

namespace {

// Every demo game shows a screenshot taken in DOSBox (the DOS ones; the Windows one runs
// under Wine) and a document in its Manual folder. The collection is read where it is
// kept, so nothing in it may be written by the reading: the test reads a copy.
TEST(DemoCollection, EachGameHasItsScreenshotAndManual)
{
    // The reader may write genre files, so it never sees the demo folder itself. Each game's
    // DosBox and DosBox/Manual files are copied into this test folder first.
    TestFolder home;
    const QString demos = QStringLiteral(KELVORUNDA_SOURCE_DIR "/data/demo-games");
    int games = 0;
    // Only folders with a DosBox folder are taken as games. Anything else in the demo folder is
    // skipped.
    for (const QString& game : QDir(demos).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!QFileInfo::exists(demos + QLatin1Char('/') + game + QStringLiteral("/DosBox")))
            continue;
        ++games;
        // Making DosBox/Manual also makes DosBox, so both copy targets exist before any file is
        // copied.
        home.makeFolder(QStringLiteral("Games/") + game + QStringLiteral("/DosBox/Manual"));
        for (const QString& relative : {QStringLiteral("DosBox"), QStringLiteral("DosBox/Manual")}) {
            const QDir from(demos + QLatin1Char('/') + game + QLatin1Char('/') + relative);
            // Only files are copied, not subfolders, so each game gets exactly the two folders the
            // reader looks at.
            for (const QString& file : from.entryList(QDir::Files))
                QFile::copy(from.filePath(file), home.path(QStringLiteral("Games/") + game + QLatin1Char('/') + relative
                                                           + QLatin1Char('/') + file));
        }
        // A game counts as a DOS one when its src folder holds .ASM files. Only those are expected
        // to carry a screenshot.
        const bool dosGame = !QDir(demos + QLatin1Char('/') + game + QStringLiteral("/src"))
                                  .entryList({QStringLiteral("*.ASM")}, QDir::Files)
                                  .isEmpty();
        const InfoPaneContent content = ReadInfoPane(home.path(QStringLiteral("Games")), game);
        // Each game's one manual is a text file named after its folder.
        EXPECT_EQ(content.manuals, QStringList{game + QStringLiteral(".txt")}) << game.toStdString();
        if (dosGame) {
            ASSERT_EQ(content.pictures.size(), 1) << game.toStdString();
            const QImage shot(content.dosboxPath + QLatin1Char('/') + content.pictures[0]);
            // The screenshot is opened from the path the reader reports, so a wrong dosboxPath
            // fails here as well.
            EXPECT_EQ(shot.size(), QSize(640, 400)) << game.toStdString();
        }
    }
    // At least five games must be found, so a moved or empty demo folder cannot let the loop pass
    // without checking anything.
    EXPECT_GE(games, 5);
}

} // namespace
