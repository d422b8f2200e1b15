// What an install of a pack that was killed leaves on disk, laid out by hand, and what the
// next start makes of it: the only copy of a pack is never lost, the install's staging
// folder and downloads go, and the start says so. Only what an install marked as its own
// (a staging folder with the lock of a program that ended) is touched: anything else of
// those names is the user's.
#include "support/ArchiveFixture.h"
#include "support/KilledJobStaging.h"
#include "support/TestFolder.h"
#include "archives/StagedExtraction.h"
#include "archives/StagingFolder.h"
#include "core/BuiltInTexts.h"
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
    QString path(const QString& relative) const { return paths.file(relative); }
    // The staging folder of an install killed while it ran, with its lock naming a process
    // that has ended.
    void killedInstall(const QString& staging) const
    {
        QDir().mkpath(path(staging));
        EXPECT_TRUE(LeaveKilledJobLock(path(staging))) << staging.toStdString();
    }
    QMap<QString, QByteArray> program() const { return Snapshot(paths.programFolder()); }
};

QString Said(BuiltIn text)
{
    return BuiltInText(text, false);
}

TEST(PackRecovery, TheNextStartPutsBackWhatAKilledInstallLeftAndSaysSo)
{
    const struct {
        const char* moment;
        std::function<void(const Layout&)> leave;
        QMap<QString, QByteArray> after; // the program folder
        std::function<QString(const Layout&)> told;
    } cases[] = {
        {"killed between the two renames",
         [](const Layout& l) {
             l.write(QStringLiteral(".Emul.old-Kill01/Ver.txt"), "180101");
             l.write(QStringLiteral(".Emul.old-Kill01/SFC/STBIOS.bin"), "bios");
             l.write(QStringLiteral(".Emul.staging-Kill01/downloads.txt"), "Emul.7z.001\nEmul.7z.002");
             l.killedInstall(QStringLiteral(".Emul.staging-Kill01"));
             l.write(QStringLiteral("temp/Emul.7z.001"), "volume 1");
             l.write(QStringLiteral("temp/Emul.7z.002"), "volume 2");
         },
         {{QStringLiteral("Emul/"), {}},
          {QStringLiteral("Emul/Ver.txt"), "180101"},
          {QStringLiteral("Emul/SFC/"), {}},
          {QStringLiteral("Emul/SFC/STBIOS.bin"), "bios"},
          {QStringLiteral("temp/"), {}}},
         [](const Layout& l) {
             return Said(BuiltIn::PackInstallUndone).arg(QStringLiteral("Emul"), l.path(QStringLiteral("Emul")))
                    + QLatin1Char('\n')
                    + Said(BuiltIn::PackInstallFilesRemoved)
                          .arg(QStringLiteral("Emul"), QStringList{l.path(QStringLiteral("temp/Emul.7z.001")),
                                                                   l.path(QStringLiteral("temp/Emul.7z.002")),
                                                                   l.path(QStringLiteral(".Emul.staging-Kill01"))}
                                                           .join(QStringLiteral(", ")));
         }},
        {"killed while it carried the user's files over",
         [](const Layout& l) {
             l.write(QStringLiteral("Emul/Ver.txt"), "190309");
             l.write(QStringLiteral("Emul/SNES9X/snes9x.conf"), "carried already");
             l.write(QStringLiteral(".Emul.old-Kill02/Ver.txt"), "180101");
             l.write(QStringLiteral(".Emul.old-Kill02/SFC/STBIOS.bin"), "bios");
             l.write(QStringLiteral(".Emul.old-Kill02/SNES9X/SNES9X.EXE"), "user's");
             l.killedInstall(QStringLiteral(".Emul.staging-Kill02"));
         },
         {{QStringLiteral("Emul/"), {}},
          {QStringLiteral("Emul/Ver.txt"), "190309"},
          {QStringLiteral("Emul/SFC/"), {}},
          {QStringLiteral("Emul/SFC/STBIOS.bin"), "bios"},
          {QStringLiteral("Emul/SNES9X/"), {}},
          {QStringLiteral("Emul/SNES9X/SNES9X.EXE"), "user's"},
          {QStringLiteral("Emul/SNES9X/snes9x.conf"), "carried already"}},
         [](const Layout& l) {
             return Said(BuiltIn::PackInstallCarriedOver).arg(QStringLiteral("Emul"), l.path(QStringLiteral("Emul")))
                    + QLatin1Char('\n')
                    + Said(BuiltIn::PackInstallFilesRemoved)
                          .arg(QStringLiteral("Emul"), l.path(QStringLiteral(".Emul.staging-Kill02")));
         }},
        {"killed while it carried over entries of another kind than the pack's",
         [](const Layout& l) {
             l.write(QStringLiteral("Emul/Ver.txt"), "190309");
             l.write(QStringLiteral("Emul/SFC/ReadMe.txt"), "pack's SFC notes");
             l.write(QStringLiteral("Emul/SNES9X/snes9x-readme.txt"), "pack's readme");
             l.write(QStringLiteral(".Emul.old-Kill06/Ver.txt"), "180101");
             l.write(QStringLiteral(".Emul.old-Kill06/SFC"), "user's SFC");
             l.write(QStringLiteral(".Emul.old-Kill06/SNES9X/snes9x-readme.txt/keep.txt"), "user's note");
             l.killedInstall(QStringLiteral(".Emul.staging-Kill06"));
         },
         {{QStringLiteral("Emul/"), {}},
          {QStringLiteral("Emul/Ver.txt"), "190309"},
          {QStringLiteral("Emul/SFC/"), {}},
          {QStringLiteral("Emul/SFC/ReadMe.txt"), "pack's SFC notes"},
          {QStringLiteral("Emul/SFC.kept"), "user's SFC"},
          {QStringLiteral("Emul/SNES9X/"), {}},
          {QStringLiteral("Emul/SNES9X/snes9x-readme.txt"), "pack's readme"},
          {QStringLiteral("Emul/SNES9X/snes9x-readme.txt.kept/"), {}},
          {QStringLiteral("Emul/SNES9X/snes9x-readme.txt.kept/keep.txt"), "user's note"}},
         [](const Layout& l) {
             PackMergeNotes kept;
             kept.keptBeside = {{l.path(QStringLiteral("Emul/SNES9X/snes9x-readme.txt")),
                                 l.path(QStringLiteral("Emul/SNES9X/snes9x-readme.txt.kept"))},
                                {l.path(QStringLiteral("Emul/SFC")), l.path(QStringLiteral("Emul/SFC.kept"))}};
             return Said(BuiltIn::PackInstallCarriedOver).arg(QStringLiteral("Emul"), l.path(QStringLiteral("Emul")))
                    + QLatin1Char('\n') + PackMergeNotesText(kept, QStringLiteral("Emul")) + QLatin1Char('\n')
                    + Said(BuiltIn::PackInstallFilesRemoved)
                          .arg(QStringLiteral("Emul"), l.path(QStringLiteral(".Emul.staging-Kill06")));
         }},
        // Emul was a link: the new pack goes into the folder it leads to, but not where the
        // user's link (here one that leads nowhere) or entry of another kind stands, and then
        // not its version file either.
        {"killed after the new pack took the place of a link",
         [](const Layout& l) {
             l.write(QStringLiteral("Elsewhere/Ver.txt"), "180101");
             l.write(QStringLiteral("Elsewhere/SFC"), "user's SFC");
             EXPECT_TRUE(QFile::link(l.path(QStringLiteral("Nowhere")), l.path(QStringLiteral("Elsewhere/Fusion"))));
             l.write(QStringLiteral("Emul/Ver.txt"), "190309");
             l.write(QStringLiteral("Emul/Fusion/Fusion.exe"), "pack's Fusion");
             l.write(QStringLiteral("Emul/SFC/ReadMe.txt"), "pack's SFC notes");
             l.write(QStringLiteral("Emul/M88/M88.exe"), "pack's M88");
             EXPECT_TRUE(QFile::link(l.path(QStringLiteral("Elsewhere")), l.path(QStringLiteral(".Emul.old-Kill07"))));
             l.killedInstall(QStringLiteral(".Emul.staging-Kill07"));
         },
         {{QStringLiteral("Elsewhere/"), {}},
          {QStringLiteral("Elsewhere/Ver.txt"), "180101"},
          {QStringLiteral("Elsewhere/SFC"), "user's SFC"},
          {QStringLiteral("Elsewhere/Fusion"), {}}, // the link
          {QStringLiteral("Elsewhere/M88/"), {}},
          {QStringLiteral("Elsewhere/M88/M88.exe"), "pack's M88"},
          {QStringLiteral("Emul/"), {}}}, // the link again
         [](const Layout& l) {
             PackMergeNotes leftOut;
             leftOut.behindLinks = {l.path(QStringLiteral("Emul/Fusion"))};
             leftOut.notFolders = {l.path(QStringLiteral("Emul/SFC"))};
             return Said(BuiltIn::PackInstallCarriedOver).arg(QStringLiteral("Emul"), l.path(QStringLiteral("Emul")))
                    + QLatin1Char('\n') + PackMergeNotesText(leftOut, QStringLiteral("Emul")) + QLatin1Char('\n')
                    + Said(BuiltIn::PackInstallFilesRemoved)
                          .arg(QStringLiteral("Emul"), l.path(QStringLiteral(".Emul.staging-Kill07")));
         }},
        // A relative link leads from where it stands again: into the new pack's SFC.
        {"killed while it carried over a relative link to a folder the pack brings",
         [](const Layout& l) {
             l.write(QStringLiteral("Emul/Ver.txt"), "190309");
             l.write(QStringLiteral("Emul/SFC/ReadMe.txt"), "pack's SFC notes");
             l.write(QStringLiteral("Emul/SNES9X/SNES9X.EXE"), "pack's SNES9X");
             l.write(QStringLiteral(".Emul.old-Kill08/Ver.txt"), "180101");
             l.write(QStringLiteral(".Emul.old-Kill08/SFC/STBIOS.bin"), "bios");
             EXPECT_TRUE(QFile::link(QStringLiteral("SFC"), l.path(QStringLiteral(".Emul.old-Kill08/SNES9X"))));
             l.killedInstall(QStringLiteral(".Emul.staging-Kill08"));
         },
         {{QStringLiteral("Emul/"), {}},
          {QStringLiteral("Emul/Ver.txt"), "190309"},
          {QStringLiteral("Emul/SFC/"), {}},
          {QStringLiteral("Emul/SFC/ReadMe.txt"), "pack's SFC notes"},
          {QStringLiteral("Emul/SFC/SNES9X.EXE"), "pack's SNES9X"},
          {QStringLiteral("Emul/SFC/STBIOS.bin"), "bios"},
          {QStringLiteral("Emul/SNES9X/"), {}}}, // the link
         [](const Layout& l) {
             return Said(BuiltIn::PackInstallCarriedOver).arg(QStringLiteral("Emul"), l.path(QStringLiteral("Emul")))
                    + QLatin1Char('\n')
                    + Said(BuiltIn::PackInstallFilesRemoved)
                          .arg(QStringLiteral("Emul"), l.path(QStringLiteral(".Emul.staging-Kill08")));
         }},
        // The user's link that leads nowhere keeps the place of the pack's Fusion: the pack is
        // not whole, and its older version file comes back.
        {"killed while it carried over a link in the place of a folder of the pack",
         [](const Layout& l) {
             l.write(QStringLiteral("Emul/Ver.txt"), "190309");
             l.write(QStringLiteral("Emul/Fusion/Fusion.exe"), "pack's Fusion");
             l.write(QStringLiteral(".Emul.old-Kill09/Ver.txt"), "180101");
             EXPECT_TRUE(QFile::link(l.path(QStringLiteral("Nowhere")), l.path(QStringLiteral(".Emul.old-Kill09/Fusion"))));
             l.killedInstall(QStringLiteral(".Emul.staging-Kill09"));
         },
         {{QStringLiteral("Emul/"), {}}, {QStringLiteral("Emul/Ver.txt"), "180101"}, {QStringLiteral("Emul/Fusion"), {}}},
         [](const Layout& l) {
             PackMergeNotes leftOut;
             leftOut.behindLinks = {l.path(QStringLiteral("Emul/Fusion"))};
             return Said(BuiltIn::PackInstallCarriedOver).arg(QStringLiteral("Emul"), l.path(QStringLiteral("Emul")))
                    + QLatin1Char('\n') + PackMergeNotesText(leftOut, QStringLiteral("Emul")) + QLatin1Char('\n')
                    + Said(BuiltIn::PackInstallFilesRemoved)
                          .arg(QStringLiteral("Emul"), l.path(QStringLiteral(".Emul.staging-Kill09")));
         }},
        {"killed while it downloaded",
         [](const Layout& l) {
             l.write(QStringLiteral("Executer/0.74/Ver.txt"), "180101");
             l.write(QStringLiteral("Executer/.0.74.staging-Kill03/downloads.txt"), "0.74.7z");
             l.killedInstall(QStringLiteral("Executer/.0.74.staging-Kill03"));
             l.write(QStringLiteral("temp/0.74.7z.part"), "half");
             l.write(QStringLiteral("temp/Other.7z"), "someone else's");
         },
         {{QStringLiteral("Executer/"), {}},
          {QStringLiteral("Executer/0.74/"), {}},
          {QStringLiteral("Executer/0.74/Ver.txt"), "180101"},
          {QStringLiteral("temp/"), {}},
          {QStringLiteral("temp/Other.7z"), "someone else's"}},
         [](const Layout& l) {
             return Said(BuiltIn::PackInstallFilesRemoved)
                 .arg(QStringLiteral("0.74"), l.path(QStringLiteral("temp/0.74.7z.part")) + QStringLiteral(", ")
                                                  + l.path(QStringLiteral("Executer/.0.74.staging-Kill03")));
         }},
    };
    for (const auto& c : cases) {
        Layout l;
        c.leave(l);
        EXPECT_EQ(SettleInterruptedPackInstalls(l.paths), c.told(l)) << c.moment;
        EXPECT_EQ(l.program(), c.after) << c.moment;
        // A second start finds nothing more to do.
        EXPECT_EQ(SettleInterruptedPackInstalls(l.paths), QString()) << c.moment;
        EXPECT_EQ(l.program(), c.after) << c.moment;
    }
    // The Korean edition says it in Korean.
    Layout l;
    l.write(QStringLiteral(".Tools.old-Kill04/Ver.txt"), "180101");
    l.killedInstall(QStringLiteral(".Tools.staging-Kill04"));
    EXPECT_EQ(SettleInterruptedPackInstalls(l.paths, true),
              BuiltInText(BuiltIn::PackInstallUndone, true).arg(QStringLiteral("Tools"), l.path(QStringLiteral("Tools")))
                  + QLatin1Char('\n')
                  + BuiltInText(BuiltIn::PackInstallFilesRemoved, true)
                        .arg(QStringLiteral("Tools"), l.path(QStringLiteral(".Tools.staging-Kill04"))));
}

// The user's links in a pack set aside (Old) where the new pack (New) brings a folder of that
// name: each goes back to its place and leads from there, and the pack's folder goes into the
// folder it leads to then, even when that folder comes over from Old only after the link's
// name. A link that leads into the folder set aside, which goes after the carry-over, keeps
// its place, and the pack's folder is left out and named, never merged into Old. What meets
// an entry of another kind in the folder a link leads to is left out and named too.
TEST(PackRecovery, ACarriedLinkLeadsFromItsNewPlaceAndNeverIntoTheFolderSetAside)
{
    const struct {
        const char* link;
        const char* leadsTo;                // the link's text
        QMap<QString, QByteArray> usersOwn; // in Old, besides the link
        QMap<QString, QByteArray> newAfter, oldAfter;
        QStringList behindLinks, notFiles; // the pack's entries left out, relative to New
    } cases[] = {
        {"to a folder the pack brings too",
         "SFC",
         {{QStringLiteral("SFC/STBIOS.bin"), "bios"}},
         {{QStringLiteral("SFC/"), {}},
          {QStringLiteral("SFC/ReadMe.txt"), "pack's SFC notes"},
          {QStringLiteral("SFC/SNES9X.EXE"), "pack's SNES9X"},
          {QStringLiteral("SFC/STBIOS.bin"), "bios"},
          {QStringLiteral("SNES9X/"), {}}},
         {{QStringLiteral("SFC/"), {}}},
         {},
         {}},
        {"to a folder of the user's alone, carried after the link's name",
         "Zsnes",
         {{QStringLiteral("Zsnes/mine.txt"), "mine"}},
         {{QStringLiteral("SFC/"), {}},
          {QStringLiteral("SFC/ReadMe.txt"), "pack's SFC notes"},
          {QStringLiteral("SNES9X/"), {}},
          {QStringLiteral("Zsnes/"), {}},
          {QStringLiteral("Zsnes/SNES9X.EXE"), "pack's SNES9X"},
          {QStringLiteral("Zsnes/mine.txt"), "mine"}},
         {},
         {},
         {}},
        // The pack's file meets the user's folder of that name in the folder the link leads to.
        {"to a folder elsewhere that holds a folder in the place of the pack's file",
         "../Mine",
         {},
         {{QStringLiteral("SFC/"), {}},
          {QStringLiteral("SFC/ReadMe.txt"), "pack's SFC notes"},
          {QStringLiteral("SNES9X/"), {}}},
         {},
         {},
         {QStringLiteral("SNES9X/SNES9X.EXE")}},
        {"into the folder set aside",
         "../Old/SFC",
         {{QStringLiteral("SFC/STBIOS.bin"), "bios"}},
         {{QStringLiteral("SFC/"), {}},
          {QStringLiteral("SFC/ReadMe.txt"), "pack's SFC notes"},
          {QStringLiteral("SFC/STBIOS.bin"), "bios"},
          {QStringLiteral("SNES9X/"), {}}},
         {{QStringLiteral("SFC/"), {}}},
         {QStringLiteral("SNES9X")},
         {}},
    };
    for (const auto& c : cases) {
        Layout l;
        l.write(QStringLiteral("New/SFC/ReadMe.txt"), "pack's SFC notes");
        l.write(QStringLiteral("New/SNES9X/SNES9X.EXE"), "pack's SNES9X");
        l.home.makeFolder(QStringLiteral("Program/Old"));
        for (auto file = c.usersOwn.cbegin(); file != c.usersOwn.cend(); ++file)
            l.write(QStringLiteral("Old/") + file.key(), file.value());
        l.write(QStringLiteral("Mine/SNES9X.EXE/keep.txt"), "user's note");
        ASSERT_TRUE(QFile::link(QLatin1String(c.leadsTo), l.path(QStringLiteral("Old/SNES9X")))) << c.link;

        PackMergeNotes notes;
        EXPECT_TRUE(CarryOver(l.path(QStringLiteral("Old")), l.path(QStringLiteral("New")), &notes)) << c.link;

        EXPECT_EQ(Snapshot(l.path(QStringLiteral("New"))), c.newAfter) << c.link;
        EXPECT_EQ(Snapshot(l.path(QStringLiteral("Old"))), c.oldAfter) << c.link;
        EXPECT_EQ(LinkText(l.path(QStringLiteral("New/SNES9X"))), QLatin1String(c.leadsTo)) << c.link;
        const auto inNew = [&l](QStringList paths) {
            for (QString& path : paths)
                path = l.path(QStringLiteral("New/") + path);
            return paths;
        };
        EXPECT_EQ(notes.behindLinks, inNew(c.behindLinks)) << c.link;
        EXPECT_EQ(notes.notFiles, inNew(c.notFiles)) << c.link;
        EXPECT_TRUE(notes.keptBeside.isEmpty() && notes.notFolders.isEmpty()) << c.link;
        EXPECT_EQ(l.home.read(QStringLiteral("Program/Mine/SNES9X.EXE/keep.txt")), QByteArray("user's note")) << c.link;
    }
}

// Folders and files whose names an install uses, but which no install marked as its own:
// the user's, made by hand or kept from elsewhere, and an install still running. A start
// leaves every one of them whole and says nothing.
TEST(PackRecovery, AStartLeavesWhatNoEndedInstallMarkedWhole)
{
    Layout l;
    l.write(QStringLiteral("Emul/Ver.txt"), "190309");
    l.write(QStringLiteral(".Emul.old/SNES9X/snes9x.conf"), "user's settings");
    l.write(QStringLiteral(".Tools.old"), "a file of the user's");
    l.write(QStringLiteral("Executer/0.74/Ver.txt"), "180101");
    l.write(QStringLiteral("Executer/.0.74.staging/mywork.txt"), "user's work");
    l.write(QStringLiteral("temp/0.74.7z"), "saved from a page");
    l.write(QStringLiteral(".Emul.old-Mine01/Ver.txt"), "no lock beside it");
    l.write(QStringLiteral(".Emul.staging-Mine01/downloads.txt"), "0.74.7z");
    const OwnedStagingFolder running(l.paths.programFolder(), QStringLiteral(".Tools.staging-"));
    ASSERT_TRUE(running.isValid()) << running.errorString().toStdString();
    l.write(QDir(l.paths.programFolder()).relativeFilePath(PackSetAsideFor(running.path())) + QStringLiteral("/Ver.txt"),
            "being installed");
    const QMap<QString, QByteArray> before = l.program();

    EXPECT_EQ(SettleInterruptedPackInstalls(l.paths), QString());
    EXPECT_EQ(l.program(), before);
}

// A pack folder that was a link to a folder elsewhere comes back as that link; once a new
// folder stands, the link takes its place again and the new pack goes into the folder it
// leads to. The link is never dropped, and what it leads to stays.
TEST(PackRecovery, ASetAsideLinkComesBackAsALink)
{
    for (const bool newFolder : {false, true}) {
        Layout l;
        l.write(QStringLiteral("Elsewhere/keep.txt"), "keep");
        l.write(QStringLiteral("Elsewhere/Ver.txt"), "180101");
        l.killedInstall(QStringLiteral(".Emul.staging-Kill05"));
        ASSERT_TRUE(QFile::link(l.path(QStringLiteral("Elsewhere")), l.path(QStringLiteral(".Emul.old-Kill05"))));
        if (newFolder)
            l.write(QStringLiteral("Emul/Ver.txt"), "190309");
        EXPECT_NE(SettleInterruptedPackInstalls(l.paths), QString()) << newFolder;
        EXPECT_EQ(QFileInfo(l.path(QStringLiteral("Emul"))).symLinkTarget(), l.path(QStringLiteral("Elsewhere")))
            << newFolder;
        EXPECT_EQ(l.home.read(QStringLiteral("Program/Elsewhere/keep.txt")), QByteArray("keep")) << newFolder;
        EXPECT_EQ(l.home.read(QStringLiteral("Program/Elsewhere/Ver.txt")), newFolder ? "190309" : "180101") << newFolder;
        EXPECT_EQ(QDir(l.paths.programFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("Elsewhere"), QStringLiteral("Emul")}))
            << newFolder;
    }
}

} // namespace
