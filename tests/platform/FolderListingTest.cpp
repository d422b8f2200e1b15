#include "platform/FolderListing.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

// Wildcards match whole names ignoring case, whether the pattern takes the plain
// "*"/"*.ext" road or needs an expression.
TEST(FolderListing, MatchesWildcardsOnWholeNamesIgnoringCase)
{
    TestFolder folder;
    for (const char* name : {"GAME.EXE", "setup.Exe", "exe", "read.me.txt", ".bat", "a.bat.bak", "Start.BAT", "x.b1t"})
        folder.write(QString::fromLatin1(name), "x");
    folder.makeFolder(QStringLiteral("Data.exe"));
    folder.write(QStringLiteral(".hidden.exe"), "x");
    const FolderListing listing(folder.root());

    struct Case {
        const char* pattern;
        QStringList expected;
    };
    const Case cases[] = {
        {"*.exe", {".hidden.exe", "GAME.EXE", "setup.Exe"}},
        {"*.BAT", {".bat", "Start.BAT"}},
        {"*.b?t", {".bat", "Start.BAT", "x.b1t"}},
        {"read*", {"read.me.txt"}},
        {"*", {".bat", ".hidden.exe", "GAME.EXE", "Start.BAT", "a.bat.bak", "exe", "read.me.txt", "setup.Exe", "x.b1t"}},
    };
    for (const Case& c : cases) {
        QStringList found = listing.filesMatching(QString::fromLatin1(c.pattern));
        found.sort(Qt::CaseSensitive);
        EXPECT_EQ(found, c.expected) << c.pattern;
    }

    // The files a file window shows: hidden ones and folders are left out.
    QStringList visible = listing.visibleFilesMatching({QStringLiteral("*.exe"), QStringLiteral("*.b?t")});
    visible.sort(Qt::CaseSensitive);
    EXPECT_EQ(visible, QStringList({"GAME.EXE", "Start.BAT", "setup.Exe", "x.b1t"}));
}

} // namespace
