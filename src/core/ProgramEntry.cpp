/*
 * Decides from the joined command-line arguments whether the program writes a game list, runs one
 * helper verb or opens its window, and carries out the two windowless modes. Each of those modes
 * reports a failure on standard error and returns a helper exit code.
 */
#include "core/ProgramEntry.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/FileVerbs.h"
#include "core/GameFolderPath.h"
#include "core/HelperCommandLine.h"
#include "core/LauncherSettings.h"
#include "core/HelperVerbs.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <cstdio>

QString CommandTextFromArguments(const QStringList& argumentsAfterProgram)
{
    return argumentsAfterProgram.join(QLatin1Char(' '));
}

ProgramMode ChooseProgramMode(const QString& commandText)
{
    // Only the whole text "list" in any case chooses list mode, so "list games" opens the window.
    if (commandText.toLower() == QLatin1String("list"))
        return ProgramMode::List;
    // The separator anywhere in the text chooses helper mode.
    if (commandText.contains(kHelperSeparator))
        return ProgramMode::Helper;
    return ProgramMode::Normal;
}

int RunListMode(const AppPaths& paths, const LegacyCodec& codec)
{
    const QString settingsFile = LauncherSettingsFile(paths);
    // Without a settings file nothing is written and the mode fails.
    if (!FileExists(settingsFile)) {
        std::fprintf(stderr, "No Launcher.cfg in %s\n", qPrintable(paths.programFolder()));
        return kHelperFailed;
    }
    try {
        // The folder the window would show: a blank or missing line or "games" is the
        // default Games folder, a relative path lies in the program folder.
        const QString gamesFolder =
            ParseLauncherSettings(ReadTextFile(settingsFile, codec), paths.programFolder(), FolderExists)
                .settings.gamesFolder;
        // Dot folders are hidden; the file system's own order is kept.
        const QStringList names = QDir(gamesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        QStringList games;
        for (const QString& name : names) {
            // A name is listed only when GameFolderPath leads to an existing folder; any other
            // entry is skipped.
            if (FolderExists(GameFolderPath(gamesFolder, name)))
                games << name;
        }
        // The names are joined by CR LF with no line break after the last, so an empty games
        // folder writes an empty file.
        WriteUnicodeFile(games.join(QStringLiteral("\r\n")), paths.file(QStringLiteral("GameList.txt")));
    } catch (const FileSystemError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return kHelperFailed;
    }
    return kHelperSucceeded;
}

int RunHelperMode(const AppPaths& paths, const HelperVerbTable& verbs, const QString& commandText)
{
    const VerbResult result = verbs.run(paths, ParseHelperCommandText(commandText));
    // Success prints nothing; a failure prints the verb's message.
    if (result.exitCode != kHelperSucceeded)
        std::fprintf(stderr, "%s\n", qPrintable(result.message));
    return result.exitCode;
}
