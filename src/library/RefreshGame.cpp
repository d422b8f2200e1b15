#include "library/RefreshGame.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/GameFolderPath.h"
#include "library/GameFolderFiles.h"
#include "library/TitleTags.h"
#include "platform/FolderListing.h"
#include "settings/SettingsFiles.h"

std::optional<GameRecord> RefreshedRecord(const GameLibrary& library, const QString& folder,
                                          const GameFolderContext& context, QStringList* problems)
{
    const GameEntry* entry = library.find(folder);
    if (!entry)
        return std::nullopt;
    const QString path = GameFolderPath(context.gamesFolder, folder);
    const FolderListing game(path);
    // An unplugged drive or a folder moved away: the record is all we know, and reading
    // "no files" into it would put the folder name in place of the titles.
    if (!game.exists())
        return std::nullopt;
    QStringList found;
    GameRecord record = entry->record;
    const FolderListing dosbox(game.path(QStringLiteral("DosBox")));

    QString titleLine = folder;
    try {
        titleLine = ReadTitleLine(path, context.codec);
    } catch (const FileSystemError& e) {
        found << e.message();
    }
    SplitTitleLine(titleLine, folder, record.Title);

    ReadExecuterAndTags(record, game, dosbox, context, found);
    if (problems)
        *problems << found;
    return record;
}

bool RefreshGameRecord(LibraryTracker& library, const QString& folder, const GameFolderContext& context,
                       QStringList* problems)
{
    const std::optional<GameRecord> record = RefreshedRecord(library.library(), folder, context, problems);
    return record && library.change(folder, *record);
}
