/*
 * Builds List.txt's text and the braced genre suffix. ListTxtText looks up each listed folder in
 * the library and joins a count line, rules and one tab-separated line per found game.
 */
#include "library/GameListText.h"

#include "core/UiTextIds.h"

namespace {

const QString kRule = QString(41, QLatin1Char('='));

} // namespace

QString FormatGenreBraces(const QString& genre)
{
    return QStringLiteral(" {") + QString(genre).replace(QLatin1Char('/'), QLatin1Char('_')) + QLatin1Char('}');
}

QString ListTxtText(const GameLibrary& library, const QStringList& listedFolders, bool koreanTitles,
                    const UiTextTable& texts)
{
    QString countLine = texts.text(kTextGameListCount);
    countLine.replace(QLatin1String("<1>"), QString::number(library.size()));
    countLine.replace(QLatin1String("<3>"), QString::number(listedFolders.size()));

    QStringList lines{countLine, QString(), QString(), kRule, QString()};
    // `first` is the index of the list language's title and 1 - first the other one: an English
    // list writes Title[1], TAB, Title[0].
    const int first = koreanTitles ? 0 : 1;
    for (const QString& folder : listedFolders) {
        const GameEntry* game = library.find(folder);
        if (!game)
            continue;
        const GameRecord& record = game->record;
        lines << record.Title[first].trimmed() + QLatin1Char('\t') + record.Title[1 - first].trimmed() + QLatin1Char('\t')
                     + FormatGenreBraces(koreanTitles ? record.GenreK : record.GenreE);
    }
    lines << QString() << kRule << QString();
    // join puts CR LF only between lines, so one more is added to end the last line as well.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
