#pragma once

#include <QString>

// Moves a file or folder into the user's trash (the XDG trash on Linux, the Recycle Bin on
// Windows), creating the trash folders first where they are missing. False on failure.
bool MoveToTrash(const QString& path);

// The XDG home trash folder: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
QString HomeTrashFolder();
