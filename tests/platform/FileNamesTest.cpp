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
    // ListFileNames must name exactly what Qt's file listing names.
    EXPECT_EQ(listed, byQt);
#ifndef Q_OS_WIN
    // The exact list leaves out the hidden file, the subfolder, the empty folder, the broken link
    // and the link to a folder, and keeps the link to a file. This list is checked only off
    // Windows.
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("GAME.EXE"), QStringLiteral("LINKED.EXE"), QStringLiteral("내 게임.TXT")}));
#endif
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(ListFileNames(folder.path(QStringLiteral("Missing"))).isEmpty());
}

// One element of a path, as Windows takes it: what it refuses, what it would drop (a dot or
// blank at the end) and the device names it reserves, whatever their case or extension.
TEST(FileNames, WindowsHoldsNamesButNotDevicesOrThoseEndingInADotOrBlank)
{
    // The cases fix which fault wins. A bad character outranks a device name ("con?"), and a
    // trailing blank outranks one ("con "). A blank before the extension still counts as a device
    // ("CON .txt"). Only COM and LPT with 1 to 9 or a superscript one are devices, and ".", ".."
    // and "" pass.
    const struct {
        const char* name;
        WindowsNameFault fault;
    } cases[] = {
        {"Doom", WindowsNameFault::None},
        {"Doom.2", WindowsNameFault::None},
        {"Console", WindowsNameFault::None},
        {"COM10", WindowsNameFault::None},
        {"LPT0", WindowsNameFault::None},
        {"Nullify.txt", WindowsNameFault::None},
        {"con_game", WindowsNameFault::None},
        {" Lead", WindowsNameFault::None},
        {".hidden", WindowsNameFault::None},
        {"마리오 (1991)", WindowsNameFault::None},
        {".", WindowsNameFault::None},
        {"..", WindowsNameFault::None},
        {"", WindowsNameFault::None},
        {"Doom.", WindowsNameFault::EndsInDotOrBlank},
        {"Castle ", WindowsNameFault::EndsInDotOrBlank},
        {"...", WindowsNameFault::EndsInDotOrBlank},
        {"con ", WindowsNameFault::EndsInDotOrBlank},
        {"con", WindowsNameFault::DeviceName},
        {"CON", WindowsNameFault::DeviceName},
        {"Prn", WindowsNameFault::DeviceName},
        {"aux", WindowsNameFault::DeviceName},
        {"nul", WindowsNameFault::DeviceName},
        {"NUL.exe", WindowsNameFault::DeviceName},
        {"con.txt", WindowsNameFault::DeviceName},
        {"con.tar.gz", WindowsNameFault::DeviceName},
        {"CON .txt", WindowsNameFault::DeviceName},
        {"COM1", WindowsNameFault::DeviceName},
        {"com9.log", WindowsNameFault::DeviceName},
        {"COM1.txt", WindowsNameFault::DeviceName},
        {"LPT1", WindowsNameFault::DeviceName},
        {"lpt9", WindowsNameFault::DeviceName},
        {"COM\u00B9", WindowsNameFault::DeviceName},
        {"a:b", WindowsNameFault::UnfitCharacter},
        {"a\\b", WindowsNameFault::UnfitCharacter},
        {"a/b", WindowsNameFault::UnfitCharacter},
        {"Ma\"rio", WindowsNameFault::UnfitCharacter},
        {"All*", WindowsNameFault::UnfitCharacter},
        {"Ask?", WindowsNameFault::UnfitCharacter},
        {"a<b", WindowsNameFault::UnfitCharacter},
        {"a>b", WindowsNameFault::UnfitCharacter},
        {"a|b", WindowsNameFault::UnfitCharacter},
        {"tab\there", WindowsNameFault::UnfitCharacter},
        {"con?", WindowsNameFault::UnfitCharacter},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsNameFaultOf(QString::fromUtf8(c.name)), c.fault) << c.name;
}

} // namespace
