#pragma once

#include <QString>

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
