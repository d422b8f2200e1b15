#include "core/BuiltInTexts.h"
#include "core/FileErrorText.h"
#include "core/FileSystemError.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsFiles.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <functional>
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

// A Default.conf cut short keeps every value it holds; only the missing cells take the
// built-in defaults, and the file as it was is kept beside it (a taken name passed over).
TEST_F(SettingsFilesTest, ADefaultConfCutShortKeepsItsValuesAndACopyOfItself)
{
    // Every cell its own number, so a value read into the wrong cell or cut shows.
    ConfigTable numbered = defaults;
    for (int tab = 0; tab < kTabCount; ++tab) {
        for (int row = 0; row < kRowCount; ++row)
            numbered.setValue(tab, row, QString::number(100000 + tab * kRowCount + row));
    }
    const QByteArray whole = DefaultConfText(numbered).toLatin1();
    const qsizetype lastLine = whole.lastIndexOf("\r\n", whole.size() - 3) + 2;
    const qsizetype cell2000 = whole.indexOf("\r\n" + QByteArray::number(100000 + 2000) + "\r\n") + 2;
    const struct {
        const char* what;
        QByteArray bytes;
        int read;          // cells kept, tab-major from the first
        const char* taken; // bytes already on the first copy name, or nullptr
        const char* copy;
    } cases[] = {
        {"one value short", whole.left(lastLine), kCellCount - 1, nullptr, "Default.conf.ver.18.03.11"},
        {"one value short, the copy's name taken", whole.left(lastLine), kCellCount - 1, "other bytes",
         "Default.conf.ver.18.03.11.2"},
        {"cut inside a value", whole.left(cell2000 + 3), 2000, nullptr, "Default.conf.ver.18.03.11"},
        {"cut after a line end", whole.left(cell2000), 2000, nullptr, "Default.conf.ver.18.03.11"},
        {"the header alone", "ver.18.03.11\r\n", 0, nullptr, "Default.conf.ver.18.03.11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder own;
        const QString path = own.write(QStringLiteral("Default.conf"), c.bytes);
        if (c.taken)
            own.write(QStringLiteral("Default.conf.ver.18.03.11"), c.taken);
        const DefaultConf loaded = LoadDefaultConf(path, schema);
        EXPECT_EQ(loaded.outcome, DefaultConfOutcome::RepairedShort);
        EXPECT_EQ(loaded.filledCells, kCellCount - c.read);
        EXPECT_EQ(loaded.keptCopy, own.path(QLatin1String(c.copy)));
        ConfigTable expected = defaults;
        for (int cell = 0; cell < c.read; ++cell)
            expected.setValue(cell / kRowCount, cell % kRowCount, numbered.value(cell / kRowCount, cell % kRowCount));
        EXPECT_EQ(loaded.values, expected);
        EXPECT_EQ(own.read(QStringLiteral("Default.conf")), DefaultConfText(expected).toLatin1());
        EXPECT_EQ(own.read(QLatin1String(c.copy)), c.bytes);
        if (c.taken) {
            EXPECT_EQ(own.read(QStringLiteral("Default.conf.ver.18.03.11")), QByteArray(c.taken));
        }
        // Mended once: the next load reads it as it is.
        EXPECT_EQ(LoadDefaultConf(path, schema).outcome, DefaultConfOutcome::Read);
    }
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
    SaveGameConfig(editConf, defaults, defaults, schema);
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
    SaveGameConfig(editConf, values, defaults, schema);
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
                                                             "1|3|a|b\n" // more parts than a line holds
                                                             "41|0|1\n"  // no such tab
                                                             "0|121|1\n" // no such row
                                                             "1|0|101\n" // no such choice
                                                             "-1|0|1\n"
                                                             "1|0|2\n"
                                                             "1|1\n" // ends the reading
                                                             "0|0|3\n"),
                                              defaults, schema);
    EXPECT_EQ(loaded.values.value(1, 3), defaults.value(1, 3));
    EXPECT_EQ(loaded.values.value(1, 0), QStringLiteral("2"));
    EXPECT_EQ(loaded.values.value(0, 0), defaults.value(0, 0));
    EXPECT_EQ(loaded.skippedLines, (QStringList{"1|3|a|b", "41|0|1", "0|121|1", "1|0|101", "-1|0|1"}));
    // What a save would not write back, in file order: the skipped lines and those not read.
    EXPECT_EQ(loaded.droppedLines, (QStringList{"1|3|a|b", "41|0|1", "0|121|1", "1|0|101", "-1|0|1", "1|1", "0|0|3"}));
    EXPECT_EQ(loaded.changes.size(), 1);
}

TEST_F(SettingsFilesTest, AnOlderGameFileIsMarkedForConversionAndKeepsTheDefaults)
{
    const GameConfig loaded = ParseGameConfig(kSettingsHeader150201 + QStringLiteral("\r\n3\r\n"), defaults, schema);
    EXPECT_TRUE(loaded.olderVersion);
    EXPECT_EQ(loaded.values, defaults);
    EXPECT_EQ(LoadGameConfig(folder.path(QStringLiteral("none.conf")), defaults, schema).values, defaults);
}

// A settings file that did not read cleanly is replaced only after its bytes are kept:
// under its header (an older one, or today's when lines were not taken), or as ".unknown";
// a name holding other bytes is passed over, a copy already there is neither made again
// nor overwritten.
TEST_F(SettingsFilesTest, AFileThatDidNotReadCleanlyIsKeptBeforeASaveReplacesIt)
{
    using Files = QList<QPair<const char*, QByteArray>>;
    const struct {
        QByteArray before;
        Files there;      // files beside it first
        const char* copy; // nullptr: nothing to keep
        QStringList dropped;
    } cases[] = {
        {"ver.18.03.11\r\n1|0|3", {}, nullptr, {}},
        {"ver.18.03.11\r\n1|0|3\r\n\r\n", {}, nullptr, {}}, // an empty line ends it: nothing lost
        {"", {}, nullptr, {}},
        {"ver.10.11.21\r\n1\r\n", {}, "edit.conf.ver.10.11.21", {}},
        {"ver.15.02.01\r\n0\r\n", {}, "edit.conf.ver.15.02.01", {}},
        {"ver.15.02.01\r\n0\r\n", Files{{"edit.conf.ver.15.02.01", "ver.15.02.01\r\n0\r\n"}}, "edit.conf.ver.15.02.01", {}},
        {"ver.15.02.01\r\n0\r\n",
         Files{{"edit.conf.ver.15.02.01", "ver.15.02.01\r\n9\r\n"}},
         "edit.conf.ver.15.02.01.2",
         {}},
        {"ver.15.02.01\r\n0\r\n",
         Files{{"edit.conf.ver.15.02.01", "ver.15.02.01\r\n9\r\n"}, {"edit.conf.ver.15.02.01.2", "x"}},
         "edit.conf.ver.15.02.01.3",
         {}},
        {"first unknown\r\n1|0|3", {}, "edit.conf.unknown", {}},
        {"first unknown\r\n1|0|3", Files{{"edit.conf.unknown", "first unknown\r\n1|0|3"}}, "edit.conf.unknown", {}},
        {"second unknown\r\n", Files{{"edit.conf.unknown", "first unknown\r\n1|0|3"}}, "edit.conf.unknown2", {}},
        // Today's version with a line naming no option, a line of two parts and what follows it.
        {"ver.18.03.11\r\n1|0|2\r\n41|0|1\r\n1|1\r\n0|0|3", {}, "edit.conf.ver.18.03.11", {"41|0|1", "1|1", "0|0|3"}},
        {"ver.18.03.11\r\n1|0|101\r\n", {}, "edit.conf.ver.18.03.11", {"1|0|101"}},
        // A hand-edited line of more parts than "tab|row|value": kept whole, never shortened.
        {"ver.18.03.11\r\n0|1|MySaves|old\r\n1|0|2", {}, "edit.conf.ver.18.03.11", {"0|1|MySaves|old"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.constData());
        TestFolder own;
        const QString game = own.write(QStringLiteral("edit.conf"), c.before);
        for (const auto& [name, bytes] : c.there)
            own.write(QLatin1String(name), bytes);
        const QStringList before = QDir(own.root()).entryList(QDir::Files);
        const KeptSettingsFile kept = SaveGameConfig(game, defaults, defaults, schema);
        EXPECT_EQ(own.read(QStringLiteral("edit.conf")), QByteArray("ver.18.03.11\r\n"));
        EXPECT_EQ(kept.copyPath, c.copy ? own.path(QLatin1String(c.copy)) : QString());
        EXPECT_EQ(kept.droppedLines, c.dropped);
        if (c.copy) {
            EXPECT_EQ(own.read(QLatin1String(c.copy)), c.before);
        }
        for (const auto& [name, bytes] : c.there)
            EXPECT_EQ(own.read(QLatin1String(name)), bytes) << name;
        const QStringList after = QDir(own.root()).entryList(QDir::Files);
        EXPECT_EQ(after.size(), before.size() + (c.copy && !before.contains(QString::fromLatin1(c.copy)) ? 1 : 0));
    }

    // A copy that cannot be written stops the save: the file stays as it was.
    const QString longName(248, QLatin1Char('e'));
    const QString unsavable = folder.write(longName, "third unknown\r\n");
    EXPECT_THROW(SaveGameConfig(unsavable, defaults, defaults, schema), FileSystemError);
    EXPECT_EQ(folder.read(longName), QByteArray("third unknown\r\n"));

    // Default.conf of no known version likewise, before a save replaces it; one of today's
    // version is kept when lines follow its grid.
    folder.write(QStringLiteral("Default.conf"), "something else\r\n3\r\n");
    EXPECT_EQ(SaveDefaultConf(defaultConf, defaults).copyPath, folder.path(QStringLiteral("Default.conf.unknown")));
    EXPECT_EQ(folder.read(QStringLiteral("Default.conf.unknown")), QByteArray("something else\r\n3\r\n"));
    const QByteArray withMore = DefaultConfText(defaults).toLatin1() + "more\r\n";
    folder.write(QStringLiteral("Default.conf"), withMore);
    const KeptSettingsFile kept = SaveDefaultConf(defaultConf, defaults);
    EXPECT_EQ(kept.copyPath, folder.path(QStringLiteral("Default.conf.ver.18.03.11")));
    EXPECT_EQ(kept.droppedLines, QStringList{"more"});
    EXPECT_EQ(folder.read(QStringLiteral("Default.conf.ver.18.03.11")), withMore);
    EXPECT_TRUE(SaveDefaultConf(defaultConf, defaults).copyPath.isEmpty()) << "a file that reads cleanly";
}

// Nothing is written through a link: one on a copy's name counts as taken, even when it
// leads nowhere, and the copy takes the next name; what it points at is never written.
TEST_F(SettingsFilesTest, ALinkOnACopysNameIsTakenAndNeverWrittenThrough)
{
    const QByteArray older = "ver.15.02.01\r\n0\r\n";
    const struct {
        const char* what;
        std::function<bool(const TestFolder&, const QString& name)> stand; // puts something on `name`
    } cases[] = {
        {"a link leading nowhere",
         [](const TestFolder& own, const QString& name) {
             return QFile::link(own.path(QStringLiteral("outside/gone")), name);
         }},
        {"a link to a file of the same bytes",
         [&older](const TestFolder& own, const QString& name) {
             return QFile::link(own.write(QStringLiteral("outside/same"), older), name);
         }},
        {"a link to a folder",
         [](const TestFolder& own, const QString& name) {
             return QFile::link(own.makeFolder(QStringLiteral("outside")), name);
         }},
        {"a folder", [](const TestFolder&, const QString& name) { return QDir().mkdir(name); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder own;
        const QString game = own.write(QStringLiteral("edit.conf"), older);
        const QString first = own.path(QStringLiteral("edit.conf.ver.15.02.01"));
        ASSERT_TRUE(c.stand(own, first));
        const QString linkText = QFileInfo(first).symLinkTarget();
        const QStringList outside = QDir(own.path(QStringLiteral("outside"))).entryList(QDir::Files);
        const KeptSettingsFile kept = SaveGameConfig(game, defaults, defaults, schema);
        EXPECT_EQ(kept.copyPath, own.path(QStringLiteral("edit.conf.ver.15.02.01.2")));
        EXPECT_EQ(own.read(QStringLiteral("edit.conf.ver.15.02.01.2")), older);
        EXPECT_EQ(own.read(QStringLiteral("edit.conf")), QByteArray("ver.18.03.11\r\n"));
        // What stood on the name is as it was, and nothing appeared where a link points.
        EXPECT_EQ(QFileInfo(first).symLinkTarget(), linkText);
        EXPECT_EQ(QDir(own.path(QStringLiteral("outside"))).entryList(QDir::Files), outside);
    }
    // The unknown copy's name likewise.
    TestFolder own;
    const QString game = own.write(QStringLiteral("edit.conf"), "no header\r\n");
    ASSERT_TRUE(QFile::link(own.path(QStringLiteral("gone")), own.path(QStringLiteral("edit.conf.unknown"))));
    EXPECT_EQ(SaveGameConfig(game, defaults, defaults, schema).copyPath, own.path(QStringLiteral("edit.conf.unknown2")));
    EXPECT_FALSE(QFileInfo::exists(own.path(QStringLiteral("gone"))));
}

// A settings file that is itself a link is not saved through it: the save is refused and
// says so in either edition; the link and what it points at stay as they were.
TEST_F(SettingsFilesTest, ASaveOntoALinkIsRefusedAndSaysSo)
{
    const auto saveGame = [this](const QString& path) { SaveGameConfig(path, defaults, defaults, schema); };
    const auto saveDefaults = [this](const QString& path) { SaveDefaultConf(path, defaults); };
    const struct {
        const char* name;
        const char* target; // nullptr: a link leading nowhere
        std::function<void(const QString&)> save;
    } cases[] = {
        {"edit.conf", "elsewhere/edit.conf", saveGame},
        {"edit.conf", nullptr, saveGame},
        {"Default.conf", "elsewhere/Default.conf", saveDefaults},
        {"Default.conf", nullptr, saveDefaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.target ? " linked to a file" : " linked to nothing"));
        TestFolder own;
        const QByteArray bytes = "ver.15.02.01\r\n0\r\n";
        const QString target = c.target ? own.write(QLatin1String(c.target), bytes) : own.path(QStringLiteral("gone"));
        const QString path = own.path(QLatin1String(c.name));
        ASSERT_TRUE(QFile::link(target, path));
        try {
            c.save(path);
            ADD_FAILURE() << "saved through the link";
        } catch (const FileSystemError& e) {
            EXPECT_EQ(e.action(), FileAction::WriteThroughLink);
            EXPECT_EQ(FileErrorText(e, true), BuiltInText(BuiltIn::NotWrittenThroughLink, true).arg(path));
            EXPECT_EQ(FileErrorText(e, false), BuiltInText(BuiltIn::NotWrittenThroughLink, false).arg(path));
        }
        EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
        if (c.target) {
            EXPECT_EQ(own.read(QLatin1String(c.target)), bytes);
        } else {
            EXPECT_FALSE(QFileInfo::exists(target));
        }
        // No copy beside the link either: nothing was replaced.
        EXPECT_EQ(QDir(own.root()).entryList(QDir::Files | QDir::System), QStringList{QLatin1String(c.name)});
    }
}

} // namespace
