/*
 * Finds the game folders and reads them into a library, by a full scan or, at start-up, from the
 * list cache. ListGameFolders gives the sorted folder names that RescanGames maps through
 * ScanGameFolder on the thread pool, collecting each game's problems and failed conversions.
 * LoadLibraryAtStartUp tries the cache first, taken from the preload when one is given. Only when
 * that fails does it check that the games folder exists, and then it scans.
 */
#include "library/GameScan.h"

#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/UiTextLoader.h"
#include "library/GameListCache.h"
#include "library/GameListPreload.h"
#include "library/TitleTags.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentMap>

QStringList ListGameFolders(const QString& gamesFolder, QStringList* refused)
{
    QStringList names = QDir(gamesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    names.removeIf(
        [](const QString& name) { return name.startsWith(QLatin1Char('.')) || name == QLatin1String("lost+found"); });
    names.removeIf([refused](const QString& name) {
        if (IsSinglePathElement(name))
            return false;
        if (refused)
            *refused << name;
        return true;
    });
    // Case-insensitive first, with an exact comparison as tiebreak, so names that differ only in
    // case still get one fixed order: "ABC", then "abc", then "abd".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

namespace {

QString Said(const GameFolderContext& context, BuiltIn text)
{
    // Korean only when texts are given and they are in Korean mode; with no texts the non-Korean
    // form is used.
    return BuiltInText(text, context.texts && IsKoreanMode(*context.texts));
}

} // namespace

ScanOutcome RescanGames(const GameFolderContext& context, const ProgressCallback& progress)
{
    QStringList refused;
    const QStringList folders = ListGameFolders(context.gamesFolder, &refused);
    const auto scanOne = [&context](const QString& folder) { return ScanGameFolder(folder, context); };

    QFuture<ScannedGame> future = QtConcurrent::mapped(folders, scanOne);
    // The event loop runs only when an application object exists and there is work to do;
    // otherwise waitForFinished below simply blocks until the map ends.
    if (QCoreApplication::instance() && !folders.isEmpty()) {
        QFutureWatcher<ScannedGame> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        if (progress)
            QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged, &loop,
                             [&](int done) { progress(done, static_cast<int>(folders.size())); });
        watcher.setFuture(future);
        // A future that has already finished needs no loop to wait for it.
        if (!future.isFinished())
            loop.exec();
    }
    future.waitForFinished();

    ScanOutcome outcome;
    for (const QString& name : refused)
        outcome.problems << Said(context, BuiltIn::NotAGameFolder).arg(name);
    std::vector<GameEntry> entries;
    entries.reserve(static_cast<size_t>(folders.size()));
    // QtConcurrent::mapped keeps the input order in its results, so the entries follow the sorted
    // folder order.
    const QList<ScannedGame> results = future.results();
    for (const ScannedGame& game : results) {
        for (const QString& problem : game.problems)
            outcome.problems << game.entry.record.Folder + QStringLiteral(": ") + problem;
        if (game.convertFailed)
            outcome.convertFailures << game.entry.record.Folder;
        entries.push_back(game.entry);
    }
    outcome.library = GameLibrary(std::move(entries));
    // The last report always says all are done, even when the loop never ran: for example 0 of 0
    // for an empty games folder.
    if (progress)
        progress(static_cast<int>(folders.size()), static_cast<int>(folders.size()));
    return outcome;
}

StartUpLibrary LoadLibraryAtStartUp(const QString& programFolder, const GameFolderContext& context,
                                    const ProgressCallback& progress, GameListPreload* preload)
{
    StartUpLibrary result;
    QString why;
    std::optional<GameLibrary> cached =
        preload ? preload->load(programFolder, context.codec, &why) : LoadGameList(programFolder, context.codec, &why);
    if (cached) {
        // Cached records may still carry tags on their titles, so these are split off before any
        // use; without texts an empty table is passed.
        SplitTaggedTitles(*cached, context.texts ? *context.texts : UiTextTable());
        result.library = std::move(*cached);
        result.source = LibrarySource::Cache;
        return result;
    }
    // The cache could not be used. A games folder that is gone is not scanned; the library stays
    // empty and the problem names the folder.
    if (!FolderExists(context.gamesFolder)) {
        result.source = LibrarySource::MissingGamesFolder;
        result.problems << Said(context, BuiltIn::GamesFolderGone).arg(QDir::toNativeSeparators(context.gamesFolder));
        return result;
    }
    ScanOutcome scan = RescanGames(context, progress);
    result.library = std::move(scan.library);
    result.problems = scan.problems;
    // Only a refresh shows the conversion report; the start-up's list of problems names them.
    for (const QString& folder : scan.convertFailures)
        result.problems << folder + QStringLiteral(": ")
                               + (context.texts ? BuiltInText(BuiltIn::ConvertFailedAt, *context.texts)
                                                : BuiltInText(BuiltIn::ConvertFailedAt, false));
    result.source = LibrarySource::Scan;
    // A scan that found no games deletes the list cache file rather than leaving it in place.
    if (result.library.isEmpty())
        DeleteGameListCache(programFolder);
    return result;
}
