/*
 * Reads and writes the three download choices kept in DLOPTION.cfg. ParseDownloadOptions turns the
 * file text into list indexes through ChoiceIndex, which checks each value against the size of its
 * own choice list. DownloadOptionsText writes the indexes back as CR LF lines. LoadDownloadOptions
 * and SaveDownloadOptions add file access around these two and turn a FileSystemError into a
 * problem line or an error text, so neither lets it through.
 */
#include "downloads/DownloadOptions.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/VbNumbers.h"

namespace {

const QString kFileName = QStringLiteral("DLOPTION.cfg");

// The line's value as an index of a list of `count` entries; 0 when it is none.
int ChoiceIndex(const QString& line, int lineNumber, const char* listName, qsizetype count, QStringList* problems)
{
    // The value is the number the line starts with, rounded half to even, so "1.5" and "2.5" both
    // give 2, which is a valid cue index.
    const qint64 value = RoundHalfEven(NumericReading(line));
    if (value >= 0 && value < count)
        return static_cast<int>(value);
    // -1 ("nothing chosen") falls back to 0 silently; any other value outside the list, such as 7
    // for the five cues, is reported with its line number.
    if (value != -1 && problems)
        *problems << QStringLiteral("%1 line %2: \"%3\" is no %4 choice; the first one is used")
                         .arg(kFileName)
                         .arg(lineNumber)
                         .arg(line, QLatin1String(listName));
    return 0;
}

} // namespace

QStringList DownloadCueChoices()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
}

QStringList DownloadTypeChoices()
{
    return {QStringLiteral("Inet"), QStringLiteral("Async")};
}

QStringList DownloadProtocolChoices()
{
    return {QStringLiteral("http://"), QStringLiteral("https://")};
}

DownloadOptions ParseDownloadOptions(const QString& text, QStringList* problems)
{
    DownloadOptions options;
    if (text.isEmpty())
        return options;
    // Splitting on LF and chopping a trailing CR accepts both line ends. A final line end adds an
    // empty last line, so "0\r\n1\r\n1\r\n" splits into four lines and only the cue is taken.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Only a file of exactly two or three lines says more than the cue.
    options.cue = ChoiceIndex(lines[0], 1, "download cue", DownloadCueChoices().size(), problems);
    if (lines.size() == 2 || lines.size() == 3)
        options.type = ChoiceIndex(lines[1], 2, "download method", DownloadTypeChoices().size(), problems);
    if (lines.size() == 3)
        options.protocol = ChoiceIndex(lines[2], 3, "download protocol", DownloadProtocolChoices().size(), problems);
    return options;
}

QString DownloadOptionsText(const DownloadOptions& options)
{
    // There is no line end after the third value, so the text splits back into exactly three lines
    // and all three values return.
    return QStringLiteral("%1\r\n%2\r\n%3").arg(options.cue).arg(options.type).arg(options.protocol);
}

DownloadOptions LoadDownloadOptions(const QString& path, const LegacyCodec& codec, QStringList* problems)
{
    // A missing file gives the defaults without adding any problem line.
    if (!FileExists(path))
        return {};
    try {
        return ParseDownloadOptions(ReadTextFile(path, codec), problems);
    } catch (const FileSystemError& e) {
        if (problems)
            *problems << e.message();
        return {};
    }
}

bool SaveDownloadOptions(const QString& path, const DownloadOptions& options, QString* error)
{
    try {
        WriteUnicodeFile(DownloadOptionsText(options), path);
        return true;
    } catch (const FileSystemError& e) {
        if (error)
            *error = e.message();
        return false;
    }
}
