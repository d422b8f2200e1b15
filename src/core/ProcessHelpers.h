#pragma once

#include "core/UiTextIds.h"
#include "platform/ProcessRunner.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QThread;
class UiTextTable;

struct CoreState;
struct RemovalBlock;

// Switches the main window's two panels off for its lifetime; they come back on every
// way out, exceptions included.
class MainPanelsDisabled {
public:
    explicit MainPanelsDisabled(CoreState& state);
    ~MainPanelsDisabled();
    MainPanelsDisabled(const MainPanelsDisabled&) = delete;
    MainPanelsDisabled& operator=(const MainPanelsDisabled&) = delete;

private:
    CoreState& m_state;
};

// Shows the busy overlay with a UI text for its lifetime.
class BusyOverlayShown {
public:
    BusyOverlayShown(CoreState& state, int uiText);
    ~BusyOverlayShown();
    BusyOverlayShown(const BusyOverlayShown&) = delete;
    BusyOverlayShown& operator=(const BusyOverlayShown&) = delete;

private:
    CoreState& m_state;
};

void EnableMainPanels(CoreState& state, bool enabled);

// Start a program and wait for its end with the panels disabled; the event loop keeps
// running meanwhile. Returns its exit code, kProcessFailedToStart or kProcessKilled.
int RunAndWaitHidden(CoreState& state, ProcessRequest request);
int RunAndWaitMinimized(CoreState& state, ProcessRequest request);

// Starts this program as a helper with `verb||arg||...` and waits for it. An argument that
// holds "||" is refused before anything starts (kHelperBadArguments). `said` gets what the
// helper wrote to its error output (why it failed), trimmed.
int RunHelperProcess(CoreState& state, const QString& verb, const QStringList& arguments, WindowShow show,
                     const QString& workingFolder, QString* said = nullptr);

// Work on a thread of its own, so that the caller can do other work while it runs (an
// import lists and unpacks its settings archive while "merge2" joins the volumes and the
// joined archive is tested). The panels are off while it runs and finish() waits: they
// belong to the main thread, so the work's own process runs leave them alone (the caller's
// runs meanwhile switch them on at their ends, as always). finish() waits for its end, the
// event loop running; the destructor waits too, so that nothing the work writes into is
// removed under it.
class BackgroundWork {
public:
    BackgroundWork(CoreState& state, std::function<void()> work);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    void finish();

private:
    CoreState& m_state;
    std::unique_ptr<QThread> m_thread;
};

// "move" / "copy" in a helper process; true when the helper reported success. `reason` gets
// what the helper said when it did not.
bool SpawnMoveFile(CoreState& state, const QString& source, const QString& target, QString* reason = nullptr);
bool SpawnCopyFile(CoreState& state, const QString& source, const QString& target, QString* reason = nullptr);
bool SpawnCopyFileHidden(CoreState& state, const QString& source, const QString& target);

// The report's line for a dropped `source`, a folder or a file, that was copied in and
// stays whole because `block` keeps it from being deleted: where it stays and why, in the
// edition's language.
QString SourceKeptReason(const RemovalBlock& block, const QString& source, bool isFile, const UiTextTable& texts);

// Move a folder within the program (across file systems too, verified); TransferFolder
// shows the busy overlay meanwhile. False with a reason on failure; the source stays whole.
// With a `stagingFolder` (one its caller owns, on the target's file system), a move across
// file systems is copied by the "copyfolder" helper into the staging folder while the
// window stays usable, and renamed into place only when whole: a kill leaves nothing
// half-copied at the target. Before it starts, an entry that cannot be read ends the move
// by its name; after it, the copy is compared with the source (FolderCopyDifference), and
// one that differs is removed. Its reasons are then in the edition's language. A copy
// leaves out what UncopiedEntries names: the source then stays whole, and those entries
// (relative to it) are named in `leftOut`. A copy whose helper failed says what the helper
// said. Nothing of a source goes unless all of it can (FolderRemovalBlock): one on a
// read-only disk, with a folder this program may not delete in, with an entry marked
// immutable or append-only, or with a disk mounted in it, is copied and stays whole, and
// `sourceKept` says why. Where a rename within one file system is refused and
// the source cannot be deleted whole, it is copied as from another disk.
bool TransferFolder(CoreState& state, const QString& source, const QString& target, QString* error = nullptr,
                    const QString& stagingFolder = {}, QStringList* leftOut = nullptr, QString* sourceKept = nullptr);
bool MoveFolder(const QString& source, const QString& target, QString* error = nullptr);
