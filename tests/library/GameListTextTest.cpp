/*
 * Checks two functions. ListTxtText renders listed games as a report: a count line, blank lines, a
 * rule of 41 '=' characters, one tab-separated line per listed game still in the library, and a
 * closing rule, every line ending in CRLF. The chosen language's title comes first and its genre
 * goes last in braces. FormatGenreBraces builds that braced genre.
 */
#include "library/GameListText.h"

#include <gtest/gtest.h>

namespace {

// A small text table: the count line, the CD tag and the packed marker.
UiTextTable Texts()
{
    // 258 entries so that index 257 exists; the unset entries stay empty.
    QStringList entries(258);
    // <3> takes the number of listed items and <1> the library size, so four listed of four counts
    // "Gone" as well.
    entries[154] = QStringLiteral("Listed <3> of <1>");
    entries[163] = QStringLiteral("[CD]");
    entries[257] = QStringLiteral(" (packed)");
    return UiTextTable(entries);
}

GameEntry Game(const char* folder, const char* korean, const char* english, const char* genreK, const char* genreE)
{
    GameEntry entry;
    entry.record.Folder = QString::fromUtf8(folder);
    entry.record.Title[0] = QString::fromUtf8(korean);
    entry.record.Title[1] = QString::fromUtf8(english);
    entry.record.GenreK = QString::fromUtf8(genreK);
    entry.record.GenreE = QString::fromUtf8(genreE);
    return entry;
}

// The game's folder holds CD settings and is packed: the list shows both tags.
GameEntry Tagged(GameEntry entry)
{
    entry.record.Tags.hasCdSettings = true;
    entry.record.Tags.packed = true;
    return entry;
}

GameLibrary Library()
{
    return GameLibrary({
        Tagged(Game("Doom", "둠", "Doom", "액션/슈팅", "Action/Shooter")),
        Game("Tetris1", "테트리스", "Tetris", "보드/퍼즐", "Board/Puzzle"),
        Game("Tetris2", "테트리스", "Tetris", "퍼즐", "Puzzle"),
        Game("Keen", "킨", "Keen", "기타", "ETC"),
    });
}

// The rule line that frames the body of the list.
const QString kRule = QString(41, QLatin1Char('='));

TEST(GameListText, KoreanListHasALinePerItemInListOrderEvenForEqualTitles)
{
    // "Gone" is an item whose game left the library: it counts but has no line.
    const QStringList listed{"Tetris2", "Doom", "Gone", "Tetris1"};
    // Tetris2 and Tetris1 have equal titles, so their lines follow the listed order, not the
    // title; the slash in a genre becomes an underscore.
    const QString expected = QStringLiteral("Listed 4 of 4\r\n\r\n\r\n") + kRule + QStringLiteral("\r\n\r\n")
                             + QStringLiteral("테트리스\tTetris\t {퍼즐}\r\n"
                                              "둠\tDoom\t {액션_슈팅}\r\n"
                                              "테트리스\tTetris\t {보드_퍼즐}\r\n"
                                              "\r\n")
                             + kRule + QStringLiteral("\r\n\r\n");
    EXPECT_EQ(ListTxtText(Library(), listed, true, Texts()), expected);
}

TEST(GameListText, EnglishListPutsTheEnglishTitleFirstWithTheEnglishGenre)
{
    const QString text = ListTxtText(Library(), {"Keen", "Doom"}, false, Texts());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 11); // ten lines, each ended
    EXPECT_EQ(lines[0], QStringLiteral("Listed 2 of 4"));
    EXPECT_EQ(lines[5], QStringLiteral("Keen\t킨\t {ETC}"));
    EXPECT_EQ(lines[6], QStringLiteral("Doom\t둠\t {Action_Shooter}"));
    EXPECT_EQ(lines[8], kRule);
    EXPECT_TRUE(lines[10].isEmpty());
}

TEST(GameListText, AnEmptyListStillHasItsFrame)
{
    // Even with nothing listed, the count line, the blank lines and both rules remain around an
    // empty body.
    EXPECT_EQ(ListTxtText(GameLibrary(), {}, true, Texts()), QStringLiteral("Listed 0 of 0\r\n\r\n\r\n") + kRule
                                                                 + QStringLiteral("\r\n\r\n\r\n") + kRule
                                                                 + QStringLiteral("\r\n\r\n"));
}

TEST(GameListText, GenreBracesReplaceEverySlash)
{
    const struct {
        const char* genre;
        const char* braces;
    } cases[] = {{"", " {}"},
                 {"RPG", " {RPG}"},
                 {"Action/Arcade", " {Action_Arcade}"},
                 {"a/b/c", " {a_b_c}"},
                 {"스포츠/레이싱", " {스포츠_레이싱}"}};
    // A leading space always precedes the braces, and every slash, not just the first, becomes an
    // underscore.
    for (const auto& c : cases)
        EXPECT_EQ(FormatGenreBraces(QString::fromUtf8(c.genre)), QString::fromUtf8(c.braces)) << c.genre;
}

} // namespace
