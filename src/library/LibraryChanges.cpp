#include "library/LibraryChanges.h"

#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "library/AppState.h"
#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "library/GameFolderFiles.h"
#include "library/GameFolderNames.h"
#include "library/GameListCache.h"
#include "library/RefreshGame.h"
#include "library/TitleTags.h"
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

// A failed change of the entry `name` with what can be told of it.
FolderNameResult Failure(const LibraryChangeContext& context, const QString& name, const QString& shownPath)
{
    FolderNameResult result;
    result.outcome = FolderNameResult::Failed;
    result.error = shownPath;
    result.obstacle = FindFolderObstacle(context.gamesFolder, name, &result.obstaclePath);
    return result;
}

} // namespace

FolderObstacle FindFolderObstacle(const QString& gamesFolder, const QString& name, QString* path)
{
    const auto found = [path](FolderObstacle obstacle, const QString& where) {
        if (path)
            *path = QDir::toNativeSeparators(where);
        return obstacle;
    };
    if (QFile::encodeName(name).size() > kMaxNameBytes)
        return found(FolderObstacle::NameTooLong, QString());
    const QString entry = ChildPath(gamesFolder, name);
    if (IsLink(QFileInfo(entry)))
        return found(FolderObstacle::Linked, entry);
    // Making, renaming and trashing a game folder all write into the games folder.
    const QFileInfo games(gamesFolder);
    if (games.isDir() && !games.isWritable())
        return found(FolderObstacle::NoPermission, gamesFolder);
    return found(FolderObstacle::None, QString());
}

QString FolderObstacleText(FolderObstacle obstacle, const QString& path, const UiTextTable& texts)
{
    switch (obstacle) {
    case FolderObstacle::None: break;
    case FolderObstacle::NameTooLong: return BuiltInText(BuiltIn::NameTooLong, texts).arg(kMaxNameBytes);
    case FolderObstacle::Linked: return BuiltInText(BuiltIn::LinkedGameFolder, texts).arg(path);
    case FolderObstacle::NoPermission: return BuiltInText(BuiltIn::NoPermissionIn, texts).arg(path);
    }
    return {};
}

LibraryChangeContext LibraryChangesOf(AppState& state)
{
    return LibraryChangeContext{state.gGameRecords, state.gGamesFolder, state.paths.programFolder(), state.codec,
                                &state.gCachedRevision};
}

bool RewriteListCache(const QString& programFolder, const GameLibrary& library, const LegacyCodec& codec)
{
    if (library.isEmpty()) {
        DeleteGameListCache(programFolder);
        return true;
    }
    // A link or a folder on a name of the cache stays as it is: no cache is written, and
    // none of the program's is left to be paired with it.
    if (ListCacheNameHeld(programFolder)) {
        DeleteGameListCache(programFolder);
        return false;
    }
    const QString list = ResolveCaseInsensitive(programFolder, QStringLiteral("Gamelist.lst"));
    if (QFileInfo::exists(list) && !QFile::remove(list))
        return false;
    return SaveIconList(programFolder, library) && SaveGameList(programFolder, library, codec);
}

void KeepListCache(const LibraryChangeContext& context, int revisionBefore, bool picturesChanged)
{
    const int now = context.library.revision();
    if (now == revisionBefore)
        return;
    // IconList.bmp holds the pictures; Gamelist.lst alone fits it only when both were the
    // library as it stood before this change.
    const bool cacheWasCurrent = context.cachedRevision && *context.cachedRevision == revisionBefore;
    const bool written = cacheWasCurrent && !picturesChanged
                             ? SaveGameList(context.programFolder, context.library.library(), context.codec)
                             : RewriteListCache(context.programFolder, context.library.library(), context.codec);
    if (context.cachedRevision)
        *context.cachedRevision = written ? now : -1;
}

DeleteReport DeleteGames(const LibraryChangeContext& context, const QStringList& folders, Trash& trash, Prompter& prompter,
                         const UiTextTable& texts, bool koreanTitles)
{
    DeleteReport report;
    // Every title is taken before the first game goes.
    QStringList titles;
    for (const QString& folder : folders) {
        const GameEntry* entry = context.library.find(folder);
        titles << (entry ? ListedTitle(entry->record, koreanTitles, texts) : folder);
    }
    for (qsizetype k = 0; k < folders.size(); ++k) {
        const QString& folder = folders[k];
        const QString path = DirectGameFolderPath(context.gamesFolder, folder);
        bool gone = false;
        // Why a game stays, where it can be told; `otherwise` when nothing in the way is known.
        const auto whyKept = [&](const QString& otherwise) {
            if (!IsSinglePathElement(folder))
                return BuiltInText(BuiltIn::NotAGameFolderName, texts).arg(folder);
            QString where;
            const FolderObstacle obstacle = FindFolderObstacle(context.gamesFolder, folder, &where);
            return obstacle == FolderObstacle::None ? otherwise : FolderObstacleText(obstacle, where, texts);
        };
        QString why;
        if (path.isEmpty() || !FolderExists(path)) {
            why = whyKept(BuiltInText(BuiltIn::GameFolderNotThere, texts)
                              .arg(QDir::toNativeSeparators(ChildPath(context.gamesFolder, folder))));
        } else if (prompter.confirm(texts.text(kTextProgramTitle), texts.text(kTextMenuDelete, titles[k])
                                                                       + QStringLiteral("\r\n\r\n")
                                                                       + QDir::toNativeSeparators(path))) {
            trash.moveToTrash(path);
            // What counts is whether the folder is gone: a trash that failed half-way leaves
            // the game, and its record stays with it.
            gone = !QFileInfo::exists(path);
            if (!gone)
                why = whyKept(BuiltInText(BuiltIn::NotMovedToTrash, texts));
        }
        if (gone) {
            context.library.remove(folder);
            ++report.deleted;
        }
        report.text += titles[k] + QStringLiteral(" ==> ") + texts.text(gone ? kTextDeleted : kTextNotDeleted)
                       + (why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')'))
                       + QStringLiteral("\r\n");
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
        const QString shown = QDir::toNativeSeparators(ChildPath(context.gamesFolder, oldFolder));
        FolderNameResult failed = Failure(context, oldFolder, shown);
        if (failed.obstacle == FolderObstacle::None)
            failed = Failure(context, result.name, shown);
        failed.name = result.name;
        return failed;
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
        FolderNameResult failed = Failure(context, result.name, QDir::toNativeSeparators(to));
        failed.name = result.name;
        return failed;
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
        FolderNameResult failed =
            Failure(context, result.name, QDir::toNativeSeparators(ChildPath(context.gamesFolder, result.name)));
        failed.name = result.name;
        return failed;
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
    const int revisionBefore = context.library.revision();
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
    KeepListCache(context, revisionBefore, false);
    return failed;
}

bool TakeGenresRead(LibraryTracker& library, const QString& folder, const QString& genreK, const QString& genreE)
{
    const GameEntry* entry = library.find(folder);
    if (!entry)
        return false;
    GameRecord record = entry->record;
    record.GenreK = genreK;
    record.GenreE = genreE;
    library.change(folder, record);
    return true;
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
    const int revisionBefore = context.library.revision();
    context.library.change(folder, record);
    KeepListCache(context, revisionBefore, false);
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

bool SetGameIcon(const LibraryChangeContext& context, const QString& folder, Picture icon)
{
    const int revisionBefore = context.library.revision();
    if (!context.library.setIcon(folder, std::move(icon)))
        return false;
    KeepListCache(context, revisionBefore, true);
    return true;
}
