#pragma once

#include "platform/WineRunner.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct AppState;
class ProgramStarter;

// The start entries list of the information pane as its buttons edit it: the lines and
// the selected line (-1 for none). Each operation returns the list it leaves; nothing
// reaches autoexec.conf until it is saved.
struct EntryList {
    QStringList lines;
    int selection = -1;

    bool operator==(const EntryList&) const = default;
};

namespace StartEntryOps {
// "[SELECT]" below the selection (at the top without one), then selected.
EntryList InsertSelectMarker(EntryList list);
// "[NEW]", "TITLE:", "EXECUTER:", "CFGFILE:" below the selection; "CFGFILE:" selected.
EntryList InsertNewBlock(EntryList list);
// Adds or removes the "WIN::" prefix (exact case) of the selected line.
EntryList ToggleWinPrefix(EntryList list);
// A line below the selection, then selected: the placeholder line, or a program of the
// game folder (trimmed; an empty name adds nothing).
EntryList InsertLine(EntryList list, const QString& text);
// Removes the selected line; the selection stays at its place, or the line before when
// the last was removed, none when the list is empty.
EntryList DeleteSelected(EntryList list);
EntryList MoveUp(EntryList list);
EntryList MoveDown(EntryList list);
// The answer of the edit box, trimmed, replaces the selected line; empty or cancelled
// keeps it.
EntryList EditSelected(EntryList list, const std::optional<QString>& answer);
// "EXECUTER:" and a chosen name into the selected line.
EntryList SetExecuter(EntryList list, const QString& executer);
} // namespace StartEntryOps

// A double-click on the line opens the executer chooser (its first nine characters, in any
// case, are "EXECUTER:") rather than the edit box.
bool IsExecuterLine(const QString& line);
// What the chooser starts on: the line's own executer, else the game's.
QString ExecuterChooserStart(const QString& line, const QString& gameExecuter);

// A file of the game folder double-clicked: ".IMG" in any case opens the disk-image
// editor; everything else (".ima" too) runs as a program.
bool OpensInDiskImageEditor(const QString& fileName);

// How the disk-image editor of the tool pack is started for an image: the editor build for
// the executer ("EDITDISK.exe" for Japanese executers, whose names hold "JP", else
// "EDITDISK_K.exe") under Tools/DiskExplorer, in its own folder. `wine` is the Wine program
// to run it with, in the environment of every Wine start of the collection's `codePage`
// (on Windows empty: the editor runs itself). Nothing when the editor is not there.
std::optional<HostCommand> DiskImageEditorFor(const QString& programFolder, const QString& executer,
                                              const QString& imagePath, const QString& wine, const QByteArray& codePage);

// The editor's side effects: saving the list, opening a file of the game folder. It lives
// with the launcher rather than with the settings editors because it starts programs.
class StartEntriesEditor {
public:
    // `runSelectedExe` runs a program of the game folder (the launcher's RunSelectedExe);
    // `findWine` finds the Wine program (empty when none; not asked on Windows).
    StartEntriesEditor(AppState& state, ProgramStarter& starter, std::function<void(const QString&)> runSelectedExe,
                       std::function<QString()> findWine = {});

    // Writes the lines to the current game's autoexec.conf (empty lines left out).
    // Throws FileSystemError.
    void save(const QStringList& lines);
    // The double-click on a file of the game folder. Returns a message for the user when
    // the disk-image editor cannot be started (no tool pack, no Wine, the game's settings
    // unreadable), else empty.
    QString openFile(const QString& fileName);

private:
    AppState& m_state;
    ProgramStarter& m_starter;
    std::function<void(const QString&)> m_runSelectedExe;
    std::function<QString()> m_findWine;
};
