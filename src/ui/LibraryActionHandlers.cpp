// The game actions that open a game's folders or change the collection: delete, rename,
// details.
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "filters/FilterTreeModel.h"
#include "library/AppState.h"
#include "library/GameFolderNames.h"
#include "library/LibraryChanges.h"
#include "library/ScanContext.h"
#include "platform/CaseInsensitiveLookup.h"
#include "ui/GameActionHandlers.h"
#include "ui/MainController.h"
#include "ui/StartUp.h"
#include "ui/frmConfigDetail.h"

#include <QWidget>

namespace {

void Tell(const AppState& state, const QString& text)
{
    if (state.prompter)
        state.prompter->inform(state.gUiText.text(kTextProgramTitle), text);
}

// The list cache on disk now holds the library as it is: closing need not write it again.
void CacheIsCurrent(AppState& state, bool written)
{
    if (written)
        state.gCachedRevision = state.gGameRecords.revision();
}

DetailValueLists DetailValues(const GameActionContext& context)
{
    return context.detailValues ? context.detailValues() : DetailValueLists{};
}

} // namespace

void OpenFolder(GameActionContext& context, const QString& path, const QString& selectItem)
{
    if (context.shiftHeld && context.shiftHeld() && context.showDragWindow)
        context.showDragWindow(path, selectItem);
    else
        context.state.shell->openLocalPath(path);
}

void OpenGameFolder(GameActionContext& context)
{
    OpenFolder(context, context.controller.currentGamePath());
}

void ExploreGameFolder(GameActionContext& context)
{
    // With Shift the drag window lists the games folder with this game's folder selected.
    const QString path = context.controller.currentGamePath();
    OpenFolder(context, path, path);
}

void OpenGameDataFolder(GameActionContext& context)
{
    OpenFolder(context, ResolveCaseInsensitive(context.controller.currentGamePath(), QStringLiteral("DosBox")));
}

void DeleteSelection(GameActionContext& context)
{
    AppState& state = context.state;
    const QStringList folders = context.controller.selection();
    if (folders.isEmpty() || !state.prompter)
        return;
    DeleteReport report;
    {
        const JobScope job(context.controller);
        if (!job.started())
            return;
        report =
            DeleteGames(LibraryChangesOf(state), folders, *state.trash, *state.prompter, state.gUiText, state.gKoreanTitles);
    }
    // The list has followed the library row by row; the cache was rewritten in step (a failed
    // write leaves it to the close).
    CacheIsCurrent(state, report.cacheWritten);
    if (!report.text.isEmpty())
        ReportWindow(context.reportOwner, state)(state.gUiText.text(kTextDeleteReportTitle), report.text);
    if (report.deleted > 0 && state.gGameRecords.isEmpty())
        Tell(state, NoGamesText(state));
}

QString RefusedFolderNameText(const QString& typed, const UiTextTable& texts)
{
    return TypedFolderNameRefusal(typed, texts);
}

void RenameCurrentGame(GameActionContext& context)
{
    AppState& state = context.state;
    const QString old = state.gCurrentFolder;
    if (old.isEmpty() || !state.prompter)
        return;
    const UiTextTable& texts = state.gUiText;
    // Taken before the input box opens, and declared before the job: it acts after both.
    const std::optional<QString> typed = state.prompter->askText(texts.text(kTextRenameTitle),
                                                                 texts.text(kTextRenamePrompt) + QStringLiteral("\r\n\r\n")
                                                                     + texts.text(kTextRenameCurrentName, old),
                                                                 old);
    if (!typed)
        return;
    if (const QString refused = RefusedFolderNameText(*typed, texts); !refused.isEmpty()) {
        Tell(state, texts.text(kTextFolderNotRenamed, old, refused));
        return;
    }
    const JobScope job(context.controller);
    if (!job.started())
        return;
    // The rename writes Gamelist.lst again; IconList.bmp fits it only if the cache was
    // current before (a picture changed since would otherwise come back old after a crash).
    const bool cacheWasCurrent = state.gCachedRevision == state.gGameRecords.revision();
    FolderNameResult result;
    try {
        result =
            RenameGameFolder(LibraryChangesOf(state), old, *typed, ScanContextFromDefaultConf(state), &state.gRecentGames);
    } catch (const FileSystemError& e) {
        result.outcome = FolderNameResult::Failed;
        result.error = e.message();
    }
    switch (result.outcome) {
    case FolderNameResult::Unchanged: return;
    case FolderNameResult::Taken: Tell(state, texts.text(kTextFolderNameTaken, result.name)); return;
    case FolderNameResult::Failed: {
        // The reason where it can be told, else the path that could not be made.
        const QString why = FolderObstacleText(result.obstacle, result.obstaclePath, texts);
        Tell(state, texts.text(kTextFolderNotRenamed, old, why.isEmpty() ? result.error : why));
        return;
    }
    case FolderNameResult::Done: break;
    }
    CacheIsCurrent(state, (cacheWasCurrent && result.cacheWritten)
                              || RewriteListCache(state.paths.programFolder(), state.gGameRecords.library(), state.codec));
    context.showCurrentGameAgain();
}

void ShowDetails(GameActionContext& context)
{
    OpenDetails(context.state, context.controller,
                frmConfigDetail::KeyCaptions(context.state.gUiText, context.state.gCurrentTitle), DetailValues(context),
                context.reportOwner);
}

void ShowDetailsFromMenu(GameActionContext& context)
{
    OpenDetails(context.state, context.controller, frmConfigDetail::MenuCaptions(context.state.gCurrentTitle),
                DetailValues(context), context.reportOwner);
}
