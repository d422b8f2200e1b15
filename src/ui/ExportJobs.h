#pragma once

#include "archives/DropImport.h"
#include "archives/GameExport.h"
#include "ui/ArchiveJobs.h"

#include <QString>
#include <QStringList>
#include <functional>

class ArchiveTool;
class BusyPanel;
class MainController;
struct GameActionContext;

// The game menu's export entries and the runs of a drop, on the main window: each holds
// the busy state for its whole length (the window cannot close meanwhile, and a second
// job is refused), shows the busy panel, asks and tells through the state's prompter and
// ends with a message or the report window.

// Export of one game (the current game): asks before replacing an existing export folder
// (155 + 137, title 138), then the closing message 156 + 157 (title 152), or 410 with why
// under a caption that says the export failed.
ExportResult ExportOneGame(MainController& controller, const ArchiveTool& tool, const JobPanel& panel, const QString& game);

// Split export of one game: the size question (166, title 167, "10"); nothing happens for a
// size that is not a positive number, and a size below the smallest piece is refused with a
// message. Asks before clearing the files of an existing export
// folder (158 + 159, title 136), then tells as above.
ExportResult SplitExportOneGame(MainController& controller, const ArchiveTool& tool, const JobPanel& panel,
                                const QString& game);

// The batch frame of the three batch exports over the selected games (folders taken when
// it starts): busy panel with progress and Stop, then message 151 (title 152) when every
// game was exported, else the report (captioned 207 / 208 / 319) naming each game.
// The split batch asks its size once first (268, title 269).
ExportBatchOutcome ExportSelectedGamesJob(MainController& controller, const ArchiveTool& tool, const QStringList& folders,
                                          const JobPanel& panel, const ArchiveReport& report);
ExportBatchOutcome SplitExportSelectedGamesJob(MainController& controller, const ArchiveTool& tool,
                                               const QStringList& folders, const JobPanel& panel,
                                               const ArchiveReport& report);
ExportBatchOutcome ExportSelectedConfigsJob(MainController& controller, const ArchiveTool& tool, const QStringList& folders,
                                            const JobPanel& panel, const ArchiveReport& report);

// The runs of a drop (the drop targets' timers call them). False, doing nothing, while
// another job runs. `gameAdded` is the window's follow-up of a new game (the list is
// rebuilt or rescanned); a game run announces its game through gameChanged. A report that
// is not empty goes to `report`.
bool RunAddGameDropJob(MainController& controller, const ArchiveTool& tool, const QStringList& paths,
                       const std::function<void(const QString&)>& gameAdded, const ArchiveReport& report);
bool RunGameDropJob(MainController& controller, const ArchiveTool& tool, const QStringList& paths, const QString& game,
                    const ArchiveReport& report);

// The game menu's export entries (the game action table): the current game, or the
// selection the menu was opened on, with the busy panel over the list and the report window.
void ExportCurrentGame(GameActionContext& context);
void SplitExportCurrentGame(GameActionContext& context);
void ExportSelectionSettings(GameActionContext& context);
void ExportSelection(GameActionContext& context);
void SplitExportSelection(GameActionContext& context);
