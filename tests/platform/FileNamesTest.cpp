// The quick listing of a folder's files names what Qt's listing of files names, links and
// odd entries included.
#include "platform/FileNames.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(FileNames, TheNormalFilesOfAFolderAsQtListsThem)
{
    TestFolder folder;
    folder.write(QStringLiteral("GAME.EXE"), "MZ");
    folder.write(QStringLiteral("내 게임.TXT"), "x");
    folder.write(QStringLiteral(".hidden"), "x");
    folder.write(QStringLiteral("Sub/INNER.DAT"), "x");
    folder.makeFolder(QStringLiteral("Empty"));
    QFile::link(folder.path(QStringLiteral("GAME.EXE")), folder.path(QStringLiteral("LINKED.EXE")));
    QFile::link(folder.path(QStringLiteral("GONE.EXE")), folder.path(QStringLiteral("BROKEN.EXE")));
    QFile::link(folder.path(QStringLiteral("Sub")), folder.path(QStringLiteral("SUBLINK")));

    QStringList listed = ListFileNames(folder.root());
    listed.sort();
    QStringList byQt = QDir(folder.root()).entryList(QDir::Files);
    byQt.sort();
    EXPECT_EQ(listed, byQt);
#ifndef Q_OS_WIN
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("GAME.EXE"), QStringLiteral("LINKED.EXE"), QStringLiteral("내 게임.TXT")}));
#endif
    EXPECT_TRUE(ListFileNames(folder.path(QStringLiteral("Missing"))).isEmpty());
}

} // namespace
