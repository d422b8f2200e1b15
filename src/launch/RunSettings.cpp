/*
 * Builds a run's settings table: Default.conf values first, then at most one game file over them,
 * then the executer named by the result. The short overload reads Default.conf itself on each
 * call.
 */
#include "launch/RunSettings.h"

#include "core/GameFolderPath.h"
#include "platform/CaseInsensitiveLookup.h"
#include "settings/DefaultSettings.h"
#include "settings/SettingsFiles.h"
#include "settings/SettingsState.h"

#include <QFileInfo>

ConfigTable LoadRunDefaults(const SettingsState& context)
{
    return LoadDefaultConf(DefaultConfFile(context.paths), context.gOptionSchema, context.codec).values;
}

RunSettings LoadRunSettings(const SettingsState& context, const ConfigTable& defaults, const QString& game,
                            const QString& settingsFile, bool wholeGamesFolder)
{
    const OptionSchema& schema = context.gOptionSchema;
    RunSettings settings;
    settings.table = defaults;
    // For the whole games folder or an empty game name, the defaults stand alone.
    if (!wholeGamesFolder && !game.isEmpty()) {
        const QString gameFolder = GameFolderPath(context.gGamesFolder, game);
        const QString dosboxFolder = ResolveCaseInsensitive(gameFolder, QStringLiteral("DosBox"));
        const QString ownSettings = ResolveCaseInsensitive(dosboxFolder, QStringLiteral("edit.conf"));
        // Anything by the name counts: a settings file that is there but cannot be read stops the run.
        const QString chosen = settingsFile.isEmpty() ? QString() : ResolveCaseInsensitive(dosboxFolder, settingsFile);
        // A chosen file that exists wins, and otherwise the game's edit.conf is used; never both,
        // so a chosen file does not lie over edit.conf.
        if (!chosen.isEmpty() && QFileInfo::exists(chosen))
            settings.table = LoadGameConfig(chosen, settings.table, schema, context.codec).values;
        else if (QFileInfo::exists(ownSettings))
            settings.table = LoadGameConfig(ownSettings, settings.table, schema, context.codec).values;
    }
    // The executer is read from the final table, so a value in the game's file overrides the
    // default one.
    settings.executer = ExecuterName(schema, settings.table);
    return settings;
}

RunSettings LoadRunSettings(const SettingsState& context, const QString& game, const QString& settingsFile,
                            bool wholeGamesFolder)
{
    return LoadRunSettings(context, LoadRunDefaults(context), game, settingsFile, wholeGamesFolder);
}
