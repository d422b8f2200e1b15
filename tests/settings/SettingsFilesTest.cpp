#include "core/FileSystemError.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsFiles.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// A small schema with one option of every listed kind.
OptionSchema TestSchema()
{
    return ParseOptionSchema(
        QStringLiteral(
            "\n@Tlauncher\nEmulator|version;0.65|0.70|0.71|0.72|0.73|0.74|0.74_SVN|0.74_SVN_new;<INDEX>\n"
            "Save folder|SavePath;DosBox;<SAVEPATH>\n"
            "\n@Tcpu\nCore|core;auto|dynamic|normal;<INDEX>\nCycles|cycles;;<CPUCYCLE>\n"
            "Keys|mapperfile;default.map|user.map;<MAPPER>\nCard|macaddr;;<TEXT>\nNothing|nothing;;<NONE>\nend\n"),
        {});
}

struct SettingsFilesTest : ::testing::Test {
    TestFolder folder;
    OptionSchema schema = TestSchema();
    ConfigTable defaults = FillDefaultConfig(schema);
    QString defaultConf = folder.path(QStringLiteral("Default.conf"));
};

TEST_F(SettingsFilesTest, AMissingDefaultConfIsWrittenFromTheBuiltInDefaults)
{
    const DefaultConf loaded = LoadDefaultConf(defaultConf, schema);
    EXPECT_EQ(loaded.outcome, DefaultConfOutcome::CreatedMissing);
    EXPECT_EQ(loaded.values, defaults);
    const QByteArray bytes = folder.read(QStringLiteral("Default.conf"));
    EXPECT_TRUE(bytes.startsWith("ver.18.03.11\r\n7\r\n0\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 1 + kCellCount);
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
}

TEST_F(SettingsFilesTest, DefaultConfRoundTripsAndIgnoresLinesAfterItsLayout)
{
    ConfigTable values = defaults;
    values.setValue(1, 1, QStringLiteral("500"));
    values.setValue(1, 3, QString::fromUtf8("카드"));
    values.setValue(40, 120, QStringLiteral("last"));
    SaveDefaultConf(defaultConf, values);
    EXPECT_EQ(folder.read(QStringLiteral("Default.conf")).right(6), QByteArray("last\r\n"));
    {
        QFile file(defaultConf);
        file.open(QIODevice::Append);
        file.write("extra line\r\n");
    }
    const DefaultConf loaded = LoadDefaultConf(defaultConf, schema);
    EXPECT_EQ(loaded.outcome, DefaultConfOutcome::Read);
    EXPECT_EQ(loaded.values, values);
}

TEST_F(SettingsFilesTest, ATruncatedDefaultConfIsRepairedFromTheDefaults)
{
    SaveDefaultConf(defaultConf, defaults);
    const QByteArray whole = folder.read(QStringLiteral("Default.conf"));
    ConfigTable changed = defaults;
    changed.setValue(0, 0, QStringLiteral("3"));
    folder.write(QStringLiteral("Default.conf"), DefaultConfText(changed).toLatin1().left(whole.size() / 2));
    const DefaultConf loaded = LoadDefaultConf(defaultConf, schema);
    EXPECT_EQ(loaded.outcome, DefaultConfOutcome::RepairedShort);
    EXPECT_EQ(loaded.values, defaults);
    EXPECT_EQ(folder.read(QStringLiteral("Default.conf")), whole);
}

TEST_F(SettingsFilesTest, UnknownAndOlderHeadersGiveTheDefaultsAndLeaveTheFileAlone)
{
    // clang-format off
    const struct {
        const char* header;
        DefaultConfOutcome outcome;
    } cases[] = {
        {"VER.18.03.11", DefaultConfOutcome::UnknownHeader},
        {"ver.18.03.11 ", DefaultConfOutcome::UnknownHeader},
        {"something else", DefaultConfOutcome::UnknownHeader},
        {"ver.15.02.01", DefaultConfOutcome::OlderVersion},
        {"ver.10.11.21", DefaultConfOutcome::OlderVersion},
    };
    // clang-format on
    for (const auto& c : cases) {
        const QByteArray bytes = QByteArray(c.header) + "\r\n3\r\n1\r\n";
        folder.write(QStringLiteral("Default.conf"), bytes);
        const DefaultConf loaded = LoadDefaultConf(defaultConf, schema);
        EXPECT_EQ(loaded.outcome, c.outcome) << c.header;
        EXPECT_EQ(loaded.values, defaults) << c.header;
        EXPECT_EQ(folder.read(QStringLiteral("Default.conf")), bytes) << c.header;
    }
}

TEST_F(SettingsFilesTest, OlderGridsAreReadInTheirOwnLayoutForConversion)
{
    QString text = kSettingsHeader101121 + QStringLiteral("\r\n");
    for (int i = 0; i < 11 * 21; ++i)
        text += QString::number(i) + QStringLiteral("\r\n");
    const GridFile file = ParseGridFile(text, schema);
    EXPECT_EQ(file.version, GridVersion::V101121);
    EXPECT_TRUE(file.complete);
    EXPECT_EQ(file.olderGrid.value(0, 0), QStringLiteral("0"));
    EXPECT_EQ(file.olderGrid.value(1, 0), QStringLiteral("21"));
    EXPECT_EQ(file.olderGrid.value(10, 20), QStringLiteral("230"));
    EXPECT_EQ(file.olderGrid.value(11, 0), QStringLiteral("0"));
}

TEST_F(SettingsFilesTest, AGameEqualToTheDefaultsGetsOnlyTheHeaderLine)
{
    const QString editConf = folder.path(QStringLiteral("edit.conf"));
    SaveGameConfig(editConf, defaults, defaults);
    EXPECT_EQ(folder.read(QStringLiteral("edit.conf")), QByteArray("ver.18.03.11\r\n"));
    const GameConfig loaded = LoadGameConfig(editConf, defaults, schema);
    EXPECT_EQ(loaded.values, defaults);
    EXPECT_TRUE(loaded.changes.isEmpty());
}

TEST_F(SettingsFilesTest, ChangesAreWrittenTabMajorWithoutAFinalLineEndAndReadBackListed)
{
    ConfigTable values = defaults;
    values.setValue(1, 3, QString::fromUtf8("주소"));
    values.setValue(0, 0, QStringLiteral("5"));
    values.setValue(1, 1, QStringLiteral("3"));
    values.setValue(1, 0, QStringLiteral("1"));
    values.setValue(1, 2, QStringLiteral("1"));
    values.setValue(1, 4, QStringLiteral("x"));
    const QString editConf = folder.path(QStringLiteral("edit.conf"));
    SaveGameConfig(editConf, values, defaults);
    EXPECT_EQ(folder.read(QStringLiteral("edit.conf")),
              QByteArray("ver.18.03.11\r\n0|0|5\r\n1|0|1\r\n1|1|3\r\n1|2|1\r\n1|3|")
                  + QStringEncoder("CP949").encode(QString::fromUtf8("주소")) + QByteArray("\r\n1|4|x"));

    const GameConfig loaded = LoadGameConfig(editConf, defaults, schema);
    EXPECT_EQ(loaded.values, values);
    ASSERT_EQ(loaded.changes.size(), 5); // the <NONE> option is set but not listed
    const ChangedOption& first = loaded.changes[0];
    EXPECT_EQ(first.tabName, QStringLiteral("launcher"));
    EXPECT_EQ(first.title, QStringLiteral("Emulator"));
    EXPECT_EQ(first.shownValue, QStringLiteral("0.74"));
    EXPECT_EQ(loaded.changes[1].shownValue, QStringLiteral("dynamic"));
    EXPECT_EQ(loaded.changes[2].shownValue, QStringLiteral("max limit 80000"));
    EXPECT_EQ(loaded.changes[3].shownValue, QStringLiteral("user.map"));
    EXPECT_EQ(loaded.changes[4].shownValue, QString::fromUtf8("주소"));
}

TEST_F(SettingsFilesTest, ALetterCaseDifferenceIsAChange)
{
    ConfigTable base = defaults;
    base.setValue(1, 3, QStringLiteral("ab:cd"));
    ConfigTable values = base;
    values.setValue(1, 3, QStringLiteral("AB:CD"));
    EXPECT_EQ(GameConfigText(values, base), QStringLiteral("ver.18.03.11\r\n1|3|AB:CD"));
}

TEST_F(SettingsFilesTest, ReadingStopsAtALineOfTwoPartsAndSkipsBadLinesWithAReport)
{
    const GameConfig loaded = ParseGameConfig(QStringLiteral("ver.18.03.11\n"
                                                             "1|3|a|b\n" // read up to its "|"
                                                             "41|0|1\n"  // no such tab
                                                             "0|121|1\n" // no such row
                                                             "1|0|101\n" // no such choice
                                                             "-1|0|1\n"
                                                             "1|0|2\n"
                                                             "1|1\n" // ends the reading
                                                             "0|0|3\n"),
                                              defaults, schema);
    EXPECT_EQ(loaded.values.value(1, 3), QStringLiteral("a"));
    EXPECT_EQ(loaded.values.value(1, 0), QStringLiteral("2"));
    EXPECT_EQ(loaded.values.value(0, 0), defaults.value(0, 0));
    EXPECT_EQ(loaded.skippedLines, (QStringList{"41|0|1", "0|121|1", "1|0|101", "-1|0|1"}));
    EXPECT_EQ(loaded.changes.size(), 2);
}

TEST_F(SettingsFilesTest, AnOlderGameFileIsMarkedForConversionAndKeepsTheDefaults)
{
    const GameConfig loaded = ParseGameConfig(kSettingsHeader150201 + QStringLiteral("\r\n3\r\n"), defaults, schema);
    EXPECT_TRUE(loaded.olderVersion);
    EXPECT_EQ(loaded.values, defaults);
    EXPECT_EQ(LoadGameConfig(folder.path(QStringLiteral("none.conf")), defaults, schema).values, defaults);
}

// A settings file that is not of today's version is replaced only after its bytes are kept:
// under its older header, or as ".unknown" (".unknown2" when that holds other bytes);
// a copy already there is neither made again nor overwritten.
TEST_F(SettingsFilesTest, AFileOfAnotherVersionIsKeptBeforeASaveReplacesIt)
{
    const QString game = folder.path(QStringLiteral("edit.conf"));
    const struct {
        QByteArray before;
        const char* copy; // nullptr: nothing to keep
    } cases[] = {
        {"ver.18.03.11\r\n1|0|3", nullptr},
        {"", nullptr},
        {"ver.10.11.21\r\n1\r\n", "edit.conf.ver.10.11.21"},
        {"ver.15.02.01\r\n0\r\n", "edit.conf.ver.15.02.01"},
        {"first unknown\r\n1|0|3", "edit.conf.unknown"},
        {"first unknown\r\n1|0|3", "edit.conf.unknown"}, // the same bytes: the copy is there
        {"second unknown\r\n", "edit.conf.unknown2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.constData());
        folder.write(QStringLiteral("edit.conf"), c.before);
        const QStringList before = QDir(folder.root()).entryList(QDir::Files);
        SaveGameConfig(game, defaults, defaults);
        EXPECT_EQ(folder.read(QStringLiteral("edit.conf")), QByteArray("ver.18.03.11\r\n"));
        if (c.copy) {
            EXPECT_EQ(folder.read(QString::fromLatin1(c.copy)), c.before);
        }
        const QStringList after = QDir(folder.root()).entryList(QDir::Files);
        EXPECT_EQ(after.size(), before.size() + (c.copy && !before.contains(QString::fromLatin1(c.copy)) ? 1 : 0));
    }
    EXPECT_EQ(folder.read(QStringLiteral("edit.conf.unknown")), QByteArray("first unknown\r\n1|0|3"));

    // A copy that cannot be written stops the save: the file stays as it was.
    folder.write(QStringLiteral("edit.conf"), "third unknown\r\n");
    folder.makeFolder(QStringLiteral("edit.conf.unknown3"));
    EXPECT_THROW(SaveGameConfig(game, defaults, defaults), FileSystemError);
    EXPECT_EQ(folder.read(QStringLiteral("edit.conf")), QByteArray("third unknown\r\n"));

    // Default.conf of no known version likewise, before a save replaces it.
    folder.write(QStringLiteral("Default.conf"), "something else\r\n3\r\n");
    SaveDefaultConf(defaultConf, defaults);
    EXPECT_EQ(folder.read(QStringLiteral("Default.conf.unknown")), QByteArray("something else\r\n3\r\n"));
}

} // namespace
