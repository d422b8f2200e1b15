#pragma once

#include "archives/BatchPacking.h"
#include "archives/GamePacking.h"
#include "ui/BusyScopes.h"

#include <QString>
#include <QStringList>
#include <functional>

class ArchiveTool;
class BusyPanel;
class MainController;
class QWidget;
struct AppState;

// The game menu's pack and unpack entries on the main window: the busy state (one job at a
// time, released on every way out), the busy panel, messages and the report window.

// Shows a finished batch job's report; the program passes ReportWindow.
using ArchiveReport = std::function<void(const QString& caption, const QString& text)>;

// The report window (frmOutput) over `owner`, with the OK text of the UI language.
ArchiveReport ReportWindow(QWidget* owner, const AppState& state);

// Packs / unpacks one game in place with the busy panel (UI text 4 / 160), then tells the
// user through the state's prompter: already packed (287/288), unpacked (289/290), nothing
// to unpack (291/292), or why it failed; a done job that left files behind names them. Refused (Failed, nothing shown) while another job
// runs. A changed game is announced through MainController::gameChanged.
ArchiveResult PackGame(MainController& controller, const ArchiveTool& tool, const JobPanel& busy, const QString& game);
ArchiveResult UnpackGame(MainController& controller, const ArchiveTool& tool, const JobPanel& busy, const QString& game);

// The unpack a launch asks for: holds the busy state (JobScope) and shows the busy overlay
// with UI text 160 while it works, refreshes the record, shows no message. Refused (Failed)
// while another job runs; NotPacked when there is no Store.7z.
ArchiveResult UnpackGameQuietly(MainController& controller, const ArchiveTool& tool, const QString& game);
// The launch's unpack with its messages: why it failed (title UI text 1), or, when it left
// files behind, the single unpack's message naming them (290/289). Announces the game
// through MainController::gameChanged; true when the game is unpacked.
bool UnpackBeforeLaunch(MainController& controller, const ArchiveTool& tool, const QString& game);

// Packs / unpacks the selected games (folders) with progress and Stop on the busy panel.
// Ends with `report` ("일괄 압축" / "일괄 압축 해제") when any game was handled, otherwise
// with the message 287/288 / 291/292.
// Refused (`refusal` set, nothing shown) while another job runs.
BatchOutcome PackSelectedGames(MainController& controller, const ArchiveTool& tool, const QStringList& folders,
                               const JobPanel& busy, const ArchiveReport& report);
BatchOutcome UnpackSelectedGames(MainController& controller, const ArchiveTool& tool, const QStringList& folders,
                                 const JobPanel& busy, const ArchiveReport& report);
