// What an install of a pack that was killed leaves on disk, laid out by hand, and what the
// next start makes of it: the only copy of a pack is never lost, and the install's staging
// folder and downloads go.
#include "support/ArchiveFixture.h"
#include "support/TestFolder.h"
#include "archives/StagedExtraction.h"
#include "downloads/PackRecovery.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Layout {
    TestFolder home;
    AppPaths paths{home.makeFolder(QStringLiteral("Program"))};

    void write(const QString& relative, const QByteArray& bytes) const
    {
        home.write(QStringLiteral("Program/") + relative, bytes);
    }
    QMap<QString, QByteArray> program() const { return Snapshot(paths.programFolder()); }
};

TEST(PackRecovery, TheNextStartPutsBackWhatAKilledInstallLeft)
{
    const struct {
        const char* moment;
        std::function<void(const Layout&)> leave;
        QMap<QString, QByteArray> after; // the program folder
    } cases[] = {
        {"killed between the two renames",
         [](const Layout& l) {
             l.write(QStringLiteral(".Emul.old/Ver.txt"), "180101");
             l.write(QStringLiteral(".Emul.old/SFC/STBIOS.bin"), "bios");
             l.write(QStringLiteral(".Emul.staging/x"), "");
             l.write(QStringLiteral("temp/Emul.7z.001"), "volume 1");
             l.write(QStringLiteral("temp/Emul.7z.002"), "volume 2");
         },
         {{QStringLiteral("Emul/"), {}},
          {QStringLiteral("Emul/Ver.txt"), "180101"},
          {QStringLiteral("Emul/SFC/"), {}},
          {QStringLiteral("Emul/SFC/STBIOS.bin"), "bios"},
          {QStringLiteral("temp/"), {}}}},
        {"killed while it carried the user's files over",
         [](const Layout& l) {
             l.write(QStringLiteral("Emul/Ver.txt"), "190309");
             l.write(QStringLiteral("Emul/SNES9X/snes9x.conf"), "carried already");
             l.write(QStringLiteral(".Emul.old/Ver.txt"), "180101");
             l.write(QStringLiteral(".Emul.old/SFC/STBIOS.bin"), "bios");
             l.write(QStringLiteral(".Emul.old/SNES9X/SNES9X.EXE"), "user's");
             l.write(QStringLiteral(".Emul.staging/Emul.7z.001"), "");
         },
         {{QStringLiteral("Emul/"), {}},
          {QStringLiteral("Emul/Ver.txt"), "190309"},
          {QStringLiteral("Emul/SFC/"), {}},
          {QStringLiteral("Emul/SFC/STBIOS.bin"), "bios"},
          {QStringLiteral("Emul/SNES9X/"), {}},
          {QStringLiteral("Emul/SNES9X/SNES9X.EXE"), "user's"},
          {QStringLiteral("Emul/SNES9X/snes9x.conf"), "carried already"}}},
        {"killed while it downloaded",
         [](const Layout& l) {
             l.write(QStringLiteral("Executer/0.74/Ver.txt"), "180101");
             QDir().mkpath(l.paths.file(QStringLiteral("Executer/.0.74.staging")));
             l.write(QStringLiteral("temp/0.74.7z.part"), "half");
             l.write(QStringLiteral("temp/Other.7z"), "someone else's");
         },
         {{QStringLiteral("Executer/"), {}},
          {QStringLiteral("Executer/0.74/"), {}},
          {QStringLiteral("Executer/0.74/Ver.txt"), "180101"},
          {QStringLiteral("temp/"), {}},
          {QStringLiteral("temp/Other.7z"), "someone else's"}}},
        // Downloaded files without a staging folder are no install's: a page's files saved there.
        {"no install under way",
         [](const Layout& l) {
             l.write(QStringLiteral("Tools/Ver.txt"), "190309");
             l.write(QStringLiteral("temp/Tools.7z"), "saved from a page");
         },
         {{QStringLiteral("Tools/"), {}},
          {QStringLiteral("Tools/Ver.txt"), "190309"},
          {QStringLiteral("temp/"), {}},
          {QStringLiteral("temp/Tools.7z"), "saved from a page"}}},
    };
    for (const auto& c : cases) {
        Layout l;
        c.leave(l);
        EXPECT_EQ(SettleInterruptedPackInstalls(l.paths), QString()) << c.moment;
        EXPECT_EQ(l.program(), c.after) << c.moment;
        // A second start finds nothing more to do.
        EXPECT_EQ(SettleInterruptedPackInstalls(l.paths), QString()) << c.moment;
        EXPECT_EQ(l.program(), c.after) << c.moment;
    }
}

// A pack folder that was a link to a folder elsewhere comes back as that link; once a new
// folder stands, the set-aside link goes alone. What it points at is never followed.
TEST(PackRecovery, ASetAsideLinkComesBackOrGoesAsALink)
{
    for (const bool newFolder : {false, true}) {
        Layout l;
        l.write(QStringLiteral("Elsewhere/keep.txt"), "keep");
        ASSERT_TRUE(
            QFile::link(l.home.path(QStringLiteral("Program/Elsewhere")), l.paths.file(QStringLiteral(".Emul.old"))));
        if (newFolder)
            l.write(QStringLiteral("Emul/Ver.txt"), "190309");
        EXPECT_EQ(SettleInterruptedPackInstalls(l.paths), QString()) << newFolder;
        EXPECT_FALSE(PathPresent(l.paths.file(QStringLiteral(".Emul.old")))) << newFolder;
        EXPECT_EQ(QFileInfo(l.paths.file(QStringLiteral("Emul"))).isSymLink(), !newFolder) << newFolder;
        EXPECT_EQ(l.home.read(QStringLiteral("Program/Elsewhere/keep.txt")), QByteArray("keep")) << newFolder;
        EXPECT_EQ(QDir(l.paths.file(QStringLiteral("Elsewhere"))).entryList(QDir::Files), QStringList{"keep.txt"})
            << newFolder;
    }
}

} // namespace
