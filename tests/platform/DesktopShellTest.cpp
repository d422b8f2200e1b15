// What the desktop is asked to open: web pages and local files only, by absolute path.
#include "platform/DesktopShell.h"
#include "support/RecordingShell.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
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

namespace {

// Every opening goes through the shell's checks: nothing else in the program asks the
// desktop's services directly.
TEST(DesktopShell, IsTheOnlyCallerOfTheDesktopServices)
{
    const QString root = QStringLiteral(KELVORUNDA_SOURCE_DIR "/src");
    QStringList callers;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        if (file.readAll().contains("QDesktopServices"))
            callers << path.mid(root.size() + 1);
    }
    callers.sort();
    const QStringList shell{QStringLiteral("platform/DesktopShell.cpp"), QStringLiteral("platform/DesktopShell.h")};
    EXPECT_EQ(callers, shell) << callers.join(QLatin1Char(' ')).toStdString();
}

} // namespace
