/*
 * Tests the two cache files a game library is kept in between runs. Gamelist.lst is a CP949 text
 * of records divided by control characters, and IconList.bmp is one bitmap of 32-pixel icon cells.
 * Each test fills its own TestFolder with hand-made or saved files, so no state passes between
 * tests. It then checks that LoadGameList, ParseGameListText, SaveGameList, SaveIconList and
 * IconAtlas::load accept only sound files that agree with each other. It also checks that a loaded
 * cache saves back byte for byte, and that names held by links, folders or FIFOs are refused.
 */
#include "library/GameListCache.h"
#include "library/IconAtlas.h"
#include "library/LibraryChanges.h"
#include "library/PictureGate.h"
#include "support/LinkEntries.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Builds the golden bytes from readable Unicode literals, encoded in the CP949 code page the list
// cache is compared in here.
QByteArray Cp949(const QString& text)
{
    return QStringEncoder("CP949").encode(text);
}

// A cache of three games: Korean titles with tags, a negative executer, empty fields.
QByteArray GoldenGameList()
{
    // As the records below use them, char 1 ends a field, char 2 ends a record and char 3 divides
    // a title into its Korean and English halves; the whole text ends with CRLF and has no char 2
    // after the last record.
    const QString f(QChar(1)), r(QChar(2)), t(QChar(3));
    // Field order per record: folder, the two titles, Korean genre, English genre, executer index,
    // then four text fields, the last of them the country; Keen leaves both genres and the four
    // trailing fields empty and has executer -1.
    const QString line =
        QStringLiteral("Doom") + f + QString::fromUtf8("둠 [설정]") + t + QStringLiteral("Doom [Own]") + f
        + QString::fromUtf8("슈팅") + f + QStringLiteral("Shooter") + f + QStringLiteral("7") + f + QStringLiteral("id") + f
        + QStringLiteral("1993") + f + QStringLiteral("English") + f + QStringLiteral("USA") + r + QStringLiteral("Keen") + f
        + QStringLiteral("Keen") + t + QStringLiteral("Keen") + f + f + f + QStringLiteral("-1") + f + f + f + f + r
        + QString::fromUtf8("백구") + f + QString::fromUtf8("하얀 마음 백구") + t + QStringLiteral("White Heart") + f
        + QString::fromUtf8("어드벤처") + f + QStringLiteral("Adventure") + f + QStringLiteral("0") + f
        + QString::fromUtf8("한국") + f + QStringLiteral("1995") + f + QString::fromUtf8("한국어") + f
        + QString::fromUtf8("대한민국") + QStringLiteral("\r\n");
    return Cp949(line);
}

// Writes a single-colour atlas sized by IconAtlasSize through Picture::saveBmp instead of
// SaveIconList, so the file carries no stored count; for three games this is one 96 by 32 row,
// whose size alone tells the count.
void WriteAtlas(const TestFolder& folder, int count)
{
    const QSize size = IconAtlasSize(count);
    ASSERT_TRUE(
        Picture::filled(size.width(), size.height(), qRgb(10, 20, 30)).saveBmp(folder.path(QStringLiteral("IconList.bmp"))));
}

TEST(GameListCache, AGoldenCacheLoadsAndSavesByteIdentical)
{
    TestFolder folder;
    folder.write(QStringLiteral("Gamelist.lst"), GoldenGameList());
    WriteAtlas(folder, 3);
    QString why;
    // The reason text is passed in so that a refusal prints why.
    const std::optional<GameLibrary> library = LoadGameList(folder.root(), LegacyCodec(), &why);
    ASSERT_TRUE(library) << why.toStdString();
    ASSERT_EQ(library->size(), 3);
    const GameRecord& keen = library->at(1).record;
    EXPECT_EQ(keen.ExecuterIndex, -1);
    // IconIndex is not a field of the line: it follows the record's position counting from 1, so
    // the record at position 1 gets 2.
    EXPECT_EQ(keen.IconIndex, 2);
    EXPECT_EQ(keen.GenreK, QString());
    EXPECT_EQ(library->at(2).record.Title[0], QString::fromUtf8("하얀 마음 백구"));
    EXPECT_EQ(library->at(2).record.Country, QString::fromUtf8("대한민국"));
    // Icons are cut out of the atlas as 32-pixel cells.
    EXPECT_EQ(library->at(0).icon().width(), 32);
    // The third cell, at x 64, still holds the colour WriteAtlas filled in, green 20.
    EXPECT_EQ(qGreen(library->at(2).icon().toImage().pixel(0, 0)), 20);

    // The old text is removed first, so the comparison below sees only what SaveGameList wrote.
    QFile::remove(folder.path(QStringLiteral("Gamelist.lst")));
    ASSERT_TRUE(SaveGameList(folder.root(), *library));
    // Equality with the golden bytes shows that the save reproduces every field (empty ones and
    // the -1 executer included), the separators, the missing final record separator and the
    // closing CRLF.
    EXPECT_EQ(folder.read(QStringLiteral("Gamelist.lst")), GoldenGameList());
}

TEST(GameListCache, UnsoundCachesAreRefused)
{
    const QString f(QChar(1)), t(QChar(3));
    // One well-formed nine-field record for the given folder: title halves A and B, empty genres,
    // executer 0 and four empty trailing fields.
    const auto record = [&](const QString& folder) {
        return folder + f + QStringLiteral("A") + t + QStringLiteral("B") + f + f + f + QStringLiteral("0") + f + f + f + f;
    };
    // Refused in turn: empty text, a bare line end, a folder that is '..', absolute, nested or
    // empty, one folder listed twice, a title with no char 3 between its halves, and a record with
    // too few fields.
    const QString cases[] = {
        QString(),
        QStringLiteral("\r\n"),
        record(QStringLiteral("..")),
        record(QStringLiteral("/etc")),
        record(QStringLiteral("a/b")),
        record(QStringLiteral("")),
        record(QStringLiteral("Doom")) + QChar(2) + record(QStringLiteral("Doom")), // the same folder twice
        QStringLiteral("Doom") + f + QStringLiteral("no separator") + f + f + f + QStringLiteral("0") + f + f + f + f,
        QStringLiteral("Doom") + f + QStringLiteral("A") + t + QStringLiteral("B") + f + QStringLiteral("short"),
    };
    for (const QString& text : cases)
        EXPECT_FALSE(ParseGameListText(text)) << text.toStdString();
    // The same record with a plain folder name parses, so each case above fails only for what it
    // changes.
    EXPECT_TRUE(ParseGameListText(record(QStringLiteral("Doom"))));
}

TEST(GameListCache, TheTwoFilesMustAgree)
{
    TestFolder folder;
    folder.write(QStringLiteral("Gamelist.lst"), GoldenGameList());
    EXPECT_FALSE(LoadGameList(folder.root())); // no pictures
    WriteAtlas(folder, 4);
    // Four cells make a 128-pixel-wide atlas where three records expect 96, so the two files
    // disagree.
    EXPECT_FALSE(LoadGameList(folder.root()));
    WriteAtlas(folder, 3);
    EXPECT_TRUE(LoadGameList(folder.root()));
    // Text that does not decode as a bitmap is refused even though Gamelist.lst is sound.
    folder.write(QStringLiteral("IconList.bmp"), "not a bitmap");
    EXPECT_FALSE(LoadGameList(folder.root()));
    // Pictures for more games than the records name are refused for their size alone.
    WriteAtlas(folder, 600);
    QString why;
    EXPECT_FALSE(LoadGameList(folder.root(), LegacyCodec(), &why));
    // Six hundred cells need two full rows (16384 by 64) against the 96 by 32 three records
    // expect, so the size alone already disagrees.
    EXPECT_EQ(why, QStringLiteral("IconList.bmp is not the size the list cache expects"));
}

// `count` games named g0, g1, ... whose pictures are each of their own colour.
GameLibrary SyntheticLibrary(int count)
{
    // Red holds i mod 256 and green i / 256, so colours stay distinct up to 65536 games; game 300
    // gets red 44, green 1.
    std::vector<GameEntry> entries(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        entries[i].record.Folder = QStringLiteral("g%1").arg(i);
        entries[i].record.Title[0] = entries[i].record.Title[1] = entries[i].record.Folder;
        entries[i].setIcon(Picture::filled(32, 32, qRgb(i % 256, i / 256, 7)));
    }
    return GameLibrary(std::move(entries));
}

TEST(IconAtlas, CellsOf512ARow)
{
    // Cells are 32 pixels square and a row holds 512 of them: three games give 96 by 32, 512 fill
    // one row 16384 wide, and the 513th starts a second row, making the height 64.
    EXPECT_EQ(IconAtlasSize(3), QSize(96, 32));
    EXPECT_EQ(IconAtlasSize(512), QSize(16384, 32));
    EXPECT_EQ(IconAtlasSize(513), QSize(16384, 64));
    // Cell n sits at x = (n mod 512) times 32 and y = (n / 512) times 32, so cell 513 lies at (32,
    // 32).
    EXPECT_EQ(IconAtlasCell(512), QPoint(0, 32));
    EXPECT_EQ(IconAtlasCell(513), QPoint(32, 32));

    const GameLibrary library = SyntheticLibrary(513);
    TestFolder folder;
    // Written through SaveIconList, which keeps the count, so a two-row atlas loads here although
    // its size alone could not tell 513 from 1024.
    ASSERT_TRUE(SaveIconList(folder.root(), library));
    ASSERT_TRUE(SaveGameList(folder.root(), library));
    const std::optional<GameLibrary> loaded = LoadGameList(folder.root());
    ASSERT_TRUE(loaded);
    // Cells 0 and 511 are the first and last of row one and 512 is the first of row two; pixel (5,
    // 5) lies inside each cell.
    for (int i : {0, 1, 511, 512}) {
        const QRgb pixel = loaded->at(i).icon().toImage().pixel(5, 5);
        EXPECT_EQ(qRed(pixel), i % 256) << i;
        EXPECT_EQ(qGreen(pixel), i / 256) << i;
    }
}

TEST(GameListCache, TheNumberOfPicturesMustBeTheNumberOfRecords)
{
    // 600 and 700 pictures fill two rows of 512 alike: the size alone cannot tell them apart.
    ASSERT_EQ(IconAtlasSize(600), IconAtlasSize(700));
    const struct {
        int records;
        int pictures;
    } cases[] = {{700, 600}, {600, 700}, {700, 700}};
    for (const auto& c : cases) {
        TestFolder folder;
        ASSERT_TRUE(SaveGameList(folder.root(), SyntheticLibrary(c.records)));
        ASSERT_TRUE(SaveIconList(folder.root(), SyntheticLibrary(c.pictures)));
        QString why;
        const std::optional<GameLibrary> loaded = LoadGameList(folder.root(), LegacyCodec(), &why);
        // Only matching counts load, even though all three pairs have atlases of the same size.
        EXPECT_EQ(loaded.has_value(), c.records == c.pictures) << c.records << " " << c.pictures;
        if (c.records != c.pictures) {
            EXPECT_EQ(why, QStringLiteral("IconList.bmp holds %1 pictures for %2 games").arg(c.pictures).arg(c.records));
        }
    }
}

TEST(GameListCache, TheStoredCountKeepsIconListAnOrdinaryBitmap)
{
    TestFolder folder;
    ASSERT_TRUE(SaveIconList(folder.root(), SyntheticLibrary(600)));
    const QByteArray bytes = folder.read(QStringLiteral("IconList.bmp"));
    // The count is kept little-endian at byte 6, in the reserved words of the BMP file header that
    // ordinary bitmap readers skip, so the header and Picture::load below still read it as a plain
    // bitmap.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 6), 600u);
    const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(QSize(header->width, header->height), IconAtlasSize(600));
    const Picture picture = Picture::load(folder.path(QStringLiteral("IconList.bmp")));
    EXPECT_EQ(QSize(picture.width(), picture.height()), IconAtlasSize(600));
    // Cell 300 lies in the first row at x 9600; its red is 300 mod 256, which is 44.
    EXPECT_EQ(qRed(picture.toImage().pixel(IconAtlasCell(300) + QPoint(5, 5))), 300 % 256);
}

TEST(GameListCache, AnIconListWithoutItsCountIsTrustedOnlyWhereItsSizeTellsTheCount)
{
    // As written before the count was kept: one row tells the count, two rows do not.
    for (const int count : {3, 512, 513}) {
        TestFolder folder;
        const GameLibrary library = SyntheticLibrary(count);
        ASSERT_TRUE(SaveGameList(folder.root(), library));
        ASSERT_TRUE(BuildIconAtlas(library).saveBmp(folder.path(QStringLiteral("IconList.bmp"))));
        QString why;
        // Without a stored count, only a one-row atlas is taken: 3 and 512 load, but 513 does not,
        // since two rows fit any count from 513 to 1024.
        EXPECT_EQ(LoadGameList(folder.root(), LegacyCodec(), &why).has_value(), count <= 512) << count;
        if (count > 512) {
            EXPECT_EQ(why, QStringLiteral("IconList.bmp does not say how many pictures it holds"));
        }
    }
}

// An uncompressed 8-bit bitmap of `size` whose pixels all take palette colour 1.
QByteArray EightBitBmp(QSize size)
{
    // BMP rows are padded to a multiple of four bytes: a width of 96 needs no padding, while 97
    // would take 100.
    const qsizetype stride = (size.width() + 3) / 4 * 4;
    // Pixels start after the 14-byte file header, the 40-byte info header and 256 palette entries
    // of four bytes each, 1078 bytes in all.
    const quint32 offset = 14 + 40 + 256 * 4;
    QByteArray bytes = QByteArray("BM", 2) + QByteArray(12, '\0') + QByteArray(40, '\0');
    // In standard BMP layout, byte 2 holds the file size and byte 10 the pixel offset; 14 holds
    // the info header size, 18 and 22 the width and height, 26 the planes and 28 the bits per
    // pixel; the compression field at 30 stays 0.
    qToLittleEndian<quint32>(offset + stride * size.height(), bytes.data() + 2);
    qToLittleEndian<quint32>(offset, bytes.data() + 10);
    qToLittleEndian<quint32>(40, bytes.data() + 14);
    qToLittleEndian<qint32>(size.width(), bytes.data() + 18);
    qToLittleEndian<qint32>(size.height(), bytes.data() + 22);
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(8, bytes.data() + 28);
    // Palette entries are stored blue, green, red and a reserved byte, so colour 1 starts at byte
    // 4.
    QByteArray palette(256 * 4, '\0');
    palette.replace(4, 3, QByteArray::fromHex("1e140a")); // colour 1: red 10, green 20, blue 30
    // Every pixel byte is 1, so the whole picture takes palette colour 1.
    return bytes + palette + QByteArray(stride * size.height(), '\1');
}

TEST(GameListCache, ACutOffOrForeignIconListIsRefusedNeverShownBlack)
{
    const QSize three = IconAtlasSize(3);
    QByteArray ours;
    {
        TestFolder folder;
        WriteAtlas(folder, 3);
        ours = folder.read(QStringLiteral("IconList.bmp"));
    }
    // Setting the compression field at byte 30 to 1 marks the file as 8-bit run-length coded,
    // while its pixel bytes stay plain.
    QByteArray runLength = EightBitBmp(three);
    qToLittleEndian<quint32>(1, runLength.data() + 30);
    // Only the 54 header bytes of a real atlas, with the height raised to 2^30 rows: the header
    // promises far more pixels than the file holds.
    QByteArray hugeRows = ours.left(54);
    qToLittleEndian<qint32>(1 << 30, hugeRows.data() + 22);
    const struct {
        const char* name;
        QByteArray bytes;
        QSize expected;
        bool loads;
    } cases[] = {
        {"24 bits", ours, three, true},
        {"8 bits", EightBitBmp(three), three, true},
        {"24 bits cut off", ours.chopped(100), three, false},
        {"8 bits cut off", EightBitBmp(three).chopped(100), three, false},
        {"run-length coded", runLength, three, false},
        {"a JPEG", Picture::filled(96, 32, qRgb(10, 20, 30)).encodeJpeg(), three, false},
        {"another size", ours, IconAtlasSize(513), false},
        {"2^30 rows in 54 bytes", hugeRows, QSize(96, 1 << 30), false},
    };
    // Only complete, uncompressed 8-bit or 24-bit bitmaps of the expected size load; a cut-off
    // file, run-length coding, another format, another size or an impossible height returns null
    // with a reason.
    for (const auto& c : cases) {
        TestFolder folder;
        const QString path = folder.write(QStringLiteral("IconList.bmp"), c.bytes);
        QString why;
        const std::shared_ptr<const IconAtlas> atlas = IconAtlas::load(path, c.expected, &why);
        EXPECT_EQ(atlas != nullptr, c.loads) << c.name << ": " << why.toStdString();
        if (atlas) {
            // The loaded cell at x 32 must show green 20, the colour both bitmap kinds were made
            // with, whether it comes from the 8-bit palette or from 24-bit pixels.
            EXPECT_EQ(qGreen(atlas->cut(32, 0).toImage().pixel(5, 5)), 20) << c.name;
        }
    }

    // Through the cache: the list is refused, so the start-up scans and saves both anew.
    TestFolder folder;
    folder.write(QStringLiteral("Gamelist.lst"), GoldenGameList());
    folder.write(QStringLiteral("IconList.bmp"), ours.chopped(100));
    QString why;
    EXPECT_FALSE(LoadGameList(folder.root(), LegacyCodec(), &why));
    // The reason starts with the damage wording, not with a size or count message.
    EXPECT_TRUE(why.startsWith(QStringLiteral("IconList.bmp is damaged"))) << why.toStdString();
}

TEST(GameListCache, FieldsCannotBreakTheLine)
{
    std::vector<GameEntry> entries(1);
    entries[0].record.Folder = QStringLiteral("Doom");
    // Char 1, char 3 and CRLF inside a field would split a field, a title or the line;
    // GameListText drops them so the record reads back whole.
    entries[0].record.Title[0] = QStringLiteral("Bad\1Title\r\nX\3Y");
    // A char 2 here would end the record early.
    entries[0].record.Publisher = QStringLiteral("a\2b");
    const QString text = GameListText(GameLibrary(std::move(entries)));
    const std::optional<std::vector<GameRecord>> records = ParseGameListText(text);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
    // The control characters are removed, not escaped: the letters around them stay in order.
    EXPECT_EQ((*records)[0].Title[0], QStringLiteral("BadTitleXY"));
    EXPECT_EQ((*records)[0].Publisher, QStringLiteral("ab"));
}

TEST(GameListCache, AnEmptyLibraryWritesNothing)
{
    TestFolder folder;
    EXPECT_TRUE(SaveGameList(folder.root(), GameLibrary()));
    EXPECT_TRUE(SaveIconList(folder.root(), GameLibrary()));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Gamelist.lst"))));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("IconList.bmp"))));
}

// A link, a folder or a special file on a name of the cache is the user's: the cache is not
// read (not through the link, not waiting on a FIFO), not written (not at the link's target,
// not over it), and its removal leaves it, taking the program's own file of the pair only.
TEST(GameListCache, ANameHeldByALinkOrAFolderIsNeitherReadNorWrittenAndStays)
{
    // Each cache name in turn is replaced by a link to a real file under Shared/, a link to
    // nothing, a folder holding a user file, or a FIFO, while the other name keeps a sound file.
    enum Kind { LinkToFile, LinkToNothing, Folder, Fifo };
    for (const char* name : {"Gamelist.lst", "IconList.bmp"}) {
        for (const Kind kind : {LinkToFile, LinkToNothing, Folder, Fifo}) {
            SCOPED_TRACE(testing::Message() << name << " " << kind);
            TestFolder folder;
            const GameLibrary library = SyntheticLibrary(2);
            ASSERT_TRUE(SaveIconList(folder.root(), library));
            ASSERT_TRUE(SaveGameList(folder.root(), library));
            const QString held = folder.path(QLatin1String(name));
            const QLatin1String otherName(QLatin1String(name) == QLatin1String("Gamelist.lst") ? "IconList.bmp"
                                                                                               : "Gamelist.lst");
            const QString other = folder.path(otherName);
            const QString target = folder.path(QStringLiteral("Shared/") + QLatin1String(name));
            const QByteArray theirs = folder.read(QLatin1String(name)); // a sound cache, if it were read
            const QByteArray otherBytes = folder.read(otherName);
            ASSERT_TRUE(QFile::remove(held));
            if (kind == LinkToFile)
                folder.write(QStringLiteral("Shared/") + QLatin1String(name), theirs);
            if (kind == LinkToFile || kind == LinkToNothing) {
                ASSERT_TRUE(QFile::link(target, held));
            } else if (kind == Folder) {
                folder.write(QLatin1String(name) + QStringLiteral("/mine.txt"), "kept");
            } else {
                // Opening a FIFO for reading blocks until a writer appears, so any load that
                // opened this name would hang the test.
                ASSERT_TRUE(MakeFifo(held));
            }
            // ListCacheNameHeld must detect each of the four kinds before any load or save is
            // tried.
            ASSERT_TRUE(ListCacheNameHeld(folder.root()));

            QString why;
            EXPECT_FALSE(LoadGameList(folder.root(), LegacyCodec(), &why));
            EXPECT_FALSE(why.isEmpty());
            // Both saves fail while either name is held, including the save of the file whose name
            // is free.
            EXPECT_FALSE(SaveIconList(folder.root(), library));
            EXPECT_FALSE(SaveGameList(folder.root(), library));
            EXPECT_EQ(folder.read(otherName), otherBytes); // nothing written
            // Removing the cache takes only the program's own file of the pair and leaves the held
            // name.
            DeleteGameListCache(folder.root());
            EXPECT_FALSE(QFileInfo::exists(other));
            // A full rewrite fails too and does not bring the removed file back.
            EXPECT_FALSE(RewriteListCache(folder.root(), library, LegacyCodec()));
            EXPECT_FALSE(QFileInfo::exists(other));

            const QFileInfo after(held);
            if (kind == LinkToFile || kind == LinkToNothing) {
                EXPECT_EQ(after.symLinkTarget(), target);
            } else if (kind == Folder) {
                EXPECT_EQ(folder.read(QLatin1String(name) + QStringLiteral("/mine.txt")), QByteArray("kept"));
            } else {
                EXPECT_TRUE(after.exists() && !after.isSymLink() && !after.isFile() && !after.isDir());
            }
            if (kind == LinkToFile) {
                EXPECT_EQ(folder.read(QStringLiteral("Shared/") + QLatin1String(name)), theirs);
            } else {
                // Where nothing was put at the link target, nothing appears there, so no save
                // followed the link.
                EXPECT_FALSE(QFileInfo::exists(target));
            }
        }
    }
}

} // namespace

namespace {

// The cache written directly must hold exactly what the picture library would write for the
// same pictures: games still cut from the cache file (cut already or not), games given a
// picture with transparency or of another size, and a game with none.
TEST(GameListCache, TheDirectlyWrittenIconListEqualsThePictureLibrarysEncoding)
{
    TestFolder folder;
    std::vector<GameEntry> entries(5);
    for (int i = 0; i < 5; ++i) {
        // The blue channel differs per game, so a cell taken from the wrong game shows in the
        // pixels.
        QImage gradient(32, 32, QImage::Format_ARGB32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                gradient.setPixel(x, y, qRgb(x * 8, y * 8, i * 40));
        entries[i].record.Folder = entries[i].record.Title[0] = entries[i].record.Title[1] = QStringLiteral("g%1").arg(i);
        entries[i].setIcon(Picture::fromImage(gradient));
    }
    const GameLibrary first(std::move(entries));
    ASSERT_TRUE(SaveGameList(folder.root(), first));
    ASSERT_TRUE(SaveIconList(folder.root(), first));
    std::optional<GameLibrary> library = LoadGameList(folder.root());
    ASSERT_TRUE(library);

    QImage seeThrough(40, 24, QImage::Format_ARGB32);
    seeThrough.fill(qRgba(200, 40, 90, 100));
    library->at(1).setIcon(Picture::fromImage(seeThrough));
    // A null Picture leaves game 3 with no icon at all.
    library->at(3).setIcon(Picture());
    // Calling icon() cuts game 4's picture from the loaded atlas, while games 0 and 2 are never
    // cut.
    library->at(4).icon(); // cut once: still the cache's picture

    // EncodeIconAtlas writes the bitmap bytes straight from the library, while BuildIconAtlas
    // composes a Picture that is then encoded; both must give the same length and pixels.
    const QByteArray direct = EncodeIconAtlas(*library);
    const QByteArray viaPictures = BuildIconAtlas(*library).encodeBmp();
    ASSERT_EQ(direct.size(), viaPictures.size());
    const Picture a = Picture::fromBytes(direct);
    const Picture b = Picture::fromBytes(viaPictures);
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(a.toImage(), b.toImage());
    // Only bytes from 54 on are compared, so the two headers are free to differ.
    EXPECT_EQ(direct.mid(54), viaPictures.mid(54)); // the pixels byte for byte
}

} // namespace
