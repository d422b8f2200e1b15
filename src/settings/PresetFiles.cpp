/*
 * Carries presets between their files and the settings page's files. OpenPresetFile turns a preset
 * into its target's text, keeps a target file that did not read cleanly and only then writes.
 * SavePresetFile copies the file that PresetSourceFile picks, byte for byte.
 */
#include "settings/PresetFiles.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "platform/AtomicSave.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QFileInfo>

QString GameEditConfPath(const QString& gameFolderPath)
{
    if (gameFolderPath.isEmpty())
        return {};
    return ResolvePathCaseInsensitive(gameFolderPath, QStringLiteral("DosBox/edit.conf"));
}

bool HasOwnSettings(const QString& gameFolderPath)
{
    return !gameFolderPath.isEmpty() && QFileInfo::exists(GameEditConfPath(gameFolderPath));
}

bool OpenPresetFile(const SettingsFilesContext& files, const QString& presetPath, PresetTarget target,
                    const QString& editConfPath, bool* executerChanged, KeptSettingsFile* keptFile)
{
    if (executerChanged)
        *executerChanged = false;
    const QString path = target == PresetTarget::Game ? editConfPath : files.defaultConfPath;
    // Default.conf is read first because it is used twice: as the base that a grid preset becomes
    // a game's change list against, and as the grid before the write for the executer check.
    ConfigTable defaults = LoadDefaultConf(files.defaultConfPath, *files.schema, files.codec).values;
    const std::optional<QString> text =
        PresetTargetText(ReadTextFile(presetPath, files.codec), target, defaults, *files.schema);
    // Returning before KeepUnreadSettingsFile leaves the target, and any kept copy, untouched for
    // a preset of no known form.
    if (!text)
        return false;
    const KeptSettingsFile kept =
        KeepUnreadSettingsFile(path, target == PresetTarget::Game ? SettingsFileKind::ChangeList : SettingsFileKind::Grid,
                               files.schema, files.codec);
    WriteAnsiFile(*text, path, files.codec);
    if (keptFile)
        *keptFile = kept;
    if (executerChanged && target == PresetTarget::Global)
        *executerChanged = ExecuterChanged(std::move(defaults), ParseGridFile(*text, *files.schema).grid);
    return true;
}

QString PresetSourceFile(const SettingsFilesContext& files, int tab, const QString& editConfPath)
{
    const bool own = !editConfPath.isEmpty() && QFileInfo::exists(editConfPath);
    return tab == kGameSettingsTab && own ? editConfPath : files.defaultConfPath;
}

void SavePresetFile(const QString& sourcePath, const QString& presetPath)
{
    QString error;
    if (!SaveFileAtomically(presetPath, ReadWholeFile(sourcePath), &error))
        throw FileSystemError(FileAction::Write, presetPath, error);
}
