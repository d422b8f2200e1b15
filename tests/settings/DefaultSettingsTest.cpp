/*
 * Checks the built-in defaults, the text shown for a CPU cycle code and the executer list, each
 * against a schema parsed from inline text, so every expected value follows from that text alone.
 * In the schema text an "@T" line opens the next tab and each option line reads
 * title|key;choices;<kind>, so here tab 0 holds one option and tab 1 holds six.
 */
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"

#include <gtest/gtest.h>

namespace {

TEST(FillDefaultConfig, TakesTheBuiltInDefaultsByKeyAndSwitchesDriveControllersOff)
{
    const OptionSchema schema =
        ParseOptionSchema(QStringLiteral(
                              "\n@Tlauncher\nEmulator|version;a|b|c|d|e|f|g|h;<INDEX>\n"
                              "\n@Tdrives\nPrimary ide controller|version;a|b;<INDEX>\nThe fdc unit|machine;a;<INDEX>\n"
                              "IDE upper|version;a;<INDEX>\nCapital|Cycles;a;<CPUCYCLE>\nNetwork card|macaddr;;<TEXT>\n"
                              "Lower|cycles;;<CPUCYCLE>\nend\n"),
                          {});
    const ConfigTable table = FillDefaultConfig(schema);
    // Defaults go by key: this "version" option gets 7 with its eight choices, and the one-choice
    // "version" option at (1, 2) gets 7 as well.
    EXPECT_EQ(table.value(0, 0), QStringLiteral("7"));
    // A title containing "ide " or "fdc " marks a drive controller, which gets 0 whatever its key.
    EXPECT_EQ(table.value(1, 0), QStringLiteral("0"));
    EXPECT_EQ(table.value(1, 1), QStringLiteral("0"));
    EXPECT_EQ(table.value(1, 2), QStringLiteral("7")); // "IDE " is not "ide "
    EXPECT_EQ(table.value(1, 3), QStringLiteral("0")); // "Cycles" is not "cycles"
    EXPECT_EQ(table.value(1, 4), QStringLiteral("AC:DE:48:88:99:AA"));
    // The lower-case "cycles" key gets 2, which CpuCycleText shows as "auto".
    EXPECT_EQ(table.value(1, 5), QStringLiteral("2"));
    // Row 120 of the tabs the schema never opens holds no option and still reads 0.
    for (int tab = 2; tab < kTabCount; ++tab)
        EXPECT_EQ(table.value(tab, 120), QStringLiteral("0"));
    EXPECT_EQ(table.value(0, 1), QStringLiteral("0"));
}

// Codes 0 to 17 have their own texts. Any other all-digit code, and a value such as "25000 fixed",
// is shown as it is. A leading zero, a decimal point, letters or an empty code give no text.
TEST(CpuCycleText, CodesTheirTextsLargerNumbersThemselves)
{
    const struct {
        const char* value;
        std::optional<QString> text;
    } cases[] = {
        {"0", QStringLiteral("max 105%")},
        {"1", QStringLiteral("max")},
        {"2", QStringLiteral("auto")},
        {"3", QStringLiteral("max limit 80000")},
        {"7", QStringLiteral("max limit 120000")},
        {"8", QStringLiteral("max limit 60000")},
        {"9", QStringLiteral("max limit 70000")},
        {"17", QStringLiteral("max limit 200000")},
        {"18", QStringLiteral("18")},
        {"500", QStringLiteral("500")},
        {"25000 fixed", QStringLiteral("25000 fixed")},
        {"05", std::nullopt},
        {"3.0", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CpuCycleText(QString::fromLatin1(c.value)), c.text) << c.value;
}

TEST(ExecuterNames, StopAtTheFirstBlankChoice)
{
    const OptionSchema schema =
        ParseOptionSchema(QStringLiteral("\n@Tl\nEmulator|version;0.74|W31KR| |NP21;<INDEX>\nend\n"), {});
    // The blank third choice ends the list, so NP21 after it is not an executer.
    EXPECT_EQ(ExecuterNames(schema), (QStringList{"0.74", "W31KR"}));
    ConfigTable values;
    // ExecuterName reads (0, 0) as an index into that list, so 1 picks W31KR.
    values.setValue(0, 0, QStringLiteral("1"));
    EXPECT_EQ(ExecuterName(schema, values), QStringLiteral("W31KR"));
}

} // namespace
