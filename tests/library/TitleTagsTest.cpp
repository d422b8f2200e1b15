/*
 * Tests the round trip between tagging game titles and taking the tags back off records read from
 * an older cache. AppendTitleTags builds a tagged title from TitleTagFacts and a UiTextTable.
 * OldCacheRecord puts that form into both titles and sets TitlesTagged. SplitTaggedTitles must
 * then restore the plain titles, fill Tags and clear the flag. The cases cover titles that hold
 * tag-like words, titles whose endings differ, records without the flag, empty tag texts, the
 * shipped language files for each listed executer, and the order that TitleTagStripOrder gives.
 */
#include "library/TitleTags.h"
#include "settings/ExecuterTable.h"
#include "core/UiTextIds.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Example tag texts: [c] CD, [s] own settings, [e] W95KR_old, [m] M88, "m" packed marker.
UiTextTable ExampleTexts()
{
    // Every entry gets its own "[xN]" text, so no entry is empty and none repeats another. A stray
    // id that reached the output would show up as its own index rather than vanish.
    QStringList lines(410, QStringLiteral("[x%1]"));
    for (int n = 0; n < lines.size(); ++n)
        lines[n] = QStringLiteral("[x%1]").arg(n);
    lines[163] = QStringLiteral("[c]");
    lines[164] = QStringLiteral("[s]");
    lines[351] = QStringLiteral("[e]");
    lines[339] = QStringLiteral("[m]");
    lines[257] = QStringLiteral(" (packed)");
    return UiTextTable(lines);
}

// The old cache's titles with their tags, as a record read from it holds them.
GameRecord OldCacheRecord(const QString& korean, const QString& english, const TitleTagFacts& facts,
                          const UiTextTable& texts)
{
    GameRecord record;
    // Both titles get the same facts. The split only takes tags that both titles end with.
    record.Title[0] = AppendTitleTags(korean, facts, texts);
    record.Title[1] = AppendTitleTags(english, facts, texts);
    // The flag is what lets SplitTaggedTitles strip anything. A record without it is left alone,
    // as the later test shows.
    record.TitlesTagged = true;
    return record;
}

TEST(TitleTags, ComposeAndSplitRoundTrip)
{
    const UiTextTable texts = ExampleTexts();
    const int w95 = ExecuterTagText(QStringLiteral("W95KR_old"));
    const int m88 = ExecuterTagText(QStringLiteral("M88"));
    // These checks confirm that ExecuterTagText maps these executer names onto entries this table
    // sets. Without them, the expected strings below would not hold.
    ASSERT_EQ(texts.text(w95), QStringLiteral("[e]"));
    ASSERT_EQ(texts.text(m88), QStringLiteral("[m]"));
    const struct {
        TitleTagFacts facts;
        const char* tagged;
    } cases[] = {
        {{true, true, w95, true}, "X [c, s, e] (packed)"},
        {{false, true, 0, false}, "X [s]"},
        {{true, false, w95, false}, "X [c]"}, // no executer tag without own settings
        {{false, false, 0, false}, "X"},
        {{false, true, m88, false}, "X [s, m]"},
        {{false, false, 0, true}, "X (packed)"},
    };
    // The expected strings show the format: the CD, own-settings and executer tags go in that
    // order inside one bracket, separated by ", ", and the packed marker comes after the bracket.
    for (const auto& c : cases) {
        const QString tagged = AppendTitleTags(QStringLiteral("X"), c.facts, texts);
        EXPECT_EQ(tagged, QString::fromUtf8(c.tagged));
        GameRecord record = OldCacheRecord(QStringLiteral("X"), QStringLiteral("X"), c.facts, texts);
        SplitTaggedTitles(record, texts);
        EXPECT_EQ(record.Title[0], QStringLiteral("X")) << c.tagged;
        EXPECT_EQ(record.Title[1], QStringLiteral("X")) << c.tagged;
        EXPECT_FALSE(record.TitlesTagged);
        // The executer tag is only written when there are own settings. For the case {true, false,
        // w95, false}, the title reads "X [c]", so the split gives back executerTag 0, not w95.
        const TitleTagFacts read{c.facts.hasCdSettings, c.facts.hasOwnSettings,
                                 c.facts.hasOwnSettings ? c.facts.executerTag : 0, c.facts.packed};
        EXPECT_EQ(record.Tags, read) << c.tagged;
    }
}

// Only the appended suffix may go. For example, "X (packed) 2" is tagged as "X (packed) 2 [c, s,
// e] (packed)", and its inner "(packed)" must survive, as must the leading "[c]" of "[c] Zone".
TEST(TitleTags, TitlesHoldingTagWordsSurviveTheirTags)
{
    const UiTextTable texts = ExampleTexts();
    const TitleTagFacts facts{true, true, ExecuterTagText(QStringLiteral("W95KR_old")), true};
    for (const char* title :
         {"Doom, Quake", "Pack [1] [2]", "A] [B", "  spaced  ", "X (packed) 2", "[c] Zone", "A [s], B"}) {
        GameRecord record = OldCacheRecord(QString::fromUtf8(title), QStringLiteral("E"), facts, texts);
        SplitTaggedTitles(record, texts);
        EXPECT_EQ(record.Title[0], QString::fromUtf8(title));
        EXPECT_EQ(record.Title[1], QStringLiteral("E"));
        EXPECT_EQ(record.Tags, facts) << title;
    }
}

// Only the tags both titles end with are taken: one title ending in tag words of its own
// keeps them, and the other title's words decide nothing.
TEST(TitleTags, OnlyTagsBothTitlesEndWithAreTaken)
{
    const UiTextTable texts = ExampleTexts();
    GameRecord record;
    record.Title[0] = QStringLiteral("Doom (packed)");
    record.Title[1] = QStringLiteral("Doom [c]");
    record.TitlesTagged = true;
    SplitTaggedTitles(record, texts);
    EXPECT_EQ(record.Title[0], QStringLiteral("Doom (packed)"));
    EXPECT_EQ(record.Title[1], QStringLiteral("Doom [c]"));
    // Title[0] ends in the packed marker and Title[1] ends in "[c]", so no suffix is shared: both
    // titles keep their text and Tags stays default.
    EXPECT_EQ(record.Tags, TitleTagFacts());
}

// A record of the newer form holds plain titles beside its facts: nothing is taken off.
TEST(TitleTags, ARecordWithItsOwnFactsIsLeftAsItIs)
{
    const UiTextTable texts = ExampleTexts();
    GameRecord record;
    record.Title[0] = record.Title[1] = QStringLiteral("Doom [c] (packed)");
    SplitTaggedTitles(record, texts);
    EXPECT_EQ(record.Title[0], QStringLiteral("Doom [c] (packed)"));
    EXPECT_EQ(record.Tags, TitleTagFacts());
    record.Tags.packed = true;
    // Without the flag the title is already plain, so ListedTitle adds the packed marker from Tags
    // even though the title happens to end with that same text.
    EXPECT_EQ(ListedTitle(record, true, texts), QStringLiteral("Doom [c] (packed) (packed)"));
    record.Title[0].clear();
    record.Folder = QStringLiteral("doomdir");
    // With the first title empty, the listed title falls back to Folder, still followed by the
    // packed marker.
    EXPECT_EQ(ListedTitle(record, true, texts), QStringLiteral("doomdir (packed)"));
}

TEST(TitleTags, EmptyTagTextsAddNothing)
{
    // Every tag text is empty except entry 1, so tagging appends nothing, not even a bracket or
    // separator.
    QStringList lines(410, QString());
    lines[1] = QStringLiteral("Kelvorunda");
    const UiTextTable texts(lines);
    const TitleTagFacts facts{true, true, ExecuterTagText(QStringLiteral("M88")), true};
    EXPECT_EQ(AppendTitleTags(QStringLiteral("Space Quest, The Sarien"), facts, texts),
              QStringLiteral("Space Quest, The Sarien"));
    GameRecord record = OldCacheRecord(QStringLiteral("Space Quest "), QStringLiteral("Space Quest "), facts, texts);
    SplitTaggedTitles(record, texts);
    // The trailing blank of the title survives the split: nothing is trimmed when no tag text
    // matched.
    EXPECT_EQ(record.Title[0], QStringLiteral("Space Quest "));
}

TEST(TitleTags, ShippedTextsRoundTripForEveryExecuter)
{
    for (const char* edition : {"Korean", "English"}) {
        // The leading empty entry shifts the file's first line to index 1.
        QStringList lines{QString()};
        QFile file(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QLatin1String(edition)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray& line : file.readAll().split('\n'))
            lines << QString::fromUtf8(line).remove(QLatin1Char('\r'));
        const UiTextTable texts(lines);
        for (const char* executer :
             {"W31KR", "W95KR_old", "W98EN-x", "DOSBox-x", "Windows", "NP21", "M88", "PCem", "VBA", "0.74"}) {
            const TitleTagFacts facts{true, true, ExecuterTagText(QString::fromLatin1(executer)), true};
            const QString tagged = AppendTitleTags(QString::fromUtf8("둠 2"), facts, texts);
            // With every fact set, the tagged title must differ from the plain one, so the shipped
            // texts are not all empty.
            EXPECT_NE(tagged, QString::fromUtf8("둠 2"));
            GameRecord record = OldCacheRecord(QString::fromUtf8("둠 2"), QStringLiteral("Doom 2"), facts, texts);
            SplitTaggedTitles(record, texts);
            EXPECT_EQ(record.Title[0], QString::fromUtf8("둠 2")) << edition << " " << executer;
            EXPECT_EQ(record.Title[1], QStringLiteral("Doom 2")) << edition << " " << executer;
            // The recovered facts include the executer tag, so each executer's text in each
            // language file must be told apart on the way back.
            EXPECT_EQ(record.Tags, facts) << edition << " " << executer;
        }
    }
}

} // namespace

namespace {

// Every tag the executer table hands out is also read back from an older cache.
TEST(TitleTags, EveryExecuterTagIsInTheStripOrder)
{
    const QList<int> order = TitleTagStripOrder();
    for (const ExecuterInfo& info : ListedExecuters()) {
        // The table's own tagText must agree with the lookup by name. A tagText of 0 means the
        // executer has no tag.
        EXPECT_EQ(ExecuterTagText(info.name), info.tagText);
        if (info.tagText != 0) {
            EXPECT_TRUE(order.contains(info.tagText)) << info.name.toStdString();
        }
    }
    // Each tag once; the own-settings and CD tags peel last, as they were appended first.
    EXPECT_EQ(QSet<int>(order.cbegin(), order.cend()).size(), order.size());
    // This guards the index order.size() - 2 below.
    ASSERT_GE(order.size(), 2);
    EXPECT_EQ(order[order.size() - 2], kTextOwnSettingsTag);
    EXPECT_EQ(order.last(), kTextCdTag);
}

} // namespace
