#include "support/LoopbackHttpServer.h"
#include "support/TestFolder.h"
#include "core/UiTextTable.h"
#include "downloads/DownloadQueue.h"
#include "downloads/PageFetch.h"
#include "downloads/frmDownloadQueue.h"

#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A program folder for the helpers the queue starts (they find it by KELVORUNDA_HOME).
class QueueHome {
public:
    QueueHome()
    {
        m_previous = qgetenv("KELVORUNDA_HOME");
        qputenv("KELVORUNDA_HOME", folder.root().toUtf8());
        folder.write(QStringLiteral("Kelvorunda.ini"), "[network]\nstall=5\ntimeout=5\n");
    }
    ~QueueHome() { qputenv("KELVORUNDA_HOME", m_previous); }

    DownloadQueueSetup setup(int cue, DownloadMode mode = DownloadMode::Async) const
    {
        DownloadQueueSetup s;
        s.programFile = QStringLiteral(KELVORUNDA_EXE);
        s.programFolder = folder.root();
        s.tempFolder = folder.path(QStringLiteral("temp"));
        s.mode = mode;
        s.cue = cue;
        s.remoteSize = [this](const QString& url) {
            ++sizeRequests;
            NetworkSettings settings;
            settings.timeoutSeconds = 5;
            return GetRemoteFileSize(QUrl(url), settings);
        };
        return s;
    }

    TestFolder folder;
    mutable int sizeRequests = 0;

private:
    QByteArray m_previous;
};

DownloadItem Item(const LoopbackHttpServer& server, const QString& name, qint64 size)
{
    return DownloadItem{server.address(QLatin1Char('/') + name), name, size, 0};
}

// Runs the queue in its window until it finishes; `whileRunning` may act on the window.
DownloadQueueResult RunQueue(const DownloadQueueSetup& setup, const DownloadList& items,
                             const std::function<void(frmDownloadQueue&, DownloadQueue&)>& whileRunning = {})
{
    DownloadQueue queue(setup, items);
    frmDownloadQueue window(queue, setup, UiTextTable());
    window.show();
    if (whileRunning)
        whileRunning(window, queue);
    QEventLoop loop;
    QObject::connect(&queue, &DownloadQueue::finished, &loop, &QEventLoop::quit);
    queue.start();
    if (!queue.isFinished())
        loop.exec();
    EXPECT_FALSE(window.isVisible()) << "the window closes itself";
    return {queue.items(), queue.cancelled()};
}

TEST(DownloadQueue, RunsAtMostTheCueAtOnceAndWritesEveryFileWhole)
{
    QueueHome home;
    LoopbackHttpServer server;
    DownloadList items;
    QList<QByteArray> contents;
    for (int i = 0; i < 5; ++i) {
        contents << PatternBytes(400 * 1024 + i, i);
        const QString name = QStringLiteral("game.7z.%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        server.route(QLatin1Char('/') + name, HttpReply::Whole(contents[i]));
        items << Item(server, name, contents[i].size());
    }
    QStringList shown;
    const DownloadQueueResult result = RunQueue(home.setup(3), items, [&](frmDownloadQueue& window, DownloadQueue& queue) {
        QObject::connect(&queue, &DownloadQueue::rowStarted, &window, [&](int slot, const QString&) {
            // The row shows its file as it starts.
            QTimer::singleShot(0, &window, [&window, &shown, slot] { shown << window.row(slot).name->text(); });
        });
        EXPECT_EQ(queue.slotCount(), 3);
    });
    EXPECT_FALSE(result.cancelled);
    EXPECT_LE(server.peakParallel(), 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(home.folder.read(QStringLiteral("temp/") + items[i].FileName), contents[i]) << i;
        EXPECT_EQ(result.items[i].Attempts, 1) << i;
    }
    shown.sort();
    EXPECT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.value(0), QStringLiteral("game.7z.001"));
    EXPECT_EQ(home.sizeRequests, 0) << "files of the announced size need no question";
    EXPECT_TRUE(QDir(home.folder.path(QStringLiteral("temp"))).entryList({QStringLiteral("*.part")}).isEmpty());
}

TEST(DownloadQueue, RetriesInUpToThreePassesAndKeepsWhatIsComplete)
{
    QueueHome home;
    LoopbackHttpServer server;
    const QByteArray body = PatternBytes(300 * 1024);
    // The first two passes of third.bin stall after a part, so each is one request: a
    // connection closed early may be asked again by the network library within the same
    // pass, which would take a reply meant for the next pass.
    home.folder.write(QStringLiteral("Kelvorunda.ini"), "[network]\nstall=2\ntimeout=5\n");
    server.route(QStringLiteral("/third.bin"),
                 {HttpReply::Stall(body, 1000), HttpReply::Stall(body, 1000), HttpReply::Whole(body)});
    server.route(QStringLiteral("/never.bin"), HttpReply::Truncated(body, 1000));
    server.route(QStringLiteral("/there.bin"), HttpReply::Whole(body));
    // A leftover of the wrong length is replaced; a complete file is kept without a request.
    home.folder.write(QStringLiteral("temp/third.bin"), "leftover");
    home.folder.write(QStringLiteral("temp/there.bin"), body);

    const DownloadQueueResult result = RunQueue(home.setup(2), {Item(server, QStringLiteral("third.bin"), body.size()),
                                                                Item(server, QStringLiteral("never.bin"), body.size()),
                                                                Item(server, QStringLiteral("there.bin"), body.size())});
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(home.folder.read(QStringLiteral("temp/third.bin")), body);
    EXPECT_EQ(result.items[0].Attempts, 3);
    EXPECT_FALSE(QFileInfo::exists(home.folder.path(QStringLiteral("temp/never.bin"))));
    EXPECT_EQ(result.items[1].Attempts, 3);
    // Three starts; the network library may send a request again once when its connection
    // drops early, so the server can see more requests than starts.
    EXPECT_GE(server.hits(QStringLiteral("/never.bin")), 3);
    EXPECT_EQ(server.hits(QStringLiteral("/there.bin")), 0);
    EXPECT_EQ(result.items[2].Attempts, 0);
    EXPECT_EQ(home.folder.read(QStringLiteral("temp/there.bin")), body);
}

TEST(DownloadQueue, FilesOfUnknownSizeCountByTheHelpersOwnCount)
{
    QueueHome home;
    LoopbackHttpServer server;
    const QByteArray body = PatternBytes(200 * 1024);
    server.route(QStringLiteral("/manual.pdf"), HttpReply::Chunked(body));
    server.route(QStringLiteral("/empty.txt"), HttpReply::Whole({}));
    home.folder.write(QStringLiteral("temp/empty.txt"), {}); // an empty file never counts

    const DownloadQueueResult result = RunQueue(home.setup(5), {Item(server, QStringLiteral("manual.pdf"), 0),
                                                                Item(server, QStringLiteral("empty.txt"), 0)});
    EXPECT_EQ(home.folder.read(QStringLiteral("temp/manual.pdf")), body);
    EXPECT_EQ(result.items[0].Attempts, 1);
    EXPECT_FALSE(QFileInfo::exists(home.folder.path(QStringLiteral("temp/empty.txt"))));
    EXPECT_EQ(result.items[1].Attempts, 3);
}

TEST(DownloadQueue, CancelStopsEveryHelperAndKeepsCompleteFiles)
{
    QueueHome home;
    LoopbackHttpServer server;
    const QByteArray body = PatternBytes(100 * 1024);
    server.route(QStringLiteral("/small.bin"), HttpReply::Whole(body));
    server.route(QStringLiteral("/slow1.bin"), HttpReply::Stall(PatternBytes(900 * 1024), 1024));
    server.route(QStringLiteral("/slow2.bin"), HttpReply::Stall(PatternBytes(900 * 1024), 1024));

    const DownloadList items{Item(server, QStringLiteral("small.bin"), body.size()),
                             Item(server, QStringLiteral("slow1.bin"), 900 * 1024),
                             Item(server, QStringLiteral("slow2.bin"), 900 * 1024)};
    const DownloadQueueResult result = RunQueue(home.setup(3), items, [&](frmDownloadQueue& window, DownloadQueue& queue) {
        // Once the small file is done and both slow ones are under way, the user cancels.
        auto* waiting = new int(0);
        QObject::connect(&queue, &DownloadQueue::rowStatus, &window, [&window, waiting](int, const QString& status) {
            if (status.startsWith(QStringLiteral("completed")) || status == QStringLiteral("downloading"))
                ++*waiting;
            if (*waiting == 4) {
                ++*waiting;
                QTimer::singleShot(0, &window,
                                   [&window] { window.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); });
            }
        });
        QObject::connect(&window, &QObject::destroyed, [waiting] { delete waiting; });
    });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(home.folder.read(QStringLiteral("temp/small.bin")), body);
    const QStringList left = QDir(home.folder.path(QStringLiteral("temp"))).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{QStringLiteral("small.bin")});
    EXPECT_EQ(result.items[1].Attempts, 1);
}

TEST(DownloadQueue, AnEmptyListShowsNoWindow)
{
    QueueHome home;
    const DownloadQueueResult result = RunDownloadQueue(nullptr, UiTextTable(), home.setup(3), {});
    EXPECT_TRUE(result.items.isEmpty());
    EXPECT_FALSE(result.cancelled);
}

} // namespace
