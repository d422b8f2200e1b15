#include "library/RefreshGame.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "library/TitleTags.h"
#include "platform/FolderListing.h"
#include "settings/SettingsFiles.h"

bool RefreshGameRecord(GameLibrary& library, const QString& folder, const GameFolderContext& context,
                       QStringList* problems)
{
    GameEntry* entry = library.find(folder);
    if (!entry)
        return false;
    QStringList found;
    GameRecord& record = entry->record;
    const QString path = context.gamesFolder + QLatin1Char('/') + folder;
    const FolderListing game(path);
    const FolderListing dosbox(game.path(QStringLiteral("DosBox")));

    QString titleLine = folder;
    try {
        titleLine = ReadTitleLine(path, context.codec);
    } catch (const FileSystemError& e) {
        found << e.message();
    }
    SplitTitleLine(titleLine, folder, record.Title);

    const bool ownSettings = dosbox.hasFile(QStringLiteral("edit.conf"));
    QString executerValue = context.defaults.value(0, 0);
    if (ownSettings) {
        try {
            executerValue = ParseGameConfig(ReadTextFile(dosbox.path(QStringLiteral("edit.conf")), context.codec),
                                            context.defaults, *context.schema)
                                .values.value(0, 0);
        } catch (const FileSystemError& e) {
            found << e.message();
        }
    }
    const bool validExecuter = ExecuterIndexOf(executerValue, &record.ExecuterIndex);
    if (!validExecuter)
        found << QStringLiteral("The executer \"%1\" is no known choice").arg(executerValue);

    TitleTagFacts facts;
    facts.hasCdSettings = dosbox.hasFile(QStringLiteral("CD.conf"));
    facts.hasOwnSettings = ownSettings;
    facts.executerName = validExecuter ? context.schema->choice(0, 0, record.ExecuterIndex) : QString();
    facts.packed = game.hasFile(QStringLiteral("Store.7z"));
    for (QString& title : record.Title)
        title = AppendTitleTags(title, facts, *context.texts);
    if (problems)
        *problems << found;
    return true;
}
