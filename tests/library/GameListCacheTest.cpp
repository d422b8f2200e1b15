#include "library/GameListCache.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

QByteArray Cp949(const QString& text)
{
    return QStringEncoder("CP949").encode(text);
}

// A cache of three games: Korean titles with tags, a negative executer, empty fields.
QByteArray GoldenGameList()
{
    const QString f(QChar(1)), r(QChar(2)), t(QChar(3));
    const QString line = QStringLiteral("Doom") + f + QString::fromUtf8("둠 [설정]") + t + QStringLiteral("Doom [Own]") + f
                         + QString::fromUtf8("슈팅") + f + QStringLiteral("Shooter") + f + QStringLiteral("7") + f
                         + QStringLiteral("id") + f + QStringLiteral("1993") + f + QStringLiteral("English") + f
                         + QStringLiteral("USA") + r + QStringLiteral("Keen") + f + QStringLiteral("Keen") + t
                         + QStringLiteral("Keen") + f + f + f + QStringLiteral("-1") + f + f + f + f + r
                         + QString::fromUtf8("백구") + f + QString::fromUtf8("하얀 마음 백구") + t
                         + QStringLiteral("White Heart") + f + QString::fromUtf8("어드벤처") + f
                         + QStringLiteral("Adventure") + f + QStringLiteral("0") + f + QString::fromUtf8("한국") + f
                         + QStringLiteral("1995") + f + QString::fromUtf8("한국어") + f + QString::fromUtf8("대한민국")
                         + QStringLiteral("\r\n");
    return Cp949(line);
}

void WriteAtlas(const TestFolder& folder, int count)
{
    const QSize size = IconAtlasSize(count);
    ASSERT_TRUE(Picture::filled(size.width(), size.height(), qRgb(10, 20, 30)).saveBmp(folder.path(QStringLiteral("IconList.bmp"))));
}

TEST(GameListCache, AGoldenCacheLoadsAndSavesByteIdentical)
{
    TestFolder folder;
    folder.write(QStringLiteral("Gamelist.lst"), GoldenGameList());
    WriteAtlas(folder, 3);
    QString why;
    const std::optional<GameLibrary> library = LoadGameList(folder.root(), LegacyCodec(), &why);
    ASSERT_TRUE(library) << why.toStdString();
    ASSERT_EQ(library->size(), 3);
    const GameRecord& keen = library->at(1).record;
    EXPECT_EQ(keen.ExecuterIndex, -1);
    EXPECT_EQ(keen.IconIndex, 2);
    EXPECT_EQ(keen.GenreK, QString());
    EXPECT_EQ(library->at(2).record.Title[0], QString::fromUtf8("하얀 마음 백구"));
    EXPECT_EQ(library->at(2).record.Country, QString::fromUtf8("대한민국"));
    EXPECT_EQ(library->at(0).icon().width(), 32);
    EXPECT_EQ(qGreen(library->at(2).icon().toImage().pixel(0, 0)), 20);

    QFile::remove(folder.path(QStringLiteral("Gamelist.lst")));
    ASSERT_TRUE(SaveGameList(folder.root(), *library));
    EXPECT_EQ(folder.read(QStringLiteral("Gamelist.lst")), GoldenGameList());
}

TEST(GameListCache, UnsoundCachesAreRefused)
{
    const QString f(QChar(1)), t(QChar(3));
    const auto record = [&](const QString& folder) {
        return folder + f + QStringLiteral("A") + t + QStringLiteral("B") + f + f + f + QStringLiteral("0") + f + f + f + f;
    };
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
    EXPECT_TRUE(ParseGameListText(record(QStringLiteral("Doom"))));
}

TEST(GameListCache, TheTwoFilesMustAgree)
{
    TestFolder folder;
    folder.write(QStringLiteral("Gamelist.lst"), GoldenGameList());
    EXPECT_FALSE(LoadGameList(folder.root())); // no pictures
    WriteAtlas(folder, 4);
    EXPECT_FALSE(LoadGameList(folder.root()));
    WriteAtlas(folder, 3);
    EXPECT_TRUE(LoadGameList(folder.root()));
    folder.write(QStringLiteral("IconList.bmp"), "not a bitmap");
    EXPECT_FALSE(LoadGameList(folder.root()));
}

TEST(IconAtlas, CellsOf512ARow)
{
    EXPECT_EQ(IconAtlasSize(3), QSize(96, 32));
    EXPECT_EQ(IconAtlasSize(512), QSize(16384, 32));
    EXPECT_EQ(IconAtlasSize(513), QSize(16384, 64));
    EXPECT_EQ(IconAtlasCell(512), QPoint(0, 32));
    EXPECT_EQ(IconAtlasCell(513), QPoint(32, 32));

    std::vector<GameEntry> entries(513);
    for (int i = 0; i < 513; ++i) {
        entries[i].record.Folder = QStringLiteral("g%1").arg(i);
        entries[i].setIcon(Picture::filled(32, 32, qRgb(i % 256, i / 256, 7)));
    }
    const GameLibrary library(std::move(entries));
    TestFolder folder;
    ASSERT_TRUE(SaveIconList(folder.root(), library));
    ASSERT_TRUE(SaveGameList(folder.root(), library));
    const std::optional<GameLibrary> loaded = LoadGameList(folder.root());
    ASSERT_TRUE(loaded);
    for (int i : {0, 1, 511, 512}) {
        const QRgb pixel = loaded->at(i).icon().toImage().pixel(5, 5);
        EXPECT_EQ(qRed(pixel), i % 256) << i;
        EXPECT_EQ(qGreen(pixel), i / 256) << i;
    }
}

TEST(GameListCache, FieldsCannotBreakTheLine)
{
    std::vector<GameEntry> entries(1);
    entries[0].record.Folder = QStringLiteral("Doom");
    entries[0].record.Title[0] = QStringLiteral("Bad\1Title\r\nX\3Y");
    entries[0].record.Publisher = QStringLiteral("a\2b");
    const QString text = GameListText(GameLibrary(std::move(entries)));
    const std::optional<std::vector<GameRecord>> records = ParseGameListText(text);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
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

} // namespace
