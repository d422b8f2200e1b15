/*
 * Supplies the built-in defaults of the option grid and turns stored cell values into the texts
 * the settings lists show. FillDefaultConfig sets every cell to "0" and then overwrites each cell
 * whose schema key is in the built-in table, skipping drive-controller options. ChoiceIndexOf
 * rounds a value into the choice index that ShownValueText and the combo filler share. CPU-cycle
 * cells have their own code table, and executer names are read from the choices of the executer
 * option.
 */
#include "settings/DefaultSettings.h"

#include "core/NumberReading.h"
#include "settings/OptionRefs.h"

#include <QHash>

namespace {

// Keyed by option key rather than grid position, so a default follows its option wherever the
// schema places it; built once, on the first call.
const QHash<QString, QString>& BuiltInDefaults()
{
    // clang-format off
    static const QHash<QString, QString> defaults{
        {QStringLiteral("version"), QStringLiteral("7")},      {QStringLiteral("fullscreen"), QStringLiteral("1")},
        {QStringLiteral("windowresolution"), QStringLiteral("3")}, {QStringLiteral("output"), QStringLiteral("5")},
        {QStringLiteral("autolock"), QStringLiteral("1")},     {QStringLiteral("sensitivity"), QStringLiteral("1")},
        {QStringLiteral("waitonerror"), QStringLiteral("1")},  {QStringLiteral("pixelshader"), QStringLiteral("15")},
        {QStringLiteral("machine"), QStringLiteral("6")},      {QStringLiteral("memsize"), QStringLiteral("4")},
        {QStringLiteral("aspect"), QStringLiteral("1")},       {QStringLiteral("scaler"), QStringLiteral("1")},
        {QStringLiteral("cycles"), QStringLiteral("2")},       {QStringLiteral("cycleup"), QStringLiteral("2")},
        {QStringLiteral("cycledown"), QStringLiteral("1")},    {QStringLiteral("nosound"), QStringLiteral("1")},
        {QStringLiteral("rate"), QStringLiteral("5")},         {QStringLiteral("blocksize"), QStringLiteral("2")},
        {QStringLiteral("mididevice"), QStringLiteral("6")},   {QStringLiteral("sbtype"), QStringLiteral("4")},
        {QStringLiteral("irq"), QStringLiteral("2")},          {QStringLiteral("dma"), QStringLiteral("1")},
        {QStringLiteral("hdma"), QStringLiteral("3")},         {QStringLiteral("oplrate"), QStringLiteral("5")},
        {QStringLiteral("gusrate"), QStringLiteral("5")},      {QStringLiteral("gusbase"), QStringLiteral("1")},
        {QStringLiteral("gusirq"), QStringLiteral("1")},       {QStringLiteral("gusdma"), QStringLiteral("2")},
        {QStringLiteral("samplerate"), QStringLiteral("5")},   {QStringLiteral("sidbase"), QStringLiteral("3")},
        {QStringLiteral("pcrate"), QStringLiteral("5")},       {QStringLiteral("tandyrate"), QStringLiteral("5")},
        {QStringLiteral("ps1audiorate"), QStringLiteral("5")}, {QStringLiteral("autofire"), QStringLiteral("1")},
        {QStringLiteral("swap34"), QStringLiteral("1")},       {QStringLiteral("buttonwrap"), QStringLiteral("1")},
        {QStringLiteral("macaddr"), QStringLiteral("AC:DE:48:88:99:AA")},
    };
    // clang-format on
    return defaults;
}

} // namespace

bool StartsSwitchedOff(const QString& title)
{
    // Case-sensitive and needs the trailing space, so "IDE drive", or "fdc" at the very end of a
    // title, does not match.
    return title.contains(QLatin1String("ide ")) || title.contains(QLatin1String("fdc "));
}

ConfigTable FillDefaultConfig(const OptionSchema& schema)
{
    // Every cell starts as "0", which options without a built-in default keep.
    ConfigTable table(QStringLiteral("0"));
    const QHash<QString, QString>& defaults = BuiltInDefaults();
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int row = 0; row < kRowCount; ++row) {
            const OptionCell& option = schema.cell(tab, row);
            // Drive-controller options always start switched off.
            if (StartsSwitchedOff(option.title))
                continue;
            // A key not found in the table leaves the cell at "0".
            const auto found = defaults.constFind(option.key);
            if (found != defaults.constEnd())
                table.setValue(tab, row, *found);
        }
    }
    return table;
}

// Codes outside 0 to 17 give an empty string.
QString CpuCycleCodeText(int code)
{
    // clang-format off
    static const char* const kTexts[kCpuCycleCodeCount] = {
        "max 105%",         "max",              "auto",             "max limit 80000",  "max limit 90000",
        "max limit 100000", "max limit 110000", "max limit 120000", "max limit 60000",  "max limit 70000",
        "max limit 130000", "max limit 140000", "max limit 150000", "max limit 160000", "max limit 170000",
        "max limit 180000", "max limit 190000", "max limit 200000",
    };
    // clang-format on
    return code >= 0 && code < kCpuCycleCodeCount ? QString::fromLatin1(kTexts[code]) : QString();
}

std::optional<QString> CpuCycleText(const QString& value)
{
    for (int code = 0; code < kCpuCycleCodeCount; ++code) {
        // Only the exact texts "0" to "17" count as codes; "05" or " 3" do not match here and fall
        // through to the numeric test below.
        if (value == QString::number(code))
            return CpuCycleCodeText(code);
    }
    // A value whose reading is above 17, e.g. "30000", is shown exactly as stored; one at or below
    // 17 that is not an exact code shows nothing.
    if (NumericReading(value) > 17.0)
        return value;
    return std::nullopt;
}

int ChoiceIndexOf(const QString& value)
{
    const qint64 index = RoundHalfEven(NumericReading(value));
    // Rounds half to even, so "2.5" gives 2 and "3.5" gives 4; a result below 0, or kChoiceCount
    // or more, becomes -1.
    return index < 0 || index >= kChoiceCount ? -1 : static_cast<int>(index);
}

std::optional<QString> ShownValueText(const OptionSchema& schema, int tab, int row, const QString& value)
{
    const QString kind = schema.kind(tab, row);
    if (kind == OptionKind::CpuCycle)
        return CpuCycleText(value);
    if (kind == OptionKind::Text)
        return value;
    // Index and Mapper options show the choice at the rounded index; the -1 given for an
    // out-of-range value is passed to schema.choice as it is.
    if (kind == OptionKind::Index || kind == OptionKind::Mapper)
        return schema.choice(tab, row, ChoiceIndexOf(value));
    return std::nullopt;
}

QString ExecuterName(const OptionSchema& schema, const ConfigTable& values)
{
    return ChoiceText(schema, values, kExecuter);
}

QStringList ExecuterNames(const OptionSchema& schema)
{
    QStringList names;
    for (int c = 0; c < kChoiceCount; ++c) {
        const QString name = schema.choice(kExecuter.tab, kExecuter.row, c);
        // Stops at the first blank or all-space choice, so choices after a gap are never listed;
        // at most kChoiceCount names come back.
        if (name.trimmed().isEmpty())
            break;
        names << name;
    }
    return names;
}
