#pragma once

// Native Windows games: a start entry names a program of the game folder, opened as it is;
// an entry "WIN::<program>" runs it in a window through the window-hook tool that a marker
// file in the game's marker folder names.
#include "launch/EmulatorRunInput.h"
#include "launch/RunPlan.h"

class LaunchUi;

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

// The run of `entriesText` (the start lines joined by CR LF): one line runs as it is,
// several are offered in the chooser (each "WIN::" shown as UI text 398); a picked file is
// opened as it is.
RunPlan PlanWindowsGameRun(const EmulatorRunInput& input, const QString& entriesText, const QString& resolution,
                           LaunchUi& ui, bool pickedFile);
