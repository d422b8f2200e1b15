/*
 * Handlers the game action table calls once an action's rule allows it. Each one passes pieces of
 * the context on to the launcher, the archive jobs, the info pane or the search box. Runs and
 * archive jobs then show the current game again through the window's callback.
 */
#include "ui/GameActionHandlers.h"

#include "core/UiTextIds.h"
#include "launch/LaunchDispatcher.h"
#include "library/AppState.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"

#include <QLineEdit>

namespace {

// A run of the current game with the pane's start entries; the run tells its own refusals.
void Launch(GameActionContext& context, LaunchOutcome (LaunchDispatcher::*run)(const QStringList&))
{
    (context.launcher.*run)(context.infoPane.startEntries());
    context.showCurrentGameAgain();
}

} // namespace

void RunGame(GameActionContext& context)
{
    Launch(context, &LaunchDispatcher::RunCurrentGame);
}

void RunDosPrompt(GameActionContext& context)
{
    Launch(context, &LaunchDispatcher::RunInDosMode);
}

void HostIpxGame(GameActionContext& context)
{
    Launch(context, &LaunchDispatcher::RunAsIpxServer);
}

void JoinIpxGame(GameActionContext& context)
{
    Launch(context, &LaunchDispatcher::RunAsIpxClient);
}

void PackCurrentGame(GameActionContext& context)
{
    // Works on the state's gCurrentFolder, the game the window shows, rather than on the list's
    // current row.
    PackGame(context.controller, context.archiveTool, context.busy, context.state.gCurrentFolder);
    context.showCurrentGameAgain();
}

void UnpackCurrentGame(GameActionContext& context)
{
    UnpackGame(context.controller, context.archiveTool, context.busy, context.state.gCurrentFolder);
    context.showCurrentGameAgain();
}

void PackSelection(GameActionContext& context)
{
    // The selection is read from the controller at call time, and a report window over reportOwner
    // is made for this call only.
    PackSelectedGames(context.controller, context.archiveTool, context.controller.selection(), context.busy,
                      ReportWindow(context.reportOwner, context.state));
    context.showCurrentGameAgain();
}

void UnpackSelection(GameActionContext& context)
{
    UnpackSelectedGames(context.controller, context.archiveTool, context.controller.selection(), context.busy,
                        ReportWindow(context.reportOwner, context.state));
    context.showCurrentGameAgain();
}

void EditTitle(GameActionContext& context)
{
    context.infoPane.BeginTitleEdit(context.state.gKoreanTitles);
}

void FocusSearch(GameActionContext& context)
{
    // Focus first, then select all, so typing replaces the previous search text.
    context.search.setFocus();
    context.search.selectAll();
}

void RescanLibrary(GameActionContext& context)
{
    // The window's own rescan callback; the table allows it only while no job runs.
    context.rescan();
}
