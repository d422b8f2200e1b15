/*
 * Builds the UI text table from a language file and derives captions and mode checks from it.
 * ParseLanguageText puts a credit word, picked by whether the text starts with the Korean title,
 * ahead of one entry per file line, with escapes expanded.
 */
#include "core/UiTextLoader.h"

#include "core/FileHelpers.h"
#include "core/UiTextIds.h"

UiTextTable ParseLanguageText(const QString& text)
{
    const QString credit = text.startsWith(kProductTitleKorean) ? kCreditWordKorean : kCreditWordEnglish;
    // The credit word goes first, ahead of every file line.
    QStringList entries{credit};
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Drops the CR of CRLF endings so they give the same entries as LF.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A literal backslash-n becomes CRLF.
        line.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
        line.replace(QLatin1String("\\t"), QLatin1String("\t"));
        entries << line;
    }
    return UiTextTable(entries);
}

UiTextTable LoadLanguageFile(const QString& path, const LegacyCodec& codec)
{
    return ParseLanguageText(ReadTextFile(path, codec));
}

bool IsKoreanMode(const UiTextTable& texts)
{
    return texts.text(kTextCreditWord) == kCreditWordKorean;
}

bool HasKoreanTitle(const UiTextTable& texts)
{
    return texts.text(kTextProgramTitle) == kProductTitleKorean;
}

QString BuildWindowCaption(const UiTextTable& texts, const QString& versionStamp)
{
    QStringList pairs;
    // Splits the stamp into two-character groups, so "0102" gives "01.02"; an odd length leaves a
    // final single character.
    for (int i = 0; i < versionStamp.size(); i += 2)
        pairs << versionStamp.mid(i, 2);
    return QStringLiteral("[") + texts.text(kTextProgramTitle) + QStringLiteral(" Ver.") + pairs.join(QLatin1Char('.'))
           + QStringLiteral("] by ") + texts.text(kTextCreditWord);
}

QStringList DriveLetters()
{
    QStringList letters;
    // Sixteen letters, C through R.
    for (char c = 'C'; c <= 'R'; ++c)
        letters << QString(QLatin1Char(c));
    return letters;
}

QStringList IdeSuffixes()
{
    QStringList suffixes;
    // k from 0 to 15 gives " -ide 1m", " -ide 1s", and so on up to " -ide 8s".
    for (int k = 0; k < 16; ++k)
        suffixes << QStringLiteral(" -ide %1%2").arg(k / 2 + 1).arg(k % 2 == 0 ? QLatin1Char('m') : QLatin1Char('s'));
    return suffixes;
}
