#include "core/GameFolderPath.h"

QString GameFolderPath(const QString& gamesFolder, const QString& folder)
{
    return gamesFolder + QLatin1Char('/') + folder;
}
