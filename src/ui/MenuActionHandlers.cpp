// The actions of the run and folder menus that are not actions on the current game.
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "launch/LaunchDispatcher.h"
#include "library/AppState.h"
#include "library/LibraryChanges.h"
#include "library/ScanContext.h"
#include "platform/CaseInsensitiveLookup.h"
#include "ui/GameActionHandlers.h"
#include "ui/GameListPort.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/frmFolderCFG.h"

#include <QDir>
#include <QTimer>
#include <memory>

void RunRandomGame(GameActionContext& context)
{
    context.launcher.RunRandomGame([&context](const QString& folder) {
        // The game's row becomes the list's current one where it is listed, so the keys
        // and the run button act on the game just started.
        context.list.selectListedGame(folder);
        context.controller.takeCurrentGame(folder);
        context.list.showGame(false);
        return context.infoPane.startEntries();
    });
    context.showCurrentGameAgain();
}

void RunAllGamesInDosMode(GameActionContext& context)
{
    context.launcher.RunAllGamesInDosMode();
}

void OpenExportFolder(GameActionContext& context)
{
    OpenFolder(context, context.state.gExportFolder);
}

void OpenDownloadFolder(GameActionContext& context)
{
    // The download folder is only a folder: it is made when it is missing.
    const QString folder = context.state.paths.downloadFolder();
    QDir().mkpath(folder);
    OpenFolder(context, folder);
}

void ChangeFolderSettings(GameActionContext& context)
{
    AppState& state = context.state;
    if (context.controller.isBusy() || !state.prompter)
        return;
    const QString before = state.gGamesFolder;
    frmFolderCFG dialog(state.gUiText, *state.prompter, *state.shell, state.paths.programFolder(), state.gGamesFolder,
                        state.gExportFolder, context.reportOwner);
    if (dialog.exec() != QDialog::Accepted)
        return;
    state.gGamesFolder = dialog.gamesFolder();
    state.gExportFolder = dialog.exportFolder();
    // Only another games folder is read again; the export folder is only remembered.
    if (state.gGamesFolder != before)
        context.rescan();
}

namespace {

// Makes the folder of a typed name and says how it went. While a job runs it waits: the
// folder is made once the job has ended (and any job that followed it at once).
void MakeNewGameFolder(GameActionContext& context, const QString& typed)
{
    AppState& state = context.state;
    MainController& controller = context.controller;
    if (controller.isBusy()) {
        auto waiting = std::make_shared<QMetaObject::Connection>();
        *waiting =
            QObject::connect(&controller, &MainController::busyChanged, &controller, [&context, typed, waiting](bool busy) {
                if (busy)
                    return;
                QObject::disconnect(*waiting);
                // Not inside the ending job's own way out.
                QTimer::singleShot(0, &context.controller, [&context, typed] { MakeNewGameFolder(context, typed); });
            });
        return;
    }
    if (!state.prompter)
        return;
    const UiTextTable& texts = state.gUiText;
    FolderNameResult result;
    {
        const JobScope job(controller);
        if (!job.started())
            return;
        try {
            result = CreateGameFolder(LibraryChangesOf(state), typed, ScanContextFromDefaultConf(state));
        } catch (const FileSystemError& e) {
            result.outcome = FolderNameResult::Failed;
            result.error = e.message();
        }
    }
    switch (result.outcome) {
    case FolderNameResult::Unchanged: return;
    case FolderNameResult::Taken:
        state.prompter->inform(texts.text(kTextNewGameFolderExistsTitle), texts.text(kTextNewGameFolderExists));
        return;
    case FolderNameResult::Failed: {
        const QString why = FolderObstacleText(result.obstacle, result.obstaclePath, texts);
        state.prompter->inform(texts.text(kTextProgramTitle),
                               texts.text(kTextFolderNotCreated, result.error.isEmpty() ? result.name : result.error)
                                   + (why.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + why));
        return;
    }
    case FolderNameResult::Done: break;
    }
    if (result.cacheWritten)
        state.gCachedRevision = state.gGameRecords.revision();
    // The list has taken the new game as a row of its own; the first game of an empty
    // library needs the list built and the pane woken.
    if (state.gGameRecords.size() == 1)
        context.list.relist();
}

} // namespace

void CreateNewGameFolder(GameActionContext& context)
{
    AppState& state = context.state;
    if (!state.prompter)
        return;
    const UiTextTable& texts = state.gUiText;
    const std::optional<QString> typed =
        state.prompter->askText(texts.text(kTextNewGameFolderTitle), texts.text(kTextNewGameFolderPrompt), QString());
    if (!typed)
        return;
    if (const QString refused = RefusedFolderNameText(*typed, texts); !refused.isEmpty()) {
        state.prompter->inform(texts.text(kTextProgramTitle),
                               texts.text(kTextFolderNotCreated, typed->trimmed()) + QStringLiteral("\r\n\r\n") + refused);
        return;
    }
    MakeNewGameFolder(context, *typed);
}
