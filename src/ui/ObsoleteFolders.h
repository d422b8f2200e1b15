#pragma once

#include <QString>
#include <QStringList>

class AppPaths;

// Folders that older versions kept in the program folder: "Emul/NP21", "Emulator" and
// "dosbox". The program folder may be a folder of the user's own (KELVORUNDA_HOME), where a
// folder of such a name is theirs; so one counts only when it holds what those versions
// left there: NP21Launcher.exe in "Emul/NP21", and a DOSBox they started (dosbox.exe with
// the dosbox.conf written beside it) in "dosbox" itself or in a build folder of "Emulator".
// Names are matched in any case; a link is never one of them. Returns the paths found.
QStringList ObsoleteProgramFolders(const AppPaths& paths);

// Moves those folders to the trash, so that a wrong guess can still be undone. Returns
// the ones that could not be moved; they are tried again at the next start.
QStringList TrashObsoleteProgramFolders(const AppPaths& paths);
