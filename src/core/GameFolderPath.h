#pragma once

#include <QString>

// The folder of one game: `folder` (a name from the list, gCurrentFolder, a record's Folder)
// inside the games folder. Every part of the program builds it here, so the games folder and a
// game's name are joined one way only.
QString GameFolderPath(const QString& gamesFolder, const QString& folder);
