/*
 * Tests the game-list filter. A FilterTreeModel is built from the texts, executers and records,
 * and check boxes are set on its items. model.checkState(), a search text and a title language
 * then form a FilterQuery. ApplyFilters runs that query over a FilterIndex and returns record
 * indexes, which VisibleFolders turns into folder names in record order. The cases set the rules:
 * checks within one group are alternatives, and every active group must accept. A group whose
 * values are all checked, or that has only one value, filters nothing. Whether a game counts as
 * packed comes from its record, not its titles.
 */
#include "FilterFixture.h"

#include <gtest/gtest.h>

namespace {

// One row: the keys to check, the search text, the title language, and the expected folders in
// record order.
struct EngineCase {
    const char* name;
    QStringList checkedKeys;
    const char* search;
    bool koreanTitles;
    QStringList expected;
};

// Every sample folder in record order; results keep this order, so a query that filters nothing
// gives exactly this list.
const QStringList kAll{"gaeul", "kkachi", "namu", "abcgame", "xabcy", "seas", "star", "jamo", "untitled", "ecole"};

// Members are initialised in declaration order, so texts must stay above records, and both must
// stay above index, which reads them while it is built. The index is built once per test; only the
// model is rebuilt between cases.
class FilterEngineTest : public ::testing::Test {
protected:
    UiTextTable texts = KoreanTexts();
    std::vector<GameRecord> records = SampleRecords(texts);
    FilterTreeModel model;
    FilterIndex index{records, kExecuters, texts};

    void SetUp() override { reset(); }

    // Groups are loaded before the tree is filled from the records. The case loop calls this first
    // so checks from the previous case do not carry over.
    void reset()
    {
        model.LoadFilterGroups(texts, kExecuters);
        model.RebuildFilterTree(records);
    }

    // Sets checks as they stand, several per group if asked: the engine takes any number.
    void check(const QStringList& keys)
    {
        // ASSERT_NE returns from check() only, which leaves later keys unchecked and lets the
        // case's EXPECT report the mismatch.
        for (const QString& key : keys) {
            QStandardItem* node = model.itemOfKey(key);
            ASSERT_NE(node, nullptr) << key.toStdString();
            node->setCheckState(Qt::Checked);
        }
    }

    QStringList visible(const QString& search = {}, bool koreanTitles = true)
    {
        // koreanTitles chooses which title the search reads and which title the initial and letter
        // groups go by.
        return VisibleFolders(index, ApplyFilters(index, FilterQuery{model.checkState(), search, koreanTitles}));
    }
};

// Keys are a group prefix followed by a value. An empty title is left out of both store filters.
// Records with out-of-range executer indexes match no executer check. The language and released
// groups hold each other's values, as their labels say. A search in one title language misses text
// found only in the other.
TEST_F(FilterEngineTest, ChecksAndSearchSelectTheGames)
{
    // clang-format off
    const EngineCase cases[] = {
        {"nothing checked", {}, "", true, kAll},
        {"one genre", {"findgenree_RPG"}, "", true, {"gaeul", "namu", "untitled"}},
        {"two genres are alternatives", {"findgenree_RPG", "findgenree_Action"}, "", true,
         {"gaeul", "kkachi", "namu", "seas", "untitled"}},
        {"every genre checked filters nothing", {"findgenree_RPG", "findgenree_Action", "findgenree_Puzzle"}, "", true, kAll},
        {"Korean genre", {"findgenrek_퍼즐"}, "", true, {"abcgame", "xabcy", "jamo"}},
        {"initial with double consonant and cluster", {"findganada_ㄱ"}, "", true, {"gaeul", "kkachi", "jamo"}},
        {"initial symbols", {"findganada_~!@#"}, "", true, {"star", "ecole"}},
        {"initials Latin and digits", {"findganada_ABC", "findganada_123"}, "", true, {"abcgame", "xabcy", "seas"}},
        {"letter", {"findalphabet_A"}, "", true, {"abcgame"}},
        {"letter from a lower-case title", {"findalphabet_X"}, "", true, {"xabcy"}},
        {"alphabet digits", {"findalphabet_123"}, "", true, {"seas"}},
        {"alphabet symbols", {"findalphabet_~!@#"}, "", true, {"star", "ecole"}},
        {"letter on English titles", {"findalphabet_A"}, "", false, {"gaeul", "abcgame"}},
        {"initial on English titles", {"findganada_ABC"}, "", false, {"gaeul", "kkachi", "namu", "abcgame", "xabcy", "jamo"}},
        {"packed", {"findstore_no"}, "", true, {"kkachi"}},
        {"unpacked, an empty title is neither",
         {"findstore_yes"}, "", true, {"gaeul", "namu", "abcgame", "xabcy", "seas", "star", "jamo", "ecole"}},
        {"packed and unpacked filter nothing", {"findstore_no", "findstore_yes"}, "", true, kAll},
        {"executer; bad indexes match none", {"findexecuter_0.74"}, "", true, {"gaeul", "namu", "jamo", "untitled", "ecole"}},
        {"two executers", {"findexecuter_W31KR", "findexecuter_DOSBox-x"}, "", true, {"kkachi", "abcgame", "seas"}},
        {"publisher", {"findpublisher_Gamma"}, "", true, {"xabcy", "jamo"}},
        {"group keyed language holds release periods", {"findlanguage_1980s"}, "", true, {"kkachi", "seas"}},
        {"group keyed released holds languages", {"findreleased_English"}, "", true, {"kkachi", "namu", "seas"}},
        {"every active group must accept", {"findcountry_Korea", "findgenree_Puzzle"}, "", true, {"jamo"}},
        {"search ignores blanks and case", {}, "a b c", true, {"abcgame", "xabcy"}},
        {"search of blanks only", {}, "   ", true, kAll},
        {"search sees the packed marker", {}, "압축", true, {"kkachi"}},
        {"search in the shown title language", {}, "star", false, {"star"}},
        {"search misses the other title language", {}, "star", true, {}},
        {"group and search", {"findgenree_RPG"}, "나무", true, {"namu"}},
        {"three groups and search", {"findgenree_Action", "findexecuter_W31KR"}, "까", true, {"kkachi"}},
        {"nothing left", {"findstore_no", "findpublisher_Alpha"}, "", true, {}},
    };
    // clang-format on
    for (const EngineCase& c : cases) {
        reset();
        check(c.checkedKeys);
        // The search arrives as UTF-8 so the Korean search rows reach the filter intact.
        EXPECT_EQ(visible(QString::fromUtf8(c.search), c.koreanTitles), c.expected) << c.name;
    }
}

TEST_F(FilterEngineTest, BadExecuterIndexesAreListedAndNamedEmpty)
{
    EXPECT_EQ(index.executerName(4), QString()); // 99
    EXPECT_EQ(index.executerName(6), QString()); // -1
    EXPECT_EQ(index.executerName(1), QStringLiteral("W31KR"));
    // Records with bad executer indexes stay listed when nothing is checked.
    EXPECT_EQ(visible(), kAll);
}

// refresh replaces record 1, and called with index.size() it appends a new record. The model is
// not rebuilt, yet the existing store check applies to the new data.
TEST_F(FilterEngineTest, ARefreshedRecordIsFilteredByItsNewKeys)
{
    check({"findstore_no"});
    ASSERT_EQ(visible(), QStringList{"kkachi"});

    // The fixture's records stay as they were; only the index sees the changes, and the visible
    // names are read from it.
    GameRecord unpacked = records[1];
    unpacked.Tags.packed = false;
    index.refresh(1, unpacked);
    GameRecord added = records[0];
    added.Folder = QStringLiteral("added");
    added.Tags.packed = true;
    index.refresh(index.size(), added);

    EXPECT_EQ(visible(), QStringList{"added"});
}

// Both records share the country Korea, so its group has one value; checking that value leaves the
// group inactive and both records listed.
TEST(FilterEngine, AGroupWithOneValueNeverFilters)
{
    const UiTextTable texts = KoreanTexts();
    const std::vector<GameRecord> records = MakeRecords({{"a", "가", "A", "", "RPG", 0, "", "", "", "Korea"},
                                                         {"b", "나", "B", "", "Action", 0, "", "", "", "Korea"}},
                                                        texts);
    FilterTreeModel model;
    model.LoadFilterGroups(texts, kExecuters);
    model.RebuildFilterTree(records);
    const FilterIndex index(records, kExecuters, texts);

    model.itemOfKey(QStringLiteral("findcountry_Korea"))->setCheckState(Qt::Checked);
    EXPECT_FALSE(IsGroupActive(model.checkState()[FilterGroup::Country]));
    EXPECT_EQ(ApplyFilters(index, {model.checkState(), {}, true}), (QList<int>{0, 1}));
}

// English texts build no Korean groups, and checkState() reports koreanMode off.
TEST(FilterEngine, KoreanGroupsTakePartOnlyInKoreanMode)
{
    const UiTextTable texts = EnglishTexts();
    const std::vector<GameRecord> records = SampleRecords(texts);
    FilterTreeModel model;
    model.LoadFilterGroups(texts, kExecuters);
    model.RebuildFilterTree(records);
    EXPECT_EQ(model.groupItem(FilterGroup::KoreanGenre), nullptr);
    EXPECT_EQ(model.groupItem(FilterGroup::KoreanInitial), nullptr);

    // Checks that claim the Korean groups anyway are passed over.
    FilterQuery query{model.checkState(), {}, true};
    ASSERT_FALSE(query.checks.koreanMode);
    // Entries filled in by hand for the two Korean groups are ignored while koreanMode is off, so
    // every record stays listed.
    query.checks[FilterGroup::KoreanInitial] = {true, 17, {{QString::fromUtf8("findganada_ㄱ"), QString::fromUtf8("ㄱ")}}};
    query.checks[FilterGroup::KoreanGenre] = {true, 3, {{QString::fromUtf8("findgenrek_퍼즐"), QString::fromUtf8("퍼즐")}}};
    const FilterIndex index(records, kExecuters, texts);
    EXPECT_EQ(ApplyFilters(index, query).size(), index.size());
}

TEST(FilterEngine, AnEmptyLibraryListsNothing)
{
    // An empty index gives an empty result, even with a search text that would need a title to
    // match.
    const FilterIndex index(std::vector<GameRecord>{}, kExecuters, KoreanTexts());
    EXPECT_TRUE(ApplyFilters(index, FilterQuery{{}, QStringLiteral("x"), true}).isEmpty());
}

} // namespace

namespace {

// Titles of their own holding the words of the tags and of the packed marker, in either
// edition: the packed filters go by the record's fact, in both title languages.
TEST(FilterEngine, AGameIsFiledAsPackedByItsRecordNeverByItsTitlesWords)
{
    // Each title pairs with one packed and one unpacked record, whose folders end in "p" or "u".
    // The titles carry packed, CD and own-settings words as well as the edition's own marker, yet
    // only record.Tags.packed decides the result.
    for (const UiTextTable& texts : {KoreanTexts(), EnglishTexts()}) {
        const QStringList titles{QStringLiteral("Doom (packed)"),
                                 QString::fromUtf8("둠 (압축)"),
                                 QStringLiteral("Doom [CD]"),
                                 QStringLiteral("Doom") + texts.text(kTextPackedMarker),
                                 QStringLiteral("Doom ") + texts.text(kTextCdTag),
                                 QStringLiteral("Doom ") + texts.text(kTextOwnSettingsTag),
                                 QStringLiteral("Doom")};
        std::vector<GameRecord> records;
        QStringList packed;
        QStringList unpacked;
        for (qsizetype n = 0; n < titles.size(); ++n) {
            for (const bool isPacked : {false, true}) {
                GameRecord record;
                record.Folder = QStringLiteral("g%1").arg(n) + (isPacked ? QStringLiteral("p") : QStringLiteral("u"));
                // Both title languages hold the same text, so the marker words are present
                // whichever one is shown.
                record.Title[0] = record.Title[1] = titles[n];
                record.Tags.packed = isPacked;
                // The CD setting alternates by title, so it cannot line up with either store
                // filter.
                record.Tags.hasCdSettings = n % 2 == 0;
                (isPacked ? packed : unpacked) << record.Folder;
                records.push_back(record);
            }
        }
        const FilterIndex index(records, kExecuters, texts);
        for (const bool koreanTitles : {true, false}) {
            for (const char* key : {"findstore_no", "findstore_yes"}) {
                // A fresh model for each key means only one store value is checked at a time;
                // checking both would filter nothing.
                FilterTreeModel model;
                model.LoadFilterGroups(texts, kExecuters);
                model.RebuildFilterTree(records);
                model.itemOfKey(QLatin1String(key))->setCheckState(Qt::Checked);
                const QStringList visible =
                    VisibleFolders(index, ApplyFilters(index, FilterQuery{model.checkState(), QString(), koreanTitles}));
                EXPECT_EQ(visible, QLatin1String(key) == QLatin1String("findstore_no") ? packed : unpacked)
                    << key << " " << koreanTitles;
            }
        }
    }
}

} // namespace
