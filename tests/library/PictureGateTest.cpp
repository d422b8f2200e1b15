/*
 * Tests that a picture's header is read and checked before any decoding, and that decoding
 * reserves pixels from a shared PixelBudget and gives them back. The helpers build byte sequences
 * for PNG, GIF and icon files, or patch single header fields so one case differs from a sound file
 * in just one way. Sound pictures must give a header and decode within their reservation. Damaged
 * ones must be refused from the header with a reason and without taking any pixels. Game-folder
 * scans share one budget: refused pictures become the default icon and a report line.
 */
#include "library/GameScan.h"
#include "library/LibraryFixture.h"
#include "library/Picture.h"
#include "library/PictureGate.h"
#include "library/PixelBudget.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// qFatal aborts the whole run, so a missing fixture stops every test at once rather than failing
// one case.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(KELVORUNDA_FIXTURES_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// Writes sizeof(T) bytes, lowest first; for example Le<quint16>(4) gives the two bytes 04 00, the
// order the BMP and icon fields use.
template <typename T>
QByteArray Le(T value)
{
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian<T>(value, bytes.data());
    return bytes;
}

// Writes the most significant byte first, the order PNG uses for its header's width field.
QByteArray Be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(value, bytes.data());
    return bytes;
}

// Takes the bytes by value, so the caller's array stays unchanged. The replacement is exactly
// with.size() bytes long, so the length never changes.
QByteArray Patched(QByteArray bytes, qsizetype at, const QByteArray& with)
{
    return bytes.replace(at, with.size(), with);
}

// The red channel of 220 is what the later checks of more than 180 rely on.
QByteArray PngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(qRgba(220, 20, 20, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One red pixel on a two-colour palette, with a graphic control extension before it.
QByteArray Gif()
{
    // clang-format off
    return QByteArray::fromHex("474946383961" "01000100" "800000" "ff0000" "ffffff" "21f904" "00000000" "00" "2c"
                               "00000000" "01000100" "00" "02024401" "00" "3b");
    // clang-format on
}

// An icon file of one image: a bitmap of `bits` (24 or 32), with or without its mask rows, or a PNG.
QByteArray Ico(int width, int height, int bits, bool withMask = true)
{
    // A 40-byte bitmap header: the fields written here take 16 bytes and the 24 zero bytes fill
    // the rest. The height is doubled because the colour rows and the mask rows are counted
    // together, so a 3 x 2 icon stores 4.
    QByteArray image = Le<quint32>(40) + Le<qint32>(width) + Le<qint32>(height * 2) + Le<quint16>(1) + Le<quint16>(bits)
                       + QByteArray(24, '\0');
    // Each row is rounded up to a whole number of 4-byte words; for 3 pixels of 24 bits, (72 + 31)
    // / 32 * 4 = 12 bytes, so 9 bytes of pixels get 3 bytes of padding.
    const qsizetype stride = (qsizetype(width) * bits + 31) / 32 * 4;
    for (int y = 0; y < height; ++y) {
        QByteArray row;
        for (int x = 0; x < width; ++x)
            row += bits == 32 ? QByteArray::fromHex("2020dcff") : QByteArray::fromHex("2020dc");
        image += row.leftJustified(stride, '\0');
    }
    // The mask takes one bit per pixel, padded to 4 bytes per row; a width of 3 gives 4 bytes per
    // row.
    if (withMask)
        image += QByteArray(((width + 31) / 32 * 4) * height, '\0');
    // A 6-byte file header and one 16-byte directory entry, whose size and offset (6 + 16 = 22)
    // point at the image that follows.
    return QByteArray("\0\0\1\0\1\0", 6) + QByteArray::fromHex("0000000001002000") + Le<quint32>(image.size())
           + Le<quint32>(22) + image;
}

// Same directory layout as Ico, but the entry's image is the PNG's bytes.
QByteArray IcoHoldingPng(const QByteArray& png)
{
    return QByteArray("\0\0\1\0\1\0", 6) + QByteArray::fromHex("1010000001002000") + Le<quint32>(png.size())
           + Le<quint32>(22) + png;
}

struct SoundCase {
    const char* name;
    QByteArray bytes;
    PictureFormat format;
    int width;
    int height;
};

TEST(PictureGate, SoundPicturesOfEveryFormatWeReadPassAndDecodeWithinTheirReservation)
{
    // The smaller-image GIF patches the screen size at offset 6 to 4 x 4 but still expects 1 x 1,
    // so the header's size must come from the first image.
    const SoundCase cases[] = {
        {"JPEG", Picture::filled(40, 30, qRgb(220, 20, 20)).encodeJpeg(), PictureFormat::Jpeg, 40, 30},
        {"PNG", PngOf(17, 9), PictureFormat::Png, 17, 9},
        {"GIF", Gif(), PictureFormat::Gif, 1, 1},
        {"GIF whose first image is smaller than its screen", Patched(Gif(), 6, Le<quint16>(4) + Le<quint16>(4)),
         PictureFormat::Gif, 1, 1},
        {"BMP", Picture::filled(5, 3, qRgb(220, 20, 20)).encodeBmp(), PictureFormat::Bmp, 5, 3},
        {"32-bit icon", Ico(2, 2, 32), PictureFormat::Ico, 2, 2},
        {"24-bit icon", Ico(3, 2, 24), PictureFormat::Ico, 3, 2},
        {"icon holding a PNG", IcoHoldingPng(PngOf(16, 16)), PictureFormat::Ico, 16, 16},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        const std::optional<PictureHeader> header = ReadPictureHeader(c.bytes, &why);
        ASSERT_TRUE(header) << why.toStdString();
        EXPECT_EQ(header->format, c.format);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);

        // A fresh budget of 10000 pixels for each case, so granted() counts only this case's
        // decode.
        PixelBudget budget(100 * 100);
        {
            const Picture picture = Picture::fromBytes(c.bytes, &why, budget);
            ASSERT_FALSE(picture.isNull()) << why.toStdString();
            EXPECT_EQ(picture.width(), c.width);
            EXPECT_EQ(picture.height(), c.height);
            // Above 180 rather than exactly 220, leaving room for JPEG's loss.
            EXPECT_GT(qRed(picture.toImage().pixel(0, 0)), 180);
            EXPECT_EQ(budget.granted(), 1);
            // For example, the 17 x 9 PNG holds 153 pixels, leaving 9847 of 10000.
            EXPECT_EQ(budget.available(), budget.total() - qint64(c.width) * c.height);
        }
        EXPECT_EQ(budget.available(), budget.total()); // given back with the picture
    }
}

struct DamagedCase {
    const char* name;
    QByteArray bytes;
};

TEST(PictureGate, DamagedOrForeignHeadersAreRefusedWithAReason)
{
    const QByteArray jpeg = Picture::filled(40, 30, qRgb(1, 2, 3)).encodeJpeg();
    // The JPEG cases patch fields relative to this frame marker: +1 is the marker's kind, +4 the
    // sample precision, +5 the height.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    const QByteArray png = PngOf(4, 4);
    const QByteArray bmp = Picture::filled(4, 4, qRgb(1, 2, 3)).encodeBmp(); // 24 bits, rows of 12 bytes
    const QByteArray gif = Gif();
    const QByteArray ico = Ico(3, 2, 24);
    // Each case changes one field at its offset in the format's header. PNG: 16 width, 24 depth,
    // 25 colour type, 28 interlace. BMP: 10 pixel offset, 14 header size, 18 width, 22 height, 28
    // bits, 30 compression, 46 colours. Icon: 4 count, 14 size, 18 offset, and 22 plus the bitmap
    // field offset.
    const DamagedCase cases[] = {
        {"empty", QByteArray()},
        {"text", "not a picture"},
        {"TGA claiming 20000 x 20000", Fixture("huge-dimensions.tga")},
        {"BMP of 58 bytes claiming 20000 x 20000", Fixture("huge-dimensions.bmp")},
        {"icon of 350 bits a pixel", Fixture("350-bits-per-pixel.ico")},
        {"JPEG cut before its frame header", jpeg.left(sof)},
        {"JPEG whose first segment runs past the end", jpeg.left(10)},
        {"JPEG of 12-bit samples", Patched(jpeg, sof + 4, "\x0C")},
        {"JPEG whose height comes later", Patched(jpeg, sof + 5, QByteArray(2, '\0'))},
        {"lossless JPEG", Patched(jpeg, sof + 1, "\xC3")},
        {"PNG of RGBA with 4 bits", Patched(png, 24, "\x04")},
        {"PNG of colour type 5", Patched(png, 25, "\x05")},
        {"PNG of width 0", Patched(png, 16, Be32(0))},
        {"PNG of width 2^31", Patched(png, 16, Be32(0x80000000u))},
        {"PNG of an unknown interlace", Patched(png, 28, "\x02")},
        {"PNG cut inside its header", png.left(20)},
        {"GIF cut before its image", gif.left(19)},
        {"GIF whose extension runs past the end", gif.left(23)},
        {"GIF of a 12-bit code size", Patched(gif, 37, "\x0C")},
        {"BMP of 7 bits", Patched(bmp, 28, Le<quint16>(7))},
        {"BMP of 8 bits declaring 300 colours", Patched(Patched(bmp, 28, Le<quint16>(8)), 46, Le<quint32>(300))},
        {"BMP whose palette runs past the end", Patched(Patched(bmp, 28, Le<quint16>(8)), 46, Le<quint32>(256))},
        {"BMP holding a JPEG", Patched(bmp, 30, Le<quint32>(4))},
        {"BMP run-length coded top-down",
         Patched(Patched(Patched(bmp, 28, Le<quint16>(8)), 30, Le<quint32>(1)), 22, Le<qint32>(-4))},
        {"BMP one byte short", bmp.chopped(1)},
        {"BMP of 2^31 - 1 rows", Patched(bmp, 22, Le<qint32>(0x7FFFFFFF))},
        {"BMP of the smallest int rows", Patched(bmp, 22, Le<qint32>(qint32(0x80000000u)))},
        {"BMP of width 2^31 - 1", Patched(bmp, 18, Le<qint32>(0x7FFFFFFF))},
        {"BMP whose pixels start past the end", Patched(bmp, 10, Le<quint32>(quint32(bmp.size())))},
        {"BMP with a header of 20 bytes", Patched(bmp, 14, Le<quint32>(20))},
        {"icon of no images", Patched(ico, 4, Le<quint16>(0))},
        {"icon whose image lies past the end", Patched(ico, 18, Le<quint32>(quint32(ico.size())))},
        {"icon whose image size wraps", Patched(ico, 14, Le<quint32>(0xFFFFFFFFu))},
        {"icon without its mask rows", Ico(3, 2, 24, false)},
        {"icon of 7 bits", Patched(ico, 22 + 14, Le<quint16>(7))},
        {"icon of 2^30 rows", Patched(ico, 22 + 8, Le<qint32>(0x7FFFFFFE))},
        {"icon holding a damaged PNG", IcoHoldingPng(png.left(20))},
    };
    for (const DamagedCase& c : cases) {
        QString why;
        EXPECT_FALSE(ReadPictureHeader(c.bytes, &why)) << c.name;
        // A refusal must always carry a non-empty reason.
        EXPECT_FALSE(why.isEmpty()) << c.name;
        // The budget is the game scan's own size, so refusal comes from the header checks, not
        // from the pixel count.
        PixelBudget budget(kGamePicturePixels);
        // Passes nullptr for the reason, so fromBytes must work without one.
        EXPECT_TRUE(Picture::fromBytes(c.bytes, nullptr, budget).isNull()) << c.name;
        EXPECT_EQ(budget.granted(), 0) << c.name; // refused from the header: nothing was decoded
    }
}

TEST(PixelBudget, APictureLargerThanTheWholeBudgetIsRefusedWithoutWaiting)
{
    PixelBudget budget(100);
    // Asking for more than the total, or a negative count, returns null immediately instead of
    // waiting.
    EXPECT_FALSE(budget.reserve(101));
    EXPECT_FALSE(budget.reserve(-1));
    {
        const std::shared_ptr<const void> all = budget.reserve(100);
        EXPECT_TRUE(all);
        EXPECT_EQ(budget.available(), 0);
        EXPECT_FALSE(budget.reserve(101)); // still at once, though the budget is taken
    }
    EXPECT_EQ(budget.available(), 100);

    // The 20000 x 20000 PNG header passes as a PNG but never reaches the decoder.
    const QByteArray png = Fixture("huge-dimensions.png");
    // The reason argument is optional.
    const std::optional<PictureHeader> header = ReadPictureHeader(png);
    ASSERT_TRUE(header);
    // 20000 * 20000 = 400000000, computed in 64 bits.
    EXPECT_EQ(header->pixels(), qint64(20000) * 20000);
    PixelBudget games(kGamePicturePixels);
    QString why;
    EXPECT_TRUE(Picture::fromBytes(png, &why, games).isNull());
    // The reason names the dimensions the header claimed.
    EXPECT_TRUE(why.contains(QStringLiteral("20000 x 20000"))) << why.toStdString();
    EXPECT_EQ(games.granted(), 0);
}

TEST(PixelBudget, ADecodeWaitsWhileOthersHoldThePixelsItNeeds)
{
    PixelBudget budget(100);
    // With 60 of 100 taken, a second request for 60 finds only 40 left and must block.
    std::shared_ptr<const void> first = budget.reserve(60);
    std::atomic<bool> granted = false;
    std::thread second([&] {
        const std::shared_ptr<const void> mine = budget.reserve(60);
        granted = mine != nullptr;
    });
    while (budget.waiting() == 0)
        std::this_thread::yield();
    EXPECT_FALSE(granted);
    // Releasing the first 60 lets the waiting reservation go through; join then sees it granted.
    first.reset();
    second.join();
    EXPECT_TRUE(granted);
    // Two grants over the budget's life, both released by now.
    EXPECT_EQ(budget.granted(), 2);
    EXPECT_EQ(budget.available(), 100);
}

TEST(PixelBudget, AKeptIconHoldsNoPixelsEvenWhenItNeededNoScaling)
{
    // Icons are kept as long as the library: a 32 x 32 icon (the size the program itself
    // writes) must not keep the decoded picture's share, or the budget runs dry for good.
    PixelBudget budget(64 * 64);
    QString why;
    // 32 needs no scaling and 64 is halved; in both cases nothing of the budget may stay held.
    for (const int side : {32, 64}) {
        // The decoded picture is a temporary that dies with this statement; only the rescaled copy
        // is kept.
        const Picture kept = Picture::fromBytes(PngOf(side, side), &why, budget).rescaled(32, 32, Picture::Filter::Lanczos3);
        ASSERT_FALSE(kept.isNull()) << why.toStdString();
        EXPECT_EQ(kept.width(), 32);
        EXPECT_EQ(budget.available(), budget.total()) << side;
    }
}

TEST(Picture, NullAndUnallocatablePicturesAreSafeToUse)
{
    // Zero or negative sizes give a null picture rather than an error.
    for (const QSize size : {QSize(0, 5), QSize(5, 0), QSize(-1, -1)})
        EXPECT_TRUE(Picture::filled(size.width(), size.height(), qRgb(0, 0, 0)).isNull());
    const Picture none;
    EXPECT_TRUE(none.toImage().isNull());
    EXPECT_TRUE(none.rescaled(32, 32, Picture::Filter::Bicubic).isNull());
    EXPECT_TRUE(none.encodeJpeg().isEmpty());
    EXPECT_TRUE(Picture::filled(4, 4, qRgb(0, 0, 0)).copied(0, 0, 0, 0).isNull());
    EXPECT_TRUE(Picture::fromImage(QImage()).isNull());
}

struct GamePictureTest : ::testing::Test, LibraryFixture {
    // Exactly one 64 x 64 picture fits in the budget, and the constructor points the scan context
    // at it.
    PixelBudget budget{64 * 64};
    GamePictureTest() { context.pictureBudget = &budget; }

    // Compares pixels, because the default icon is another Picture object.
    static bool IsDefaultIcon(const Picture& icon) { return icon.toImage() == Picture::defaultGameIcon().toImage(); }
};

TEST_F(GamePictureTest, HostilePicturesGiveTheDefaultIconAndAReportLineWithoutBeingDecoded)
{
    const struct {
        const char* fixture;
        const char* name; // every one could be named Icon.jpg: the format is found from the content
    } cases[] = {
        {"huge-dimensions.png", "DosBox/Icon.jpg"},    {"huge-dimensions.bmp", "DosBox/Icon.jpg"},
        {"huge-dimensions.tga", "DosBox/Icon.jpg"},    {"350-bits-per-pixel.ico", "DosBox/Icon.jpg"},
        {"350-bits-per-pixel.ico", "DosBox/game.ico"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " as " + c.name);
        // The element's index (0 to 4) gives each case its own game folder.
        const QString game = QStringLiteral("Game%1").arg(&c - cases);
        home.write(QStringLiteral("Games/") + game + QLatin1Char('/') + QLatin1String(c.name), Fixture(c.fixture));
        const ScannedGame scanned = ScanGameFolder(game, context);
        EXPECT_TRUE(IsDefaultIcon(scanned.entry.icon()));
        const QString reported =
            scanned.problems.filter(QString::fromUtf8("을(를) 읽을 수 없습니다: ")).join(QLatin1Char('\n'));
        // mid(7) drops "DosBox/", so the report line starts with the file name, such as
        // "Icon.jpg".
        EXPECT_TRUE(reported.startsWith(QString::fromLatin1(c.name).mid(7))) << reported.toStdString();
        // A refused .ico must leave no DosBox/Icon.jpg behind in the game's folder.
        if (QLatin1String(c.name).endsWith(QLatin1String(".ico"))) {
            EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Games/") + game + QStringLiteral("/DosBox/Icon.jpg"))));
        }
    }
    // No hostile picture took any pixels, so none was decoded.
    EXPECT_EQ(budget.granted(), 0);
}

TEST_F(GamePictureTest, GamesScannedSideBySideShareOneBudgetAndAPictureOverItIsRefused)
{
    // Eight pictures that each take the whole budget: the threads of the scan take turns.
    for (int n = 0; n < 8; ++n)
        home.write(QStringLiteral("Games/Game%1/DosBox/Icon.jpg").arg(n), PngOf(64, 64));
    // 65 x 64 = 4160 pixels, more than the 4096 budget, so this one is refused from its header.
    home.write(QStringLiteral("Games/Wide/DosBox/Icon.jpg"), PngOf(65, 64));
    const ScanOutcome outcome = RescanGames(context);
    // The refused game is still listed, with the default icon.
    ASSERT_EQ(outcome.library.size(), 9);
    for (int n = 0; n < 8; ++n) {
        // The test expects the eight GameN folders at positions 0 to 7 and Wide last.
        EXPECT_GT(qRed(outcome.library.at(n).icon().toImage().pixel(16, 16)), 180) << n;
        EXPECT_FALSE(IsDefaultIcon(outcome.library.at(n).icon())) << n;
    }
    EXPECT_TRUE(IsDefaultIcon(outcome.library.at(8).icon()));
    // Reported in the edition's language (the fixture's texts are Korean).
    EXPECT_TRUE(outcome.problems.contains(QString::fromUtf8(
        "Wide: Icon.jpg을(를) 읽을 수 없습니다: 65 x 64 픽셀로, 그림 하나에 허용되는 4096 픽셀보다 큽니다")))
        << outcome.problems.join(QLatin1Char('\n')).toStdString();
    // One grant for each of the eight 64 x 64 pictures, and none for Wide.
    EXPECT_EQ(budget.granted(), 8);
    // Everything was given back even though the games keep their icons.
    EXPECT_EQ(budget.available(), budget.total());
}

} // namespace
