#include "launch/RunSettings.h"

#include "core/GameFolderPath.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/DefaultSettings.h"
#include "settings/SettingsFiles.h"
#include "settings/SettingsState.h"

#include <QFileInfo>

RunSettings LoadRunSettings(const SettingsState& context, const QString& game, const QString& settingsFile,
                            bool wholeGamesFolder)
{
    const OptionSchema& schema = context.gOptionSchema;
    RunSettings settings;
    settings.table = LoadDefaultConf(DefaultConfFile(context.paths), schema, context.codec).values;
    if (!wholeGamesFolder && !game.isEmpty()) {
        const QString gameFolder = GameFolderPath(context.gGamesFolder, game);
        const QString dosboxFolder = ResolveCaseInsensitive(gameFolder, QStringLiteral("DosBox"));
        const QString ownSettings = ResolveCaseInsensitive(dosboxFolder, QStringLiteral("edit.conf"));
        // Anything by the name counts: a settings file that is there but cannot be read stops the run.
        const QString chosen = settingsFile.isEmpty() ? QString() : ResolveCaseInsensitive(dosboxFolder, settingsFile);
        if (!chosen.isEmpty() && QFileInfo::exists(chosen))
            settings.table = LoadGameConfig(chosen, settings.table, schema, context.codec).values;
        else if (QFileInfo::exists(ownSettings))
            settings.table = LoadGameConfig(ownSettings, settings.table, schema, context.codec).values;
    }
    settings.executer = ExecuterName(schema, settings.table);
    return settings;
}
