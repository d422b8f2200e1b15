#include "library/LibraryChanges.h"

#include "core/FileHelpers.h"
#include "library/AppState.h"
#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "library/GameFolderFiles.h"
#include "library/GameFolderNames.h"
#include "library/GameListCache.h"
#include "library/RefreshGame.h"
#include "platform/CaseInsensitiveLookup.h"
#include "platform/FolderListing.h"
#include "platform/Prompter.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString GameDataFile(const QString& gamePath, const QString& name)
{
    return ResolvePathCaseInsensitive(gamePath, QStringLiteral("DosBox/") + name);
}

// A typed detail as one line of ExtraInfo.txt and one field of the list cache.
QString WithoutControls(QString text)
{
    text.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    return text;
}

// Whether the games folder holds an entry spelled exactly `name`: a name that differs from
// a game's folder only in letter case is that same folder where the file system ignores
// case, and another folder where it does not.
bool HasEntrySpelled(const QString& gamesPath, const QString& name)
{
    return FolderListing(gamesPath).find(name) == name;
}

// Moves the folder `from` to `to`, two spellings of one name. A file system that ignores
// case takes them for one folder and may refuse the move or leave the old spelling, so the
// folder goes through a name of its own on the way; elsewhere that is two plain renames.
bool RenameLetterCase(const QString& from, const QString& to)
{
    const QString games = QFileInfo(to).path();
    const QString name = QFileInfo(to).fileName();
    QString step;
    for (int n = 0; step.isEmpty() || QFileInfo::exists(step); ++n) {
        if (n == 1000)
            return false;
        step = ChildPath(games, QStringLiteral("%1~%2").arg(name).arg(n));
    }
    if (!QDir().rename(from, step))
        return false;
    if (QDir().rename(step, to))
        return true;
    QDir().rename(step, from); // the game keeps its old name rather than the passing one
    return false;
}

} // namespace

LibraryChangeContext LibraryChangesOf(AppState& state)
{
    return LibraryChangeContext{state.gGameRecords, state.gGamesFolder, state.paths.programFolder(), state.codec};
}

bool RewriteListCache(const QString& programFolder, const GameLibrary& library, const LegacyCodec& codec)
{
    if (library.isEmpty()) {
        DeleteGameListCache(programFolder);
        return true;
    }
    const QString list = ResolveCaseInsensitive(programFolder, QStringLiteral("Gamelist.lst"));
    if (QFileInfo::exists(list) && !QFile::remove(list))
        return false;
    return SaveIconList(programFolder, library) && SaveGameList(programFolder, library, codec);
}

DeleteReport DeleteGames(const LibraryChangeContext& context, const QStringList& folders, Trash& trash, Prompter& prompter,
                         const UiTextTable& texts, bool koreanTitles)
{
    DeleteReport report;
    // Every title is taken before the first game goes.
    QStringList titles;
    for (const QString& folder : folders) {
        const GameEntry* entry = context.library.find(folder);
        titles << (entry ? ShownTitle(entry->record, koreanTitles) : folder);
    }
    for (qsizetype k = 0; k < folders.size(); ++k) {
        const QString& folder = folders[k];
        const QString path = DirectGameFolderPath(context.gamesFolder, folder);
        bool gone = false;
        if (!path.isEmpty() && FolderExists(path)
            && prompter.confirm(texts.text(kTextProgramTitle), texts.text(kTextMenuDelete, titles[k])
                                                                   + QStringLiteral("\r\n\r\n")
                                                                   + QDir::toNativeSeparators(path))) {
            trash.moveToTrash(path);
            // What counts is whether the folder is gone: a trash that failed half-way leaves
            // the game, and its record stays with it.
            gone = !QFileInfo::exists(path);
        }
        if (gone) {
            context.library.remove(folder);
            ++report.deleted;
        }
        report.text +=
            titles[k] + QStringLiteral(" ==> ") + texts.text(gone ? kTextDeleted : kTextNotDeleted) + QStringLiteral("\r\n");
    }
    if (report.deleted > 0)
        report.cacheWritten = RewriteListCache(context.programFolder, context.library.library(), context.codec);
    return report;
}

FolderNameResult RenameGameFolder(const LibraryChangeContext& context, const QString& oldFolder, const QString& typed,
                                  const GameFolderContext& scan, RecentGameSlots* recent)
{
    FolderNameResult result;
    result.name = CleanFolderName(typed);
    if (result.name.isEmpty() || result.name == oldFolder)
        return result;
    const QString from = DirectGameFolderPath(context.gamesFolder, oldFolder);
    const QString to = DirectGameFolderPath(context.gamesFolder, result.name);
    if (from.isEmpty() || to.isEmpty() || !FolderExists(from)) {
        result.outcome = FolderNameResult::Failed;
        result.error = QDir::toNativeSeparators(ChildPath(context.gamesFolder, oldFolder));
        return result;
    }
    const bool letterCaseOnly = result.name.compare(oldFolder, Qt::CaseInsensitive) == 0;
    const QString games = QFileInfo(to).path();
    const bool taken = letterCaseOnly ? HasEntrySpelled(games, result.name) : QFileInfo::exists(to);
    if (taken || context.library.find(result.name)) {
        result.outcome = FolderNameResult::Taken;
        return result;
    }
    const bool moved = letterCaseOnly ? RenameLetterCase(from, to) && HasEntrySpelled(games, result.name)
                                      : QDir().rename(from, to) && !FolderExists(from);
    if (!moved) {
        result.outcome = FolderNameResult::Failed;
        result.error = QDir::toNativeSeparators(to);
        return result;
    }
    result.outcome = FolderNameResult::Done;
    context.library.rename(oldFolder, result.name);
    if (recent) {
        for (RecentGame& slot : *recent) {
            if (slot.folder == oldFolder)
                slot.folder = result.name;
        }
    }
    // The titles and tags are read again where the game now lives.
    RefreshGameRecord(context.library, result.name, scan);
    result.cacheWritten = SaveGameList(context.programFolder, context.library.library(), context.codec);
    return result;
}

FolderNameResult CreateGameFolder(const LibraryChangeContext& context, const QString& typed, const GameFolderContext& scan)
{
    FolderNameResult result;
    result.name = CleanFolderName(typed);
    if (result.name.isEmpty())
        return result;
    const QString path = DirectGameFolderPath(context.gamesFolder, result.name);
    if (!path.isEmpty() && (QFileInfo::exists(path) || context.library.find(result.name))) {
        result.outcome = FolderNameResult::Taken;
        return result;
    }
    if (path.isEmpty() || !QDir().mkdir(path)) {
        result.outcome = FolderNameResult::Failed;
        result.error = QDir::toNativeSeparators(ChildPath(context.gamesFolder, result.name));
        return result;
    }
    ScannedGame game = ScanGameFolder(result.name, scan);
    game.entry.record.Folder = result.name;
    context.library.add(std::move(game.entry));
    result.cacheWritten = RewriteListCache(context.programFolder, context.library.library(), context.codec);
    result.outcome = FolderNameResult::Done;
    return result;
}

QStringList SetGenre(const LibraryChangeContext& context, const QStringList& folders, bool korean, const QString& typed)
{
    // A genre is one line of its file and one field of the list cache.
    const QString genre = WithoutControls(typed).trimmed();
    QStringList failed;
    if (genre.isEmpty())
        return failed;
    for (const QString& folder : folders) {
        const GameEntry* entry = context.library.find(folder);
        if (!entry)
            continue;
        // A game whose folder cannot be written (gone, or a link) keeps its genre: a change
        // shown but not stored would come back at the next refresh.
        const QString path = DirectGameFolderPath(context.gamesFolder, folder);
        if (path.isEmpty() || !FolderExists(path)) {
            failed << folder;
            continue;
        }
        try {
            QDir().mkpath(ResolveCaseInsensitive(path, QStringLiteral("DosBox")));
            WriteGenreFile(GameDataFile(path, korean ? kGenreKFile : kGenreEFile), genre, context.codec);
        } catch (const FileSystemError&) {
            failed << folder;
            continue;
        }
        GameRecord record = entry->record;
        (korean ? record.GenreK : record.GenreE) = genre;
        context.library.change(folder, record);
    }
    return failed;
}

namespace {

void TakeDetails(const LibraryChangeContext& context, const QString& folder, const GameDetails& details)
{
    const GameEntry* entry = context.library.find(folder);
    if (!entry)
        return;
    GameRecord record = entry->record;
    record.Publisher = details.fields[0];
    record.Released = details.fields[1];
    record.Language = details.fields[2];
    record.Country = details.fields[3];
    context.library.change(folder, record);
}

} // namespace

bool SaveGameDetails(const LibraryChangeContext& context, const QString& folder, const GameDetails& details, QString* error)
{
    GameDetails clean;
    QString text;
    for (int i = 0; i < 4; ++i) {
        clean.fields[i] = WithoutControls(details.fields[i]);
        text += clean.fields[i] + QStringLiteral("\r\n");
    }
    const QString path = DirectGameFolderPath(context.gamesFolder, folder);
    try {
        if (path.isEmpty() || !FolderExists(path))
            throw FileSystemError(ChildPath(context.gamesFolder, folder));
        QDir().mkpath(ResolveCaseInsensitive(path, QStringLiteral("DosBox")));
        WriteAnsiFile(text, GameDataFile(path, QStringLiteral("ExtraInfo.txt")), context.codec);
    } catch (const FileSystemError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    TakeDetails(context, folder, clean);
    return true;
}

bool DeleteGameDetails(const LibraryChangeContext& context, const QString& folder, QString* error)
{
    const QString path = DirectGameFolderPath(context.gamesFolder, folder);
    const QString file = path.isEmpty() ? QString() : GameDataFile(path, QStringLiteral("ExtraInfo.txt"));
    if (path.isEmpty() || (FileExists(file) && !QFile::remove(file))) {
        if (error)
            *error = QDir::toNativeSeparators(path.isEmpty() ? ChildPath(context.gamesFolder, folder) : file);
        return false;
    }
    TakeDetails(context, folder, GameDetails{});
    return true;
}
