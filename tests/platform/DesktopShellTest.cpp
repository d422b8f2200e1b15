// What the desktop is asked to open: web pages and local files only, by absolute path.
#include "platform/DesktopShell.h"
#include "support/RecordingShell.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(DesktopShell, OnlyWebPagesAndLocalFilesOpen)
{
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://example.org/page", true},
        {"http://example.org", true},
        {"HTTPS://example.org", true},
        {"file:///home/user/Games/Doom", true},
        {"file://server/share/game", false},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/file", false},
        {"mailto:someone@example.org", false},
        {"smb://server/share", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOpenableAddress(QUrl(QString::fromLatin1(c.address))), c.opens) << c.address;
}

TEST(DesktopShell, ALocalPathOpensAsOneAbsoluteFileAddressWithItsCharactersIntact)
{
    RecordingShell shell;
    const QString folder = QStringLiteral("/tmp/게임 \"따옴표\" 폴더#1?");
    ASSERT_TRUE(shell.openLocalPath(folder));
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_EQ(shell.opened[0].scheme(), QStringLiteral("file"));
    EXPECT_EQ(shell.opened[0].toLocalFile(), folder);

    // A relative path is made absolute against the working folder first.
    ASSERT_TRUE(shell.openLocalPath(QStringLiteral("relative/file.txt")));
    EXPECT_EQ(shell.opened[1].toLocalFile(), QDir::current().absoluteFilePath(QStringLiteral("relative/file.txt")));
    EXPECT_FALSE(shell.openLocalPath(QString()));
}

} // namespace
