// What the desktop is asked to open: web pages and local files only, by absolute path.
#include "platform/DesktopShell.h"
#include "support/RecordingShell.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>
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

namespace {

// The desktop's opener as a stand-in on a search path of its own: what it was handed and
// how it ended.
struct DesktopOpener : ::testing::Test {
    QTemporaryDir bin;
    QByteArray savedPath = qgetenv("PATH");

    DesktopOpener() { qputenv("PATH", bin.path().toUtf8()); }
    ~DesktopOpener() override { qputenv("PATH", savedPath); }

    // An xdg-open that notes its argument beside itself and exits with `code`.
    void opener(int code)
    {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/handed\"\nexit %1\n").arg(code).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString handed() const
    {
        QFile file(bin.filePath(QStringLiteral("handed")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Runs the event loop until every opener started has ended and been told.
    static bool openersEnded()
    {
        QDeadlineTimer guard(60000);
        while (!QCoreApplication::instance()->findChildren<QProcess*>().isEmpty()) {
            if (guard.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }
};

TEST_F(DesktopOpener, WhatTheDesktopCouldNotOpenIsToldApartFromWhatItOpened)
{
    const QString file = bin.filePath(QStringLiteral("게임 설명서.txt"));
    const struct {
        const char* what;
        int exitCode; // -1: no xdg-open on the search path
        std::optional<DesktopOpenFailure> told;
    } cases[] = {
        {"no opener", -1, DesktopOpenFailure::NoOpener},
        {"opened", 0, std::nullopt},
        {"no program for it", 3, DesktopOpenFailure::NoHandler},
        {"its program failed", 4, DesktopOpenFailure::HandlerFailed},
        {"another failure", 1, DesktopOpenFailure::HandlerFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(bin.filePath(QStringLiteral("xdg-open")));
        QFile::remove(bin.filePath(QStringLiteral("handed")));
        if (c.exitCode >= 0)
            opener(c.exitCode);
        QList<QPair<QUrl, DesktopOpenFailure>> reports;
        QtDesktopShell shell([&](const QUrl& address, DesktopOpenFailure failure) { reports.append({address, failure}); });
        EXPECT_TRUE(shell.openLocalPath(file)); // handed over, or its failure told
        ASSERT_TRUE(openersEnded());
        if (c.told) {
            ASSERT_EQ(reports.size(), 1);
            EXPECT_EQ(reports[0].first, QUrl::fromLocalFile(file));
            EXPECT_EQ(reports[0].second, *c.told);
        } else {
            EXPECT_TRUE(reports.isEmpty());
        }
        EXPECT_EQ(handed(), c.exitCode >= 0 ? file : QString());

        // Without a report a missing opener is "not opened"; a refused address never reaches one.
        QtDesktopShell silent;
        EXPECT_EQ(silent.openLocalPath(file), c.exitCode >= 0);
        ASSERT_TRUE(openersEnded());
        EXPECT_FALSE(shell.openUrl(QUrl(QStringLiteral("javascript:alert(1)"))));
        ASSERT_TRUE(openersEnded());
        EXPECT_EQ(reports.size(), c.told ? 1 : 0);
    }
}

} // namespace
