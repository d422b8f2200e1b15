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
#include <optional>

namespace {

// Fills tabs x rows cells of `grid` from the `lines` after the header, tab-major, as far
// as they go; returns the cells filled.
qsizetype ReadCells(const QStringList& lines, qsizetype available, int tabs, int rows, ConfigTable& grid)
{
    qsizetype line = 1;
    for (int tab = 0; tab < tabs; ++tab) {
        for (int row = 0; row < rows && line < available; ++row)
            grid.setValue(tab, row, lines[line++]);
    }
    return line - 1;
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
    const bool current = header == kSettingsHeader;
    if (!current && header != kSettingsHeader150201 && header != kSettingsHeader101121)
        return file;
    const bool newer = header == kSettingsHeader150201;
    const int tabs = current ? kTabCount : newer ? 41 : 11;
    const int rows = current ? kRowCount : newer ? 81 : 21;
    const qsizetype cells = qsizetype(tabs) * rows;
    file.complete = lines.size() >= 1 + cells;
    // A file cut short may end inside its last value: one without a line end is not taken.
    const bool lastLineCut = !file.complete && !text.endsWith(QLatin1Char('\n'));
    const qsizetype available = lastLineCut ? lines.size() - 1 : lines.size();
    if (current) {
        file.version = GridVersion::Current;
        file.missingCells = static_cast<int>(cells - ReadCells(lines, available, tabs, rows, file.grid));
    } else {
        file.version = newer ? GridVersion::V150201 : GridVersion::V101121;
        file.olderGrid = ConfigTable(QStringLiteral("0"));
        file.missingCells = static_cast<int>(cells - ReadCells(lines, available, tabs, rows, file.olderGrid));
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

struct KeptCopy {
    QString path;
    bool there = false; // the name holds these bytes already
};

// Where the bytes of a settings file that did not read cleanly are kept: the first of
// "<file>.<header>", "<file>.<header>.2", ... (a known header) or "<file>.unknown",
// "<file>.unknown2", ... that is free or already holds these bytes. Whatever else stands
// on a name takes it: other bytes, a folder, a link even when it leads nowhere.
KeptCopy KeptCopyPath(const QString& path, const QString& header, const QByteArray& bytes)
{
    const bool known = header == kSettingsHeader || header == kSettingsHeader150201 || header == kSettingsHeader101121;
    const QString first = path + QLatin1Char('.') + (known ? header : QStringLiteral("unknown"));
    for (int n = 1;; ++n) {
        const QString kept = n == 1 ? first : first + (known ? QStringLiteral(".") : QString()) + QString::number(n);
        const QFileInfo info(kept);
        if (info.isSymLink())
            continue;
        if (!info.exists())
            return {kept, false};
        if (info.isFile() && info.isReadable() && info.size() == bytes.size() && ReadWholeFile(kept) == bytes)
            return {kept, true};
    }
}

// The lines of a settings file of today's version that a save would not write back, or
// nothing when it reads cleanly: a grid cut short or with lines after it, a change list
// with lines skipped or never reached.
std::optional<QStringList> LinesNotRead(const QString& text, SettingsFileKind kind, const OptionSchema* schema)
{
    if (kind == SettingsFileKind::ChangeList) {
        QStringList dropped = ParseGameConfig(text, ConfigTable(), *schema).droppedLines;
        return dropped.isEmpty() ? std::nullopt : std::optional(dropped);
    }
    const QStringList lines = SplitLines(text);
    const qsizetype end = 1 + qsizetype(kTabCount) * kRowCount;
    if (lines.size() < end)
        return QStringList();
    QStringList after;
    for (qsizetype i = end; i < lines.size(); ++i) {
        if (!lines[i].isEmpty())
            after << lines[i];
    }
    return after.isEmpty() ? std::nullopt : std::optional(after);
}

} // namespace

KeptSettingsFile KeepUnreadSettingsFile(const QString& path, SettingsFileKind kind, const OptionSchema* schema,
                                        const LegacyCodec& codec)
{
    KeptSettingsFile kept;
    if (!FileExists(path) || QFileInfo(path).isSymLink())
        return kept;
    const QByteArray bytes = ReadWholeFile(path);
    if (bytes.isEmpty())
        return kept;
    const QString text = DecodeTextBytes(bytes, codec);
    const QString header = FirstLine(text);
    if (header == kSettingsHeader) {
        const std::optional<QStringList> dropped = LinesNotRead(text, kind, schema);
        if (!dropped)
            return kept;
        kept.droppedLines = *dropped;
    }
    const KeptCopy copy = KeptCopyPath(path, header, bytes);
    QString error;
    if (!copy.there && !SaveFileAtomically(copy.path, bytes, &error))
        throw FileSystemError(FileAction::Write, copy.path, error);
    kept.copyPath = copy.path;
    return kept;
}

KeptSettingsFile SaveDefaultConf(const QString& path, const ConfigTable& values, const LegacyCodec& codec)
{
    KeptSettingsFile kept = KeepUnreadSettingsFile(path, SettingsFileKind::Grid, nullptr, codec);
    WriteAnsiFile(DefaultConfText(values), path, codec);
    return kept;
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
        try {
            WriteAnsiFile(DefaultConfText(result.values), path, codec);
        } catch (const FileSystemError& e) {
            // A folder in its place is settings that cannot be read: the caller's to handle.
            if (QFileInfo(path).isDir())
                throw;
            result.notWritten = e;
        }
        return result;
    }
    // A file that cannot be read is reported, never overwritten: only a short one is repaired.
    const GridFile file = ParseGridFile(ReadTextFile(path, codec), schema);
    result.values = file.grid;
    switch (file.version) {
    case GridVersion::Current:
        // A file cut short keeps the values it holds; the copy keeps it as it was.
        if (!file.complete) {
            result.outcome = DefaultConfOutcome::RepairedShort;
            result.filledCells = file.missingCells;
            try {
                result.keptCopy = KeepUnreadSettingsFile(path, SettingsFileKind::Grid, nullptr, codec).copyPath;
                WriteAnsiFile(DefaultConfText(result.values), path, codec);
            } catch (const FileSystemError& e) {
                result.notWritten = e;
            }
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

ConfigTable DefaultConfValuesForShowing(const QString& path, const OptionSchema& schema, const LegacyCodec& codec)
{
    if (QFileInfo(path).isDir())
        return FillDefaultConfig(schema);
    return LoadDefaultConf(path, schema, codec).values;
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
        if (parts.size() < 3) {
            // The rest of the file is not read.
            for (; i < lines.size(); ++i) {
                if (!lines[i].isEmpty())
                    config.droppedLines << lines[i];
            }
            break;
        }
        int tab = 0;
        int row = 0;
        // A line of more parts is not what the program writes (a value never holds "|"):
        // taking its third part would lose the rest at the next save.
        if (parts.size() > 3 || !IntegerIn(parts[0], 0, kTabCount - 1, &tab)
            || !IntegerIn(parts[1], 0, kRowCount - 1, &row)) {
            config.skippedLines << lines[i];
            config.droppedLines << lines[i];
            continue;
        }
        const QString& value = parts[2];
        const QString kind = schema.kind(tab, row);
        if ((kind == OptionKind::Index || kind == OptionKind::Mapper) && ChoiceIndexOf(value) < 0) {
            config.skippedLines << lines[i];
            config.droppedLines << lines[i];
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

KeptSettingsFile SaveGameConfig(const QString& path, const ConfigTable& values, const ConfigTable& defaults,
                                const OptionSchema& schema, const LegacyCodec& codec)
{
    // A file that did not read cleanly (no known header, an older one cut short, lines not
    // taken) keeps its bytes before the change list replaces it.
    KeptSettingsFile kept = KeepUnreadSettingsFile(path, SettingsFileKind::ChangeList, &schema, codec);
    WriteAnsiFile(GameConfigText(values, defaults), path, codec);
    return kept;
}
