/*
 * Converts settings files of the two older grid versions into today's grid. ConvertGameConfig
 * reads a game file and passes its text to ConvertedGameConfigText, which asks ConvertOlderGrid
 * for a grid. A "ver.10.11.21" grid is first moved into the "ver.15.02.01" placement by option
 * key, with a few value encodings mended. Either older grid then has its held cells laid over a
 * base grid, with the executer number renumbered. Global-only keys are reset to the defaults
 * before the grid is written back as changes.
 */
#include "settings/LegacyConversion.h"

#include "core/FileHelpers.h"
#include "core/NumberReading.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>

namespace {

// Where "ver.10.11.21" kept each option: key, old tab, old row. "multiscan" and
// "doublescan" shared a cell; old cells no key names are not carried over.
struct OldPlace {
    // Looked up by the schema's keys with case-sensitive matching, so "MT32" and "mt32" are
    // separate options here.
    const char* key;
    int tab;
    int row;
};

// clang-format off
constexpr OldPlace kOldPlaces[] = {
    {"fullscreen", 0, 0}, {"fulldouble", 0, 1}, {"fullresolution", 0, 2}, {"windowresolution", 0, 3},
    {"output", 0, 4}, {"autolock", 0, 5}, {"sensitivity", 0, 6}, {"waitonerror", 0, 7}, {"priority", 0, 8},
    {"mapperfile", 0, 9}, {"usescancodes", 0, 10}, {"overscan", 0, 11}, {"pixelshader", 0, 12},
    {"machine", 1, 1}, {"captures", 1, 2}, {"memsize", 1, 3}, {"version", 1, 4}, {"vmemsize", 1, 5},
    {"DirectX", 1, 7}, {"Menu", 1, 8}, {"SavePath", 1, 9},
    {"frameskip", 2, 0}, {"aspect", 2, 1}, {"scaler", 2, 2}, {"linewise", 2, 3}, {"char9", 2, 4},
    {"multiscan", 2, 5}, {"doublescan", 2, 5}, {"vsyncmode", 2, 6}, {"vsyncrate", 2, 7}, {"autofit", 2, 8},
    {"core", 3, 0}, {"cputype", 3, 1}, {"cycles", 3, 2}, {"cycleup", 3, 3}, {"cycledown", 3, 4},
    {"forcerate", 3, 5}, {"cgasnow", 3, 6}, {"isapnpbios", 3, 7}, {"aux_", 3, 8}, {"auxdevice", 3, 9},
    {"voodoo", 3, 10},
    {"nosound", 4, 0}, {"rate", 4, 1}, {"blocksize", 4, 2}, {"prebuffer", 4, 3}, {"swapstereo", 4, 4},
    {"MASTER", 4, 5}, {"SPKR", 4, 6}, {"GUS", 4, 7}, {"SB", 4, 8}, {"FM", 4, 9}, {"MT32", 4, 10},
    {"mpu401", 5, 0}, {"mididevice", 5, 1}, {"midiconfig", 5, 2}, {"mt32", 5, 3}, {"Mmt32.dac", 5, 4},
    {"mt32reverb.mode", 5, 5}, {"mt32reverb.time", 5, 6}, {"mt32reverb.level", 5, 7}, {"mt32.thread", 5, 9},
    {"mt32.partials", 5, 10},
    {"sbtype", 6, 0}, {"sbbase", 6, 1}, {"irq", 6, 2}, {"dma", 6, 3}, {"hdma", 6, 4}, {"sbmixer", 6, 5},
    {"oplmode", 6, 6}, {"oplemu", 6, 7}, {"oplrate", 6, 8}, {"hardwarebase", 6, 9}, {"goldplay", 6, 10},
    {"gus", 7, 0}, {"gusrate", 7, 1}, {"gusbase", 7, 2}, {"gusirq", 7, 3}, {"gusdma", 7, 4}, {"innova", 7, 6},
    {"samplerate", 7, 7}, {"sidbase", 7, 8}, {"quality", 7, 9},
    {"pcspeaker", 8, 0}, {"pcrate", 8, 1}, {"tandy", 8, 2}, {"tandyrate", 8, 3}, {"disney", 8, 4},
    {"ps1audio", 8, 5}, {"ps1audiorate", 8, 6},
    {"xms", 9, 0}, {"ems", 9, 1}, {"umb", 9, 2}, {"keyboardlayout", 9, 3}, {"glide", 9, 4}, {"grport", 9, 5},
    {"lfb", 9, 6}, {"splash", 9, 7},
    {"joysticktype", 10, 0}, {"timed", 10, 1}, {"autofire", 10, 2}, {"swap34", 10, 3}, {"buttonwrap", 10, 4},
    {"printer", 10, 5}, {"dpi", 10, 6}, {"width", 10, 7}, {"height", 10, 8}, {"printoutput", 10, 9},
    {"multipage", 10, 10}, {"timeout", 10, 12},
};
// clang-format on

const QHash<QString, OldPlace>& OldPlaces()
{
    // Built once, on the first call. "multiscan" and "doublescan" are two entries that point at
    // the same old cell.
    static const QHash<QString, OldPlace> places = [] {
        QHash<QString, OldPlace> byKey;
        for (const OldPlace& place : kOldPlaces)
            byKey.insert(QString::fromLatin1(place.key), place);
        return byKey;
    }();
    return places;
}

QString DecimalText(double value)
{
    // This is the shortest text that reads back as the same double, so 5.0 gives "5" rather than
    // "5.0".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The old encodings that "ver.15.02.01" changed: the sample rates lost a choice, the
// mouse sensitivity and the process priority gained one at the front. The mended value in
// the old encoding goes back into the old cell, so a key sharing that cell reads it
// mended too; the new cell's value is returned.
QString MendOldValue(const QString& key, ConfigTable& old, const OldPlace& place)
{
    // The old grid is the caller's own copy, taken by value in Convert101121To150201, so the
    // write-backs below change only that copy.
    QString value = old.value(place.tab, place.row);
    if (key == QLatin1String("sensitivity")) {
        // Shifted up one: old "4" becomes "5". Old "10" would become 11, which is past the top, so
        // it wraps to "0".
        value = DecimalText(NumericReading(value) + 1);
        if (NumericReading(value) > 10)
            value = QStringLiteral("0");
        old.setValue(place.tab, place.row, value);
        return value;
    }
    if (key == QLatin1String("priority")) {
        // Old "9" moves to "10" before the shift, so it comes out as "11"; old "3" comes out as
        // "4". The old cell keeps the unshifted value.
        if (value == QLatin1String("9"))
            value = QStringLiteral("10");
        old.setValue(place.tab, place.row, value);
        return DecimalText(NumericReading(value) + 1);
    }
    // In these rate lists, choice "3" stands in for the choice that was dropped: old "5" in the
    // first list and old "0" in the second. Any other value passes through unchanged.
    static const QStringList fiveIsThree{QStringLiteral("rate"), QStringLiteral("oplrate"), QStringLiteral("gusrate"),
                                         QStringLiteral("pcrate"), QStringLiteral("tandyrate")};
    static const QStringList zeroIsThree{QStringLiteral("samplerate"), QStringLiteral("sidbase"),
                                         QStringLiteral("ps1audiorate")};
    if ((fiveIsThree.contains(key) && value == QLatin1String("5"))
        || (zeroIsThree.contains(key) && value == QLatin1String("0"))) {
        value = QStringLiteral("3");
        old.setValue(place.tab, place.row, value);
    }
    return value;
}

// The executer list of "ver.15.02.01" by position, as today's positions. Values not in
// the table ("6", above 25, empty) stay as they are.
QString RenumberedExecuter(const QString& value)
{
    // Pairs by position, from[i] to to[i]. For example, old "0" becomes "7", old "5" becomes "0"
    // and old "7" becomes "5".
    static const QHash<QString, QString> renumbered = [] {
        const int from[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
        const int to[] = {7, 4, 3, 2, 1, 0, 5, 11, 12, 19, 8, 25, 26, 27, 28, 29, 30, 9, 20, 22, 23, 13, 14, 16, 17};
        QHash<QString, QString> table;
        for (size_t i = 0; i < std::size(from); ++i)
            table.insert(QString::number(from[i]), QString::number(to[i]));
        return table;
    }();
    // A value the table lacks serves as its own default, so "6" or "" comes back unchanged.
    return renumbered.value(value, value);
}

} // namespace

bool IsDriveControllerTitle(const QString& title)
{
    // Matches the text anywhere in the title and ignores case, so "IDE" counts as well as "fdc".
    return title.contains(QLatin1String("ide"), Qt::CaseInsensitive)
           || title.contains(QLatin1String("fdc"), Qt::CaseInsensitive);
}

HeldCells Convert101121To150201(ConfigTable old, const OptionSchema& schema)
{
    HeldCells converted;
    // A key the schema names twice converts once: both places get the value mended once.
    QHash<QString, QString> mended;
    // Walks today's cells and takes each value from wherever the old grid kept that key. Rows with
    // no key, or with a key the old table lacks, stay unheld, so they keep the base's value later.
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int row = 0; row < kRowCount; ++row) {
            const OptionCell& option = schema.cell(tab, row);
            if (IsDriveControllerTitle(option.title))
                continue;
            const auto place = OldPlaces().constFind(option.key);
            if (place == OldPlaces().constEnd())
                continue;
            auto value = mended.constFind(option.key);
            // Cached per key because MendOldValue writes its result back into the old cell.
            // Mending "sensitivity" a second time would read "5" and add one again, giving "6" for
            // an old "4".
            if (value == mended.constEnd())
                value = mended.insert(option.key, MendOldValue(option.key, old, *place));
            converted.set(tab, row, *value);
        }
    }
    return converted;
}

HeldCells Held150201(const ConfigTable& old)
{
    HeldCells held;
    for (int tab = 0; tab < kTabCount; ++tab) {
        // Rows 0-80 of every tab are marked held even when empty; rows above 80 stay unheld and
        // keep the base's value.
        for (int row = 0; row <= 80; ++row)
            held.set(tab, row, old.value(tab, row));
    }
    return held;
}

ConfigTable Convert150201To180311(const HeldCells& old, const ConfigTable& base, const OptionSchema& schema)
{
    // Starts from base, so cells the old file never held keep base's values instead of showing up
    // as false changes.
    ConfigTable grid = base;
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int row = 0; row < kRowCount; ++row) {
            if (!old.isHeld(tab, row))
                continue;
            const OptionCell& option = schema.cell(tab, row);
            // Only the "version" cell outside the drive-controller options carries an executer
            // number; every other held value is copied as it is.
            const bool executer = option.key == QLatin1String("version") && !IsDriveControllerTitle(option.title);
            grid.setValue(tab, row, executer ? RenumberedExecuter(old.value(tab, row)) : old.value(tab, row));
        }
    }
    return grid;
}

std::optional<ConfigTable> ConvertOlderGrid(const GridFile& file, const ConfigTable& base, const OptionSchema& schema)
{
    // A cut-short file gives nothing rather than a partial grid.
    if (!file.complete)
        return std::nullopt;
    switch (file.version) {
    case GridVersion::V150201: return Convert150201To180311(Held150201(file.olderGrid), base, schema);
    // The oldest grid goes through both steps: placement and mending first, then renumbering and
    // the overlay on base.
    case GridVersion::V101121: return Convert150201To180311(Convert101121To150201(file.olderGrid, schema), base, schema);
    case GridVersion::Current:
    // Both fall through to nothing, which ConvertGameConfig reports as Failed.
    case GridVersion::Unknown: break;
    }
    return std::nullopt;
}

bool IsGlobalOnlyKey(const QString& key)
{
    static const QStringList keys{
        QStringLiteral("Menu"),         QStringLiteral("DirectX"),        QStringLiteral("fullscreen"),
        QStringLiteral("fulldouble"),   QStringLiteral("fullresolution"), QStringLiteral("windowresolution"),
        QStringLiteral("waitonerror"),  QStringLiteral("pixelshader"),    QStringLiteral("scaler"),
        QStringLiteral("rate"),         QStringLiteral("oplrate"),        QStringLiteral("gusrate"),
        QStringLiteral("samplerate"),   QStringLiteral("pcrate"),         QStringLiteral("tandyrate"),
        QStringLiteral("ps1audiorate"), QStringLiteral("MASTER"),
    };
    return keys.contains(key);
}

std::optional<QString> ConvertedGameConfigText(const QString& text, const ConfigTable& defaults, const OptionSchema& schema)
{
    std::optional<ConfigTable> grid = ConvertOlderGrid(ParseGridFile(text, schema), defaults, schema);
    if (!grid)
        return std::nullopt;
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int row = 0; row < kRowCount; ++row) {
            // A global-only cell is set to the defaults' value, so measured against defaults it
            // shows no change and the game file does not keep it.
            if (IsGlobalOnlyKey(schema.cell(tab, row).key))
                grid->setValue(tab, row, defaults.value(tab, row));
        }
    }
    return GameConfigText(*grid, defaults);
}

GameConversion ConvertGameConfig(const QString& path, const ConfigTable& defaults, const OptionSchema& schema,
                                 const LegacyCodec& codec)
{
    if (!QFileInfo::exists(path))
        return GameConversion::NotNeeded;
    const QString text = ReadTextFile(path, codec);
    const QString header = FirstLine(text);
    // An empty file, or one whose first line is already today's header, is left alone.
    if (text.isEmpty() || header == kSettingsHeader)
        return GameConversion::NotNeeded;
    const std::optional<QString> converted = ConvertedGameConfigText(text, defaults, schema);
    if (!converted)
        return GameConversion::Failed;
    // The old bytes are stored beside the file before it is overwritten; doing these two steps in
    // the other order would lose them.
    KeepUnreadSettingsFile(path, SettingsFileKind::ChangeList, &schema, codec);
    WriteAnsiFile(*converted, path, codec);
    return GameConversion::Converted;
}
