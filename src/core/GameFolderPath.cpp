#include "core/GameFolderPath.h"

#include "core/FileHelpers.h"

QString GameFolderPath(const QString& gamesFolder, const QString& folder)
{
    // Delegates to ChildPath, so a game folder is joined like any child path.
    return ChildPath(gamesFolder, folder);
}
