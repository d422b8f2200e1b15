/*
 * Checks how language text becomes a UiTextTable and what is derived from it. Entry 0 and Korean
 * mode come from the first line, and each line's escapes and line ends are handled. Also checked
 * are the window caption, loading a language file in UTF-8, CP949 or UTF-16, and the fixed drive
 * tables.
 */
#include "core/UiTextLoader.h"
#include "support/TestFolder.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

TEST(LanguageMode, TheKoreanTitleDecidesTheCreditWordAndTheKoreanOnlyGroups)
{
    const struct {
        const char* text;
        const char* credit;
        bool koreanMode;
        bool koreanTitle;
    } cases[] = {
        {"켈보룬다\r\nsecond", "자넬닷컴", true, true},
        {"켈보룬다 2019\r\nsecond", "자넬닷컴", true, false},
        {"Kelvorunda\r\nsecond", "qeli415", false, false},
        {"", "qeli415", false, false},
    };
    // Entry 0 is no line of the text but the credit word chosen from the title; a Korean title
    // with more after it, like a year, keeps Korean mode but is not a Korean title, and empty text
    // counts as not Korean.
    for (const auto& c : cases) {
        const UiTextTable texts = ParseLanguageText(QString::fromUtf8(c.text));
        EXPECT_EQ(texts.text(0), QString::fromUtf8(c.credit)) << c.text;
        EXPECT_EQ(IsKoreanMode(texts), c.koreanMode) << c.text;
        EXPECT_EQ(HasKoreanTitle(texts), c.koreanTitle) << c.text;
    }
}

TEST(LanguageText, LinesAreEntriesWithEscapesTurnedIntoLineBreaksAndTabs)
{
    // Lines are numbered from 1; CRLF and bare LF both end a line, the \n and \t escapes become
    // CRLF and a tab, and <1> is filled from the second argument of text().
    const UiTextTable texts = ParseLanguageText(QStringLiteral("Title\r\nOne\\nTwo\r\nA\\tB <1>\nLF line\r\n"));
    EXPECT_EQ(texts.text(1), QStringLiteral("Title"));
    EXPECT_EQ(texts.text(2), QStringLiteral("One\r\nTwo"));
    EXPECT_EQ(texts.text(3, QStringLiteral("x")), QStringLiteral("A\tB x"));
    EXPECT_EQ(texts.text(4), QStringLiteral("LF line"));
    // A short file never fails a lookup: missing texts are empty.
    EXPECT_EQ(texts.text(409), QString());
    // A negative number is out of range too and gives empty text.
    EXPECT_EQ(texts.text(-1), QString());
}

TEST(WindowCaption, ShowsTheTitleTheVersionInPairsAndTheCreditWord)
{
    EXPECT_EQ(BuildWindowCaption(ParseLanguageText(QString::fromUtf8("켈보룬다\r\n")), QStringLiteral("19030929")),
              QString::fromUtf8("[켈보룬다 Ver.19.03.09.29] by 자넬닷컴"));
    EXPECT_EQ(BuildWindowCaption(ParseLanguageText(QStringLiteral("Kelvorunda"))),
              QStringLiteral("[Kelvorunda Ver.19.03.09.29] by qeli415"));
}

TEST(LanguageFile, IsReadInAnyOfItsEncodingsAndAMissingFileIsAnError)
{
    TestFolder folder;
    const QString text = QString::fromUtf8("켈보룬다\r\n게임");
    // UTF-16 little-endian built by hand: the mark, then each code unit's low byte before its high
    // byte.
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : text)
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const QByteArray cp949 = QStringEncoder("CP949").encode(text);
    // The same text in three encodings must give the same second entry and Korean mode.
    for (const QByteArray& bytes : {text.toUtf8(), cp949, utf16}) {
        folder.write(QStringLiteral("language.dat"), bytes);
        const UiTextTable texts = LoadLanguageFile(folder.path(QStringLiteral("language.dat")));
        EXPECT_EQ(texts.text(2), QString::fromUtf8("게임"));
        EXPECT_TRUE(IsKoreanMode(texts));
    }
    // Only that something is thrown is checked, not its type.
    EXPECT_ANY_THROW(LoadLanguageFile(folder.path(QStringLiteral("none.dat"))));
}

TEST(DriveTables, LettersCToRAndIdeSuffixesByController)
{
    const QStringList letters = DriveLetters();
    ASSERT_EQ(letters.size(), 16);
    EXPECT_EQ(letters.first(), QStringLiteral("C"));
    EXPECT_EQ(letters.last(), QStringLiteral("R"));
    const QStringList suffixes = IdeSuffixes();
    ASSERT_EQ(suffixes.size(), 16);
    // The checked suffixes go two per number, m then s: index i gives number i/2+1, so 0 is 1m, 1
    // is 1s, 2 is 2m and 15 is 8s.
    EXPECT_EQ(suffixes[0], QStringLiteral(" -ide 1m"));
    EXPECT_EQ(suffixes[1], QStringLiteral(" -ide 1s"));
    EXPECT_EQ(suffixes[2], QStringLiteral(" -ide 2m"));
    EXPECT_EQ(suffixes[15], QStringLiteral(" -ide 8s"));
}

} // namespace
