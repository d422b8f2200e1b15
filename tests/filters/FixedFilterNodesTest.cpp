/*
 * Tests FixedFilterNodes, which returns a flat list of groups and their fixed children, each child
 * tied to its group by parentKey. A synthetic text table picks the language: when the title line
 * is exactly the Korean title, the Korean groups and the Hangul initials are added.
 */
#include "core/UiTextLoader.h"
#include "filters/FixedFilterNodes.h"

#include <gtest/gtest.h>

namespace {

// Filters the flat list by parentKey and keeps list order; an empty parent selects the root
// groups.
QStringList KeysOf(const QList<FilterNode>& nodes, const QString& parent)
{
    QStringList keys;
    for (const FilterNode& node : nodes) {
        if (node.parentKey == parent)
            keys << node.key;
    }
    return keys;
}

// Builds a table from a title line followed by placeholder lines text2, text3 and so on, joined
// with CRLF, so each node's text shows which line it came from.
UiTextTable Texts(const char* title)
{
    QStringList lines{QString::fromUtf8(title)};
    for (int n = 2; n <= 409; ++n)
        lines << QStringLiteral("text%1").arg(n);
    return ParseLanguageText(lines.join(QStringLiteral("\r\n")));
}

TEST(FixedFilterNodes, KoreanTitleAddsTheKoreanGroupsAndInitials)
{
    const QList<FilterNode> nodes = FixedFilterNodes(Texts("켈보룬다"), {"0.74", "W31KR"});
    EXPECT_EQ(KeysOf(nodes, QString()), (QStringList{"genrek", "genree", "ganada", "alphabet", "store", "executer",
                                                     "publisher", "language", "released", "country"}));
    const QStringList initials = KeysOf(nodes, QStringLiteral("ganada"));
    ASSERT_EQ(initials.size(), 17);
    EXPECT_EQ(initials.first(), QString::fromUtf8("findganada_ㄱ"));
    EXPECT_EQ(initials.last(), QStringLiteral("findganada_~!@#"));
    EXPECT_EQ(KeysOf(nodes, QStringLiteral("alphabet")).size(), 28);
    EXPECT_EQ(KeysOf(nodes, QStringLiteral("store")), (QStringList{"findstore_no", "findstore_yes"}));
    EXPECT_EQ(KeysOf(nodes, QStringLiteral("executer")), (QStringList{"findexecuter_0.74", "findexecuter_W31KR"}));
    // Group texts come from the table, while executer nodes use the executer names themselves, so
    // the last node reads W31KR.
    EXPECT_EQ(nodes[0].text, QStringLiteral("text30"));
    EXPECT_EQ(nodes.back().text, QStringLiteral("W31KR"));
}

TEST(FixedFilterNodes, EnglishOrALongerKoreanTitleHasNoKoreanGroups)
{
    // Only an exact title match counts as Korean, so a longer title that starts with it does not.
    // An empty executer list leaves the executer group without children.
    for (const char* title : {"Kelvorunda", "켈보룬다 plus"}) {
        const QList<FilterNode> nodes = FixedFilterNodes(Texts(title), {});
        EXPECT_EQ(KeysOf(nodes, QString()).first(), QStringLiteral("genree")) << title;
        EXPECT_TRUE(KeysOf(nodes, QStringLiteral("ganada")).isEmpty()) << title;
        EXPECT_TRUE(KeysOf(nodes, QStringLiteral("executer")).isEmpty()) << title;
    }
}

} // namespace
