#include "settings/SettingsFiles.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/NumberReading.h"
#include "platform/AppPaths.h"
#include "platform/CaseInsensitiveLookup.h"
#include "platform/AtomicSave.h"
#include "settings/DefaultSettings.h"
#include "settings/LegacyConversion.h"

#include <QFileInfo>

namespace {

// Fills tabs x rows cells of `grid` from the lines after the header, tab-major.
bool ReadCells(const QStringList& lines, int tabs, int rows, ConfigTable& grid)
{
    if (lines.size() < 1 + qsizetype(tabs) * rows)
        return false;
    qsizetype line = 1;
    for (int tab = 0; tab < tabs; ++tab) {
        for (int row = 0; row < rows; ++row)
            grid.setValue(tab, row, lines[line++]);
    }
    return true;
}

bool IntegerIn(const QString& text, int low, int high, int* value)
{
    const qint64 n = RoundHalfEven(NumericReading(text));
    *value = static_cast<int>(std::clamp<qint64>(n, -1, high + 1));
    return n >= low && n <= high;
}

} // namespace

GridFile ParseGridFile(const QString& text, const OptionSchema& schema)
{
    GridFile file;
    file.grid = FillDefaultConfig(schema);
    const QStringList lines = SplitLines(text);
    const QString header = lines.isEmpty() ? QString() : lines.first();
    if (header == kSettingsHeader) {
        file.version = GridVersion::Current;
        ConfigTable values = file.grid;
        file.complete = ReadCells(lines, kTabCount, kRowCount, values);
        if (file.complete)
            file.grid = values;
    } else if (header == kSettingsHeader150201 || header == kSettingsHeader101121) {
        const bool newer = header == kSettingsHeader150201;
        file.version = newer ? GridVersion::V150201 : GridVersion::V101121;
        file.olderGrid = ConfigTable(QStringLiteral("0"));
        file.complete = ReadCells(lines, newer ? 41 : 11, newer ? 81 : 21, file.olderGrid);
    }
    return file;
}

QString DefaultConfText(const ConfigTable& values)
{
    QString text = kSettingsHeader + QStringLiteral("\r\n");
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int row = 0; row < kRowCount; ++row)
            text += values.value(tab, row) + QStringLiteral("\r\n");
    }
    return text;
}

namespace {

// Where the bytes of a settings file of another version than today's are kept: beside it
// under its older header, or (no known header) the first of "<file>.unknown",
// "<file>.unknown2", ... that is free or already holds these bytes. Empty when a copy is
// there already.
QString KeptCopyPath(const QString& path, const QString& header, const QByteArray& bytes)
{
    if (header == kSettingsHeader150201 || header == kSettingsHeader101121) {
        const QString kept = path + QLatin1Char('.') + header;
        return QFileInfo(kept).isFile() ? QString() : kept;
    }
    for (int n = 1;; ++n) {
        const QString kept = path + QStringLiteral(".unknown") + (n > 1 ? QString::number(n) : QString());
        const QFileInfo info(kept);
        if (!info.exists() || !info.isFile())
            return kept; // a folder by the name makes the copy fail, and with it the save
        if (info.size() == bytes.size() && ReadWholeFile(kept) == bytes)
            return {};
    }
}

} // namespace

void KeepOlderSettingsFile(const QString& path, const LegacyCodec& codec)
{
    if (!FileExists(path))
        return;
    const QByteArray bytes = ReadWholeFile(path);
    const QString header = FirstLine(DecodeTextBytes(bytes, codec));
    if (bytes.isEmpty() || header == kSettingsHeader)
        return;
    const QString kept = KeptCopyPath(path, header, bytes);
    QString error;
    if (!kept.isEmpty() && !SaveFileAtomically(kept, bytes, &error))
        throw FileSystemError(FileAction::Write, kept, error);
}

void SaveDefaultConf(const QString& path, const ConfigTable& values, const LegacyCodec& codec)
{
    KeepOlderSettingsFile(path, codec);
    WriteAnsiFile(DefaultConfText(values), path, codec);
}

QString DefaultConfFile(const AppPaths& paths)
{
    return ResolveCaseInsensitive(paths.programFolder(), QStringLiteral("Default.conf"));
}

DefaultConf LoadDefaultConf(const QString& path, const OptionSchema& schema, const LegacyCodec& codec)
{
    DefaultConf result;
    if (!FileExists(path)) {
        result.values = FillDefaultConfig(schema);
        result.outcome = DefaultConfOutcome::CreatedMissing;
        SaveDefaultConf(path, result.values, codec);
        return result;
    }
    // A file that cannot be read is reported, never overwritten: only a short one is repaired.
    const GridFile file = ParseGridFile(ReadTextFile(path, codec), schema);
    result.values = file.grid;
    switch (file.version) {
    case GridVersion::Current:
        if (!file.complete) {
            result.outcome = DefaultConfOutcome::RepairedShort;
            SaveDefaultConf(path, result.values, codec);
        }
        break;
    case GridVersion::V150201:
    case GridVersion::V101121:
        // Converted in memory only: the file is replaced (and kept) at the next save.
        if (std::optional<ConfigTable> converted = ConvertOlderGrid(file, file.grid, schema)) {
            result.values = std::move(*converted);
            result.outcome = DefaultConfOutcome::ConvertedOlder;
        } else {
            result.outcome = DefaultConfOutcome::OlderVersion;
        }
        break;
    case GridVersion::Unknown: result.outcome = DefaultConfOutcome::UnknownHeader; break;
    }
    return result;
}

GameConfig ParseGameConfig(const QString& text, const ConfigTable& defaults, const OptionSchema& schema)
{
    GameConfig config;
    config.values = defaults;
    const QStringList lines = SplitLines(text);
    if (lines.isEmpty())
        return config;
    if (lines.first() != kSettingsHeader) {
        config.olderVersion = true;
        return config;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList parts = lines[i].split(QLatin1Char('|'));
        if (parts.size() < 3)
            break; // the rest of the file is not read
        int tab = 0;
        int row = 0;
        if (!IntegerIn(parts[0], 0, kTabCount - 1, &tab) || !IntegerIn(parts[1], 0, kRowCount - 1, &row)) {
            config.skippedLines << lines[i];
            continue;
        }
        const QString& value = parts[2];
        const QString kind = schema.kind(tab, row);
        if ((kind == OptionKind::Index || kind == OptionKind::Mapper) && ChoiceIndexOf(value) < 0) {
            config.skippedLines << lines[i];
            continue;
        }
        config.values.setValue(tab, row, value);
        if (kind != OptionKind::CpuCycle && kind != OptionKind::Text && kind != OptionKind::Index
            && kind != OptionKind::Mapper)
            continue;
        // A cycle value that is neither a code nor a count is listed as it stands.
        const std::optional<QString> shown = ShownValueText(schema, tab, row, value);
        config.changes << ChangedOption{tab, row, schema.tabName(tab), schema.title(tab, row), shown.value_or(value)};
    }
    return config;
}

GameConfig LoadGameConfig(const QString& path, const ConfigTable& defaults, const OptionSchema& schema,
                          const LegacyCodec& codec)
{
    // Only a missing file means "no changes": anything else by the name (a folder, a file
    // without read access) is settings that cannot be read, and reading it says so.
    if (!QFileInfo::exists(path)) {
        GameConfig config;
        config.values = defaults;
        return config;
    }
    const GameConversion conversion = ConvertGameConfig(path, defaults, schema, codec);
    GameConfig config = ParseGameConfig(ReadTextFile(path, codec), defaults, schema);
    config.conversion = conversion;
    return config;
}

QString GameConfigText(const ConfigTable& values, const ConfigTable& defaults)
{
    QStringList lines{kSettingsHeader};
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int row = 0; row < kRowCount; ++row) {
            if (values.value(tab, row) != defaults.value(tab, row))
                lines << QString::number(tab) + QLatin1Char('|') + QString::number(row) + QLatin1Char('|')
                             + values.value(tab, row);
        }
    }
    // A game without changes still gets the line end after its header.
    return lines.size() == 1 ? kSettingsHeader + QStringLiteral("\r\n") : lines.join(QStringLiteral("\r\n"));
}

void SaveGameConfig(const QString& path, const ConfigTable& values, const ConfigTable& defaults, const LegacyCodec& codec)
{
    // A file that did not read as today's version (no known header, an older one cut short)
    // keeps its bytes before the change list replaces it.
    KeepOlderSettingsFile(path, codec);
    WriteAnsiFile(GameConfigText(values, defaults), path, codec);
}
