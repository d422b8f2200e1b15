// The executer table against the shipped option.dat and the name rules that classify
// executers a user's option.dat adds.
#include "settings/DefaultSettings.h"
#include "settings/ExecuterTable.h"
#include "settings/OptionSchemaLoader.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

QStringList ShippedExecuters()
{
    return ExecuterNames(LoadOptionSchema(kData + QStringLiteral("/option.dat"), kData + QStringLiteral("/SoundFont")));
}

TEST(ExecuterTable, EveryShippedExecuterIsARowAndEveryRowIsShipped)
{
    const QStringList shipped = ShippedExecuters();
    ASSERT_FALSE(shipped.isEmpty());
    QStringList rows;
    for (const ExecuterInfo& info : ListedExecuters())
        rows << info.name;
    // Same names in the same order: a new executer of option.dat needs its row.
    EXPECT_EQ(rows, shipped);
    for (const QString& name : shipped) {
        const ExecuterInfo info = LookUpExecuter(name);
        EXPECT_TRUE(info.listed) << name.toStdString();
        EXPECT_EQ(info.name, name);
        // A family that runs on DOSBox names the build it runs with; the others none.
        EXPECT_EQ(info.build.isEmpty(), !info.runsOnDosbox()) << name.toStdString();
        EXPECT_TRUE(info.build.isEmpty()
                    || QFile::exists(kData + QStringLiteral("/Options/") + name + QStringLiteral(".conf")))
            << name.toStdString();
    }
}

TEST(ExecuterTable, ShippedRowsAgreeWithTheNameRules)
{
    // A name the table does not list gets the rules the shipped names were made by: every
    // DOSBox row must come out the same when classified by its name alone.
    for (const ExecuterInfo& row : ListedExecuters()) {
        if (!row.runsOnDosbox())
            continue;
        const QString unlisted = row.name + QStringLiteral("~");
        ExecuterInfo byName = LookUpExecuter(unlisted);
        EXPECT_FALSE(byName.listed);
        EXPECT_EQ(byName.family, row.family) << row.name.toStdString();
        EXPECT_EQ(byName.ownBuildOnly, row.ownBuildOnly) << row.name.toStdString();
        EXPECT_EQ(byName.numLockKey, row.numLockKey) << row.name.toStdString();
        if (row.build != row.name) {
            EXPECT_EQ(byName.build, row.build) << row.name.toStdString();
        }
        EXPECT_EQ(byName.tagText, 0);
    }
}

TEST(ExecuterTable, FamiliesOfTheShippedExecuters)
{
    using F = ExecuterFamily;
    const struct {
        const char* name;
        ExecuterFamily family;
        const char* build;
        bool ownBuildOnly;
    } cases[] = {
        {"0.65", F::DosboxBuild, "0.65", false},
        {"0.74_SVN_new", F::DosboxBuild, "0.74_SVN_new", false},
        {"DOSBox-x", F::DosboxBuild, "DOSBox-x", true},
        {"W31KR", F::Windows31Image, "0.74_SVN_new", false},
        {"W95JP_old", F::Windows95Image, "0.74_SVN", true},
        {"W98EN-x", F::Windows98Image, "DOSBox-x", true},
        {"Windows", F::NativeWindows, "", false},
        {"ANEX86", F::Pc98, "", false},
        {"M88", F::Pc98, "", false},
        {"SNES9X", F::Console, "", false},
        {"VBA", F::Console, "", false},
        {"PCem", F::Pcem, "", false},
    };
    for (const auto& c : cases) {
        const ExecuterInfo info = LookUpExecuter(QString::fromLatin1(c.name));
        EXPECT_EQ(info.family, c.family) << c.name;
        EXPECT_EQ(info.build, QString::fromLatin1(c.build)) << c.name;
        EXPECT_EQ(info.ownBuildOnly, c.ownBuildOnly) << c.name;
    }
}

TEST(ExecuterTable, TagTextsAreDistinctAndOnlyPlainBuildsGoUntagged)
{
    QSet<int> tags;
    for (const ExecuterInfo& info : ListedExecuters()) {
        if (info.tagText == 0) {
            EXPECT_EQ(info.family, ExecuterFamily::DosboxBuild) << info.name.toStdString();
            continue;
        }
        EXPECT_FALSE(tags.contains(info.tagText)) << info.name.toStdString();
        tags.insert(info.tagText);
    }
}

TEST(ExecuterTable, WindowsImageFamilies)
{
    // Windows 95/98 images take IDE positions for their disks; only the listed ones boot
    // a system image of their pack.
    const struct {
        const char* name;
        bool windowsImage;
        bool windows9xImage;
        bool listed;
    } cases[] = {
        {"W95KR_new", true, true, true},  {"W98EN-x", true, true, true},   {"W95KR_test", true, true, false},
        {"W31KR", true, false, true},     {"W31EN", true, false, true},    {"w95kr_new", false, false, false},
        {"0.74_SVN", false, false, true}, {"Windows", false, false, true},
    };
    for (const auto& c : cases) {
        const ExecuterInfo info = LookUpExecuter(QString::fromLatin1(c.name));
        EXPECT_EQ(info.isWindowsImage(), c.windowsImage) << c.name;
        EXPECT_EQ(info.isWindows9xImage(), c.windows9xImage) << c.name;
        EXPECT_EQ(info.listed, c.listed) << c.name;
    }
}

TEST(ExecuterTable, UnlistedNamesAreCaseSensitiveAndNeverAnotherEmulator)
{
    EXPECT_EQ(LookUpExecuter(QStringLiteral("w95kr_new")).family, ExecuterFamily::DosboxBuild);
    EXPECT_EQ(LookUpExecuter(QStringLiteral("np21")).family, ExecuterFamily::DosboxBuild);
    EXPECT_EQ(LookUpExecuter(QStringLiteral("W95KR_test")).family, ExecuterFamily::Windows95Image);
    EXPECT_EQ(LookUpExecuter(QStringLiteral("0.74-3")).build, QStringLiteral("0.74-3"));
}

} // namespace
