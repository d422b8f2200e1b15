// Cancel pressed in the window while the size of a pack's archive is asked for: the install
// ends there, nothing is downloaded and the installed pack stays as it was.
#include "support/ArchiveFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/MainWindowUnderTest.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "core/FileHelpers.h"
#include "downloads/PackTable.h"
#include "library/AppState.h"
#include "ui/BusyPanel.h"
#include "ui/DownloadWiring.h"
#include "ui/MainController.h"
#include "ui/frmDosGames.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

namespace {

TEST(PackSizeCheckWindow, CancelWhileTheSizeIsAskedForEndsTheInstallWithNothingChanged)
{
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;
    // The earlier value is written back once the window's block has closed, so later tests see the
    // variable as it was.
    const QByteArray previousHome = qgetenv("KELVORUNDA_HOME");
    state.paths = AppPaths(home.root());
    state.prompter = &prompter;
    state.programFile = QStringLiteral(KELVORUNDA_EXE);
    qputenv("KELVORUNDA_HOME", home.root().toUtf8());
    QFile::copy(QStringLiteral(KELVORUNDA_DATA_DIR "/option.dat"), home.path(QStringLiteral("option.dat")));
    QFile::copy(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"), home.path(QStringLiteral("language.dat")));
    // These three lines give the game and the installed pack folder. The pack folder has a version
    // file and an old build, and its snapshot before the click is compared at the end.
    home.write(QStringLiteral("Games/Alpha/DosBox/info.txt"), "Alpha\r\n");
    home.write(QStringLiteral("Executer/0.74/Ver.txt"), "180101");
    home.write(QStringLiteral("Executer/0.74/old.exe"), "old build");

    // The size check stalls; should the install go on after Cancel, the archive comes at once
    // (and matches its checksum).
    LoopbackHttpServer server;
    const QString archivePath = QStringLiteral("/attachment/5/0.74.7z");
    const QByteArray archive = "not an archive";
    std::atomic<int> requests{0};
    // The first request for the archive gets no reply, which stalls the size check. Any later
    // request gets the whole archive, so an install that went on after Cancel would show up as a
    // download.
    server.routeBy(archivePath,
                   [&requests, archive] { return requests++ == 0 ? HttpReply::Silent() : HttpReply::Whole(archive); });
    // The ini below points the site at this loopback server and maps pack 0.74 to page 101, which
    // links to the archive.
    server.route(QStringLiteral("/101"),
                 HttpReply::Whole("<ul><li><a href=\"/attachment/5/0.74.7z\" class=\"attach\">0.74.7z</a></li></ul>"));
    home.write(QStringLiteral("Kelvorunda.ini"),
               "[network]\nsite=http://127.0.0.1:" + QByteArray::number(server.port()) + "/\npack.0.74=101\n");
    QStringList lines;
    for (int i = 0; i < kPackCount; ++i)
        lines << QStringLiteral("190309");
    lines[6] += QStringLiteral(" sha256=")
                + QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex());
    WriteUnicodeFile(lines.join(QStringLiteral("\r\n")), state.paths.file(QStringLiteral("Versions.txt")));

    {
        MainWindowUnderTest window(state);
        ASSERT_FALSE(window.Form_Load());
        const QMap<QString, QByteArray> before = Snapshot(home.path(QStringLiteral("Executer")));
        bool clicked = false;
        QTimer probe;
        probe.setInterval(20);
        // Every 20 ms, this clicks Cancel once only: when the busy panel's button is visible and
        // the server has seen an archive request, that is, while the size request hangs.
        QObject::connect(&probe, &QTimer::timeout, &window, [&] {
            auto* cancel = window.busyPanel()->findChild<QPushButton*>(QStringLiteral("Command1"));
            if (!cancel || !cancel->isVisible() || server.hits(archivePath) == 0)
                return;
            probe.stop();
            clicked = true;
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        probe.start();
        // The click returns only once the install has ended, so Cancel has to be pressed by the
        // probe from inside this call.
        window.downloads().cmdDownloadTools_Click(FindPack(QStringLiteral("0.74"))->button);

        ASSERT_TRUE(clicked) << "no busy panel with Cancel while the size was asked for";
        EXPECT_EQ(server.getHits(archivePath), 0);
        EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(QLatin1Char('|')).toStdString();
        // The installed pack folder must match, file by file, what it held before the click.
        EXPECT_EQ(Snapshot(home.path(QStringLiteral("Executer"))), before);
        // No temporary file may be left behind by the cancelled install.
        EXPECT_TRUE(QDir(home.path(QStringLiteral("temp"))).isEmpty());
        EXPECT_FALSE(window.controller().isBusy());
        EXPECT_FALSE(window.busyPanel()->isVisible());
    }
    // This runs after the window is destroyed, so the window never sees the restored value.
    qputenv("KELVORUNDA_HOME", previousHome);
}

} // namespace
