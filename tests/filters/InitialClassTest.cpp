/*
 * Tests the plain text helpers behind filtering: filing a title under a Hangul initial, 123, ABC
 * or 기타; the alphabet letter index; the normalized search key; the search box's key handling; and
 * the status line. Each takes plain values and returns a result, so the tests pair inputs with
 * expected outputs.
 */
#include "FilterFixture.h"

#include "filters/FixedFilterNodes.h"
#include "filters/SearchBox.h"

#include <gtest/gtest.h>

namespace {

// Double initials fold into their plain consonant (까 to ㄱ), and compatibility jamo clusters into
// their first consonant (ㄳ to ㄱ). Vowel jamo, full-width digits, accented letters and code points
// past the syllable block go to 기타, and an empty title gets an empty class.
TEST(InitialClass, FirstCharacterDecidesTheClass)
{
    // clang-format off
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"가을", "ㄱ"}, {"까치", "ㄱ"}, {"나무", "ㄴ"}, {"따오기", "ㄷ"}, {"라면", "ㄹ"}, {"마을", "ㅁ"},
        {"빠른", "ㅂ"}, {"싸움", "ㅅ"}, {"아침", "ㅇ"}, {"짜장", "ㅈ"}, {"차", "ㅊ"}, {"카드", "ㅋ"},
        {"타워", "ㅌ"}, {"파도", "ㅍ"}, {"하늘", "ㅎ"}, {"힣", "ㅎ"},
        // Compatibility jamo, clusters falling into their first consonant.
        {"ㄱ", "ㄱ"}, {"ㄳ", "ㄱ"}, {"ㄵ", "ㄴ"}, {"ㄸ", "ㄷ"}, {"ㅀ", "ㄹ"}, {"ㅄ", "ㅂ"}, {"ㅆ", "ㅅ"},
        {"ㅉ", "ㅈ"}, {"ㅎ", "ㅎ"}, {"ㅏ", "기타"},
        {"7 Seas", "123"}, {"0", "123"}, {"a", "ABC"}, {"Zork", "ABC"},
        {"é", "기타"}, {"[Demo]", "기타"}, {"~", "기타"}, {"\xEF\xBC\x91", "기타"}, // full-width 1
        {"\xED\x9E\xB0", "기타"}, // U+D7B0, a jamo above the syllables
        {"", ""},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(GetInitialClass(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

// Each Hangul initial node's text must classify as itself, so a title starting with that consonant
// lands on that node; the symbols node ~!@# stands for 기타 instead.
TEST(InitialClass, EveryInitialNodeHasItsOwnClass)
{
    for (const FilterNode& node : FixedFilterNodes(KoreanTexts(), kExecuters)) {
        if (node.parentKey != QStringLiteral("ganada"))
            continue;
        const QString expected = node.text == QStringLiteral("~!@#") ? QStringLiteral("기타") : node.text;
        EXPECT_EQ(GetInitialClass(node.text), expected) << node.text.toStdString();
    }
}

// Upper-cases the first character and returns 0 for A through 25 for Z, so x gives 23. Anything
// other than an ASCII letter, é included, gives -1.
TEST(InitialClass, AlphabetLetterIsTheUpperCasedFirstCharacter)
{
    const struct {
        const char* text;
        int letter;
    } cases[] = {{"abc", 0}, {"Zork", 25}, {"x", 23}, {"7 Seas", -1}, {"가", -1}, {"é", -1}, {"[A]", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(AlphabetLetterOf(QString::fromUtf8(c.text)), c.letter) << c.text;
}

// Drops every blank and upper-cases, so "a b c" matches ABC, Hangul passes through unchanged, and
// an all-blank string gives an empty key.
TEST(SearchKey, IgnoresBlanksAndLetterCase)
{
    EXPECT_EQ(SearchKey(QStringLiteral("a b c")), QStringLiteral("ABC"));
    EXPECT_EQ(SearchKey(QStringLiteral("   ")), QString());
    EXPECT_EQ(SearchKey(QString::fromUtf8("가을 전설 [CD]")), QString::fromUtf8("가을전설[CD]"));
}

// Return and Enter search only from the box, Esc clears and searches from either the box or the
// button, and every other key does nothing.
TEST(SearchBox, OnlyEnterAndEscRebuild)
{
    using A = SearchKeyAction;
    const struct {
        int key;
        SearchKeyAction inTheBox;
        SearchKeyAction onTheButton; // every key but Esc is the button's own
    } cases[] = {
        {Qt::Key_Return, A::Search, A::Nothing},
        {Qt::Key_Enter, A::Search, A::Nothing},
        {Qt::Key_Escape, A::ClearAndSearch, A::ClearAndSearch},
        {Qt::Key_A, A::Nothing, A::Nothing},
        {Qt::Key_Backspace, A::Nothing, A::Nothing},
        {Qt::Key_Space, A::Nothing, A::Nothing},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchKeyUp(c.key), c.inTheBox) << c.key;
        EXPECT_EQ(SearchButtonKeyUp(c.key), c.onTheButton) << c.key;
    }
}

// The shown count comes first, then the total, in the active language's wording.
TEST(FilterStatusText, CountsShownAgainstAllGames)
{
    EXPECT_EQ(FilterStatusText(KoreanTexts(), 12, 340), QString::fromUtf8("게임 수 : 12 / 340"));
    EXPECT_EQ(FilterStatusText(EnglishTexts(), 0, 340), QStringLiteral("Games shown: 0 / 340"));
}

} // namespace
