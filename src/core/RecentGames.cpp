#include "core/RecentGames.h"

#include "core/FileHelpers.h"
#include "core/LauncherSettings.h"
#include "platform/CaseInsensitiveLookup.h"

namespace {

bool CanBeStored(const QString& text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) && !text.contains(kSettingsFieldSeparator);
}

// Moves slots 0 to last - 1 one place towards the end; what slot `last` held is gone.
void ShiftTowardsEnd(RecentGameSlots& recent, int last)
{
    for (int i = last; i > 0; --i)
        recent[i] = recent[i - 1];
}

} // namespace

RecentGameSlots ParseRecentGames(const QString& text)
{
    RecentGameSlots recent;
    const QStringList lines = SplitSettingsLines(text);
    for (int i = 0; i < kRecentGameSlots && i < lines.size(); ++i) {
        const QStringList pieces = lines[i].split(kSettingsFieldSeparator);
        if (pieces.size() == 2)
            recent[i] = RecentGame{pieces[0], pieces[1]};
    }
    return recent;
}

QString RecentGamesText(const RecentGameSlots& recent)
{
    QString text;
    for (const RecentGame& game : recent) {
        if (game.isEmpty())
            break;
        if (CanBeStored(game.folder) && CanBeStored(game.title))
            text += game.folder + kSettingsFieldSeparator + game.title + QStringLiteral("\r\n");
    }
    return text;
}

void AddRecentGame(RecentGameSlots& recent, const QString& folder, const QString& title)
{
    if (folder.isEmpty())
        return;
    constexpr int last = kRecentGameSlots - 1;
    int i = 0;
    while (i < last && !recent[i].isEmpty() && recent[i].folder != folder)
        ++i;
    // The last slot is never compared: its game is dropped and comes back new at the front.
    const RecentGame front = (i < last && recent[i].folder == folder) ? recent[i] : RecentGame{folder, title};
    ShiftTowardsEnd(recent, i);
    recent[0] = front;
}

QString RecentGamesFile(const AppPaths& paths)
{
    return ResolveCaseInsensitive(paths.programFolder(), QStringLiteral("Recent.sav"));
}

RecentGameSlots LoadRecentGames(const AppPaths& paths, const LegacyCodec& codec)
{
    const QString file = RecentGamesFile(paths);
    // Nothing is written through a link, nor over a folder in the file's place: no games.
    if (NoFileAtName(file))
        return {};
    if (!FileExists(file))
        WriteAnsiFile(QStringLiteral("\r\n"), file, codec);
    return ParseRecentGames(ReadTextFile(file, codec));
}

void SaveRecentGames(const AppPaths& paths, const LegacyCodec& codec, const RecentGameSlots& recent)
{
    WriteAnsiFile(RecentGamesText(recent), RecentGamesFile(paths), codec);
}
