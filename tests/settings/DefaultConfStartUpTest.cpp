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

TEST_F(DefaultConfStartUpTest, OnlyTheSavesOwnLeftoversAreRemoved)
{
    const QByteArray bytes = whole.toLatin1();
    const QByteArray current = bytes.left(bytes.indexOf("\r\n", 100) + 2); // a few cells, whole lines
    const struct {
        const char* name;
        QByteArray bytes;
        bool removed;
    } cases[] = {
        {"Default.conf.HoZQRv", "", true},
        {"Default.conf.yRwChi", "ver.18.0", true},
        {"Default.conf.jOtZmK", current, true},
        {"Default.conf.iWiOBw", current + "12", true},       // cut inside a value
        {"Default.conf.EQApRR", current + "12\r", true},     // cut inside a line end
        {"Default.conf.dOPwjG", bytes, true},                // written whole, not yet renamed
        {"Default.conf.ftYTvN", bytes + "more\r\n", false},  // more than a grid
        {"Default.conf.agXfEr", "my own notes\r\n", false},  // not what a save writes
        {"Default.conf.HoZQRw", "ver.18.03.11\n7\n", false}, // not our line ends
        {"Default.conf.backup", bytes, false},               // a user's name
        {"Default.conf.ver.18.03.11", current, false},       // a kept copy
        {"Default.conf", bytes, false},
    };
    for (const auto& c : cases)
        folder.write(QLatin1String(c.name), c.bytes);
    ASSERT_TRUE(
        QFile::link(folder.path(QStringLiteral("Default.conf.jOtZmK")), folder.path(QStringLiteral("Default.conf.QwErTy"))));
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
    EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("Default.conf.QwErTy"))).isSymLink());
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
        own.write(QStringLiteral("Default.conf.xYzWvU"), "");
        const QString copy = own.path(QStringLiteral("Default.conf.ver.18.03.11"));
        EXPECT_EQ(PrepareDefaultConf(file, schema, LegacyCodec(), texts),
                  BuiltInText(BuiltIn::DefaultConfFilledIn, texts).arg(1).arg(QDir::toNativeSeparators(copy)));
        EXPECT_EQ(own.read(QStringLiteral("Default.conf.ver.18.03.11")), shortText.toLatin1());
        EXPECT_EQ(own.read(QStringLiteral("Default.conf")), whole.toLatin1());
        EXPECT_FALSE(QFileInfo::exists(own.path(QStringLiteral("Default.conf.xYzWvU"))));
        // Told once: the next start finds it whole.
        EXPECT_EQ(PrepareDefaultConf(file, schema, LegacyCodec(), texts), QString());
    }
}

TEST_F(DefaultConfStartUpTest, AFileThatCannotBeMendedIsSaidAndLeftAsItWas)
{
    const UiTextTable texts = LoadLanguageFile(kData + QStringLiteral("/Korean/language.dat"));
    const QByteArray shortBytes = "ver.18.03.11\r\n7\r\n";
    const QString target = folder.write(QStringLiteral("shared/Default.conf"), shortBytes);
    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_EQ(PrepareDefaultConf(path, schema, LegacyCodec(), texts),
              BuiltInText(BuiltIn::NotWrittenThroughLink, texts).arg(path));
    EXPECT_EQ(folder.read(QStringLiteral("shared/Default.conf")), shortBytes);
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), target);
}

} // namespace
