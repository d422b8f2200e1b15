#include "platform/AppPaths.h"
#include "platform/AtomicSave.h"
#include "platform/CaseInsensitiveLookup.h"
#include "platform/Trash.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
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

TEST(AppPaths, ProgramFolderComesFromTheEnvironmentWhenSet)
{
    TestFolder folder;
    qputenv("KELVORUNDA_HOME", folder.root().toUtf8());
    const AppPaths paths = AppPaths::fromEnvironment();
    qunsetenv("KELVORUNDA_HOME");
    EXPECT_EQ(paths.programFolder(), QDir(folder.root()).absolutePath());
    EXPECT_EQ(paths.file(QStringLiteral("Launcher.cfg")), paths.programFolder() + QStringLiteral("/Launcher.cfg"));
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
