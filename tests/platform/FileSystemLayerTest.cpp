#include "platform/AppPaths.h"
#include "platform/AtomicSave.h"
#include "platform/CaseInsensitiveLookup.h"
#include "platform/Trash.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(CaseInsensitiveLookup, FindsWindowsSpellingsAndPrefersTheExactOne)
{
    TestFolder folder;
    folder.write(QStringLiteral("game/DOSBOX/Edit.Conf"), "x");
    folder.write(QStringLiteral("game/STORE.7Z"), "x");
    const QString game = folder.path(QStringLiteral("game"));

    EXPECT_EQ(FindEntryCaseInsensitive(game, QStringLiteral("Store.7z")), QStringLiteral("STORE.7Z"));
    EXPECT_EQ(FindEntryCaseInsensitive(game, QStringLiteral("missing")), QString());
    EXPECT_EQ(ResolveCaseInsensitive(game, QStringLiteral("Icon.jpg")), game + QStringLiteral("/Icon.jpg"));
    EXPECT_EQ(ResolvePathCaseInsensitive(game, QStringLiteral("DosBox/edit.conf")),
              game + QStringLiteral("/DOSBOX/Edit.Conf"));

    folder.write(QStringLiteral("game/Store.7z"), "y");
    EXPECT_EQ(FindEntryCaseInsensitive(game, QStringLiteral("Store.7z")), QStringLiteral("Store.7z"));
}

TEST(AtomicSave, ReplacesWholeAndLeavesTheOldFileWhenItCannotWrite)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("a.txt"), "old content that is longer");
    ASSERT_TRUE(SaveFileAtomically(file, "new"));
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), QByteArray("new"));

    QString error;
    EXPECT_FALSE(SaveFileAtomically(folder.path(QStringLiteral("missing/a.txt")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
}

// A link standing on the name is never written through, whatever it leads to: the save is
// refused, the link stays, and what it points at keeps its bytes and permissions.
TEST(AtomicSave, RefusesALinkOnTheNameAndLeavesWhatItPointsAt)
{
    const struct {
        const char* what;
        const char* target; // relative to the test folder; nullptr: nowhere
        bool readOnly;      // the target read-only (the save would lend it owner-write)
    } cases[] = {
        {"a link to a file", "outside/file.txt", false},
        {"a link to a read-only file", "outside/readonly.txt", true},
        {"a link leading nowhere", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder folder;
        const QString target =
            c.target ? folder.write(QLatin1String(c.target), "theirs") : folder.path(QStringLiteral("gone"));
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner));
        }
        const QFileDevice::Permissions permissions = c.target ? QFile::permissions(target) : QFileDevice::Permissions();
        const QString link = folder.path(QStringLiteral("a.txt"));
        ASSERT_TRUE(QFile::link(target, link));
        QString error;
        EXPECT_FALSE(SaveFileAtomically(link, "ours", &error));
        EXPECT_TRUE(error.contains(QStringLiteral("link"))) << error.toStdString();
        EXPECT_FALSE(SaveFileAtomicallyWith(link, [](QIODevice& file) { return file.write("ours") == 4; }));
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
        if (c.target) {
            EXPECT_EQ(QFile::permissions(target), permissions);
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            EXPECT_EQ(folder.read(QLatin1String(c.target)), QByteArray("theirs"));
        } else {
            EXPECT_FALSE(QFileInfo::exists(target));
        }
    }
}

// The temporaries a killed save leaves carry the save's marker, "<file>.kelvorunda-save-"
// and six letters or digits; a name without it is the user's ("Default.conf.Backup",
// "Default.conf.MyCopy", six letters of both cases as they are) and never offered, links
// and folders never either.
TEST(AtomicSave, OffersOnlyWhatALeftSaveTemporaryCanBeNamed)
{
    TestFolder folder;
    const QString path = folder.write(QStringLiteral("Default.conf"), "x");
    for (const char* name :
         {"Default.conf.kelvorunda-save-HoZQRv", "Default.conf.kelvorunda-save-a1B2c3", "Default.conf.Backup",
          "Default.conf.MyCopy", "Default.conf.HoZQRv", "Default.conf.backup", "Default.conf.kelvorunda-save-HoZQR",
          "Default.conf.kelvorunda-save-HoZQRvx", "Default.conf.kelvorunda-save-HoZ.Rv",
          "default.conf.kelvorunda-save-HoZQRv", "Default.conf.kelvorunda-saveHoZQRv", "Default.conf.ver.18.03.11",
          "Other.conf.kelvorunda-save-HoZQRv", "edit.conf.kelvorunda-save-yRwChi"})
        folder.write(QLatin1String(name), "x");
    ASSERT_TRUE(QFile::link(folder.path(QStringLiteral("Default.conf.kelvorunda-save-HoZQRv")),
                            folder.path(QStringLiteral("Default.conf.kelvorunda-save-jOtZmK"))));
    ASSERT_TRUE(QFile::link(folder.path(QStringLiteral("gone")),
                            folder.path(QStringLiteral("Default.conf.kelvorunda-save-iWiOBw"))));
    folder.makeFolder(QStringLiteral("Default.conf.kelvorunda-save-EQApRR"));
    EXPECT_EQ(LeftoverSaveTemporaries(path),
              (QStringList{folder.path(QStringLiteral("Default.conf.kelvorunda-save-HoZQRv")),
                           folder.path(QStringLiteral("Default.conf.kelvorunda-save-a1B2c3"))}));
}

// What a save leaves if it is killed while it writes is exactly what the start-up looks
// for: the temporary it writes into is offered as a leftover of that file. A save that ends,
// well or not, leaves none, and a file it replaces keeps its permissions.
TEST(AtomicSave, WritesIntoATemporaryTheLeftoverSearchFindsAndLeavesNoneBehind)
{
    TestFolder folder;
    const QString path = folder.write(QStringLiteral("Default.conf"), "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written ? "a save that ends well" : "a save whose writing fails");
        QStringList whileWriting;
        QString writtenInto;
        const bool saved = SaveFileAtomicallyWith(path, [&](QIODevice& file) {
            file.write(written ? "new" : "lost");
            writtenInto = qobject_cast<QFile*>(&file)->fileName();
            whileWriting = LeftoverSaveTemporaries(path);
            return written;
        });
        EXPECT_EQ(saved, written);
        EXPECT_EQ(whileWriting, QStringList{writtenInto});
        EXPECT_TRUE(LeftoverSaveTemporaries(path).isEmpty());
        EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Default.conf")});
        EXPECT_EQ(folder.read(QStringLiteral("Default.conf")), QByteArray("new"));
        EXPECT_EQ(QFile::permissions(path), permissions);
    }
}

TEST(AppPaths, ProgramFolderComesFromTheEnvironmentWhenSet)
{
    TestFolder folder;
    qputenv("KELVORUNDA_HOME", folder.root().toUtf8());
    const AppPaths paths = AppPaths::fromEnvironment();
    qunsetenv("KELVORUNDA_HOME");
    EXPECT_EQ(paths.programFolder(), QDir(folder.root()).absolutePath());
    EXPECT_EQ(paths.file(QStringLiteral("Launcher.cfg")), paths.programFolder() + QStringLiteral("/Launcher.cfg"));
}

// A default AppPaths (a state whose program folder nobody set) joins no name: "/Gamelist.lst"
// would be written into the root of the drive.
TEST(AppPaths, NamesInAnUnknownProgramFolderAreNoPaths)
{
    for (const AppPaths& unknown : {AppPaths(), AppPaths(QString())}) {
        EXPECT_EQ(unknown.file(QStringLiteral("Gamelist.lst")), QString());
        EXPECT_EQ(unknown.downloadFolder(), QString());
        // The lookups that find the program folder's files by any spelling refuse it alike.
        EXPECT_EQ(ResolveCaseInsensitive(unknown.programFolder(), QStringLiteral("Gamelist.lst")), QString());
        EXPECT_EQ(ResolvePathCaseInsensitive(unknown.programFolder(), QStringLiteral("DosBox/edit.conf")), QString());
        EXPECT_EQ(FindEntryCaseInsensitive(unknown.programFolder(), QStringLiteral("tmp")), QString());
    }
}

// Downloads, the download queue, the pack installer, the menu's folder and the joining
// of volumes all use this one folder.
TEST(AppPaths, TheDownloadFolderIsTempInTheProgramFolderHoweverThatWasSpelt)
{
    for (const char* given : {"/opt/kelvorunda", "/opt/kelvorunda/", "/opt//kelvorunda/./"}) {
        SCOPED_TRACE(given);
        EXPECT_EQ(AppPaths(QString::fromLatin1(given)).downloadFolder(), QStringLiteral("/opt/kelvorunda/temp"));
    }
}

TEST(Trash, CreatesTheTrashFoldersAndMovesTheFileThere)
{
    TestFolder folder;
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", folder.path(QStringLiteral("data")).toUtf8());
    const QString victim = folder.write(QStringLiteral("victim.txt"), "bye");

    const bool moved = MoveToTrash(victim);
    const QString trash = HomeTrashFolder();
    if (oldDataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldDataHome);

    EXPECT_TRUE(QDir(trash + QStringLiteral("/info")).exists());
    if (!moved)
        GTEST_SKIP() << "this file system offers no trash for the test folder";
    EXPECT_FALSE(QFile::exists(victim));
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/files/victim.txt")));
}

} // namespace
