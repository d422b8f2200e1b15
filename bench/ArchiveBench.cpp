// Exports and imports against the bare 7-Zip runs they wrap, on a 48 MB game made here:
// what the staging, the checks and the move into place cost. Each benchmark runs three
// interleaved pairs (bare, ours) and reports both times and the median overhead.
#include "archives/ArchiveTool.h"
#include "archives/GameExport.h"
#include "archives/GameImport.h"
#include "core/FileVerbs.h"
#include "library/AppState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// Unit for the generated game files and the split volume size; 10 * kMegabyte matches the -v10m
// switch given to the bare split run.
constexpr qint64 kMegabyte = 1024 * 1024;

// Each benchmark builds its own fixture, so the 48 MB game is written anew into a fresh temporary
// folder. Members are constructed in declaration order, so dir exists before the constructor body
// derives every path from it. sevenZip is empty when 7zz is not found on the PATH, and each
// benchmark checks that before doing any work.
struct ArchiveBench {
    QTemporaryDir dir;
    AppState app;
    QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7zz"));

    ArchiveBench()
    {
        // Every path in the app state points inside the temporary folder, so the runs touch
        // nothing outside it and everything is removed with the fixture.
        app.paths = AppPaths(dir.filePath(QStringLiteral("Program")));
        app.programFile = QStringLiteral(KELVORUNDA_EXE);
        app.gGamesFolder = dir.filePath(QStringLiteral("Games"));
        app.gExportFolder = dir.filePath(QStringLiteral("Export"));
        // Only the program and export folders are made here; the Games folder comes into being
        // through the mkpath before each generated file.
        QDir().mkpath(app.paths.programFolder());
        QDir().mkpath(app.gExportFolder);
        // 48 MB: half incompressible, half text-like, in a few folders.
        QRandomGenerator random(48);
        // 24 files of 2 MB make the 48 MB, and i % 4 spreads them six to a folder over DATA0 to
        // DATA3: for example, i = 5 writes DATA1/F5.DAT.
        for (int i = 0; i < 24; ++i) {
            const QString path = dir.filePath(QStringLiteral("Games/Big/DATA%1/F%2.DAT").arg(i % 4).arg(i));
            QDir().mkpath(QFileInfo(path).absolutePath());
            // Qt::Uninitialized skips zero-filling, since one of the two branches below overwrites
            // every byte.
            QByteArray bytes(kMegabyte * 2, Qt::Uninitialized);
            // Even-numbered files get random bytes that 7-Zip cannot shrink; the fixed seed of 48
            // gives the same content on every run.
            if (i % 2 == 0) {
                for (char& b : bytes)
                    b = static_cast<char>(random.bounded(256));
            } else {
                // Odd-numbered files cycle through the lowercase letters, with the offset moving
                // by one every 977 bytes, so they compress but not trivially: k = 0 gives 'a' and
                // k = 1 gives 'h'.
                for (qsizetype k = 0; k < bytes.size(); ++k)
                    bytes[k] = static_cast<char>('a' + (k * 7 + k / 977) % 26);
            }
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
        // The game's DosBox/info.txt holds a title line with two names separated by the 0x03 byte,
        // the same layout WriteSyntheticCollection writes.
        QDir().mkpath(dir.filePath(QStringLiteral("Games/Big/DosBox")));
        QFile info(dir.filePath(QStringLiteral("Games/Big/DosBox/info.txt")));
        info.open(QIODevice::WriteOnly);
        info.write("Big\x03"
                   "Big\r\n");
    }
    // A new ArchiveTool is built on each call from the 7zz path and the default password, so its
    // construction falls inside the timed runs.
    ArchiveTool tool() const { return ArchiveTool(sevenZip, DefaultArchivePassword()); }

    // Runs 7zz directly in folder. Standard input and output go to the null device, so a question
    // reads end of input instead of waiting, and console printing stays out of the time.
    // waitForFinished(-1) waits with no time limit, and every caller here ignores the exit code
    // that is returned.
    int bare(const QStringList& arguments, const QString& folder) const
    {
        QProcess process;
        process.setProgram(sevenZip);
        process.setArguments(arguments);
        process.setWorkingDirectory(folder);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start();
        process.waitForFinished(-1);
        return process.exitCode();
    }
    // 7-Zip's password switch, with the password joined directly onto -p.
    QString password() const { return QStringLiteral("-p") + DefaultArchivePassword(); }
    QString game() const { return dir.filePath(QStringLiteral("Games/Big")); }
};

// Wall-clock time of one call, converted from nanoseconds: 1,250,000 ns gives 1.25 ms.
double Milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1.0e6;
}

// Three interleaved pairs; `reset` runs before each timed run and is not timed.
void Pairs(benchmark::State& state, const std::function<void()>& reset, const std::function<void()>& bare,
           const std::function<void()>& ours)
{
    // Every benchmark here registers with Iterations(1), so this body runs once and all the
    // repetition comes from the three pairs inside it.
    for (auto _ : state) {
        std::vector<double> bareMs;
        std::vector<double> oursMs;
        std::vector<double> overhead;
        // Bare and ours alternate within each pair, so a drift in disk caching or load falls on
        // both sides alike; reset restores the folders before every run, so neither run sees the
        // other's output.
        for (int pair = 0; pair < 3; ++pair) {
            reset();
            bareMs.push_back(Milliseconds(bare));
            reset();
            oursMs.push_back(Milliseconds(ours));
            // Overhead is computed per pair, relative to the bare time: bare 400 ms and ours 440
            // ms give 10.
            overhead.push_back((oursMs.back() - bareMs.back()) / bareMs.back() * 100.0);
        }
        // Each list is sorted separately, so element 1 is its median of three; the median overhead
        // comes from the per-pair ratios, not from the two median times.
        std::sort(bareMs.begin(), bareMs.end());
        std::sort(oursMs.begin(), oursMs.end());
        std::sort(overhead.begin(), overhead.end());
        state.counters["bare_ms"] = bareMs[1];
        state.counters["ours_ms"] = oursMs[1];
        state.counters["overhead_pct"] = overhead[1];
    }
}

// Removing and recreating the export folder gives every run an empty target, so neither side ever
// adds to an archive left over from an earlier run.
void ClearExports(const AppState& app)
{
    QDir(app.gExportFolder).removeRecursively();
    QDir().mkpath(app.gExportFolder);
}

// The bare run creates a 7z archive with solid mode off and level 3, working inside the game
// folder so that "*" takes the folder's contents without the Big folder itself; "--" ends the
// switches, so the paths after it are never read as switches.
void BM_ArchiveExport(benchmark::State& state)
{
    ArchiveBench b;
    // Returning right after SkipWithError keeps Pairs from timing runs of an empty program path.
    if (b.sevenZip.isEmpty())
        return state.SkipWithError("7zz is not installed");
    Pairs(
        state, [&] { ClearExports(b.app); },
        [&] {
            b.bare({"a", "-t7z", "-ms=off", "-mx3", b.password(), "--", b.app.gExportFolder + "/bare/Big.7z", "*"},
                   b.game());
        },
        [&] { ExportGame(b.app, b.tool(), QStringLiteral("Big"), QStringLiteral("Big"), ExistingExport::Replace); });
}
BENCHMARK(BM_ArchiveExport)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ArchiveSplitExport(benchmark::State& state)
{
    ArchiveBench b;
    if (b.sevenZip.isEmpty())
        return state.SkipWithError("7zz is not installed");
    Pairs(
        state, [&] { ClearExports(b.app); },
        [&] {
            // -v10m cuts the bare archive into 10 MB volumes, the same size that SplitExportGame
            // receives below.
            b.bare({"a", "-t7z", "-ms=off", "-mx3", "-v10m", b.password(), "--", b.app.gExportFolder + "/bare/Big.7z", "*"},
                   b.game());
        },
        [&] {
            SplitExportGame(b.app, b.tool(), QStringLiteral("Big"), QStringLiteral("Big"), 10 * kMegabyte,
                            ExistingExport::Replace);
        });
}
BENCHMARK(BM_ArchiveSplitExport)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ArchiveImport(benchmark::State& state)
{
    ArchiveBench b;
    if (b.sevenZip.isEmpty())
        return state.SkipWithError("7zz is not installed");
    // The archive to import is exported once, untimed, under the name W; the game folder is then
    // deleted so that the import has to recreate it.
    ExportGame(b.app, b.tool(), QStringLiteral("Big"), QStringLiteral("W"), ExistingExport::Replace);
    QDir(b.game()).removeRecursively();
    const QString archive = b.app.gExportFolder + QStringLiteral("/W/Big.7z");
    const QString out = b.dir.filePath(QStringLiteral("bare"));
    Pairs(
        state,
        [&] {
            // Both the bare output folder and the game folder are cleared before every run, so
            // each extraction writes into empty space.
            QDir(out).removeRecursively();
            QDir(b.game()).removeRecursively();
        },
        [&] {
            // x keeps the stored folder paths and -y answers yes to any question; the output goes
            // to a separate "bare" folder, so it never collides with the game folder that
            // ImportGameArchive rebuilds.
            b.bare({"x", "-y", b.password(), "-o" + out, "--", archive}, b.dir.path());
        },
        [&] { ImportGameArchive(b.app, b.tool(), archive); });
}
BENCHMARK(BM_ArchiveImport)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ArchiveSplitImport(benchmark::State& state)
{
    ArchiveBench b;
    if (b.sevenZip.isEmpty())
        return state.SkipWithError("7zz is not installed");
    // The split volumes are written once, untimed, under the name S; base is their shared path
    // without an extension, and the first volume is base + ".7z.001".
    SplitExportGame(b.app, b.tool(), QStringLiteral("Big"), QStringLiteral("S"), 10 * kMegabyte, ExistingExport::Replace);
    QDir(b.game()).removeRecursively();
    const QString base = b.app.gExportFolder + QStringLiteral("/S/Big");
    const QString joined = b.dir.filePath(QStringLiteral("joined/Store.7z"));
    Pairs(
        state,
        [&] {
            // The join target folder is recreated empty each time, because JoinVolumes writes
            // Store.7z into it.
            QDir(b.dir.filePath(QStringLiteral("joined"))).removeRecursively();
            QDir().mkpath(b.dir.filePath(QStringLiteral("joined")));
            QDir(b.game()).removeRecursively();
        },
        [&] {
            // The same 7-Zip work as the import: the join, its test, and the settings
            // archive that a split export writes beside the volumes, unpacked.
            JoinVolumes(base, joined);
            b.bare({"t", b.password(), "--", joined}, b.dir.path());
            b.bare({"x", "-y", b.password(), "-o" + QFileInfo(joined).absolutePath(), "--", base + "_config.7z"},
                   b.dir.path());
        },
        [&] { ImportSplitArchive(b.app, b.tool(), base + QStringLiteral(".7z.001")); });
}
BENCHMARK(BM_ArchiveSplitImport)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
