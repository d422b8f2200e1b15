#pragma once

#include <QString>
#include <QStringList>

// The names of the normal files directly in `folder` (no folders, hidden files or broken
// links; a link to a file counts), in the order the file system returns them. On POSIX
// systems the kind of each entry comes with the listing itself, so a game folder of
// thousands of files is listed without asking the file system about each one.
QStringList ListFileNames(const QString& folder);

// Why Windows cannot hold a name as one element of a path (a file or folder name).
enum class WindowsNameFault {
    None,
    UnfitCharacter,   // \ / : * ? " < > | or a control character
    EndsInDotOrBlank, // Windows drops them, so the name would reach another file
    DeviceName,       // CON, PRN, AUX, NUL, COM1..COM9, LPT1..LPT9, with any extension too
};

// The fault of one path element. "." and ".." pass: they step through folders, they name
// nothing. An empty element (two separators in a row, a trailing one) passes too.
WindowsNameFault WindowsNameFaultOf(const QString& element);
