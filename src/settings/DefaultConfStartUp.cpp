#include "settings/DefaultConfStartUp.h"

#include "core/BuiltInTexts.h"
#include "core/FileErrorText.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "platform/AtomicSave.h"
#include "settings/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A beginning of DefaultConfText short of the whole: the header (or a part of it), then one
// value a line, each line ended by CR LF but perhaps the last, fewer lines than the grid
// has. A temporary holding the whole grid is a save that was done but for its rename: it
// stays for the user to judge.
bool IsBeginningOfGridText(const QString& text)
{
    const QString header = kSettingsHeader + QStringLiteral("\r\n");
    if (text.size() <= header.size())
        return header.startsWith(text);
    if (!text.startsWith(header))
        return false;
    // A save stopped between the two characters of a line end leaves the first.
    const QStringList lines = (text.endsWith(QLatin1Char('\r')) ? text.chopped(1) : text).split(QStringLiteral("\r\n"));
    for (const QString& line : lines) {
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            return false;
    }
    // The whole grid, its last line ended, splits into one piece more than its lines.
    return lines.size() <= 1 + qsizetype(kTabCount) * kRowCount;
}

// The start goes on with the values all the same: what they are, the copy when one was
// made, and why the file was not written.
QString NotWrittenText(const DefaultConf& loaded, const QString& path, const UiTextTable& texts)
{
    QString told = loaded.outcome == DefaultConfOutcome::RepairedShort
                       ? BuiltInText(BuiltIn::DefaultConfNotMended, texts).arg(loaded.filledCells)
                       : BuiltInText(BuiltIn::DefaultConfNotCreated, texts);
    if (!loaded.keptCopy.isEmpty())
        told += QStringLiteral("\r\n\r\n")
                + BuiltInText(BuiltIn::SettingsFileKeptAs, texts)
                      .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(loaded.keptCopy));
    return told + QStringLiteral("\r\n\r\n") + FileErrorText(*loaded.notWritten, texts);
}

} // namespace

QStringList RemoveDefaultConfSaveLeftovers(const QString& path, const LegacyCodec& codec)
{
    QStringList removed;
    for (const QString& left : LeftoverSaveTemporaries(path)) {
        QFile file(left);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = DecodeTextBytes(file.readAll(), codec);
        file.close();
        if (IsBeginningOfGridText(text) && QFile::remove(left))
            removed << left;
    }
    return removed;
}

QString PrepareDefaultConf(const QString& path, const OptionSchema& schema, const LegacyCodec& codec,
                           const UiTextTable& texts)
{
    RemoveDefaultConfSaveLeftovers(path, codec);
    if (QFileInfo(path).isDir())
        return BuiltInText(BuiltIn::DefaultConfIsFolder, texts).arg(QDir::toNativeSeparators(path));
    try {
        const DefaultConf loaded = LoadDefaultConf(path, schema, codec);
        if (loaded.notWritten)
            return NotWrittenText(loaded, path, texts);
        if (loaded.outcome == DefaultConfOutcome::RepairedShort)
            return BuiltInText(BuiltIn::DefaultConfFilledIn, texts)
                .arg(loaded.filledCells)
                .arg(QDir::toNativeSeparators(loaded.keptCopy));
    } catch (const FileSystemError& e) {
        return FileErrorText(e, texts);
    }
    return {};
}
