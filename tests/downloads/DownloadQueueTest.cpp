#include "support/LoopbackHttpServer.h"
#include "support/TestFolder.h"
#include "core/UiTextLoader.h"
#include "core/UiTextTable.h"
#include "downloads/DownloadQueue.h"
#include "downloads/PageFetch.h"
#include "downloads/frmDownloadQueue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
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
        s.remoteSize = [this](const QString& url, const WaitCancel* cancel) {
            ++sizeRequests;
            NetworkSettings settings;
            settings.timeoutSeconds = 5;
            return GetRemoteFileSize(QUrl(url), settings, cancel);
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
                             const std::function<void(frmDownloadQueue&, DownloadQueue&)>& whileRunning = {},
                             const UiTextTable& texts = UiTextTable())
{
    DownloadQueue queue(setup, items);
    frmDownloadQueue window(queue, setup, texts);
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
    // The network library sends a request again on its own when the connection closes
    // before it has taken its own request as sent (a loaded machine), so the answer goes by
    // the queue's starts of the file rather than by the requests the server sees: cut short
    // during the first two starts, whole in the third.
    std::atomic<int> thirdStarts{0};
    server.routeBy(QStringLiteral("/third.bin"), [&thirdStarts, body] {
        return thirdStarts.load() < 3 ? HttpReply::Truncated(body, 1000) : HttpReply::Whole(body);
    });
    server.route(QStringLiteral("/never.bin"), HttpReply::Truncated(body, 1000));
    server.route(QStringLiteral("/there.bin"), HttpReply::Whole(body));
    // A leftover of the wrong length is replaced; a complete file is kept without a request.
    home.folder.write(QStringLiteral("temp/third.bin"), "leftover");
    home.folder.write(QStringLiteral("temp/there.bin"), body);

    const DownloadQueueResult result =
        RunQueue(home.setup(2),
                 {Item(server, QStringLiteral("third.bin"), body.size()),
                  Item(server, QStringLiteral("never.bin"), body.size()),
                  Item(server, QStringLiteral("there.bin"), body.size())},
                 [&](frmDownloadQueue& window, DownloadQueue& queue) {
                     // Counted before the helper starts, so its requests see the count.
                     QObject::connect(&queue, &DownloadQueue::rowStarted, &window, [&thirdStarts](int, const QString& name) {
                         if (name == QStringLiteral("third.bin"))
                             ++thirdStarts;
                     });
                 });
    EXPECT_EQ(thirdStarts.load(), 3);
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

// A file the server refuses for good is not asked for again; one that fails for a while
// (a server error, a throttle, a timeout) is, up to three starts. The Korean edition's
// window tells the failure in Korean with its status.
TEST(DownloadQueue, APermanentRefusalEndsAtOnceAndTransientOnesAreRetried)
{
    QueueHome home;
    LoopbackHttpServer server;
    const struct {
        int status;
        int attempts;
    } cases[] = {{404, 1}, {410, 1}, {403, 1}, {500, 3}, {503, 3}, {429, 3}, {408, 3}};
    DownloadList items;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("s%1.bin").arg(c.status);
        server.route(QLatin1Char('/') + name, HttpReply::Status(c.status));
        items << Item(server, name, 1000);
    }
    const UiTextTable korean = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    QStringList shown;
    const DownloadQueueResult result = RunQueue(
        home.setup(5), items,
        [&](frmDownloadQueue& window, DownloadQueue& queue) {
            // After the window's own handler: what the row says.
            QObject::connect(&queue, &DownloadQueue::rowStatus, &window,
                             [&window, &shown](int slot, const DownloadRowStatus&) {
                                 shown << window.row(slot).status->text();
                             });
        },
        korean);
    EXPECT_FALSE(result.cancelled);
    for (qsizetype i = 0; i < items.size(); ++i)
        EXPECT_EQ(result.items[i].Attempts, cases[i].attempts) << cases[i].status;
    EXPECT_TRUE(shown.contains(QStringLiteral("실패 (404)"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(shown.join(QLatin1Char(' ')).contains(QStringLiteral("Not Found")));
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
        QObject::connect(&queue, &DownloadQueue::rowStatus, &window,
                         [&window, waiting](int, const DownloadRowStatus& status) {
                             if (status.state == DownloadRowState::Completed
                                 || status.state == DownloadRowState::Downloading)
                                 ++*waiting;
                             if (*waiting == 4) {
                                 ++*waiting;
                                 QTimer::singleShot(0, &window, [&window] {
                                     window.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
                                 });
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

// After a pass the queue asks the server for the size of a file that came in another
// length; the window's Cancel ends that wait at once too, not after the timeout.
TEST(DownloadQueue, CancelEndsASizeCheckAtOnce)
{
    QueueHome home;
    LoopbackHttpServer server;
    std::atomic<int> requests{0};
    const QByteArray body = PatternBytes(1000);
    // The file, then silence for the size check.
    server.routeBy(QStringLiteral("/odd.bin"),
                   [&requests, body] { return requests++ == 0 ? HttpReply::Whole(body) : HttpReply::Silent(); });
    DownloadQueueSetup setup = home.setup(1);
    setup.remoteSize = [&home](const QString& url, const WaitCancel* cancel) {
        ++home.sizeRequests;
        NetworkSettings settings;
        settings.timeoutSeconds = 30;
        return GetRemoteFileSize(QUrl(url), settings, cancel);
    };
    QElapsedTimer clock;
    qint64 cancelledAt = -1;
    const DownloadQueueResult result =
        RunQueue(setup, {Item(server, QStringLiteral("odd.bin"), 7)}, [&](frmDownloadQueue& window, DownloadQueue&) {
            auto* probe = new QTimer(&window);
            probe->setInterval(20);
            QObject::connect(probe, &QTimer::timeout, &window, [&, probe] {
                if (home.sizeRequests == 0 || requests.load() < 2)
                    return;
                probe->stop();
                cancelledAt = clock.elapsed();
                QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
            });
            probe->start();
            clock.start();
        });
    ASSERT_GE(cancelledAt, 0) << "no size check was asked for";
    EXPECT_LT(clock.elapsed() - cancelledAt, 3000);
    EXPECT_TRUE(result.cancelled);
}

TEST(DownloadQueue, AnEmptyListShowsNoWindow)
{
    QueueHome home;
    const DownloadQueueResult result = RunDownloadQueue(nullptr, UiTextTable(), home.setup(3), {});
    EXPECT_TRUE(result.items.isEmpty());
    EXPECT_FALSE(result.cancelled);
}

} // namespace
