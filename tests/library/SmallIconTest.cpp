// The list's 16 x 16 icons: the same pixels as FreeImage's Lanczos3 halving of the 32 x 32
// picture, whether made from a picture, from the list cache's atlas (by the worker that fills
// it ahead or on demand), and never a picture a game no longer has.
#include "library/GameListModel.h"
#include "library/IconAtlas.h"
#include "library/LibraryTracker.h"
#include "library/SmallIcon.h"
#include "support/TestFolder.h"

#include <QIcon>
#include <QRandomGenerator>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the list showed before small icons had a way of their own.
QImage HalvedByFreeImage(const Picture& picture)
{
    return picture.rescaled(16, 16, Picture::Filter::Lanczos3).toImage();
}

QImage RandomImage(int width, int height, quint32 seed, bool opaque)
{
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const quint32 v = random.generate();
            image.setPixel(x, y, qRgba(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, opaque ? 255 : v >> 24));
        }
    }
    return image;
}

// Hard edges: the filter's lobes overshoot, so the rounding and the clamping both count.
QImage Checkers(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, ((x / 3 + y / 2) % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    return image;
}

QImage Filled(QRgb colour)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A 32-bit uncompressed bitmap whose rows run from the top (a negative height), as other
// programs write the list cache.
QByteArray TopDown32BitBmp(const QImage& image)
{
    const int stride = image.width() * 4;
    QByteArray bytes(54 + stride * image.height(), '\0');
    uchar* b = reinterpret_cast<uchar*>(bytes.data());
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(quint32(bytes.size()), b + 2);
    qToLittleEndian<quint32>(54, b + 10);
    qToLittleEndian<quint32>(40, b + 14);
    qToLittleEndian<qint32>(image.width(), b + 18);
    qToLittleEndian<qint32>(-image.height(), b + 22);
    qToLittleEndian<quint16>(1, b + 26);
    qToLittleEndian<quint16>(32, b + 28);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            uchar* to = b + 54 + y * stride + x * 4;
            to[0] = uchar(qBlue(p));
            to[1] = uchar(qGreen(p));
            to[2] = uchar(qRed(p));
            to[3] = 255;
        }
    }
    return bytes;
}

TEST(SmallIconTest, HalvesAPictureAsFreeImageDoes)
{
    struct Case {
        const char* name;
        QImage picture;
    };
    const Case cases[] = {
        {"random opaque", RandomImage(32, 32, 1, true)},
        {"random opaque, another", RandomImage(32, 32, 2, true)},
        {"random with transparency", RandomImage(32, 32, 3, false)},
        {"checkers", Checkers(32, 32)},
        {"one colour", Filled(qRgb(12, 200, 77))},
        {"transparent", Filled(qRgba(0, 0, 0, 0))},
        {"indexed", Checkers(32, 32).convertToFormat(QImage::Format_Indexed8)},
    };
    for (const Case& c : cases) {
        const QImage expected = HalvedByFreeImage(Picture::fromImage(c.picture));
        const QImage small = SmallIconOf(c.picture);
        EXPECT_EQ(small.format(), QImage::Format_ARGB32) << c.name;
        EXPECT_EQ(small, expected) << c.name;
    }
    EXPECT_TRUE(SmallIconOf(RandomImage(48, 48, 4, true)).isNull());
    EXPECT_TRUE(SmallIconOf(QImage()).isNull());
}

TEST(SmallIconTest, HalvesTheCellsOfTheListCacheAsTheirCutPictures)
{
    // Three cells across and two down, with a partial column and row at the edges.
    const QImage content = RandomImage(3 * 32 + 10, 2 * 32 + 7, 5, true);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"24 bits from the bottom", Picture::fromImage(content).encodeBmp()},
        {"32 bits from the top", TopDown32BitBmp(content)},
    };
    const QPoint cells[] = {{0, 0}, {32, 0}, {64, 32}, {96, 32}, {32, 64}, {5, 7}, {-8, -3}};
    for (const Case& c : cases) {
        TestFolder folder;
        const QString path = folder.write(QStringLiteral("IconList.bmp"), c.bytes);
        QString why;
        const std::shared_ptr<const IconAtlas> atlas = IconAtlas::load(path, content.size(), &why);
        ASSERT_TRUE(atlas) << c.name << ": " << why.toStdString();
        for (const QPoint cell : cells) {
            const QImage expected = HalvedByFreeImage(atlas->cut(cell.x(), cell.y()));
            EXPECT_EQ(SmallIconOf(*atlas, cell), expected) << c.name << " " << cell.x() << "," << cell.y();
            // Asked twice: made once (here or by the worker) and kept.
            EXPECT_EQ(atlas->smallIcon(cell), expected) << c.name << " " << cell.x() << "," << cell.y();
            EXPECT_EQ(atlas->smallIcon(cell), expected) << c.name << " " << cell.x() << "," << cell.y();
        }
    }
}

// Every cell of a larger atlas, while the worker started by the first question fills the
// rest; and an atlas dropped while its worker is still busy.
TEST(SmallIconTest, TheWorkerMakesTheSameIconsAndStopsWhenTheAtlasGoes)
{
    const QImage content = RandomImage(32 * 16, 32 * 12, 6, true);
    TestFolder folder;
    const QString path = folder.write(QStringLiteral("IconList.bmp"), Picture::fromImage(content).encodeBmp());
    std::shared_ptr<const IconAtlas> atlas = IconAtlas::load(path, content.size());
    ASSERT_TRUE(atlas);
    for (int index = 16 * 12 - 1; index >= 0; --index) {
        const QPoint cell(32 * (index % 16), 32 * (index / 16));
        ASSERT_EQ(atlas->smallIcon(cell), HalvedByFreeImage(atlas->cut(cell.x(), cell.y()))) << index;
    }
    std::shared_ptr<const IconAtlas> dropped = IconAtlas::load(path, content.size());
    ASSERT_FALSE(dropped->smallIcon({0, 0}).isNull());
    dropped.reset();
}

GameEntry Game(const QString& folder, Picture icon)
{
    GameRecord record;
    record.Folder = folder;
    record.Title[0] = folder;
    record.Title[1] = folder;
    return GameEntry(record, std::move(icon));
}

TEST(SmallIconTest, AGamesSmallIconFollowsItsPicture)
{
    const QImage content = RandomImage(64, 32, 7, true);
    TestFolder folder;
    const QString path = folder.write(QStringLiteral("IconList.bmp"), Picture::fromImage(content).encodeBmp());
    const std::shared_ptr<const IconAtlas> atlas = IconAtlas::load(path, content.size());
    ASSERT_TRUE(atlas);
    GameEntry cached(GameRecord(), atlas, QPoint(32, 0));
    EXPECT_EQ(cached.smallIcon(), HalvedByFreeImage(atlas->cut(32, 0)));
    cached.setIcon(Picture::fromImage(Filled(qRgb(0, 200, 0))));
    EXPECT_EQ(cached.smallIcon().pixel(8, 8), qRgb(0, 200, 0));

    const Picture large = Picture::fromImage(RandomImage(48, 40, 8, false));
    GameEntry other = Game(QStringLiteral("Other"), large);
    EXPECT_EQ(other.smallIcon(), HalvedByFreeImage(large)); // another size: the general way
    GameEntry none = Game(QStringLiteral("None"), Picture());
    EXPECT_TRUE(none.smallIcon().isNull());
}

// The colour of a row's small icon as the list shows it.
QRgb ShownColour(const GameListModel& model, const QString& folder)
{
    const int row = model.rowOf(folder);
    return model.data(model.index(row, 0), Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage().pixel(8, 8);
}

TEST(SmallIconTest, TheListNeverShowsAPictureAGameNoLongerHas)
{
    const auto colour = [](int n) { return qRgb(40 * n, 255 - 40 * n, 100); };
    const auto picture = [&](int n) { return Picture::fromImage(Filled(colour(n))); };
    LibraryTracker tracker;
    std::vector<GameEntry> games;
    games.push_back(Game(QStringLiteral("A"), picture(1)));
    games.push_back(Game(QStringLiteral("B"), picture(2)));
    games.push_back(Game(QStringLiteral("C"), picture(3)));
    tracker.reset(GameLibrary(std::move(games)));
    GameListModel model;
    model.followLibrary(tracker);
    model.setLargeIcons(false);

    struct Step {
        const char* what;
        std::function<void()> change;
        QString folder;
        QRgb shown;
    };
    const Step steps[] = {
        {"as loaded", [] {}, QStringLiteral("B"), colour(2)},
        {"a new picture", [&] { tracker.setIcon(QStringLiteral("B"), picture(4)); }, QStringLiteral("B"), colour(4)},
        {"renamed: its own picture", [&] { tracker.rename(QStringLiteral("B"), QStringLiteral("D")); }, QStringLiteral("D"),
         colour(4)},
        {"a new game under the old name", [&] { tracker.add(Game(QStringLiteral("B"), picture(5))); }, QStringLiteral("B"),
         colour(5)},
        {"the game before removed", [&] { tracker.remove(QStringLiteral("A")); }, QStringLiteral("C"), colour(3)},
        {"a new game under a removed name", [&] { tracker.add(Game(QStringLiteral("A"), picture(6))); }, QStringLiteral("A"),
         colour(6)},
    };
    for (const Step& step : steps) {
        // Every row drawn before the change, so each icon is cached.
        for (const char* folder : {"A", "B", "C", "D"}) {
            if (model.rowOf(QLatin1String(folder)) >= 0)
                (void)ShownColour(model, QLatin1String(folder));
        }
        step.change();
        EXPECT_EQ(ShownColour(model, step.folder), step.shown) << step.what;
    }
}

} // namespace
