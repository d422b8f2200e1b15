#include "settings/OptionSchemaLoader.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"

#include <QDir>
#include <algorithm>

namespace {

// option.dat writes a comma inside a text as a grave accent.
QString RestoreCommas(QString text)
{
    return text.replace(QLatin1Char('`'), QLatin1Char(','));
}

// The fields of one line, read the way comma-separated data is read: blanks before a field
// are skipped, a quoted field keeps its commas and loses its quotes, an empty line is one
// empty field. Blanks after an unquoted field are dropped, as is anything between a
// closing quote and the next comma.
QStringList SplitFields(const QString& line)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    for (;;) {
        while (i < n && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
            ++i;
        QString field;
        if (i < n && line[i] == QLatin1Char('"')) {
            const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            field = line.mid(i + 1, end - i - 1);
            i = close < 0 ? n : line.indexOf(QLatin1Char(','), close);
            if (i < 0)
                i = n;
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? n : comma;
            field = line.mid(i, end - i);
            while (field.endsWith(QLatin1Char(' ')) || field.endsWith(QLatin1Char('\t')))
                field.chop(1);
            i = end;
        }
        fields << field;
        if (i >= n)
            break;
        ++i; // past the comma
    }
    return fields;
}

void ParseOptionRow(const QString& field, OptionCell& cell, const QStringList& soundFonts)
{
    const QStringList parts = field.split(QLatin1Char(';'));
    const QStringList head = parts[0].split(QLatin1Char('|'));
    if (head.size() < 2 || parts.size() < 3)
        throw OptionSchemaError(QStringLiteral("option.dat: malformed option \"%1\"").arg(field));
    cell.title = head[0];
    cell.key = head[1];
    cell.kind = parts[2];

    QString choices = parts[1];
    if (cell.key == QLatin1String("midiconfig")) {
        choices = QStringLiteral(" ");
        for (const QString& font : soundFonts)
            choices += QLatin1Char('|') + font;
    }
    const qsizetype bar = choices.indexOf(QLatin1Char('|'));
    if (bar <= 0) {
        cell.choices = QStringList{RestoreCommas(choices)};
        return;
    }
    const QStringList pieces = choices.split(QLatin1Char('|'));
    if (pieces.size() > kChoiceCount)
        throw OptionSchemaError(
            QStringLiteral("option.dat: more than %1 choices for \"%2\"").arg(kChoiceCount).arg(cell.key));
    cell.choices.clear();
    for (const QString& piece : pieces)
        cell.choices << RestoreCommas(piece);
}

// The order Windows lists a folder in: names compared by their upper case, as the file
// system keeps them. Saved midiconfig values are indexes into this list, so they must
// name the same font whatever order the folder was filled or copied in.
bool ListedBefore(const QString& a, const QString& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].toUpper().unicode();
        const char16_t y = b[i].toUpper().unicode();
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b; // names differing only in case (possible here): a fixed order all the same
}

} // namespace

OptionSchema ParseOptionSchema(const QString& text, const QStringList& soundFonts)
{
    OptionSchema schema;
    int row = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype l = 0; l < lines.size(); ++l) {
        QString line = lines[l];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The text after the last line end is no line of its own.
        if (l == lines.size() - 1 && line.isEmpty())
            break;
        for (const QString& field : SplitFields(line)) {
            if (field.isEmpty()) {
                schema.tabNames << QStringLiteral("temp");
            } else if (field == QLatin1String("end")) {
                return schema;
            } else if (field.startsWith(QLatin1String("@T"))) {
                if (schema.tabNames.isEmpty())
                    throw OptionSchemaError(QStringLiteral("option.dat: a tab name before the first tab"));
                schema.tabNames.last() = RestoreCommas(field.mid(2));
                row = 0;
            } else {
                if (schema.tabNames.isEmpty())
                    throw OptionSchemaError(QStringLiteral("option.dat: an option before the first tab"));
                if (schema.tabNames.size() > kTabCount)
                    throw OptionSchemaError(QStringLiteral("option.dat: an option in a tab past the %1th").arg(kTabCount));
                if (row >= kRowCount)
                    throw OptionSchemaError(QStringLiteral("option.dat: more than %1 options in tab %2")
                                                .arg(kRowCount)
                                                .arg(schema.tabNames.last()));
                ParseOptionRow(field, schema.cell(schema.tabNames.size() - 1, row), soundFonts);
                ++row;
            }
        }
    }
    throw OptionSchemaError(QStringLiteral("option.dat ends without \"end\""));
}

QStringList ListSoundFonts(const QString& soundFontFolder)
{
    QStringList fonts = QDir(soundFontFolder).entryList(QStringList{QStringLiteral("*.sf2")}, QDir::Files, QDir::Unsorted);
    // '|' would split one name into two choices; a control character cannot stand in a
    // settings line.
    fonts.removeIf([](const QString& name) { return name.contains(QLatin1Char('|')) || !IsSinglePathElement(name); });
    std::sort(fonts.begin(), fonts.end(), ListedBefore);
    return fonts;
}

OptionSchema LoadOptionSchema(const QString& optionDatPath, const QString& soundFontFolder, const LegacyCodec& codec)
{
    QString text;
    try {
        text = ReadTextFile(optionDatPath, codec);
    } catch (const FileSystemError& e) {
        throw OptionSchemaError(e.message());
    }
    return ParseOptionSchema(text, ListSoundFonts(soundFontFolder));
}
