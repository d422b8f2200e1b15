#include "launch/RunSettings.h"

#include "library/AppState.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/CurrentSettings.h"

#include <QFileInfo>

void LoadRunSettings(AppState& s, const QString& settingsFile, bool wholeGamesFolder)
{
    const QString gameFolder = s.gGamesFolder + QLatin1Char('/') + s.gCurrentFolder;
    const QString dosboxFolder = ResolveCaseInsensitive(gameFolder, QStringLiteral("DosBox"));
    const QString ownSettings = ResolveCaseInsensitive(dosboxFolder, QStringLiteral("edit.conf"));
    // Anything by the name counts: a settings file that is there but cannot be read stops the run.
    const QString chosenSettings = settingsFile.isEmpty() ? QString() : ResolveCaseInsensitive(dosboxFolder, settingsFile);
    if (wholeGamesFolder)
        LoadDefaultConfIntoGrid(s);
    else if (!chosenSettings.isEmpty() && QFileInfo::exists(chosenSettings))
        LoadGameConfigIntoGrid(s, chosenSettings);
    else if (QFileInfo::exists(ownSettings))
        LoadGameConfigIntoGrid(s, ownSettings);
    else
        LoadDefaultConfIntoGrid(s);
}

void LoadRunSettings(AppState& state, const RunRequest& request)
{
    if (request.gameSettingsInGrid && request.settingsFile.isEmpty() && !request.wholeGamesFolder)
        return;
    LoadRunSettings(state, request.settingsFile, request.wholeGamesFolder);
}
