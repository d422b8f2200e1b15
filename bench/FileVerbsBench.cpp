// Splitting and joining archives: the helper verbs stream volumes in chunks.
#include "core/FileVerbs.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Writes a file of state.range(0) MB of 'k' bytes once (64 MB here), then times a split and the
// join back into Games/game, which is why that folder is created first. Bytes processed count the
// size twice per round, once for the split and once for the join.
void BM_SplitAndJoin(benchmark::State& state)
{
    QTemporaryDir dir;
    const qint64 size = state.range(0) * 1024 * 1024;
    const QString source = dir.filePath(QStringLiteral("Store.7z"));
    {
        QFile out(source);
        out.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, 'k');
        for (qint64 written = 0; written < size; written += block.size())
            out.write(block);
    }
    QDir().mkpath(dir.filePath(QStringLiteral("Games/game")));
    for (auto _ : state) {
        RunSplitVerb(source, dir.filePath(QStringLiteral("game")), QStringLiteral("10"));
        JoinVolumes(dir.filePath(QStringLiteral("game")), dir.filePath(QStringLiteral("Games/game/Store.7z")));
    }
    state.SetBytesProcessed(state.iterations() * size * 2);
}
BENCHMARK(BM_SplitAndJoin)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace
