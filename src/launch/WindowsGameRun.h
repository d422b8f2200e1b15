#pragma once

// Native Windows games: a start entry names a program of the game folder, opened as it is;
// an entry "WIN::<program>" runs it in a window through the window-hook tool that a marker
// file in the game's marker folder names.
#include "launch/EmulatorRunInput.h"
#include "launch/RunPlan.h"

#include <optional>

class LaunchUi;
class UiTextTable;

// The folder of the game that holds the marker files: a name stored in users' game folders.
inline constexpr char kMarkerFolder[] = "ZARNEL";
inline constexpr char kWindowedPrefix[] = "WIN::";

// The window-hook tools, in the order their markers are looked for.
enum class WindowTool { None, Dxwnd, D3dWindow, DxwndNew };

// The marker name of a "WIN::" entry: the program after the prefix, in lower case, with
// every ".exe", ".bat" and ".lnk" removed.
QString MarkerName(const QString& entry);

// The tool whose marker (<marker name>.dxwnd, .hook, .dxwnd_new) the marker folder's files
// hold first, in that order.
WindowTool FindWindowTool(const QStringList& markerFiles, const QString& markerName);

// The tool's folder name under Tools ("dxwnd", "d3dwindow", "dxwnd_new").
QString ToolName(WindowTool tool);

// The tool's parameter text: "<tool>;<tools path>;W;H" when the resolution splits at "x"
// into two parts, else "<tool>;<tools path>". `toolPath` is spelt for the tool.
QString ToolParameters(WindowTool tool, const QString& toolPath, const QString& resolution);

// A start entry or a picked file as a path inside the game folder ("BIN\GAME.EXE" gives
// "BIN/GAME.EXE"); empty when it would leave the folder (absolute, a drive, "..") or holds
// a control character.
QString EntryInsideGame(const QString& entry);

// What the start line of a Windows game's run asks for, read from the request's text alone:
// the planner and the packs a run names (OtherEmulatorRunner::packsFor) read it alike.
struct WindowsEntry {
    enum class Kind {
        Picked,   // a file picked in the file list, opened as it is
        Missing,  // no start line
        Program,  // a program of the game folder, opened as it is
        Windowed, // "WIN::<program>": in a window through the tool its marker names
        Outside,  // a "WIN::" entry whose marker would leave the marker folder
    };
    Kind kind = Kind::Missing;
    QString entry;  // the line run (of several, the first), or the picked file
    QString marker; // Windowed: MarkerName(entry)
};
WindowsEntry ReadWindowsEntry(const QString& entriesText, bool pickedFile);

// The tool of a windowed entry: the first (FindWindowTool) its marker names among the files
// of the marker folder of `gameFolder`.
WindowTool WindowToolOf(const QString& gameFolder, const QString& marker);
// The tool's folder under the program folder (its pack), as spelt on disk when it is there.
QString ToolFolder(const QString& programFolder, WindowTool tool);

// The entry of `entriesText` (the start lines joined by CR LF) a run starts: one line as
// it is, several offered in the chooser (each "WIN::" shown as UI text 398) and taken by
// position; nothing when the user chose nothing.
std::optional<QString> ChooseWindowsEntry(const UiTextTable& texts, const QString& entriesText, LaunchUi& ui);

// The run of a chosen entry (of the first line when there are several); a picked file is
// opened as it is.
RunPlan PlanWindowsGameRun(const EmulatorRunInput& input, const QString& entry, const QString& resolution, bool pickedFile);
