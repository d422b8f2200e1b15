#include "ui/GameActionHandlers.h"

#include "core/UiTextIds.h"
#include "launch/LaunchDispatcher.h"
#include "library/AppState.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"

#include <QLineEdit>

namespace {

// A run of the current game with the pane's start entries; the run tells its own refusals.
void Launch(GameActionParts& parts, LaunchOutcome (LaunchDispatcher::*run)(const QStringList&))
{
    (parts.launcher.*run)(parts.infoPane.startEntries());
    parts.showCurrentGameAgain();
}

} // namespace

void RunGame(GameActionParts& parts)
{
    Launch(parts, &LaunchDispatcher::RunCurrentGame);
}

void RunDosPrompt(GameActionParts& parts)
{
    Launch(parts, &LaunchDispatcher::RunInDosMode);
}

void HostIpxGame(GameActionParts& parts)
{
    Launch(parts, &LaunchDispatcher::RunAsIpxServer);
}

void JoinIpxGame(GameActionParts& parts)
{
    Launch(parts, &LaunchDispatcher::RunAsIpxClient);
}

void PackCurrentGame(GameActionParts& parts)
{
    PackGame(parts.controller, parts.archiveTool, parts.busy, parts.state.gCurrentFolder);
    parts.showCurrentGameAgain();
}

void UnpackCurrentGame(GameActionParts& parts)
{
    UnpackGame(parts.controller, parts.archiveTool, parts.busy, parts.state.gCurrentFolder);
    parts.showCurrentGameAgain();
}

void PackSelection(GameActionParts& parts)
{
    PackSelectedGames(parts.controller, parts.archiveTool, parts.controller.selection(), parts.busy,
                      ReportWindow(parts.reportOwner, parts.state));
    parts.showCurrentGameAgain();
}

void UnpackSelection(GameActionParts& parts)
{
    UnpackSelectedGames(parts.controller, parts.archiveTool, parts.controller.selection(), parts.busy,
                        ReportWindow(parts.reportOwner, parts.state));
    parts.showCurrentGameAgain();
}

void EditTitle(GameActionParts& parts)
{
    parts.infoPane.BeginTitleEdit(parts.state.gKoreanTitles);
}

void FocusSearch(GameActionParts& parts)
{
    parts.search.setFocus();
    parts.search.selectAll();
}

void RescanLibrary(GameActionParts& parts)
{
    parts.rescan();
}
