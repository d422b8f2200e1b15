// Default.conf made ready at start-up: the temporaries a killed save left beside it go
// (only those that hold nothing but a beginning of the save), and a file cut short is
// mended and told once, in the edition's language.
#include "core/BuiltInTexts.h"
#include "core/UiTextLoader.h"
#include "settings/DefaultConfStartUp.h"
#include "settings/DefaultSettings.h"
#include "settings/OptionSchemaLoader.h"
#include "settings/SettingsFiles.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

struct DefaultConfStartUpTest : ::testing::Test {
    TestFolder folder;
    OptionSchema schema = LoadOptionSchema(kData + QStringLiteral("/option.dat"), QString());
    QString whole = DefaultConfText(FillDefaultConfig(schema));
    QString path = folder.path(QStringLiteral("Default.conf"));
};

// Only a temporary by the save's own marker goes, and only while it holds less than a whole
// grid; a name the user chose stays whatever it holds.
TEST_F(DefaultConfStartUpTest, OnlyTheSavesOwnLeftoversAreRemoved)
{
    const QByteArray bytes = whole.toLatin1();
    const QByteArray current = bytes.left(bytes.indexOf("\r\n", 100) + 2); // a few cells, whole lines
    const QByteArray lastLineCut = bytes.left(bytes.size() - 3);           // all but the end of the last value
    const struct {
        const char* name;
        QByteArray bytes;
        bool removed;
    } cases[] = {
        {"Default.conf.kelvorunda-save-HoZQRv", "", true},
        {"Default.conf.kelvorunda-save-yRwChi", "ver.18.0", true},
        {"Default.conf.kelvorunda-save-jOtZmK", current, true},
        {"Default.conf.kelvorunda-save-iWiOBw", current + "12", true},   // cut inside a value
        {"Default.conf.kelvorunda-save-EQApRR", current + "12\r", true}, // cut inside a line end
        {"Default.conf.kelvorunda-save-x7Kq2m", lastLineCut, true},
        {"Default.conf.kelvorunda-save-dOPwjG", bytes, false},               // written whole, not yet renamed
        {"Default.conf.kelvorunda-save-ftYTvN", bytes + "more\r\n", false},  // more than a grid
        {"Default.conf.kelvorunda-save-agXfEr", "my own notes\r\n", false},  // not what a save writes
        {"Default.conf.kelvorunda-save-HoZQRw", "ver.18.03.11\n7\n", false}, // not our line ends
        // Names the user chose, even with what a save's beginning holds.
        {"Default.conf.Backup", current, false},
        {"Default.conf.MyCopy", "", false},
        {"Default.conf.HoZQRv", current, false},
        {"Default.conf.backup", bytes, false},
        {"Default.conf.ver.18.03.11", current, false}, // a kept copy
        {"Default.conf", bytes, false},
    };
    for (const auto& c : cases)
        folder.write(QLatin1String(c.name), c.bytes);
    ASSERT_TRUE(QFile::link(folder.path(QStringLiteral("Default.conf.kelvorunda-save-jOtZmK")),
                            folder.path(QStringLiteral("Default.conf.kelvorunda-save-QwErTy"))));
    QStringList removed;
    for (const auto& c : cases) {
        if (c.removed)
            removed << folder.path(QLatin1String(c.name));
    }
    removed.sort();
    QStringList done = RemoveDefaultConfSaveLeftovers(path, LegacyCodec());
    done.sort();
    EXPECT_EQ(done, removed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.removed) {
            EXPECT_FALSE(QFileInfo::exists(folder.path(QLatin1String(c.name))));
        } else {
            EXPECT_EQ(folder.read(QLatin1String(c.name)), c.bytes);
        }
    }
    // The link stays, as a link.
    EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("Default.conf.kelvorunda-save-QwErTy"))).isSymLink());
}

TEST_F(DefaultConfStartUpTest, AFileCutShortIsMendedAndToldOnceInTheEditionsLanguage)
{
    for (const char* edition : {"Korean", "English"}) {
        SCOPED_TRACE(edition);
        const UiTextTable texts =
            LoadLanguageFile(kData + QLatin1Char('/') + QLatin1String(edition) + QStringLiteral("/language.dat"));
        TestFolder own;
        const QString file = own.path(QStringLiteral("Default.conf"));
        QString shortText = whole;
        shortText.chop(shortText.size() - shortText.lastIndexOf(QStringLiteral("\r\n"), -3) - 2);
        own.write(QStringLiteral("Default.conf"), shortText.toLatin1());
        own.write(QStringLiteral("Default.conf.kelvorunda-save-xYzWvU"), "");
        const QString copy = own.path(QStringLiteral("Default.conf.ver.18.03.11"));
        EXPECT_EQ(PrepareDefaultConf(file, schema, LegacyCodec(), texts),
                  BuiltInText(BuiltIn::DefaultConfFilledIn, texts).arg(1).arg(QDir::toNativeSeparators(copy)));
        EXPECT_EQ(own.read(QStringLiteral("Default.conf.ver.18.03.11")), shortText.toLatin1());
        EXPECT_EQ(own.read(QStringLiteral("Default.conf")), whole.toLatin1());
        EXPECT_FALSE(QFileInfo::exists(own.path(QStringLiteral("Default.conf.kelvorunda-save-xYzWvU"))));
        // Told once: the next start finds it whole.
        EXPECT_EQ(PrepareDefaultConf(file, schema, LegacyCodec(), texts), QString());
    }
}

// A Default.conf that cannot be written is said with the reason, in the edition's language,
// and the start goes on with what there is: a short file behind a link with its values and
// the defaults after them, a link leading nowhere with the defaults. What stands there stays.
TEST_F(DefaultConfStartUpTest, AFileThatCannotBeMendedIsSaidAndLeftAsItWas)
{
    for (const char* edition : {"Korean", "English"}) {
        SCOPED_TRACE(edition);
        const UiTextTable texts =
            LoadLanguageFile(kData + QLatin1Char('/') + QLatin1String(edition) + QStringLiteral("/language.dat"));
        TestFolder own;
        const QString file = own.path(QStringLiteral("Default.conf"));

        const QByteArray shortBytes = "ver.18.03.11\r\n6\r\n";
        const QString target = own.write(QStringLiteral("shared/Default.conf"), shortBytes);
        ASSERT_TRUE(QFile::link(target, file));
        EXPECT_EQ(PrepareDefaultConf(file, schema, LegacyCodec(), texts),
                  BuiltInText(BuiltIn::DefaultConfNotMended, texts).arg(kCellCount - 1) + QStringLiteral("\r\n\r\n")
                      + BuiltInText(BuiltIn::NotWrittenThroughLink, texts).arg(file));
        EXPECT_EQ(own.read(QStringLiteral("shared/Default.conf")), shortBytes);
        EXPECT_EQ(QFileInfo(file).symLinkTarget(), target);
        const DefaultConf read = LoadDefaultConf(file, schema);
        ConfigTable expected = FillDefaultConfig(schema);
        expected.setValue(0, 0, QStringLiteral("6"));
        EXPECT_EQ(read.values, expected);

        ASSERT_TRUE(QFile::remove(file));
        const QString nowhere = own.path(QStringLiteral("shared/gone"));
        ASSERT_TRUE(QFile::link(nowhere, file));
        EXPECT_EQ(PrepareDefaultConf(file, schema, LegacyCodec(), texts),
                  BuiltInText(BuiltIn::DefaultConfNotCreated, texts) + QStringLiteral("\r\n\r\n")
                      + BuiltInText(BuiltIn::NotWrittenThroughLink, texts).arg(file));
        EXPECT_EQ(LoadDefaultConf(file, schema).values, FillDefaultConfig(schema));
        EXPECT_EQ(QFileInfo(file).symLinkTarget(), nowhere);
        EXPECT_FALSE(QFileInfo::exists(nowhere));
        EXPECT_EQ(QDir(own.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("Default.conf"), QStringLiteral("shared")}));
    }
}

} // namespace
