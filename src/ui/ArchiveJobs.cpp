/*
 * Runs the game menu's pack and unpack jobs. Each entry point first takes a JobScope on the
 * controller; if it does not start, another job holds the busy state, and the call returns
 * kBusyRefusal and shows nothing. The work runs inside a busy scope (SingleBusy, BatchBusy, or the
 * overlay for the quiet unpack). Only after that scope closes are messages shown through the
 * state's prompter and changed games announced. The two batch entries share RunSelected and differ
 * only in its packing flag.
 */
#include "ui/ArchiveJobs.h"

#include "core/ProcessHelpers.h"
#include "core/UiTextIds.h"
#include "library/TitleTags.h"
#include "library/AppState.h"
#include "ui/BusyPanel.h"
#include "ui/BusyScopes.h"
#include "ui/MainController.h"
#include "ui/frmOutput.h"

#include <QCoreApplication>

namespace {

const QString kBusyRefusal = QStringLiteral("Another job is running.");

// `title` is a UI text number; with no prompter the message is dropped.
void Inform(AppState& state, int title, const QString& text)
{
    if (state.prompter)
        state.prompter->inform(state.gUiText.text(title), text);
}

// One problem per line, in the order the result lists them.
QString ProblemLines(const ArchiveResult& result)
{
    return result.problems.join(QLatin1Char('\n'));
}

// Falls back to the bare folder name when the game has no record.
QString GameTitle(const AppState& state, const QString& game)
{
    const GameEntry* entry = state.gGameRecords.find(game);
    return entry ? ListedTitle(entry->record, state.gKoreanTitles, state.gUiText) : game;
}

// The single unpack's message for a done job: kTextUnpacked, and what it could not delete.
QString UnpackedText(const AppState& state, const ArchiveResult& result)
{
    // With no problems the message is just kTextUnpacked; otherwise a blank line separates it from
    // the problems, one per line.
    return result.problems.isEmpty() ? state.gUiText.text(kTextUnpacked)
                                     : state.gUiText.text(kTextUnpacked) + QStringLiteral("\n\n") + ProblemLines(result);
}

// The record of a packed or unpacked game changed: the current game's title and the list.
void AnnounceChange(MainController& controller, const QString& game)
{
    AppState& state = controller.state();
    // Only the current game is taken again, so its shown title follows the new record; every
    // change forgets the shown game before listeners hear gameChanged.
    if (state.gCurrentFolder == game)
        controller.takeCurrentGame(game);
    controller.forgetShownGame();
    emit controller.gameChanged(game);
}

BatchOutcome RunSelected(MainController& controller, const ArchiveTool& tool, const QStringList& folders,
                         const JobPanel& busy, const ArchiveReport& report, bool packing)
{
    // Held to the end of the function, so the busy state is released on every return path,
    // including the refusal below.
    JobScope job(controller);
    if (!job.started()) {
        BatchOutcome refused;
        refused.refusal = kBusyRefusal;
        return refused;
    }
    AppState& state = controller.state();
    BusyPanel& panel = busy.panel;
    PanelProgress progress(panel);
    BatchOutcome outcome;
    {
        // The inner block hides the panel (and raises the main window) before any message or
        // report appears; processEvents runs while the panel is still up.
        BatchBusy shown(busy, QStringLiteral("초기화 중입니다"));
        outcome = packing ? PackGames(state, tool, folders, progress) : UnpackGames(state, tool, folders, progress);
        QCoreApplication::processEvents();
    }
    // Every game whose result is done is announced before the closing message, whatever that
    // message turns out to be.
    for (const BatchGame& game : outcome.handled) {
        if (game.result.done())
            AnnounceChange(controller, game.folder);
    }
    // Refusal wins first; then the report when any game was handled; otherwise the nothing-to-do
    // message, which differs between packing and unpacking.
    if (!outcome.refusal.isEmpty()) {
        Inform(state, packing ? kTextPackTitle : kTextNothingToUnpackTitle, outcome.refusal);
    } else if (outcome.anyHandled()) {
        // An empty ArchiveReport shows nothing, though the outcome is still returned.
        if (report)
            report(outcome.caption, outcome.report);
    } else if (packing) {
        Inform(state, kTextPackTitle, state.gUiText.text(kTextAlreadyPacked));
    } else {
        Inform(state, kTextNothingToUnpackTitle, state.gUiText.text(kTextNothingToUnpack));
    }
    // The progress and game lines are emptied only after the report has been shown.
    panel.clearBatchProgress();
    return outcome;
}

} // namespace

ArchiveReport ReportWindow(QWidget* owner, const AppState& state)
{
    const QString ok = state.gUiText.text(kTextOk);
    // The OK text is captured by value when the reporter is made, so a later change of UI language
    // does not reach it.
    return [owner, ok](const QString& caption, const QString& text) { ShowReport(owner, caption, text, ok); };
}

ArchiveResult PackGame(MainController& controller, const ArchiveTool& tool, const JobPanel& busy, const QString& game)
{
    JobScope job(controller);
    if (!job.started())
        return {ArchiveResult::Status::Failed, kBusyRefusal, {}};
    AppState& state = controller.state();
    ArchiveResult result;
    {
        // The panel is hidden when this block ends, before the switch shows any message.
        SingleBusy shown(busy, state.gUiText.text(kTextWorking));
        result = PackGameInPlace(state, tool, game);
    }
    switch (result.status) {
    case ArchiveResult::Status::Done:
        // Packed, but not everything loose could go: the user must know what stayed.
        if (!result.problems.isEmpty())
            Inform(state, kTextPackTitle, GameTitle(state, game) + QStringLiteral("\n\n") + ProblemLines(result));
        AnnounceChange(controller, game);
        break;
    case ArchiveResult::Status::AlreadyPacked: Inform(state, kTextPackTitle, state.gUiText.text(kTextAlreadyPacked)); break;
    // NotPacked from a pack shows nothing, as does AlreadyPacked from an unpack below.
    case ArchiveResult::Status::NotPacked: break;
    case ArchiveResult::Status::Failed:
        Inform(state, kTextPackTitle, GameTitle(state, game) + QStringLiteral("\n\n") + result.reason);
        break;
    }
    return result;
}

ArchiveResult UnpackGame(MainController& controller, const ArchiveTool& tool, const JobPanel& busy, const QString& game)
{
    JobScope job(controller);
    if (!job.started())
        return {ArchiveResult::Status::Failed, kBusyRefusal, {}};
    AppState& state = controller.state();
    ArchiveResult result;
    {
        SingleBusy shown(busy, state.gUiText.text(kTextUnpacking));
        result = UnpackGameInPlace(state, tool, game);
    }
    switch (result.status) {
    case ArchiveResult::Status::Done:
        Inform(state, kTextUnpackedTitle, UnpackedText(state, result));
        AnnounceChange(controller, game);
        break;
    case ArchiveResult::Status::NotPacked:
        Inform(state, kTextNothingToUnpackTitle, state.gUiText.text(kTextNothingToUnpack));
        break;
    case ArchiveResult::Status::AlreadyPacked: break;
    case ArchiveResult::Status::Failed:
        Inform(state, kTextUnpackedTitle, GameTitle(state, game) + QStringLiteral("\n\n") + result.reason);
        break;
    }
    return result;
}

ArchiveResult UnpackGameQuietly(MainController& controller, const ArchiveTool& tool, const QString& game)
{
    JobScope job(controller);
    if (!job.started())
        return {ArchiveResult::Status::Failed, kBusyRefusal, {}};
    // Uses the busy overlay instead of the panel, and shows no message for any outcome.
    BusyOverlayShown overlay(controller.state(), kTextUnpacking);
    return UnpackGameInPlace(controller.state(), tool, game);
}

bool UnpackBeforeLaunch(MainController& controller, const ArchiveTool& tool, const QString& game)
{
    AppState& state = controller.state();
    const ArchiveResult result = UnpackGameQuietly(controller, tool, game);
    // The game is announced whatever the result, even when the unpack was refused because another
    // job runs.
    emit controller.gameChanged(game);
    // A failure or refusal shows its reason under the program title; a done unpack with problems
    // shows the single unpack's message; a clean unpack is silent.
    if (!result.done())
        Inform(state, kTextProgramTitle, result.reason);
    else if (!result.problems.isEmpty())
        Inform(state, kTextUnpackedTitle, UnpackedText(state, result));
    return result.done();
}

BatchOutcome PackSelectedGames(MainController& controller, const ArchiveTool& tool, const QStringList& folders,
                               const JobPanel& busy, const ArchiveReport& report)
{
    return RunSelected(controller, tool, folders, busy, report, true);
}

BatchOutcome UnpackSelectedGames(MainController& controller, const ArchiveTool& tool, const QStringList& folders,
                                 const JobPanel& busy, const ArchiveReport& report)
{
    return RunSelected(controller, tool, folders, busy, report, false);
}
