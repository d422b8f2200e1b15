#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(GetLastPathPart, TakesThePartAfterTheLastSeparator)
{
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\Games\\Doom", "Doom"},
        {"C:\\Games\\Doom\\", ""},
        {"/home/u/Games/Doom", "Doom"},
        {"/home/u/Games/Doom/", ""},
        {"Doom", "Doom"},
        {"", ""},
        {"/export\\split/게임", "게임"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetLastPathPart(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected)) << c.path;
}

TEST(IsSinglePathElement, AcceptsOneNameInsideItsParentOnly)
{
    for (const char* good : {"Doom", "Doom II (1994)", "게임 폴더", "a.b", "..a", "*"})
        EXPECT_TRUE(IsSinglePathElement(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "C:", "a||b", "tab\there", "line\nbreak"})
        EXPECT_FALSE(IsSinglePathElement(QString::fromUtf8(bad))) << bad;
}

TEST(ExistenceTests, TellFilesFromFolders)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("f.txt"), "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_TRUE(FolderExists(folder.root()));
    EXPECT_FALSE(FileExists(folder.root()));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FolderExists(folder.path(QStringLiteral("none"))));
}

TEST(ForceDelete, DeletesReadOnlyFilesAndFailsWhenNothingIsThere)
{
    TestFolder folder;
    const QString file = folder.write(QStringLiteral("ro.txt"), "x");
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    ForceDeleteFile(file);
    EXPECT_FALSE(FileExists(file));
    EXPECT_THROW(ForceDeleteFile(file), FileSystemError);

    folder.write(QStringLiteral("tree/a/b/c.txt"), "x");
    QFile::setPermissions(folder.path(QStringLiteral("tree/a/b/c.txt")), QFileDevice::ReadOwner);
    ForceDeleteFolder(folder.path(QStringLiteral("tree")));
    EXPECT_FALSE(FolderExists(folder.path(QStringLiteral("tree"))));
    EXPECT_THROW(ForceDeleteFolder(folder.path(QStringLiteral("tree"))), FileSystemError);
}

TEST(ForceDeleteMatchingFiles, DeletesEveryMatchingFileAndNothingElse)
{
    TestFolder folder;
    folder.write(QStringLiteral("cd/a.iso"), "x");
    folder.write(QStringLiteral("cd/B.CUE"), "x");
    folder.write(QStringLiteral("cd/noext"), "x");
    folder.write(QStringLiteral("cd/sub/keep.iso"), "x");
    ForceDeleteMatchingFiles(folder.path(QStringLiteral("cd/*.cue")));
    EXPECT_FALSE(FileExists(folder.path(QStringLiteral("cd/B.CUE"))));
    ForceDeleteMatchingFiles(folder.path(QStringLiteral("cd/*.*")));
    EXPECT_EQ(QDir(folder.path(QStringLiteral("cd"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("sub")});
    EXPECT_THROW(ForceDeleteMatchingFiles(folder.path(QStringLiteral("cd/*.iso"))), FileSystemError);
}

TEST(ForceDeleteFolder, AFolderNamedStarDeletesOnlyItself)
{
    TestFolder folder;
    folder.write(QStringLiteral("games/*/x.txt"), "x");
    folder.write(QStringLiteral("games/other/y.txt"), "y");
    ForceDeleteFolder(folder.path(QStringLiteral("games/*")));
    EXPECT_FALSE(FolderExists(folder.path(QStringLiteral("games/*"))));
    EXPECT_TRUE(FileExists(folder.path(QStringLiteral("games/other/y.txt"))));
}

} // namespace

namespace {

TEST(SplitLines, CrLfOrLfEndALineAndAFinalLineEndStartsNoOtherLine)
{
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb\n", {"a", "b"}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(QString::fromLatin1(c.text)), c.lines) << c.text;
    EXPECT_EQ(FirstLine(QStringLiteral("one\r\ntwo")), QStringLiteral("one"));
    EXPECT_EQ(FirstLine(QString()), QString());
}

} // namespace
