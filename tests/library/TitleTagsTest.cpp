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

TEST(TitleTags, ComposeAndStripRoundTrip)
{
    const UiTextTable texts = ExampleTexts();
    const struct {
        TitleTagFacts facts;
        const char* tagged;
    } cases[] = {
        {{true, true, "W95KR_old", true}, "X [c, s, e] (packed)"},
        {{false, true, "0.74", false}, "X [s]"},
        {{true, false, "W95KR_old", false}, "X [c]"}, // no executer tag without own settings
        {{false, false, "", false}, "X"},
        {{false, true, "M88", false}, "X [s, m]"},
        {{false, false, "", true}, "X (packed)"},
    };
    for (const auto& c : cases) {
        const QString tagged = AppendTitleTags(QStringLiteral("X"), c.facts, texts);
        EXPECT_EQ(tagged, QString::fromUtf8(c.tagged));
        EXPECT_EQ(StripTitleTags(tagged, texts), QStringLiteral("X")) << c.tagged;
    }
}

TEST(TitleTags, TitlesHoldingCommasAndBracketsSurviveTheirTags)
{
    const UiTextTable texts = ExampleTexts();
    for (const char* title : {"Doom, Quake", "Pack [1] [2]", "A] [B", "  spaced  "}) {
        const QString tagged =
            AppendTitleTags(QString::fromUtf8(title), TitleTagFacts{true, true, QStringLiteral("W95KR_old"), true}, texts);
        EXPECT_EQ(StripTitleTags(tagged, texts), QString::fromUtf8(title).trimmed()) << title;
    }
}

TEST(TitleTags, EmptyTagTextsNeverStripBlanks)
{
    QStringList lines(410, QString());
    lines[1] = QStringLiteral("Kelvorunda");
    const UiTextTable texts(lines);
    EXPECT_EQ(StripTitleTags(QStringLiteral("Space Quest, The Sarien"), texts), QStringLiteral("Space Quest, The Sarien"));
}

TEST(TitleTags, ShippedTextsRoundTripForEveryExecuter)
{
    for (const char* edition : {"Korean", "English"}) {
        QStringList lines{QString()};
        QFile file(QStringLiteral(KELVORUNDA_DATA_DIR "/%1/language.dat").arg(QLatin1String(edition)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray& line : file.readAll().split('\n'))
            lines << QString::fromUtf8(line).remove(QLatin1Char('\r'));
        const UiTextTable texts(lines);
        for (const char* executer :
             {"W31KR", "W95KR_old", "W98EN-x", "DOSBox-x", "Windows", "NP21", "M88", "PCem", "VBA", "0.74"}) {
            const TitleTagFacts facts{true, true, QString::fromLatin1(executer), true};
            const QString tagged = AppendTitleTags(QString::fromUtf8("둠 2"), facts, texts);
            EXPECT_NE(tagged, QString::fromUtf8("둠 2"));
            EXPECT_EQ(StripTitleTags(tagged, texts), QString::fromUtf8("둠 2")) << edition << " " << executer;
        }
    }
}

} // namespace

namespace {

// Every tag the executer table hands out is also stripped again.
TEST(TitleTags, EveryExecuterTagIsInTheStripOrder)
{
    const QList<int> order = TitleTagStripOrder();
    for (const ExecuterInfo& info : ListedExecuters()) {
        EXPECT_EQ(ExecuterTagText(info.name), info.tagText);
        if (info.tagText != 0) {
            EXPECT_TRUE(order.contains(info.tagText)) << info.name.toStdString();
        }
    }
    // Each tag once; the own-settings and CD tags peel last, as they were appended first.
    EXPECT_EQ(QSet<int>(order.cbegin(), order.cend()).size(), order.size());
    ASSERT_GE(order.size(), 2);
    EXPECT_EQ(order[order.size() - 2], kTextOwnSettingsTag);
    EXPECT_EQ(order.last(), kTextCdTag);
}

} // namespace
