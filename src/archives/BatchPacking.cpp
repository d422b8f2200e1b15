/*
 * Runs a batch pack or unpack over selected game folders. RunBatch first narrows the selection to
 * distinct, single-element folders that exist and whose packed state differs from the wanted one.
 * It then hands each candidate in turn to PackGameInPlace or UnpackGameInPlace. Progress goes
 * through BatchProgress, and the shared gJobAbort flag is cleared before the games begin and read
 * after each one. Only Done and Failed results become handled games, and their report lines are
 * joined at the end.
 */
#include "archives/BatchPacking.h"

#include "archives/ArchiveTool.h"
#include "core/BuiltInTexts.h"
#include "library/AppState.h"
#include "library/TitleTags.h"
#include "core/FileHelpers.h"
#include "core/GameFolderPath.h"

#include <QFileInfo>

namespace {

// Empty when the folder has no record. It is called again after each run, so the report takes the
// title and tags from the record as it stands after the pack or unpack.
QString RecordTitle(const AppState& state, const QString& folder)
{
    const GameEntry* entry = state.gGameRecords.find(folder);
    return entry ? AppendTitleTags(entry->record.Title[0], entry->record.Tags, state.gUiText) : QString();
}

BatchOutcome RunBatch(AppState& state, const ArchiveTool& tool, const QStringList& folders, BatchProgress& progress,
                      bool packing)
{
    BatchOutcome outcome;
    outcome.caption = packing ? QStringLiteral("일괄 압축") : QStringLiteral("일괄 압축 해제");
    if (!tool.isAvailable()) {
        outcome.refusal = BuiltInText(BuiltIn::NoArchiveTool, state.gUiText);
        return outcome;
    }

    progress.setMessage(QStringLiteral("초기화 중입니다"));
    progress.yield();
    for (const QString& folder : folders) {
        const QString path = GameFolderPath(state.gGamesFolder, folder);
        // Nested paths, folders that are gone, games already in the wanted state and duplicates
        // are all dropped. For example, selecting A, A, B while packing, with A unpacked and B
        // packed, gives only A.
        if (IsSinglePathElement(folder) && QFileInfo(path).isDir() && IsGamePacked(path) != packing
            && !outcome.candidates.contains(folder))
            outcome.candidates << folder;
        progress.yield();
    }
    progress.setMessage(state.gUiText.text(packing ? kTextWorking : kTextUnpacking));
    if (packing)
        DeletePackLeftovers(state);

    state.gJobAbort = false;
    const int count = static_cast<int>(outcome.candidates.size());
    // Positions run from 0 to count-1. With no candidates the last position is clamped to 0 rather
    // than -1.
    progress.beginGames(std::max(count - 1, 0));
    QString shownTitle;
    for (int position = 0; position < count; ++position) {
        const QString& folder = outcome.candidates[position];
        // The shown title keeps the last non-empty one, so a game without a record shows the
        // previous game's title rather than a blank.
        if (const QString title = RecordTitle(state, folder); !title.isEmpty())
            shownTitle = title;
        progress.showGame(position, count, shownTitle);
        if (packing)
            progress.yield();

        const ArchiveResult result = packing ? PackGameInPlace(state, tool, folder) : UnpackGameInPlace(state, tool, folder);
        // A game that changed state since the check is passed over.
        if (result.status == ArchiveResult::Status::Done || result.status == ArchiveResult::Status::Failed) {
            const QString title = RecordTitle(state, folder);
            outcome.handled.push_back({folder, title.isEmpty() ? folder : title, result});
        }
        if (state.gJobAbort) {
            // Set only when candidates remain after this one. A Stop during the last game ends the
            // job as if it had finished.
            outcome.stopped = position + 1 < count;
            break;
        }
    }

    QStringList lines;
    for (const BatchGame& game : outcome.handled)
        lines << BatchReportLine(packing, game);
    outcome.report = lines.join(QStringLiteral("\r\n"));
    return outcome;
}

} // namespace

QString BatchReportLine(bool packing, const BatchGame& game)
{
    if (game.result.done()) {
        QString line = (packing ? QStringLiteral(" 압축됨 ==> ") : QStringLiteral(" 압축 해제됨 ==> ")) + game.title;
        if (!game.result.problems.isEmpty())
            line += QStringLiteral(" (%1)").arg(game.result.problems.join(QStringLiteral("; ")));
        return line;
    }
    return (packing ? QStringLiteral(" 압축 실패 ==> ") : QStringLiteral(" 압축 해제 실패 ==> ")) + game.title
           + QStringLiteral(" (%1)").arg(game.result.reason);
}

BatchOutcome PackGames(AppState& state, const ArchiveTool& tool, const QStringList& folders, BatchProgress& progress)
{
    return RunBatch(state, tool, folders, progress, true);
}

BatchOutcome UnpackGames(AppState& state, const ArchiveTool& tool, const QStringList& folders, BatchProgress& progress)
{
    return RunBatch(state, tool, folders, progress, false);
}
