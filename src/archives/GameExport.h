#pragma once

#include "archives/BatchPacking.h"
#include "core/FileVerbs.h"
#include "core/UiTextTable.h"
#include "library/GameLibrary.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class ArchiveTool;
struct AppState;

// Exports write a game as 7-Zip archives into a folder of its own below the export folder
// (gExportFolder), named by both titles and genres, so that it can be passed on and
// imported elsewhere. Every export is written into a staging folder "<export>/.export-
// XXXXXX", checked against what it should hold, and only then moved to
// "<export>/<name>": a failed export leaves the export folder as it was.
//
// What each kind writes into "<export>/<name>":
//   whole game     <game>.7z: every file of the game folder; a packed game's Store.7z with
//                  the files directly in its DosBox folder that have an extension added
//   settings only  <game>_config.7z: the DosBox folder without its CD and Manual folders
//   split          <game>.7z.001, ...: the game without the DosBox files that have an
//                  extension (a packed game's Store.7z cut into pieces), beside it the
//                  settings archive and the DosBox pictures as z<game><i>.PNG / .BMP

// The export name of the game in `folder`: its Korean title, " , ", its English title and
// both genres in one pair of braces (the titles as the game names itself: no tags), with the characters a file name
// cannot hold replaced ("：", "／", "？", "＊", "(" and ")") or removed ('\', '|', '"'),
// no blank beside a colon, and "&" as "＆" unless `keepAmpersand` (the batch export keeps
// it). A folder without a record gives its own name cleaned. A result that cannot be one
// folder name gives the folder name; it is cut to 255 bytes of UTF-8 on a character
// boundary.
QString MakeExportName(const GameLibrary& library, const QString& folder, bool keepAmpersand = false);

// The stem of a folder of the export folder that is being written, owned by its job through
// a lock beside it; left behind only by a program that ended in the middle of an export.
inline const QString kExportStagingPrefix = QStringLiteral(".export-");
// The same for an import, in the games folder.
inline const QString kImportStagingPrefix = QStringLiteral(".import-");

// What happens when the game's export folder exists already.
enum class ExistingExport {
    Replace, // a whole export replaces the folder; a split export the files directly in it
    Skip,    // the game is left out
};

struct ExportResult {
    enum class Status { Exported, Skipped, Failed };
    Status status = Status::Failed;
    QString game;    // folder name
    QString name;    // export name
    QString written; // the main file written, relative to the export folder ("<name>/<game>.7z")
    QString reason;  // why it failed

    bool exported() const { return status == Status::Exported; }
};

// The single exports, for callers that hold the busy state and have asked about an
// existing export folder. The game is a folder name directly inside gGamesFolder; `name`
// its export name.
ExportResult ExportGame(AppState& state, const ArchiveTool& tool, const QString& game, const QString& name,
                        ExistingExport existing);
// Writes <game>_config.7z; an existing export folder keeps everything but an older
// <game>_config.7z.
ExportResult ExportGameConfig(AppState& state, const ArchiveTool& tool, const QString& game, const QString& name);
// Splits the game into volumes of `pieceBytes` bytes (PieceSizeBytes of the typed size);
// a size below kSmallestPieceBytes is refused.
ExportResult SplitExportGame(AppState& state, const ArchiveTool& tool, const QString& game, const QString& name,
                             qint64 pieceBytes, ExistingExport existing);

struct ExportBatchOutcome {
    QString refusal;                   // the job did not run, and why
    std::vector<ExportResult> results; // the games it came to, in order
    bool stopped = false;              // Stop ended it before the last game
    QString caption;                   // UI text 207, 208 or 319
    QString report;                    // one line per game (411, 412, 413), CR LF between

    // Every game given was exported: only then does the closing message say so.
    bool allExported(int given) const;
};

// The batch exports over the selected games (folders of gGamesFolder, taken at the start),
// one by one in the order given. gJobAbort is cleared when the games begin and read after
// each game. Whole and split exports skip a game whose export folder exists; the settings
// export replaces only <game>_config.7z. The caller holds the busy state.
ExportBatchOutcome ExportSelectedGames(AppState& state, const ArchiveTool& tool, const QStringList& folders,
                                       BatchProgress& progress);
ExportBatchOutcome ExportSelectedConfigs(AppState& state, const ArchiveTool& tool, const QStringList& folders,
                                         BatchProgress& progress);
ExportBatchOutcome SplitExportSelectedGames(AppState& state, const ArchiveTool& tool, const QStringList& folders,
                                            qint64 pieceBytes, BatchProgress& progress);

// The report line of one game of a batch export.
QString ExportReportLine(const UiTextTable& texts, const ExportResult& result, const QString& title);

// Removes the staging folders an interrupted export ("<export>/.export-*") or import
// ("<games>/.import-*") left behind; called once at start-up, before anything runs. A
// folder whose lock another running copy of the program holds stays (see StagingFolder.h).
// An export that replaced an earlier one and was killed between its two renames left that
// one only in its staging folder: it goes back under its name when nothing stands there.
// Says which stay (" Cannot delete <path>." each), empty when none.
QString RemoveLeftoverStaging(const QString& exportFolder, const QString& gamesFolder);
