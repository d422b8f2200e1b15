// The named language.dat numbers and the built-in Korean/English texts: every name reads
// a real text in both shipped editions, every built-in text exists in both languages.
#include "core/BuiltInTexts.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

bool HasHangul(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3)
            return true;
    }
    return false;
}

// The "%n" markers of a text, in order of number, so both languages fill the same places.
std::set<QString> Markers(const QString& text)
{
    std::set<QString> markers;
    const QRegularExpression marker(QStringLiteral("%[0-9]"));
    for (auto it = marker.globalMatch(text); it.hasNext();)
        markers.insert(it.next().captured());
    return markers;
}

TEST(UiTextIds, EveryNamedNumberReadsATextInBothShippedEditions)
{
    for (const char* edition : {"Korean", "English"}) {
        const UiTextTable texts =
            LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QLatin1String(edition)));
        for (const int number : kNamedUiTexts) {
            ASSERT_LT(number, texts.size()) << edition << " ends before text " << number;
            EXPECT_FALSE(texts.text(number).isEmpty()) << edition << " text " << number;
        }
    }
}

TEST(UiTextIds, NamesDoNotShareANumber)
{
    const std::set<int> distinct(std::begin(kNamedUiTexts), std::end(kNamedUiTexts));
    EXPECT_EQ(distinct.size(), std::size(kNamedUiTexts));
}

TEST(BuiltInTexts, EveryIdHasAKoreanAndAnEnglishTextWithTheSameMarkers)
{
    const auto table = BuiltInTextTable();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(BuiltIn::Count));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const BuiltInTextPair& pair = table[i];
        EXPECT_EQ(static_cast<std::size_t>(pair.id), i) << "entry " << i << " is out of the order of BuiltIn";
        const QString korean = QString::fromUtf8(pair.korean);
        const QString english = QString::fromUtf8(pair.english);
        EXPECT_TRUE(HasHangul(korean)) << "entry " << i << ": " << pair.korean;
        EXPECT_FALSE(english.isEmpty()) << "entry " << i;
        EXPECT_FALSE(HasHangul(english)) << "entry " << i << ": " << pair.english;
        EXPECT_EQ(Markers(korean), Markers(english)) << "entry " << i;
        // Numbered from %1 without a gap, so QString::arg fills them in order.
        int number = 0;
        for (const QString& marker : Markers(english))
            EXPECT_EQ(marker, QStringLiteral("%%1").arg(++number)) << "entry " << i;
    }
}

// One meaning, one id: two ids whose words differ only by a full stop drift apart when one
// is edited. The Korean says "게임 폴더" for the games folder and for a game's folder alike;
// their English keeps them apart.
TEST(BuiltInTexts, NoTwoIdsSayTheSameInEitherLanguage)
{
    const auto words = [](const char* text) {
        std::string said = text;
        if (said.ends_with('.'))
            said.pop_back();
        return said;
    };
    const std::set<std::pair<BuiltIn, BuiltIn>> sameKorean = {{BuiltIn::GameFolderNotThere, BuiltIn::GamesFolderGone}};
    const auto table = BuiltInTextTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            EXPECT_NE(words(table[i].english), words(table[j].english)) << "entries " << i << " and " << j;
            if (!sameKorean.contains({table[i].id, table[j].id})) {
                EXPECT_NE(words(table[i].korean), words(table[j].korean)) << "entries " << i << " and " << j;
            }
        }
    }
}

TEST(BuiltInTexts, TheEditionOfTheLoadedLanguageFileChoosesTheLanguage)
{
    const struct {
        const char* edition;
        bool korean;
    } cases[] = {{"Korean", true}, {"English", false}};
    for (const auto& c : cases) {
        const UiTextTable texts =
            LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QLatin1String(c.edition)));
        for (const BuiltInTextPair& pair : BuiltInTextTable()) {
            EXPECT_EQ(BuiltInText(pair.id, texts), QString::fromUtf8(c.korean ? pair.korean : pair.english)) << c.edition;
            EXPECT_EQ(BuiltInText(pair.id, texts), BuiltInText(pair.id, c.korean)) << c.edition;
        }
    }
}

} // namespace
