// The texts of exports and imports read the same in both shipped editions: each holds
// the same "<n>" places, and the Korean one is Korean.
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

namespace {

// Collects the distinct "<digit>" places of a text as a set, so order and repeats do not count:
// "<1> of <2>, <1>" gives {"<1>", "<2>"}. Only one digit fits between the brackets, so "<10>" is
// not matched.
std::set<QString> Places(const QString& text)
{
    std::set<QString> places;
    const QRegularExpression place(QStringLiteral("<[0-9]>"));
    for (auto it = place.globalMatch(text); it.hasNext();)
        places.insert(it.next().captured());
    return places;
}

TEST(ExportTexts, BothEditionsHoldEachTextWithTheSamePlaces)
{
    const UiTextTable korean = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    const UiTextTable english = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
    // Each export or import text number is checked in both editions; SCOPED_TRACE puts the number
    // on any failure message.
    for (const int number : kExportImportUiTexts) {
        SCOPED_TRACE(number);
        const QString k = korean.text(number);
        const QString e = english.text(number);
        EXPECT_FALSE(e.isEmpty());
        EXPECT_NE(e, QStringLiteral("(reserved)"));
        EXPECT_NE(k, QString::fromUtf8("(예비)"));
        // A Korean text must hold at least one character of the Hangul syllable block, U+AC00 to
        // U+D7A3.
        EXPECT_TRUE(
            std::any_of(k.cbegin(), k.cend(), [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; }));
        EXPECT_EQ(Places(k), Places(e));
    }
    // Loading the list into a set drops repeats, so equal sizes prove no text number is listed
    // twice.
    const std::set<int> distinct(std::begin(kExportImportUiTexts), std::end(kExportImportUiTexts));
    EXPECT_EQ(distinct.size(), std::size(kExportImportUiTexts));
}

} // namespace
