// The filter index and the filter tree following the owner of the library's changes:
// after every change they hold what a full rebuild over the library would give, and the
// tree keeps the checks of the values that stay.
#include "FilterFixture.h"

#include "filters/FilterIndexFollower.h"
#include "library/LibraryTracker.h"
#include "settings/OptionSchemaLoader.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A schema whose executers are kExecuters.
OptionSchema ExecuterSchema()
{
    // The names follow kExecuters in order, because expectAsIfRebuilt builds its fresh index from
    // kExecuters directly and compares it with the followed one.
    return ParseOptionSchema(
        QStringLiteral("\n@Tl\nEmulator|version;%1;<INDEX>\nend\n").arg(kExecuters.join(QLatin1Char('|'))), {});
}

// Pairs each record with an empty Picture and keeps record order.
GameLibrary LibraryOf(const std::vector<GameRecord>& records)
{
    std::vector<GameEntry> entries;
    for (const GameRecord& record : records)
        entries.emplace_back(record, Picture());
    return GameLibrary(std::move(entries));
}

// Reads the records back in the tracker's current order, after any adds, renames and removals, so
// a fresh tree can be built from them.
std::vector<GameRecord> RecordsOf(const LibraryTracker& tracker)
{
    std::vector<GameRecord> records;
    for (const GameEntry& entry : tracker.entries())
        records.push_back(entry.record);
    return records;
}

// The groups whose nodes come from record values; the fixed groups are not compared.
const FilterGroup kValueGroups[] = {FilterGroup::KoreanGenre,   FilterGroup::EnglishGenre, FilterGroup::Publisher,
                                    FilterGroup::ReleasePeriod, FilterGroup::Language,     FilterGroup::Country};

// context is declared last, so it is destroyed before the tree, the index and the tracker it was
// passed alongside.
struct LibraryFollowingTest : ::testing::Test {
    UiTextTable texts = KoreanTexts();
    OptionSchema schema = ExecuterSchema();
    LibraryTracker tracker;
    FilterIndex index;
    FilterTreeModel tree;
    QObject context;

    // The tracker is filled before either follower attaches and the groups are loaded before the
    // tree follows, so the start state already matches a fresh build.
    LibraryFollowingTest()
    {
        tracker.reset(LibraryOf(SampleRecords(texts)));
        tree.LoadFilterGroups(texts, kExecuters);
        FollowLibrary(index, tracker, schema, texts, &context);
        tree.followLibrary(tracker);
    }

    // The index and the tree hold what building them afresh over the library gives.
    void expectAsIfRebuilt(const char* step)
    {
        // A reference index straight from the tracker's library and a reference tree from a
        // brand-new model, so each followed result is checked against a from-scratch build.
        const FilterIndex fresh(tracker.library(), kExecuters, texts);
        ASSERT_EQ(index.size(), fresh.size()) << step;
        FilterTreeModel freshTree;
        freshTree.LoadFilterGroups(texts, kExecuters);
        freshTree.RebuildFilterTree(RecordsOf(tracker));
        // Compares fields record by record in index order, which also checks that positions stay
        // aligned after adds, removals and renames.
        for (int record = 0; record < fresh.size(); ++record) {
            EXPECT_EQ(index.at(record).folder, fresh.at(record).folder) << step;
            EXPECT_EQ(index.at(record).title[0].searchKey, fresh.at(record).title[0].searchKey) << step;
            EXPECT_EQ(index.at(record).genreE, fresh.at(record).genreE) << step;
            EXPECT_EQ(index.at(record).publisher, fresh.at(record).publisher) << step;
        }
        for (FilterGroup group : kValueGroups)
            EXPECT_EQ(ValueTexts(tree, group), ValueTexts(freshTree, group)) << step << " group " << static_cast<int>(group);
        // The list the checks give is the one the same checks give on a fresh index.
        for (bool korean : {true, false}) {
            // Runs the same checks on both indexes in Korean and English title mode, so a stale
            // entry in the followed index shows up as a different folder list.
            const FilterQuery query{tree.checkState(), QString(), korean};
            EXPECT_EQ(VisibleFolders(index, ApplyFilters(index, query)), VisibleFolders(fresh, ApplyFilters(fresh, query)))
                << step;
        }
    }
};

TEST_F(LibraryFollowingTest, EveryChangeLeavesWhatAFullRebuildWouldGiveAndKeepsTheChecksOfValuesThatStay)
{
    expectAsIfRebuilt("start");
    // Each checked value has holders that later steps take away: Gamma loses xabcy and then jamo,
    // and USA loses kkachi and seas.
    tree.setData(tree.indexOfKey(QStringLiteral("findpublisher_Gamma")), Qt::Checked, Qt::CheckStateRole);
    tree.setData(tree.indexOfKey(QStringLiteral("findcountry_USA")), Qt::Checked, Qt::CheckStateRole);
    QSignalSpy rebuilds(&tree, &FilterTreeModel::filtersChanged);

    const auto record = [this](const char* folder) { return tracker.find(QString::fromUtf8(folder))->record; };
    struct Step {
        const char* what;
        std::function<void()> change;
        QStringList checkedAfter;
        int rebuilds; // filtersChanged: the checks now filter differently
    };
    const QStringList bothChecks{QStringLiteral("findpublisher_Gamma"), QStringLiteral("findcountry_USA")};
    // clang-format off
    const Step steps[] = {
        {"an added game brings its new values, unchecked",
         [&] {
             // An all-new game adds unchecked nodes for its values and leaves the two checks
             // alone, so no signal fires.
             tracker.add(GameEntry(MakeRecord({"zeta", "제타", "Zeta", "스포츠", "Sports", 2, "Delta", "1970s", "Latin",
                                               "Italy"},
                                              texts),
                                   Picture()));
         },
         bothChecks, 0},
        {"a value another game still holds stays",
         [&] {
             // xabcy moves from Gamma to Alpha, but jamo still holds Gamma, so the checked node
             // stays.
             GameRecord xabcy = record("xabcy");
             xabcy.Publisher = QStringLiteral("Alpha");
             tracker.change(QStringLiteral("xabcy"), xabcy);
         },
         bothChecks, 0},
        {"a rename changes no value", [&] { tracker.rename(QStringLiteral("seas"), QStringLiteral("seven")); }, bothChecks, 0},
        {"the last holder of a checked value leaving drops the check and rebuilds the list",
         [&] { tracker.remove(QStringLiteral("jamo")); }, {QStringLiteral("findcountry_USA")}, 1},
        {"a changed genre moves the game between value nodes",
         [&] {
             GameRecord gaeul = record("gaeul");
             gaeul.GenreE = QStringLiteral("Adventure");
             gaeul.GenreK = QString::fromUtf8("어드벤처");
             tracker.change(QStringLiteral("gaeul"), gaeul);
         },
         {QStringLiteral("findcountry_USA")}, 0},
        {"the last USA game becoming Canadian drops the check",
         [&] {
             // seas was renamed seven earlier, so the loop uses the new folder. No game holds USA
             // only after the second change, and that drop emits the step's one signal.
             for (const char* folder : {"kkachi", "seven"}) {
                 GameRecord game = record(folder);
                 game.Country = QStringLiteral("Canada");
                 tracker.change(QString::fromUtf8(folder), game);
             }
         },
         {}, 1},
    };
    // clang-format on
    for (const Step& step : steps) {
        // Signals are counted per step.
        rebuilds.clear();
        step.change();
        expectAsIfRebuilt(step.what);
        EXPECT_EQ(CheckedKeys(tree), step.checkedAfter) << step.what;
        EXPECT_EQ(rebuilds.size(), step.rebuilds) << step.what;
    }
}

// Games that take another executer together (Default.conf's changed) move between the
// executer nodes: a ticked executer filter is applied again to where they are now; a tree
// whose executer group filters nothing leaves the list as it is.
TEST_F(LibraryFollowingTest, GamesTakingAnotherExecuterTogetherRefilterATickedExecuterFilter)
{
    // First case worked through: kkachi and abcgame already use W31KR, and moving gaeul and namu
    // to index 1 adds them, giving four folders in record order. For 0.74, only jamo, untitled and
    // ecole remain.
    const struct {
        const char* ticked; // nullptr: nothing
        bool refiltered;
        QStringList listed; // by the checks afterwards
    } cases[] = {
        {"findexecuter_W31KR", true, {"gaeul", "kkachi", "namu", "abcgame"}},
        {"findexecuter_0.74", true, {"jamo", "untitled", "ecole"}},
        {"findpublisher_Gamma", false, {"xabcy", "jamo"}},
        {nullptr, false, {"gaeul", "kkachi", "namu", "abcgame", "xabcy", "seas", "star", "jamo", "untitled", "ecole"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked ? c.ticked : "nothing");
        // Each case restarts from the ten sample games and clears any leftover check, so no case
        // depends on another.
        tracker.reset(LibraryOf(SampleRecords(texts)));
        for (const QString& key : CheckedKeys(tree))
            tree.setData(tree.indexOfKey(key), Qt::Unchecked, Qt::CheckStateRole);
        if (c.ticked) {
            ASSERT_TRUE(tree.setData(tree.indexOfKey(QString::fromUtf8(c.ticked)), Qt::Checked, Qt::CheckStateRole));
        }
        // The spy is created after the setup checks, so it counts only what the executer moves and
        // the refilter emit.
        QSignalSpy rebuilds(&tree, &FilterTreeModel::filtersChanged);
        for (const QString& folder : {QStringLiteral("gaeul"), QStringLiteral("namu")}) {
            GameRecord game = tracker.find(folder)->record;
            game.ExecuterIndex = 1;
            ASSERT_TRUE(tracker.change(folder, game));
        }
        // Returns true, and emits one signal, only in the cases where an executer value is ticked;
        // a publisher check or no check leaves the list alone.
        EXPECT_EQ(tree.refilterGroup(FilterGroup::Executer), c.refiltered);
        EXPECT_EQ(rebuilds.size(), c.refiltered ? 1 : 0);
        EXPECT_EQ(VisibleFolders(index, ApplyFilters(index, {tree.checkState(), QString(), true})), c.listed);
    }
}

TEST_F(LibraryFollowingTest, AResetRebuildsBoth)
{
    tree.setData(tree.indexOfKey(QStringLiteral("findpublisher_Gamma")), Qt::Checked, Qt::CheckStateRole);
    QSignalSpy rebuilds(&tree, &FilterTreeModel::filtersChanged);
    // The reset replaces the library with a single game, so every value node is rebuilt, the Gamma
    // check is lost and one signal fires.
    tracker.reset(LibraryOf(MakeRecords({{"solo", "솔로", "Solo", "퍼즐", "Puzzle", 1, "Omega", "", "", ""}}, texts)));
    expectAsIfRebuilt("reset");
    // Record 0 is solo with executer index 1, so the followed index names it W31KR.
    EXPECT_EQ(index.executerName(0), QStringLiteral("W31KR"));
    EXPECT_TRUE(CheckedKeys(tree).isEmpty());
    EXPECT_EQ(rebuilds.size(), 1);
}

} // namespace
