#pragma once

#include "platform/FileNames.h"

#include <QString>

class UiTextTable;

// A folder name the user typed (a rename, a new game folder), made fit to stand as one
// folder inside the games folder: '\', '|', '"', ':' and control characters dropped; '<'
// and '>' become '(' and ')'; '/', '?' and '*' their full-width forms; blanks trimmed at
// both ends. "." and ".." come out empty, as does anything left blank.
QString CleanFolderName(const QString& typed);

// The path of the game folder `name` when it is a direct child of `gamesFolder`: one path
// element (IsSinglePathElement), not a link, and its parent, once resolved, is the games
// folder itself. Empty otherwise. Deletes and renames act only on such a path; a path
// that does not exist yet (a new name) passes when the name and the games folder do.
QString DirectGameFolderPath(const QString& gamesFolder, const QString& name);

// Why a typed name cannot become a game folder, beside what CleanFolderName drops: Windows
// programs of a run are handed the game folder's path, and Windows cannot hold every name.
enum class FolderNameFault {
    None,             // fit, or nothing typed (a cancel)
    NothingLeft,      // CleanFolderName leaves nothing: a dot name, or only dropped characters
    EndsInDotOrBlank, // "Doom.", "Castle "
    DeviceName,       // "con", "COM1.txt"
};
FolderNameFault TypedFolderNameFault(const QString& typed);

// The reason told for a refused typed name, in the edition of `texts`; empty when it is fit.
QString TypedFolderNameRefusal(const QString& typed, const UiTextTable& texts);

// Why Windows cannot hold `name` (WindowsNameFaultOf), naming it; empty for no fault.
QString WindowsNameFaultText(WindowsNameFault fault, const QString& name, bool korean);
