/*
 * Runs the window's export and drop jobs under the controller's single job. RunSingle handles one
 * game, including the question before an existing export is replaced. RunBatch handles the
 * selected folders with progress on the busy panel, and the drop jobs pass files on to the game
 * importer. Every job claims a JobScope first and returns a refused result when another job
 * already holds it. Without a prompter, each replace question counts as declined and messages are
 * skipped.
 */
#include "ui/ExportJobs.h"

#include "archives/ArchiveTool.h"
#include "archives/GameImport.h"
#include "core/BuiltInTexts.h"
#include "core/FileVerbs.h"
#include "core/UiTextIds.h"
#include "library/TitleTags.h"
#include "library/AppState.h"
#include "ui/BusyPanel.h"
#include "ui/BusyScopes.h"
#include "ui/GameActionHandlers.h"
#include "ui/MainController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The answer the piece-size question offers, as text that PieceSizeBytes converts like anything
// the user types.
const QString kDefaultPieceSize = QStringLiteral("10");

const UiTextTable& Texts(MainController& controller)
{
    return controller.state().gUiText;
}

bool Ask(MainController& controller, const QString& title, const QString& text)
{
    Prompter* prompter = controller.state().prompter;
    // With no prompter, the question counts as answered no.
    return prompter && prompter->confirm(title, text);
}

void Tell(MainController& controller, int title, const QString& text)
{
    if (Prompter* prompter = controller.state().prompter)
        prompter->inform(Texts(controller).text(title), text);
}

// The piece size the user types, in bytes; nothing for Cancel or a size that is none. A
// size below the smallest piece is refused with a message.
std::optional<qint64> AskPieceSize(MainController& controller, int prompt, int title)
{
    Prompter* prompter = controller.state().prompter;
    if (!prompter)
        return std::nullopt;
    const std::optional<QString> typed =
        prompter->askText(Texts(controller).text(title), Texts(controller).text(prompt), kDefaultPieceSize);
    // Cancel gives no text and therefore no size, and text PieceSizeBytes cannot read gives none
    // either; a size exactly at kSmallestPieceBytes passes.
    const std::optional<qint64> bytes = typed ? PieceSizeBytes(*typed) : std::nullopt;
    if (bytes && *bytes < kSmallestPieceBytes) {
        prompter->inform(Texts(controller).text(title), BuiltInText(BuiltIn::PieceSizeTooSmall, Texts(controller))
                                                            .arg(kSmallestPieceBytes / (1024 * 1024)));
        return std::nullopt;
    }
    return bytes;
}

QString ExportName(MainController& controller, const QString& game)
{
    const AppState& state = controller.state();
    return MakeExportName(state.gGameRecords.library(), game);
}

bool ExportFolderExists(MainController& controller, const QString& name)
{
    // Only a directory under gExportFolder triggers the replace question; a plain file with that
    // name does not.
    return QFileInfo(controller.state().gExportFolder + QLatin1Char('/') + name).isDir();
}

// The closing message of a single export.
void TellSingle(MainController& controller, const ExportResult& result)
{
    const UiTextTable& texts = Texts(controller);
    // Success names result.written; failure names result.name and adds result.reason under a blank
    // line.
    if (result.exported())
        Tell(controller, kTextExportComplete,
             texts.text(kTextExportFinished) + QStringLiteral("\r\n\r\n") + texts.text(kTextSavedAs, result.written));
    else if (Prompter* prompter = controller.state().prompter)
        prompter->inform(BuiltInText(BuiltIn::ExportFailedTitle, texts),
                         texts.text(kTextExportFailed, result.name) + QStringLiteral("\r\n\r\n") + result.reason);
}

ExportResult Refused()
{
    ExportResult refused;
    // The reason is fixed English text and does not come from the UI text table.
    refused.reason = QStringLiteral("Another job is running.");
    return refused;
}

// The question before an existing export folder is replaced: its title and the text saying
// it exists (each with "<1>" the export name) and the question under it.
struct ReplaceQuestion {
    int title;
    int exists;
    int question;
};

// A single export: busy state, the question about an existing folder, busy panel, message.
ExportResult RunSingle(MainController& controller, const JobPanel& panel, const QString& game, const ReplaceQuestion& ask,
                       const std::function<ExportResult(const QString& name)>& work)
{
    // The job is claimed before any question, so a refused call asks nothing and returns Refused()
    // with no name set.
    JobScope job(controller);
    if (!job.started())
        return Refused();
    const QString name = ExportName(controller, game);
    const UiTextTable& texts = Texts(controller);
    // Declining returns Skipped with game and name set and shows no message; saying yes leaves the
    // replacing to work, which the callers run with ExistingExport::Replace.
    if (ExportFolderExists(controller, name)
        && !Ask(controller, texts.text(ask.title, name),
                texts.text(ask.exists, name) + QStringLiteral("\r\n\r\n") + texts.text(ask.question))) {
        ExportResult declined;
        declined.status = ExportResult::Status::Skipped;
        declined.game = game;
        declined.name = name;
        return declined;
    }
    ExportResult result;
    {
        SingleBusy busy(panel, texts.text(kTextWorking));
        result = work(name);
    }
    TellSingle(controller, result);
    return result;
}

using BatchWork = std::function<ExportBatchOutcome(AppState&, BatchProgress&)>;

ExportBatchOutcome RunBatch(MainController& controller, const JobPanel& panel, const ArchiveReport& report,
                            const QStringList& folders, const BatchWork& work)
{
    JobScope job(controller);
    if (!job.started()) {
        ExportBatchOutcome refused;
        refused.refusal = QStringLiteral("Another job is running.");
        return refused;
    }
    AppState& state = controller.state();
    // progress outlives the inner block, and the panel's batch progress is cleared only at the
    // very end, after the closing message.
    PanelProgress progress(panel.panel);
    ExportBatchOutcome outcome;
    {
        BatchBusy busy(panel, state.gUiText.text(kTextWorking));
        outcome = work(state, progress);
        // One more pass over pending events runs while BatchBusy still holds the panel.
        QCoreApplication::processEvents();
    }
    // Three endings: a refusal from the work is shown as a failure, a full export of the given
    // folders gives the complete message, and anything else goes to the report window when one was
    // given.
    if (!outcome.refusal.isEmpty()) {
        if (state.prompter)
            state.prompter->inform(BuiltInText(BuiltIn::ExportFailedTitle, state.gUiText), outcome.refusal);
    } else if (outcome.allExported(static_cast<int>(folders.size()))) {
        Tell(controller, kTextExportComplete, state.gUiText.text(kTextSelectedExported));
    } else {
        if (report)
            report(outcome.caption, outcome.report);
    }
    panel.panel.clearBatchProgress();
    return outcome;
}

void ShowReport(const DropReport& dropReport, const ArchiveReport& report)
{
    // Nothing is shown for a report with no lines or a null report function.
    if (!dropReport.lines.isEmpty() && report)
        report(dropReport.caption, dropReport.text());
}

} // namespace

ExportResult ExportOneGame(MainController& controller, const ArchiveTool& tool, const JobPanel& panel, const QString& game)
{
    return RunSingle(controller, panel, game, {kTextExportGameTitle, kTextExportFolderExists, kTextDeleteAndExportAgain},
                     [&](const QString& name) {
                         return ExportGame(controller.state(), tool, game, name, ExistingExport::Replace);
                     });
}

ExportResult SplitExportOneGame(MainController& controller, const ArchiveTool& tool, const JobPanel& panel,
                                const QString& game)
{
    // The size is asked before the job is claimed, so this question can appear while another job
    // runs and then be refused by RunSingle.
    const std::optional<qint64> pieceBytes = AskPieceSize(controller, kTextPieceSizePrompt, kTextSplitExportPromptTitle);
    if (!pieceBytes) {
        // On Cancel the result is Skipped with the game but no name, and no message is shown.
        ExportResult nothing;
        nothing.status = ExportResult::Status::Skipped;
        nothing.game = game;
        return nothing;
    }
    return RunSingle(controller, panel, game, {kTextSplitExportTitle, kTextFolderExists, kTextDeleteAndSplitAgain},
                     [&](const QString& name) {
                         return SplitExportGame(controller.state(), tool, game, name, *pieceBytes, ExistingExport::Replace);
                     });
}

ExportBatchOutcome ExportSelectedGamesJob(MainController& controller, const ArchiveTool& tool, const QStringList& folders,
                                          const JobPanel& panel, const ArchiveReport& report)
{
    return RunBatch(controller, panel, report, folders, [&](AppState& state, BatchProgress& progress) {
        return ExportSelectedGames(state, tool, folders, progress);
    });
}

ExportBatchOutcome SplitExportSelectedGamesJob(MainController& controller, const ArchiveTool& tool,
                                               const QStringList& folders, const JobPanel& panel,
                                               const ArchiveReport& report)
{
    const std::optional<qint64> pieceBytes = AskPieceSize(controller, kTextBatchPieceSizePrompt, kTextBatchPieceSizeTitle);
    // A cancelled size returns an empty outcome without claiming the job and without any message.
    if (!pieceBytes)
        return {};
    return RunBatch(controller, panel, report, folders, [&](AppState& state, BatchProgress& progress) {
        return SplitExportSelectedGames(state, tool, folders, *pieceBytes, progress);
    });
}

ExportBatchOutcome ExportSelectedConfigsJob(MainController& controller, const ArchiveTool& tool, const QStringList& folders,
                                            const JobPanel& panel, const ArchiveReport& report)
{
    return RunBatch(controller, panel, report, folders, [&](AppState& state, BatchProgress& progress) {
        return ExportSelectedConfigs(state, tool, folders, progress);
    });
}

bool RunAddGameDropJob(MainController& controller, const ArchiveTool& tool, const QStringList& paths,
                       const std::function<void(const QString&)>& gameAdded, const ArchiveReport& report)
{
    // Returns false only when another job holds the controller; otherwise the drop has run and its
    // report, if there is one, has been shown.
    JobScope job(controller);
    if (!job.started())
        return false;
    const DropReport dropReport =
        RunAddGameDrop(controller.state(), tool, paths, gameAdded, [] { QCoreApplication::processEvents(); });
    ShowReport(dropReport, report);
    return true;
}

bool RunGameDropJob(MainController& controller, const ArchiveTool& tool, const QStringList& paths, const QString& game,
                    const ArchiveReport& report)
{
    JobScope job(controller);
    if (!job.started())
        return false;
    const GameEntry* entry = controller.state().gGameRecords.find(game);
    // The title passed on is the listed title, or the folder when the records have no entry for
    // the game.
    const QString title =
        entry ? ListedTitle(entry->record, controller.state().gKoreanTitles, controller.state().gUiText) : game;
    const DropReport dropReport = RunGameDrop(controller.state(), tool, paths, game, title);
    // When the drop changed the game or reported anything, the current game is taken again if it
    // was the drop target, the shown game is forgotten and gameChanged is emitted.
    if (dropReport.refreshGame || !dropReport.lines.isEmpty()) {
        if (controller.state().gCurrentFolder == game)
            controller.takeCurrentGame(game);
        controller.forgetShownGame();
        emit controller.gameChanged(game);
    }
    ShowReport(dropReport, report);
    return true;
}

// Each of these entries discards the job's result; any messages were already shown inside the job.
void ExportCurrentGame(GameActionContext& context)
{
    ExportOneGame(context.controller, context.archiveTool, context.busy, context.state.gCurrentFolder);
}

void SplitExportCurrentGame(GameActionContext& context)
{
    SplitExportOneGame(context.controller, context.archiveTool, context.busy, context.state.gCurrentFolder);
}

void ExportSelectionSettings(GameActionContext& context)
{
    // The selection is read once here and serves both as the folders to export and as the count
    // the completion check compares against.
    ExportSelectedConfigsJob(context.controller, context.archiveTool, context.controller.selection(), context.busy,
                             ReportWindow(context.reportOwner, context.state));
}

void ExportSelection(GameActionContext& context)
{
    ExportSelectedGamesJob(context.controller, context.archiveTool, context.controller.selection(), context.busy,
                           ReportWindow(context.reportOwner, context.state));
}

void SplitExportSelection(GameActionContext& context)
{
    SplitExportSelectedGamesJob(context.controller, context.archiveTool, context.controller.selection(), context.busy,
                                ReportWindow(context.reportOwner, context.state));
}
