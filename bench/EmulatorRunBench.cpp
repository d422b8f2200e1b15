// An other-emulator launch's preparation: a Kega Fusion game in a folder of 2,000 files,
// from the double-click to the emulator's start (settings load, listing, pattern search,
// the configuration rewritten and saved), with Wine and the registry faked.
#include "core/UiTextLoader.h"
#include "launch/DosboxConf.h"
#include "launch/LaunchDispatcher.h"
#include "library/AppState.h"
#include "library/GameScan.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "support/FakeWindowsPrograms.h"
#include "support/NoExecuterInstaller.h"
#include "support/RecordingStarter.h"
#include "support/ScriptedLaunchUi.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Creates the parent folders first, so any nested path can be written with a single call.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Everything before the loop is built once: the game folder, the emulator's ini, the schema, the
// texts and the library. Only RunCurrentGame is timed, repeated for as many iterations as the
// benchmark library chooses.
void BM_PrepareEmulatorRun(benchmark::State& state)
{
    QTemporaryDir home;
    const QString data = QStringLiteral(KELVORUNDA_DATA_DIR);
    AppState app;
    app.paths = AppPaths(home.path());
    app.gOptionSchema = LoadOptionSchema(data + QStringLiteral("/option.dat"), home.filePath(QStringLiteral("SoundFont")));
    app.gUiText = LoadLanguageFile(data + QStringLiteral("/Korean/language.dat"));
    app.gGamesFolder = home.filePath(QStringLiteral("Games"));
    const QString game = app.gGamesFolder + QStringLiteral("/Sonic");
    // The game's own settings file: the header line followed by a single change line.
    Write(game + QStringLiteral("/DosBox/edit.conf"), "ver.18.03.11\r\n0|0|36");
    // 2,000 one-byte files, named FILE0000 to FILE1999 by the four-digit zero padding, give the
    // listing and the pattern search a large folder in which SONIC.SMD is the only file with a
    // different extension.
    for (int i = 0; i < 2000; ++i)
        Write(game + QStringLiteral("/FILE%1.DAT").arg(i, 4, 10, QLatin1Char('0')), "x");
    Write(game + QStringLiteral("/SONIC.SMD"), "rom");
    QByteArray ini;
    // 219 lines, 11 of them (i = 0, 20, ..., 200) with a key ending in StateFiles and set to a
    // Windows path; the rest read Key<n>=1.
    for (int i = 0; i < 219; ++i)
        ini += QByteArray("Key") + QByteArray::number(i) + (i % 20 == 0 ? "StateFiles=C:\\old\r\n" : "=1\r\n");
    Write(home.filePath(QStringLiteral("Emul/Fusion/Default.ini")), ini);
    const GameFolderContext context{app.gGamesFolder, &app.gOptionSchema, FillDefaultConfig(app.gOptionSchema), &app.gUiText,
                                    app.codec};
    // A real rescan of the one game folder builds the library, so at(0) is Sonic.
    app.gGameRecords.reset(RescanGames(context).library);
    app.gCurrentFolder = QStringLiteral("Sonic");
    app.gCurrentTitle = app.gGameRecords.at(0).record.Title[0];

    ScriptedLaunchUi ui;
    ScriptedPrompter prompter;
    // The prompter answers no to every question, so a prompt can never leave the loop waiting.
    prompter.answer = false;
    RecordingStarter starter;
    NoExecuterInstaller installer;
    FakeWindowsRunner windows;
    FakeRegistry registry;
    LaunchDispatcher dispatcher(app, ui, prompter, starter, installer,
                                WindowsServices{windows, registry, [](int, std::function<void()> later) { later(); }});
    for (auto _ : state) {
        const LaunchOutcome outcome = dispatcher.RunCurrentGame({});
        // A launch that does not start marks the benchmark as failed with the dispatcher's message
        // and leaves the loop.
        if (!outcome.started()) {
            state.SkipWithError(outcome.message.isEmpty() ? "not started" : qPrintable(outcome.message));
            break;
        }
    }
}
BENCHMARK(BM_PrepareEmulatorRun)->Unit(benchmark::kMillisecond);

} // namespace
