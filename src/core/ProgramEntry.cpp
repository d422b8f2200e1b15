#include "core/ProgramEntry.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/FileVerbs.h"
#include "core/HelperCommandLine.h"
#include "core/LauncherSettings.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <cstdio>

namespace {

VerbResult RunVerb(const AppPaths& paths, const HelperCommand& command)
{
    struct VerbArity {
        const char* verb;
        int arguments;
    };
    static constexpr VerbArity kVerbs[] = {
        {"merge", 2}, {"merge2", 2}, {"split", 3}, {"copy", 2}, {"move", 2},
        {"downloadbarinet", 4}, {"downloadbarasync", 4},
    };
    const auto known = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                                     [&](const VerbArity& v) { return command.verb == QLatin1String(v.verb); });
    if (known == std::end(kVerbs))
        return {kHelperBadArguments, QStringLiteral("Unknown helper verb: %1").arg(command.verb)};
    if (command.arguments.size() < known->arguments)
        return {kHelperBadArguments, QStringLiteral("The verb %1 needs %2 arguments").arg(command.verb).arg(known->arguments)};

    const QStringList& a = command.arguments;
    if (command.verb == QLatin1String("merge"))
        return RunMergeVerb(paths, a[0], a[1]);
    if (command.verb == QLatin1String("merge2"))
        return RunMerge2Verb(a[0], a[1]);
    if (command.verb == QLatin1String("split"))
        return RunSplitVerb(a[0], a[1], a[2]);
    if (command.verb == QLatin1String("copy"))
        return RunCopyVerb(a[0], a[1]);
    if (command.verb == QLatin1String("move"))
        return RunMoveVerb(a[0], a[1]);
    return {kHelperNotAvailable, QStringLiteral("Downloads are not available yet in this build.")};
}

} // namespace

QString CommandTextFromArguments(const QStringList& argumentsAfterProgram)
{
    return argumentsAfterProgram.join(QLatin1Char(' '));
}

ProgramMode ChooseProgramMode(const QString& commandText)
{
    if (commandText.toLower() == QLatin1String("list"))
        return ProgramMode::List;
    if (commandText.contains(kHelperSeparator))
        return ProgramMode::Helper;
    return ProgramMode::Normal;
}

int RunListMode(const AppPaths& paths, const LegacyCodec& codec)
{
    const QString settingsFile = LauncherSettingsFile(paths);
    if (!FileExists(settingsFile)) {
        std::fprintf(stderr, "No Launcher.cfg in %s\n", qPrintable(paths.programFolder()));
        return kHelperFailed;
    }
    try {
        const QString text = ReadTextFile(settingsFile, codec);
        const QStringList lines = SplitSettingsLines(text);
        if (lines.size() < 6 || lines[5].isEmpty()) {
            std::fprintf(stderr, "Launcher.cfg names no games folder\n");
            return kHelperFailed;
        }
        // The folder the window would show ("games", a relative path: in the program folder).
        const QString gamesFolder =
            ParseLauncherSettings(text, paths.programFolder(), FolderExists).settings.gamesFolder;
        // Dot folders are hidden; the file system's own order is kept.
        const QStringList names = QDir(gamesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        QStringList games;
        for (const QString& name : names) {
            if (FolderExists(gamesFolder + QLatin1Char('/') + name))
                games << name;
        }
        WriteUnicodeFile(games.join(QStringLiteral("\r\n")), paths.file(QStringLiteral("GameList.txt")));
    } catch (const FileSystemError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return kHelperFailed;
    }
    return kHelperSucceeded;
}

int RunHelperMode(const AppPaths& paths, const QString& commandText)
{
    const VerbResult result = RunVerb(paths, ParseHelperCommandText(commandText));
    if (result.exitCode != kHelperSucceeded)
        std::fprintf(stderr, "%s\n", qPrintable(result.message));
    return result.exitCode;
}
