// Filters and search over a collection of 10,000 games held in memory: a list rebuild
// with a group partly checked and a search text, and a search after one more keystroke.
#include "core/UiTextLoader.h"
#include "filters/FilterEngine.h"
#include "filters/FilterIndex.h"
#include "filters/FilterIndexFollower.h"
#include "filters/FilterTreeModel.h"
#include "filters/SearchBox.h"
#include "library/GameListModel.h"
#include "library/LibraryTracker.h"
#include "settings/OptionSchemaLoader.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <random>

namespace {

// The executer names in index order; the index and the filter tree receive this same list, and
// each record's ExecuterIndex points into it.
const QStringList kExecuterNames{"0.74", "0.74-3", "DOSBox-x", "W31KR", "W95KR_new", "W98KR_new", "NP21", "SNES9X"};

// Records are generated from an mt19937 with seed 7, so every call builds the same collection.
std::vector<GameRecord> SyntheticRecords(int count, const UiTextTable&)
{
    static const char* const koreanWords[] = {"드래곤", "전설",   "용사", "마법", "왕국", "검",   "영웅", "모험",
                                              "전쟁",   "삼국지", "까치", "별",   "하늘", "바다", "불꽃", "ㄱ의 비밀"};
    static const char* const englishWords[] = {"Dragon", "Quest", "Legend", "Hero", "Kingdom", "Sword",  "Magic", "War",
                                               "Star",   "Sky",   "Sea",    "Fire", "Knight",  "Castle", "Space", "7th"};
    static const char* const genresK[] = {"롤플레잉", "액션", "어드벤처", "퍼즐", "시뮬레이션", "전략", "슈팅", "스포츠"};
    static const char* const genresE[] = {"RPG",      "Action", "Adventure", "Puzzle", "Simulation", "Strategy",
                                          "Shooting", "Sports", "Racing",    "Board",  "Arcade",     "Educational"};
    static const char* const languages[] = {"Korean", "English", "Japanese", "German", "French"};
    static const char* const countries[] = {"Korea", "USA", "Japan", "UK", "Germany", "France", "Canada", "Poland"};

    std::mt19937 random(7);
    // pick takes random() modulo the array length; std::size works because each word list is a
    // real array, not a pointer.
    const auto pick = [&](auto& words) { return QString::fromUtf8(words[random() % std::size(words)]); };
    std::vector<GameRecord> records;
    records.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameRecord record;
        // Five-digit zero padding gives game00000 to game09999 for 10,000 records.
        record.Folder = QStringLiteral("game%1").arg(i, 5, 10, QLatin1Char('0'));
        // Each title is two picked words and a digit from 1 to 9: i = 10 ends in 2.
        record.Title[0] =
            pick(koreanWords) + QLatin1Char(' ') + pick(koreanWords) + QLatin1Char(' ') + QString::number(i % 9 + 1);
        record.Title[1] =
            pick(englishWords) + QLatin1Char(' ') + pick(englishWords) + QLatin1Char(' ') + QString::number(i % 9 + 1);
        // Every 4th record has CD settings and every 8th is packed, which gives 2,500 and 1,250 of
        // 10,000.
        record.Tags.hasCdSettings = i % 4 == 0;
        record.Tags.packed = i % 8 == 0;
        record.IconIndex = i + 1;
        record.GenreK = pick(genresK);
        record.GenreE = pick(genresE);
        // Every 97th record gets 150, outside the eight names; all others draw 0 to 7.
        record.ExecuterIndex = i % 97 == 0 ? 150 : static_cast<int>(random() % kExecuterNames.size());
        record.Publisher = QStringLiteral("Publisher %1").arg(random() % 300);
        // Release years run from 1980 to 1999.
        record.Released = QStringLiteral("19%1").arg(80 + random() % 20);
        record.Language = pick(languages);
        record.Country = pick(countries);
        records.push_back(std::move(record));
    }
    return records;
}

// Members are initialised in declaration order, so texts and records are ready before index is
// built from them in the constructor's initialiser list.
struct FilterSetup {
    UiTextTable texts = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    std::vector<GameRecord> records;
    FilterIndex index;
    FilterTreeModel tree;

    explicit FilterSetup(int count) : records(SyntheticRecords(count, texts)), index(records, kExecuterNames, texts)
    {
        tree.LoadFilterGroups(texts, kExecuterNames);
        tree.RebuildFilterTree(records);
    }
};

// Keeps one setup per record count in a static map for the life of the process, so both filter
// benchmarks share the same records, index and tree; each benchmark reloads the groups and
// rebuilds the tree before it runs.
FilterSetup& SetupOf(int count)
{
    static std::map<int, std::unique_ptr<FilterSetup>> setups;
    auto& setup = setups[count];
    if (!setup)
        setup = std::make_unique<FilterSetup>(count);
    return *setup;
}

void BM_ApplyFilters(benchmark::State& state)
{
    FilterSetup& setup = SetupOf(static_cast<int>(state.range(0)));
    setup.tree.LoadFilterGroups(setup.texts, kExecuterNames);
    setup.tree.RebuildFilterTree(setup.records);
    // indexOfKey finds the RPG node of the genre group by its key; setting its check through the
    // model leaves the group partly checked for the query.
    setup.tree.setData(setup.tree.indexOfKey(QStringLiteral("findgenree_RPG")), Qt::Checked, Qt::CheckStateRole);
    const QString search = QStringLiteral("dra gon");

    qsizetype shown = 0;
    for (auto _ : state) {
        // What a rebuild reads: the tree's checks as they stand, then one pass.
        const QList<int> visible = ApplyFilters(setup.index, FilterQuery{setup.tree.checkState(), search, false});
        // Only the last result's size is kept, and it is reported as the shown counter.
        shown = visible.size();
        // DoNotOptimize on the result's data keeps the compiler from discarding the filter call.
        benchmark::DoNotOptimize(visible.constData());
    }
    state.counters["shown"] = static_cast<double>(shown);
    // Items are games per iteration, so the reported rate reads as games filtered per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ApplyFilters)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state)
{
    FilterSetup& setup = SetupOf(static_cast<int>(state.range(0)));
    setup.tree.LoadFilterGroups(setup.texts, kExecuterNames);
    setup.tree.RebuildFilterTree(setup.records);
    // Typing "드래곤 전" one character at a time, each followed by the rebuild Enter asks for.
    const QString typed = QString::fromUtf8("드래곤 전");

    QString text;
    qsizetype shown = 0;
    for (auto _ : state) {
        // text grows by one character per iteration and starts over after the whole string: typed
        // has five characters (the three syllables, the space and the last syllable), so the
        // lengths run 1, 2, 3, 4, 5, 1, ...
        text = text.size() < typed.size() ? typed.left(text.size() + 1) : typed.left(1);
        // If Enter stops mapping to a search, the benchmark is marked failed, but the loop keeps
        // running.
        if (SearchKeyUp(Qt::Key_Return) != SearchKeyAction::Search)
            state.SkipWithError("Enter does not search");
        const QList<int> visible = ApplyFilters(setup.index, FilterQuery{setup.tree.checkState(), text, true});
        shown = visible.size();
        benchmark::DoNotOptimize(visible.constData());
    }
    state.counters["shown"] = static_cast<double>(shown);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SearchKeystroke)->Arg(10000)->Unit(benchmark::kMillisecond);

// One game removed and added again through the library's owner, with the list model, the
// filter index and the filter tree following, next to what a whole rebuild of the three costs.
struct FollowingSetup {
    UiTextTable texts = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    // A one-option schema parsed from text, listing the same executer names joined by '|'.
    OptionSchema schema = ParseOptionSchema(
        QStringLiteral("\n@Tl\nEmulator|version;%1;<INDEX>\nend\n").arg(kExecuterNames.join(QLatin1Char('|'))), {});
    LibraryTracker tracker;
    FilterIndex index;
    FilterTreeModel tree;
    GameListModel model;
    // The context object passed to FollowLibrary; declared last, so it is destroyed before the
    // followers declared above it.
    QObject context;

    // The tracker holds the whole library before anything follows it, and the groups are loaded
    // before the tree starts following; the final sort puts the model in title order from the
    // start.
    explicit FollowingSetup(int count)
    {
        std::vector<GameEntry> entries;
        for (GameRecord& record : SyntheticRecords(count, texts))
            entries.emplace_back(std::move(record), Picture());
        tracker.reset(GameLibrary(std::move(entries)));
        tree.LoadFilterGroups(texts, kExecuterNames);
        FollowLibrary(index, tracker, schema, texts, &context);
        model.followLibrary(tracker);
        tree.followLibrary(tracker);
        model.sort(GameListModel::TitleColumn, Qt::AscendingOrder);
    }
};

void BM_RemoveAndAddOneGame(benchmark::State& state)
{
    FollowingSetup setup(static_cast<int>(state.range(0)));
    // The middle game is copied each round before it is removed, so it can be added back, and the
    // tracker ends every round at its starting size.
    const int middle = setup.tracker.size() / 2;
    for (auto _ : state) {
        const GameEntry entry = setup.tracker.at(middle);
        setup.tracker.remove(entry.record.Folder);
        setup.tracker.add(entry);
    }
    // After all rounds, the model and the index must still hold every game; a different count
    // means a follower missed a removal or an addition.
    if (setup.model.rowCount() != state.range(0) || setup.index.size() != state.range(0))
        state.SkipWithError("the followers lost a game");
}
BENCHMARK(BM_RemoveAndAddOneGame)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RebuildListIndexAndTree(benchmark::State& state)
{
    FollowingSetup setup(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // What a rescan costs the three after the scan itself.
        setup.tracker.reset(setup.tracker.library());
        const QList<int> visible = ApplyFilters(setup.index, FilterQuery{setup.tree.checkState(), QString(), true});
        setup.model.setListedRecords(std::vector<int>(visible.begin(), visible.end()));
        setup.model.sort(GameListModel::TitleColumn, Qt::AscendingOrder);
    }
}
BENCHMARK(BM_RebuildListIndexAndTree)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
