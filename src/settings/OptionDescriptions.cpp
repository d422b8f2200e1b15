/*
 * Reads and writes an option's description file, whose path DescriptionFile builds from the
 * option's title; both functions stop when it gives no path. Any mix of line ends is first brought
 * to LF. Reading then joins the lines with CR LF, and saving ends each line with CR LF.
 */
#include "settings/OptionDescriptions.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"

#include <QDir>

QString DescriptionFile(const QString& programFolder, const QString& title)
{
    if (!IsSinglePathElement(title))
        return {};
    return programFolder + QStringLiteral("/Descript/") + title + QStringLiteral(".txt");
}

QString ReadOptionDesc(const QString& programFolder, const QString& title, const LegacyCodec& codec)
{
    const QString path = DescriptionFile(programFolder, title);
    // An unusable title and a missing file both give an empty description.
    if (path.isEmpty() || !FileExists(path))
        return {};
    // A lone CR ends a line as well.
    QString text = ReadTextFile(path, codec);
    // CR LF must become LF before lone CRs do; the other order would turn each CR LF into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return SplitLines(text).join(QStringLiteral("\r\n"));
}

bool SaveOptionDesc(const QString& programFolder, const QString& title, const QString& text, const LegacyCodec& codec)
{
    const QString path = DescriptionFile(programFolder, title);
    if (path.isEmpty())
        return false;
    // mkpath also succeeds when the folder already exists, so only a failed creation throws.
    if (!QDir().mkpath(programFolder + QStringLiteral("/Descript")))
        throw FileSystemError(FileAction::MakeFolder, programFolder + QStringLiteral("/Descript"));
    // The box gives LF; our files end their lines with CR LF.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // By now every line end is LF, so each becomes one CR LF; typed CR LF text would otherwise
    // come out as CR CR LF.
    WriteAnsiFile(lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n")), path, codec);
    return true;
}
