// A launch's preparation: from the double-click to the request that starts DOSBox
// (settings load, template fill, file writes).
#include "library/AppState.h"
#include "core/UiTextLoader.h"
#include "launch/DosboxConf.h"
#include "launch/LaunchDispatcher.h"
#include "library/GameScan.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "support/NoExecuterInstaller.h"
#include "support/RecordingStarter.h"
#include "support/ScriptedLaunchUi.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_PrepareLaunch(benchmark::State& state)
{
    QTemporaryDir home;
    const QString data = QStringLiteral(KELVORUNDA_DATA_DIR);
    // The shipped Options files are copied into the temporary home, so the run works on copies
    // rather than on the data folder.
    QDir().mkpath(home.filePath(QStringLiteral("Options")));
    for (const QString& name : QDir(data + QStringLiteral("/Options")).entryList(QDir::Files))
        QFile::copy(data + QStringLiteral("/Options/") + name, home.filePath(QStringLiteral("Options/") + name));
    AppState app;
    app.paths = AppPaths(home.path());
    app.gOptionSchema = LoadOptionSchema(data + QStringLiteral("/option.dat"), home.filePath(QStringLiteral("SoundFont")));
    app.gUiText = LoadLanguageFile(data + QStringLiteral("/Korean/language.dat"));
    app.gGamesFolder = home.filePath(QStringLiteral("Games"));
    app.gExportFolder = home.filePath(QStringLiteral("Export"));
    // Creating DosBox/CD also creates Doom and DosBox; opening DOOM.EXE for writing is enough to
    // create it, empty.
    QDir().mkpath(app.gGamesFolder + QStringLiteral("/Doom/DosBox/CD"));
    QFile game(app.gGamesFolder + QStringLiteral("/Doom/DOOM.EXE"));
    game.open(QIODevice::WriteOnly);
    QFile own(app.gGamesFolder + QStringLiteral("/Doom/DosBox/edit.conf"));
    own.open(QIODevice::WriteOnly);
    // The header line, then three change lines of the form a|b|c; close flushes them to disk
    // before the rescan reads the file.
    own.write("ver.18.03.11\r\n0|0|6\r\n5|2|500\r\n6|5|3");
    own.close();
    const GameFolderContext context{app.gGamesFolder, &app.gOptionSchema, FillDefaultConfig(app.gOptionSchema), &app.gUiText,
                                    app.codec};
    // The rescan finds this single game, so at(0) is Doom and its first title becomes the current
    // one.
    app.gGameRecords.reset(RescanGames(context).library);
    app.gCurrentFolder = QStringLiteral("Doom");
    app.gCurrentTitle = app.gGameRecords.at(0).record.Title[0];

    ScriptedLaunchUi ui;
    ui.position = {true, QStringLiteral("100"), QStringLiteral("50")};
    ScriptedPrompter prompter;
    prompter.answer = false; // No to every question
    RecordingStarter starter;
    NoExecuterInstaller installer;
    LaunchDispatcher dispatcher(app, ui, prompter, starter, installer);
    // The same two entries go to every run: a CD command, and the game with an argument.
    const QStringList entries{QStringLiteral("CD \\"), QStringLiteral("DOOM.EXE -nomonsters")};
    for (auto _ : state) {
        const LaunchOutcome outcome = dispatcher.RunCurrentGame(entries);
        // A launch that does not start marks the benchmark as failed with the dispatcher's message
        // and leaves the loop.
        if (!outcome.started()) {
            state.SkipWithError(outcome.message.isEmpty() ? "not started" : qPrintable(outcome.message));
            break;
        }
    }
}
BENCHMARK(BM_PrepareLaunch)->Unit(benchmark::kMillisecond);

} // namespace
