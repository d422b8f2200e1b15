#pragma once

#include "archives/GamePacking.h"

#include <QString>
#include <QStringList>
#include <vector>

class ArchiveTool;
struct AppState;

// What a batch job shows while it runs: the busy panel in the program, a recorder in tests.
class BatchProgress {
public:
    virtual ~BatchProgress() = default;
    // The panel's big message: the preparing text, then the working text.
    virtual void setMessage(const QString& text) = 0;
    // The games are about to be handled, positions 0..lastPosition.
    virtual void beginGames(int lastPosition) = 0;
    // Game `position` (from 0) of `count` is handled now.
    virtual void showGame(int position, int count, const QString& title) = 0;
    // Lets the window work between steps, so that Stop can be pressed.
    virtual void yield() = 0;
};

struct BatchGame {
    QString folder;
    QString title; // Title(0) of its record after the job as listed: with the tags of its facts, packed included
    ArchiveResult result;
};

struct BatchOutcome {
    QString refusal;                // the job did not run, and why
    QStringList candidates;         // the selected games it could work on, in selection order
    std::vector<BatchGame> handled; // the games it worked on, in order
    bool stopped = false;           // Stop ended it before the last candidate
    QString caption;                // "일괄 압축" / "일괄 압축 해제"
    QString report;                 // one line per handled game, CR LF between lines

    bool anyHandled() const { return !handled.empty(); }
};

// Packs the selected games (folders of gGamesFolder) that are not packed yet / unpacks the
// selected games that are packed, one by one with the single operations, in the order
// given. The stop flag gJobAbort is cleared when the games begin and read after each game:
// Stop ends the job after the game at hand. Every handled game gets its report line, a
// failed one with its reason; records are read again from disk, so the record's packed
// flag follows the archive. The caller holds the busy state.
BatchOutcome PackGames(AppState& state, const ArchiveTool& tool, const QStringList& folders, BatchProgress& progress);
BatchOutcome UnpackGames(AppState& state, const ArchiveTool& tool, const QStringList& folders, BatchProgress& progress);

// The report line of one handled game.
QString BatchReportLine(bool packing, const BatchGame& game);
