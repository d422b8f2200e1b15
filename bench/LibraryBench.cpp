// A collection of 10,000 games: the full rescan and the cached start.
#include "SyntheticCollection.h"

#include "core/UiTextLoader.h"
#include "library/GameListCache.h"
#include "library/GameScan.h"
#include "library/LibraryChanges.h"
#include "platform/Prompter.h"
#include "platform/Trash.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Holds the games folder and everything a scan needs; context keeps pointers to the schema and
// texts members, which stay in place because each Collection lives behind a unique_ptr.
struct Collection {
    QTemporaryDir home;
    OptionSchema schema;
    UiTextTable texts;
    GameFolderContext context;

    explicit Collection(int count)
    {
        // These are assigned in the body, because context can only be built once schema and texts
        // are loaded.
        schema =
            LoadOptionSchema(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), home.filePath(QStringLiteral("SoundFont")));
        texts = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
        context = GameFolderContext{home.filePath(QStringLiteral("Games")), &schema, FillDefaultConfig(schema), &texts,
                                    LegacyCodec()};
        QDir().mkpath(context.gamesFolder);
        // Games whose info.txt already exists are skipped, but in a fresh temporary home every
        // game is written.
        WriteSyntheticCollection(context.gamesFolder, count);
    }
};

// One collection per count, kept in a static map, so all three benchmarks share its folder; the
// cache files written here and the deletions made by BM_DeleteGame act on that same folder.
Collection& CollectionOf(int count)
{
    static std::map<int, std::unique_ptr<Collection>> collections;
    auto& collection = collections[count];
    if (!collection)
        collection = std::make_unique<Collection>(count);
    return *collection;
}

void BM_RescanGames(benchmark::State& state)
{
    Collection& collection = CollectionOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A full scan on every iteration; a short count marks the benchmark failed but does not
        // stop the loop. UseRealTime reports wall time, and MinTime(2.0) keeps iterating for at
        // least two seconds.
        const ScanOutcome outcome = RescanGames(collection.context);
        benchmark::DoNotOptimize(outcome.library.size());
        if (outcome.library.size() != state.range(0))
            state.SkipWithError("not every game was read");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RescanGames)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_LoadGameList(benchmark::State& state)
{
    Collection& collection = CollectionOf(static_cast<int>(state.range(0)));
    const QString programFolder = collection.home.path();
    {
        const GameLibrary library = RescanGames(collection.context).library;
        SaveIconList(programFolder, library);
        SaveGameList(programFolder, library);
    }
    for (auto _ : state) {
        const std::optional<GameLibrary> library = LoadGameList(programFolder);
        if (!library || library->size() != state.range(0))
            state.SkipWithError("the cache did not load");
        // Reading the first icon's width makes the loaded icon data count in the time.
        benchmark::DoNotOptimize(library->at(0).icon().width());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadGameList)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Deleting one game of the cached library: the trash (a rename beside the games folder, put
// back between rounds), the record's removal and the cache written again in its safe order.
void BM_DeleteGame(benchmark::State& state)
{
    // The test trash renames the folder into a trash folder beside the games, so a trashed game
    // can be renamed back between rounds.
    struct MovingTrash : Trash {
        QString folder;
        bool moveToTrash(const QString& path) override
        {
            return QDir().rename(path, folder + QLatin1Char('/') + QFileInfo(path).fileName());
        }
    };
    struct Yes : Prompter {
        bool confirm(const QString&, const QString&) override { return true; }
        void inform(const QString&, const QString&) override {}
    };
    Collection& collection = CollectionOf(static_cast<int>(state.range(0)));
    const QString programFolder = collection.home.path();
    // The trash folder lives in the same temporary home as the games, so the rename stays on one
    // file system.
    QTemporaryDir trashHome(programFolder + QStringLiteral("/trash-XXXXXX"));
    MovingTrash trash;
    trash.folder = trashHome.path();
    Yes yes;
    // Reuses the cache if one is already there; otherwise it is written from a rescan and read
    // back here.
    std::optional<GameLibrary> cached = LoadGameList(programFolder);
    if (!cached) {
        const GameLibrary library = RescanGames(collection.context).library;
        SaveIconList(programFolder, library);
        SaveGameList(programFolder, library);
        cached = LoadGameList(programFolder);
    }
    LibraryTracker tracker;
    for (auto _ : state) {
        // Each round starts untimed from a fresh copy of the cached library and deletes the same
        // middle game.
        state.PauseTiming();
        tracker.reset(*cached);
        const QString folder = cached->at(cached->size() / 2).record.Folder;
        state.ResumeTiming();
        const DeleteReport report =
            DeleteGames(LibraryChangeContext{tracker, collection.context.gamesFolder, programFolder, LegacyCodec()},
                        {folder}, trash, yes, collection.texts, true);
        state.PauseTiming();
        if (report.deleted != 1)
            state.SkipWithError("the game was not deleted");
        // Renaming the folder back out of the trash restores the games folder for the next round,
        // untimed.
        QDir().rename(trash.folder + QLatin1Char('/') + folder, collection.context.gamesFolder + QLatin1Char('/') + folder);
        state.ResumeTiming();
    }
    // The cache of the whole collection again, for the benchmarks that read it.
    SaveIconList(programFolder, *cached);
    SaveGameList(programFolder, *cached);
}
BENCHMARK(BM_DeleteGame)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
