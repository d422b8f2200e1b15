/*
 * Tests FilterTreeModel on its own: the value nodes RebuildFilterTree builds from records, the
 * lists it returns for the details dialog, the root groups each language gets, and how checks,
 * unchecks and label clicks change what is checked. Every test builds a fresh model through
 * LoadedModel and counts filtersChanged with a QSignalSpy to tell when the visible list would need
 * rebuilding. Some tests also run ApplyFilters over a FilterIndex to confirm that the model's
 * checkState narrows or restores the list.
 */
#include "FilterFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Returns an owning raw pointer that callers wrap in unique_ptr. The groups are loaded before
// their values are filled, the order every test here follows.
FilterTreeModel* LoadedModel(const UiTextTable& texts, const std::vector<GameRecord>& records)
{
    auto* model = new FilterTreeModel;
    model->LoadFilterGroups(texts, kExecuters);
    model->RebuildFilterTree(records);
    return model;
}

// Values sort by code unit, not by locale: Action comes before RPG, which comes before rpg,
// because uppercase ASCII sorts before lowercase, and Latin sorts before Hangul. Empty and
// all-space values get no node, but the trailing blanks in "Beta  " are kept verbatim.
TEST(RebuildFilterTree, DistinctNonBlankValuesInCodeUnitOrder)
{
    const UiTextTable texts = KoreanTexts();
    const std::vector<GameRecord> records = MakeRecords(
        {
            {"a", "가", "A", "액션", "RPG", 0, "가나 소프트", "1990s", "Korean", "Korea"},
            {"b", "나", "B", "롤플레잉", "Action", 0, "Beta  ", "1990s", "English", "Korea"},
            {"c", "다", "C", "", "rpg", 0, "   ", "1980s", "Korean", ""},
            {"d", "라", "D", "액션", "Action", 0, "Alpha", "", "", "USA"},
            {"e", "마", "E", "", "", 0, "Alpha", "", "", ""},
        },
        texts);
    std::unique_ptr<FilterTreeModel> model(LoadedModel(texts, records));
    // The return value carries the distinct values per field for the details dialog, separate from
    // the tree nodes checked below.
    const DetailValueLists details = model->RebuildFilterTree(records);

    EXPECT_EQ(ValueTexts(*model, FilterGroup::EnglishGenre), (QStringList{"Action", "RPG", "rpg"}));
    EXPECT_EQ(ValueTexts(*model, FilterGroup::KoreanGenre), (QStringList{"롤플레잉", "액션"}));
    EXPECT_EQ(ValueTexts(*model, FilterGroup::Publisher), (QStringList{"Alpha", "Beta  ", "가나 소프트"}));
    // A value node's key is find, the group key, an underscore and the value exactly as stored, so
    // trailing blanks carry into the key.
    EXPECT_NE(model->itemOfKey(QStringLiteral("findpublisher_Beta  ")), nullptr);
    EXPECT_EQ(details.publishers, ValueTexts(*model, FilterGroup::Publisher));

    // The group keyed "language" holds the release periods, "released" the languages,
    // and the details dialog's boxes get the values of the field each edits.
    EXPECT_EQ(ValueTexts(*model, FilterGroup::ReleasePeriod), (QStringList{"1980s", "1990s"}));
    EXPECT_NE(model->itemOfKey(QStringLiteral("findlanguage_1980s")), nullptr);
    EXPECT_EQ(ValueTexts(*model, FilterGroup::Language), (QStringList{"English", "Korean"}));
    EXPECT_NE(model->itemOfKey(QStringLiteral("findreleased_English")), nullptr);
    EXPECT_EQ(details.releasePeriods, (QStringList{"1980s", "1990s"}));
    EXPECT_EQ(details.languages, (QStringList{"English", "Korean"}));
    // The details lists drop blank fields too: the empty countries of c and e leave only Korea and
    // USA.
    EXPECT_EQ(details.countries, (QStringList{"Korea", "USA"}));

    // A value no game has any more leaves the tree and the dialog.
    std::vector<GameRecord> changed = records;
    // Game a was the only holder of 가나 소프트. Moving it to Alpha must drop that node, and Alpha, now
    // held twice, must still appear once.
    changed[0].Publisher = QStringLiteral("Alpha");
    EXPECT_EQ(model->RebuildFilterTree(changed).publishers, (QStringList{"Alpha", "Beta  "}));
    EXPECT_EQ(ValueTexts(*model, FilterGroup::Publisher), (QStringList{"Alpha", "Beta  "}));
}

TEST(RebuildFilterTree, EnglishModeHasNoKoreanGroups)
{
    const UiTextTable texts = EnglishTexts();
    std::unique_ptr<FilterTreeModel> model(LoadedModel(texts, SampleRecords(texts)));
    QStringList roots;
    for (int row = 0; row < model->rowCount(); ++row)
        roots << model->item(row)->data(FilterTreeModel::KeyRole).toString();
    EXPECT_EQ(roots,
              (QStringList{"genree", "alphabet", "store", "executer", "publisher", "language", "released", "country"}));
    // Four games hold Puzzle and it appears once. Blank English genres and blank countries (xabcy,
    // star) get no node.
    EXPECT_EQ(ValueTexts(*model, FilterGroup::EnglishGenre), (QStringList{"Action", "Puzzle", "RPG"}));
    EXPECT_EQ(ValueTexts(*model, FilterGroup::Country), (QStringList{"France", "Japan", "Korea", "USA"}));
}

// Refilling the values drops their checks; the list must then be rebuilt, or it would
// stay filtered by checks the user can no longer see.
TEST(RebuildFilterTree, DroppedChecksRebuildTheList)
{
    const UiTextTable texts = KoreanTexts();
    const std::vector<GameRecord> records = SampleRecords(texts);
    std::unique_ptr<FilterTreeModel> model(LoadedModel(texts, records));
    const FilterIndex index(records, kExecuters, texts);
    QSignalSpy rebuilds(model.get(), &FilterTreeModel::filtersChanged);

    // Gamma is held only by xabcy and jamo, so one check emits one signal and shrinks the list to
    // 2.
    model->setData(model->indexOfKey(QStringLiteral("findpublisher_Gamma")), Qt::Checked, Qt::CheckStateRole);
    ASSERT_EQ(rebuilds.size(), 1);
    ASSERT_EQ(ApplyFilters(index, {model->checkState(), {}, true}).size(), 2);

    // The refill drops the publisher check, so the model signals once more and the list goes back
    // to every record in the index.
    model->RebuildFilterTree(records);
    EXPECT_EQ(rebuilds.size(), 2);
    EXPECT_TRUE(CheckedKeys(*model).isEmpty());
    EXPECT_EQ(ApplyFilters(index, {model->checkState(), {}, true}).size(), index.size());

    // Checks on fixed values survive a refill, which then leaves the list as it is.
    model->setData(model->indexOfKey(QString::fromUtf8("findganada_ㄱ")), Qt::Checked, Qt::CheckStateRole);
    model->setData(model->indexOfKey(QStringLiteral("findexecuter_W31KR")), Qt::Checked, Qt::CheckStateRole);
    model->setData(model->indexOfKey(QStringLiteral("findstore_no")), Qt::Checked, Qt::CheckStateRole);
    rebuilds.clear();
    model->RebuildFilterTree(records);
    EXPECT_EQ(rebuilds.size(), 0);
    // Keys come in tree order: the ganada group precedes store, and store precedes executer.
    EXPECT_EQ(CheckedKeys(*model), (QStringList{"findganada_ㄱ", "findstore_no", "findexecuter_W31KR"}));

    // Reloading the groups (another language) drops every check the same way.
    model->LoadFilterGroups(texts, kExecuters);
    EXPECT_EQ(rebuilds.size(), 1);
    EXPECT_TRUE(CheckedKeys(*model).isEmpty());
}

// Check and Uncheck go through setData with CheckStateRole, like a click on the box; Click goes
// through NodeClick, like a click on the label.
enum class Event { Check, Uncheck, Click };

// One scenario: events applied in order to a fresh model, then the checked keys in tree order and
// the number of filtersChanged signals expected.
struct TreeCase {
    const char* name;
    std::vector<std::pair<Event, const char*>> events;
    QStringList checkedAfter;
    int rebuilds;
};

// In the group-label case the four signals are Alpha checked, the group box clearing Alpha, Beta
// checked, and the label click clearing both Beta and the group.
TEST(FilterTreeEvents, ChecksKeepOneValuePerGroup)
{
    const UiTextTable texts = KoreanTexts();
    const std::vector<GameRecord> records = SampleRecords(texts);
    // clang-format off
    const TreeCase cases[] = {
        {"checking a second value unchecks the first",
         {{Event::Check, "findpublisher_Alpha"}, {Event::Check, "findpublisher_Beta"}}, {"findpublisher_Beta"}, 2},
        {"unchecking the only value clears the group",
         {{Event::Check, "findpublisher_Alpha"}, {Event::Uncheck, "findpublisher_Alpha"}}, {}, 2},
        {"other groups keep their checks",
         {{Event::Check, "findpublisher_Alpha"}, {Event::Check, "findgenree_RPG"}},
         {"findgenree_RPG", "findpublisher_Alpha"}, 2},
        {"clicking a checked label unchecks it",
         {{Event::Check, "findpublisher_Alpha"}, {Event::Click, "findpublisher_Alpha"}}, {}, 2},
        {"clicking an unchecked label checks it alone",
         {{Event::Check, "findpublisher_Alpha"}, {Event::Click, "findpublisher_Gamma"}}, {"findpublisher_Gamma"}, 2},
        {"checking a group's box clears its values and stays checked",
         {{Event::Check, "findpublisher_Alpha"}, {Event::Check, "publisher"}}, {"publisher"}, 2},
        {"clicking a group's label clears the values and the group",
         {{Event::Check, "findpublisher_Alpha"}, {Event::Check, "publisher"}, {Event::Check, "findpublisher_Beta"},
          {Event::Click, "publisher"}},
         {}, 4},
        {"a fixed group behaves the same",
         {{Event::Click, "findstore_no"}, {Event::Click, "findstore_yes"}}, {"findstore_yes"}, 2},
    };
    // clang-format on
    for (const TreeCase& c : cases) {
        // Each case gets its own model and spy, so checks and signals from earlier cases cannot
        // leak in.
        std::unique_ptr<FilterTreeModel> model(LoadedModel(texts, records));
        QSignalSpy rebuilds(model.get(), &FilterTreeModel::filtersChanged);
        for (const auto& [event, key] : c.events) {
            const QModelIndex node = model->indexOfKey(QString::fromUtf8(key));
            // An unknown key gives an invalid index; the case stops there and names the key in the
            // failure.
            ASSERT_TRUE(node.isValid()) << key;
            if (event == Event::Click)
                model->NodeClick(node);
            else
                model->setData(node, event == Event::Check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        }
        EXPECT_EQ(CheckedKeys(*model), c.checkedAfter) << c.name;
        EXPECT_EQ(rebuilds.size(), c.rebuilds) << c.name;
    }
}

// With no records the publisher group has no children, so checking or clicking it changes only the
// group's own check and never emits filtersChanged.
TEST(FilterTreeEvents, AGroupWithoutValuesNeverRebuilds)
{
    std::unique_ptr<FilterTreeModel> model(LoadedModel(KoreanTexts(), {}));
    QSignalSpy rebuilds(model.get(), &FilterTreeModel::filtersChanged);
    const QModelIndex publishers = model->indexOfKey(QStringLiteral("publisher"));
    ASSERT_FALSE(model->hasChildren(publishers));

    // setData still succeeds and leaves the group checked even with nothing under it.
    EXPECT_TRUE(model->setData(publishers, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(CheckedKeys(*model), QStringList{"publisher"});
    // NodeClick unchecks the group and returns false here, matching the zero signal count below.
    EXPECT_FALSE(model->NodeClick(publishers));
    EXPECT_TRUE(CheckedKeys(*model).isEmpty());
    EXPECT_EQ(rebuilds.size(), 0);
}

TEST(FilterTreeEvents, NodesAreUserCheckableAndKeyed)
{
    std::unique_ptr<FilterTreeModel> model(LoadedModel(KoreanTexts(), SampleRecords(KoreanTexts())));
    // Samples one Korean-only group, one fixed value and one record-derived value; each must be
    // user-checkable, not editable, and start unchecked.
    for (const char* key : {"genrek", "findalphabet_Z", "findcountry_USA"}) {
        const QModelIndex node = model->indexOfKey(QString::fromUtf8(key));
        ASSERT_TRUE(node.isValid()) << key;
        EXPECT_TRUE(model->flags(node) & Qt::ItemIsUserCheckable) << key;
        EXPECT_FALSE(model->flags(node) & Qt::ItemIsEditable) << key;
        EXPECT_EQ(node.data(Qt::CheckStateRole).toInt(), Qt::Unchecked) << key;
    }
}

} // namespace
