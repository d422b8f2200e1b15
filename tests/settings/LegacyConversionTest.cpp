// Settings files of the two older versions: the grid conversions by their tables, and
// whole files against hand-made expectations (fixtures/legacy, see its README).
#include "settings/DefaultSettings.h"
#include "settings/LegacyConversion.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsFiles.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The fixture files sit next to this test in the source tree and are not copied to the data
// directory.
const QString kLegacy = QStringLiteral(KELVORUNDA_SOURCE_DIR "/tests/settings/fixtures/legacy/");
// Fixtures hold these bytes where content must not be carried over, so no saved or converted
// output may contain them.
const QByteArray kMarker = "NOT-CARRIED";

// A missing fixture fails the test but returns empty bytes, so the checks that follow still run
// and report.
QByteArray Fixture(const QString& name)
{
    QFile file(kLegacy + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

OptionSchema ShippedSchema()
{
    return LoadOptionSchema(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), QString());
}

// The built-in defaults with the "tab|row|value" lines of a .cells fixture laid over them.
ConfigTable WithCells(ConfigTable grid, const QByteArray& cells)
{
    // Each line is trimmed, so CR LF fixtures work too. Lines that do not split into exactly three
    // parts are skipped.
    for (const QByteArray& line : cells.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split('|');
        if (parts.size() == 3)
            grid.setValue(parts[0].toInt(), parts[1].toInt(), QString::fromLatin1(parts[2]));
    }
    return grid;
}

// A small schema: option (0, 0) is the executer, then options whose keys the oldest
// layout names, and options it never held.
OptionSchema SmallSchema(const QString& extraRows = QString())
{
    // Everything sits on tab 0: row 0 is the executer, rows 1 to 11 follow in this order
    // (sensitivity at 1, priority at 2, sidbase at 9, macaddr at 11), and any extra rows start at
    // row 12.
    return ParseOptionSchema(QStringLiteral("\n@Tlauncher\nEmulator|version;a|b;<INDEX>\n"
                                            "Mouse|sensitivity;a;<INDEX>\nPriority|priority;a;<INDEX>\n"
                                            "Mixer rate|rate;a;<INDEX>\nOPL rate|oplrate;a;<INDEX>\n"
                                            "GUS rate|gusrate;a;<INDEX>\nSpeaker rate|pcrate;a;<INDEX>\n"
                                            "Tandy rate|tandyrate;a;<INDEX>\nSSI rate|samplerate;a;<INDEX>\n"
                                            "SSI port|sidbase;a;<INDEX>\nPS1 rate|ps1audiorate;a;<INDEX>\n"
                                            "Card|macaddr;;<TEXT>\n")
                                 + extraRows + QStringLiteral("end\n"),
                             {});
}

struct LegacyConversionTest : ::testing::Test {
    TestFolder folder;
    OptionSchema schema = ShippedSchema();
};

TEST(LegacyGrids, TheMiddleLayoutRenumbersEveryExecuterAndKeepsValuesWithoutANewNumber)
{
    const OptionSchema schema = SmallSchema();
    // Old executer numbers with their new ones. 6 and 26 have no new number and stay as they are,
    // and so do the empty value and "05", which are not plain numbers.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "7"},   {"1", "4"},   {"2", "3"},   {"3", "2"},   {"4", "1"},   {"5", "0"},   {"7", "5"},   {"8", "11"},
        {"9", "12"},  {"10", "19"}, {"11", "8"},  {"12", "25"}, {"13", "26"}, {"14", "27"}, {"15", "28"}, {"16", "29"},
        {"17", "30"}, {"18", "9"},  {"19", "20"}, {"20", "22"}, {"21", "23"}, {"22", "13"}, {"23", "14"}, {"24", "16"},
        {"25", "17"}, {"6", "6"},   {"26", "26"}, {"", ""},     {"05", "05"},
    };
    for (const auto& [before, after] : cases) {
        // A ConfigTable built from a string holds that string in every cell.
        ConfigTable old(QStringLiteral("0"));
        old.setValue(0, 0, QLatin1String(before));
        // In SmallSchema (0, 11) is macaddr, so the same value there must come through
        // unrenumbered.
        old.setValue(0, 11, QLatin1String(before)); // the same value under another key is no executer
        const ConfigTable base(QStringLiteral("base"));
        // Held150201 marks every cell of the old grid as held; the conversion lays the held cells
        // over the base.
        const ConfigTable grid = Convert150201To180311(Held150201(old), base, schema);
        EXPECT_EQ(grid.value(0, 0), QLatin1String(after)) << before;
        EXPECT_EQ(grid.value(0, 11), QLatin1String(before)) << before;
        // The old layout has rows 0 to 80, so row 80 still comes from the old grid.
        EXPECT_EQ(grid.value(5, 80), QStringLiteral("0"));
        EXPECT_EQ(grid.value(5, 81), QStringLiteral("base")) << "rows the layout did not have keep the base";
    }
}

TEST(LegacyGrids, TheOldestLayoutMendsItsEncodings)
{
    const OptionSchema schema = SmallSchema();
    const struct {
        const char* key;
        // The oldest layout keeps each key in its own place, for example sensitivity at (0, 6),
        // while the new grid holds it at the key's row on tab 0.
        int tab, row; // the old cell
        const char* before;
        const char* converted;
        const char* oldCellAfter;
    } cases[] = {
        {"sensitivity", 0, 6, "9", "10", "10"}, {"sensitivity", 0, 6, "10", "0", "0"},
        {"sensitivity", 0, 6, "abc", "1", "1"}, {"sensitivity", 0, 6, "2.5", "3.5", "3.5"},
        {"priority", 0, 8, "8", "9", "8"},      {"priority", 0, 8, "9", "11", "10"},
        {"priority", 0, 8, "0", "1", "0"},      {"rate", 4, 1, "5", "3", "3"},
        {"rate", 4, 1, "4", "4", "4"},          {"oplrate", 6, 8, "5", "3", "3"},
        {"gusrate", 7, 1, "5", "3", "3"},       {"pcrate", 8, 1, "5", "3", "3"},
        {"tandyrate", 8, 3, "5", "3", "3"},     {"samplerate", 7, 7, "0", "3", "3"},
        {"samplerate", 7, 7, "5", "5", "5"},    {"sidbase", 7, 8, "0", "3", "3"},
        {"ps1audiorate", 8, 6, "0", "3", "3"},  {"ps1audiorate", 8, 6, "1", "1", "1"},
    };
    for (const auto& c : cases) {
        ConfigTable old(QStringLiteral("0"));
        old.setValue(c.tab, c.row, QLatin1String(c.before));
        const HeldCells held = Convert101121To150201(old, schema);
        // Every key in these cases exists on tab 0 of SmallSchema, so this scan stops at its row.
        int row = 0;
        while (schema.key(0, row) != QLatin1String(c.key))
            ++row;
        EXPECT_TRUE(held.isHeld(0, row)) << c.key;
        EXPECT_EQ(held.value(0, row), QLatin1String(c.converted)) << c.key << " " << c.before;
    }
}

TEST(LegacyGrids, TheOldestLayoutHoldsOnlyTheOptionsItNamedAndNoDriveControllers)
{
    // The extra rows become rows 12 to 16. Rows 12 to 14 have drive-controller titles and row 16
    // has an empty key.
    const OptionSchema schema = SmallSchema(QStringLiteral("Primary IDE cycles|cycles;;<CPUCYCLE>\n"
                                                           "Fdc emulator|version;a;<INDEX>\n"
                                                           "Secondary ide port|memsize;a;<INDEX>\n"
                                                           "Memory|memsize;a;<INDEX>\n"
                                                           "Nothing|;;<NONE>\n"));
    ConfigTable old(QStringLiteral("0"));
    // Old cells: (3, 2) is a cycles value, (1, 3) a memsize and (1, 4) the executer.
    old.setValue(3, 2, QStringLiteral("cycles"));
    old.setValue(1, 3, QStringLiteral("16"));
    old.setValue(1, 4, QStringLiteral("0"));
    const ConfigTable base(QStringLiteral("base"));
    const ConfigTable grid = Convert150201To180311(Convert101121To150201(old, schema), base, schema);
    EXPECT_EQ(grid.value(0, 0), QStringLiteral("7"));     // version from old (1, 4), renumbered
    EXPECT_EQ(grid.value(0, 11), QStringLiteral("base")); // macaddr: never held
    EXPECT_EQ(grid.value(0, 12), QStringLiteral("base")); // IDE title, any case
    EXPECT_EQ(grid.value(0, 13), QStringLiteral("base")); // Fdc title
    EXPECT_EQ(grid.value(0, 14), QStringLiteral("base"));
    // Memory shares its memsize key with the skipped row 14 but still gets the old 16.
    EXPECT_EQ(grid.value(0, 15), QStringLiteral("16"));
    EXPECT_EQ(grid.value(0, 16), QStringLiteral("base")); // an empty key
    // Tab 1 has no options in this schema, so nothing is held there.
    EXPECT_EQ(grid.value(1, 0), QStringLiteral("base"));
}

TEST(LegacyGrids, AKeyNamedTwiceIsMendedOnce)
{
    const OptionSchema schema = SmallSchema(QStringLiteral("Mouse again|sensitivity;a;<INDEX>\n"
                                                           "Priority again|priority;a;<INDEX>\n"));
    ConfigTable old(QStringLiteral("0"));
    // Sensitivity 8 mends to 9 and priority 9 mends to 11. Mending the 9 of sensitivity a second
    // time would give 10.
    old.setValue(0, 6, QStringLiteral("8"));
    old.setValue(0, 8, QStringLiteral("9"));
    const HeldCells held = Convert101121To150201(old, schema);
    EXPECT_EQ(held.value(0, 1), QStringLiteral("9"));
    EXPECT_EQ(held.value(0, 12), QStringLiteral("9"));
    EXPECT_EQ(held.value(0, 2), QStringLiteral("11"));
    EXPECT_EQ(held.value(0, 13), QStringLiteral("11"));
}

TEST(LegacyGrids, AGameConvertsWithoutTheGlobalOnlyKeysAndAGameLikeTheDefaultsIsOnlyTheHeader)
{
    const OptionSchema schema = SmallSchema();
    // These defaults are all 0 except the executer, which is 7.
    ConfigTable defaults(QStringLiteral("0"));
    defaults.setValue(0, 0, QStringLiteral("7"));
    // Both texts are whole 150201 grids. "same" is all zeros, so after renumbering 0 to 7 it
    // equals the defaults; "other" has 9 wherever there is no executer.
    QString same = kSettingsHeader150201 + QStringLiteral("\r\n");
    QString other = same;
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int row = 0; row <= 80; ++row) {
            const bool executer = tab == 0 && row == 0;
            same += QStringLiteral("0\r\n");
            other += (executer ? QStringLiteral("0") : QStringLiteral("9")) + QStringLiteral("\r\n");
        }
    }
    // Nothing differs from the defaults, so only the header is left.
    EXPECT_EQ(ConvertedGameConfigText(same, defaults, schema), QStringLiteral("ver.18.03.11\r\n"));
    const std::optional<QString> converted = ConvertedGameConfigText(other, defaults, schema);
    ASSERT_TRUE(converted);
    // Sensitivity, priority, the SSI port and the cells without options change; the
    // sample rates (rows 3-8 and 10) are the player's for every game and stay out.
    EXPECT_TRUE(converted->startsWith(QStringLiteral("ver.18.03.11\r\n0|1|9\r\n0|2|9\r\n0|9|9\r\n0|11|9\r\n")))
        << converted->left(80).toStdString();
    for (int row : {3, 4, 5, 6, 7, 8, 10})
        EXPECT_FALSE(converted->contains(QStringLiteral("\n0|%1|").arg(row))) << row;
    // A text already in the current format is not converted and gives no result.
    EXPECT_FALSE(ConvertedGameConfigText(kSettingsHeader + QStringLiteral("\r\n0|0|3"), defaults, schema));
}

TEST_F(LegacyConversionTest, OlderDefaultConfsConvertInMemoryAndAreKeptOnceWhenFirstSaved)
{
    for (const char* version : {"101121", "150201"}) {
        SCOPED_TRACE(version);
        const QByteArray old = Fixture(QStringLiteral("%1-Default.conf").arg(QLatin1String(version)));
        const QString path = folder.write(QStringLiteral("Default.conf"), old);
        // Loading converts in memory only and reports ConvertedOlder.
        const DefaultConf loaded = LoadDefaultConf(path, schema);
        EXPECT_EQ(loaded.outcome, DefaultConfOutcome::ConvertedOlder);
        // The expected grid is the built-in defaults with the fixture's .cells lines laid over
        // them.
        const ConfigTable expected =
            WithCells(FillDefaultConfig(schema), Fixture(QStringLiteral("%1-Default.cells").arg(QLatin1String(version))));
        for (int tab = 0; tab < kTabCount; ++tab) {
            // ASSERT stops at the first mismatching cell, so each version reports at most one.
            for (int row = 0; row < kRowCount; ++row)
                ASSERT_EQ(loaded.values.value(tab, row), expected.value(tab, row)) << tab << "|" << row;
        }
        EXPECT_EQ(folder.read(QStringLiteral("Default.conf")), old) << "the file keeps its version until saved";

        // The first save keeps the old bytes under a name cut from the version: "101121" gives
        // Default.conf.ver.10.11.21.
        SaveDefaultConf(path, loaded.values);
        const QString kept =
            QStringLiteral("Default.conf.ver.%1.%2.%3")
                .arg(QLatin1String(version).mid(0, 2), QLatin1String(version).mid(2, 2), QLatin1String(version).mid(4, 2));
        EXPECT_EQ(folder.read(kept), old);
        const QByteArray saved = folder.read(QStringLiteral("Default.conf"));
        EXPECT_TRUE(saved.startsWith("ver.18.03.11\r\n"));
        EXPECT_FALSE(saved.contains(kMarker));
        // The saved file loads back to the same values.
        EXPECT_EQ(LoadDefaultConf(path, schema).values, loaded.values);

        // A later older file by the same name does not replace the first copy: it is kept
        // under the next free name.
        folder.write(QStringLiteral("Default.conf"), old + "more\r\n");
        SaveDefaultConf(path, loaded.values);
        EXPECT_EQ(folder.read(kept), old);
        // The second older file takes the name with ".2" added.
        EXPECT_EQ(folder.read(kept + QStringLiteral(".2")), old + "more\r\n");
        QFile::remove(folder.path(kept));
    }
}

TEST_F(LegacyConversionTest, OlderGameFilesBecomeTheirExactChangeListsWithTheOldBytesKept)
{
    // Defaults come from the current-format fixture, loaded as the page would load them.
    const ConfigTable defaults =
        LoadDefaultConf(folder.write(QStringLiteral("Default.conf"), Fixture(QStringLiteral("Default-current.conf"))),
                        schema)
            .values;
    for (const char* version : {"101121", "150201"}) {
        SCOPED_TRACE(version);
        const QByteArray old = Fixture(QStringLiteral("%1-edit.conf").arg(QLatin1String(version)));
        const QString path = folder.write(QStringLiteral("%1/DosBox/edit.conf").arg(QLatin1String(version)), old);
        // Conversion rewrites the file in place as a change list against these defaults.
        EXPECT_EQ(ConvertGameConfig(path, defaults, schema), GameConversion::Converted);
        const QByteArray converted = folder.read(QStringLiteral("%1/DosBox/edit.conf").arg(QLatin1String(version)));
        EXPECT_EQ(converted, Fixture(QStringLiteral("%1-edit.expected").arg(QLatin1String(version))));
        EXPECT_FALSE(converted.contains(kMarker));
        EXPECT_FALSE(converted.contains("|AC:DE")) << "no false line for an option the old file never held";
        // The header is the first line up to its CR; the old bytes are kept as edit.conf followed
        // by a dot and that header.
        const QString header = QString::fromLatin1(old.left(old.indexOf('\r')));
        EXPECT_EQ(folder.read(QStringLiteral("%1/DosBox/edit.conf.%2").arg(QLatin1String(version), header)), old);

        // Once current, it is never converted again.
        EXPECT_EQ(ConvertGameConfig(path, defaults, schema), GameConversion::NotNeeded);
        // Loading the current file reports no conversion and no older version.
        const GameConfig config = LoadGameConfig(path, defaults, schema);
        EXPECT_EQ(config.conversion, GameConversion::NotNeeded);
        EXPECT_FALSE(config.olderVersion);
    }
}

TEST_F(LegacyConversionTest, FilesThatCannotBeConvertedFailAndStayUntouched)
{
    const ConfigTable defaults = FillDefaultConfig(schema);
    for (const char* name : {"unknown-edit.conf", "truncated-edit.conf"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = Fixture(QLatin1String(name));
        // One fixture has an unknown header and the other is cut short.
        const QString path = folder.write(QStringLiteral("DosBox/edit.conf"), bytes);
        EXPECT_EQ(ConvertGameConfig(path, defaults, schema), GameConversion::Failed);
        EXPECT_EQ(folder.read(QStringLiteral("DosBox/edit.conf")), bytes);
        const GameConfig config = LoadGameConfig(path, defaults, schema);
        EXPECT_EQ(config.conversion, GameConversion::Failed);
        // A game file that fails to convert is flagged as older and loads as the defaults.
        EXPECT_TRUE(config.olderVersion);
        EXPECT_EQ(config.values, defaults);
        // No copy of the old bytes is made when conversion fails.
        EXPECT_EQ(QDir(folder.path(QStringLiteral("DosBox"))).entryList(QDir::Files), QStringList{"edit.conf"});
    }
    // A truncated Default.conf of an older version is not converted either.
    const QByteArray shortOld = Fixture(QStringLiteral("truncated-edit.conf"));
    const QString path = folder.write(QStringLiteral("Default.conf"), shortOld);
    // The truncated file is reported as an older version, not as converted, and its bytes stay as
    // they are.
    EXPECT_EQ(LoadDefaultConf(path, schema).outcome, DefaultConfOutcome::OlderVersion);
    EXPECT_EQ(folder.read(QStringLiteral("Default.conf")), shortOld);
    // Nothing to do for a missing or an empty file.
    EXPECT_EQ(ConvertGameConfig(folder.path(QStringLiteral("none.conf")), defaults, schema), GameConversion::NotNeeded);
    EXPECT_EQ(ConvertGameConfig(folder.write(QStringLiteral("empty.conf"), QByteArray()), defaults, schema),
              GameConversion::NotNeeded);
}

TEST_F(LegacyConversionTest, LoadingAnOlderGameFileConvertsItFirst)
{
    const ConfigTable defaults = FillDefaultConfig(schema);
    const QString path = folder.write(QStringLiteral("edit.conf"), Fixture(QStringLiteral("150201-edit.conf")));
    // The older file is converted on disk as part of loading.
    const GameConfig config = LoadGameConfig(path, defaults, schema);
    EXPECT_EQ(config.conversion, GameConversion::Converted);
    EXPECT_FALSE(config.olderVersion);
    // The executer comes out as 6 after renumbering.
    EXPECT_EQ(config.values.value(0, 0), QStringLiteral("6"));
    // (3, 80) is taken from the file; (3, 81) lies beyond the old layout and takes the default.
    EXPECT_EQ(config.values.value(3, 80), QStringLiteral("3.80"));
    EXPECT_EQ(config.values.value(3, 81), defaults.value(3, 81));
}

TEST(LegacyGrids, ShippedTitlesAgreeOnWhichOptionsAreDriveControllers)
{
    // The built-in defaults switch drive controllers off by one spelling of the rule and the
    // conversion passes them over by another; on the shipped options they must agree.
    const OptionSchema schema = ShippedSchema();
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int row = 0; row < kRowCount; ++row) {
            const QString title = schema.title(tab, row);
            // This rule matches the lower-case "ide " and "fdc " only, while the conversion also
            // skips "IDE " titles; on the shipped titles the two must still give the same answer.
            const bool defaultsRule = title.contains(QLatin1String("ide ")) || title.contains(QLatin1String("fdc "));
            EXPECT_EQ(IsDriveControllerTitle(title), defaultsRule) << title.toStdString();
        }
    }
}

} // namespace
