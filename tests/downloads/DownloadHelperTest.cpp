#include "support/LoopbackHttpServer.h"
#include "support/TestFolder.h"
#include "core/HelperCommandLine.h"
#include "downloads/DownloadHelper.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A program folder whose downloads give up after one second without a byte.
struct HelperHome {
    TestFolder folder;
    QString temp = folder.makeFolder(QStringLiteral("temp"));
    HelperHome() { folder.write(QStringLiteral("Kelvorunda.ini"), "[network]\nstall=1\ntimeout=5\n"); }
};

struct HelperRun {
    int exitCode = -100;
    QStringList lines;
    bool has(const QString& prefix) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(prefix); });
    }
};

class RunningHelper {
public:
    RunningHelper(const HelperHome& home, const QString& commandText)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KELVORUNDA_HOME"), home.folder.root());
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(KELVORUNDA_EXE), {commandText});
        m_process.waitForStarted();
    }

    // Reads lines until one starts with `prefix` (or the helper ends).
    bool waitForLine(const QString& prefix)
    {
        while (true) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                m_run.lines << line;
                if (line.startsWith(prefix))
                    return true;
            }
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(60000))
                return false;
        }
    }

    void write(const QByteArray& bytes)
    {
        m_process.write(bytes);
        m_process.waitForBytesWritten();
    }
    void closeInput() { m_process.closeWriteChannel(); }

    HelperRun finish()
    {
        if (!m_process.waitForFinished(120000))
            return m_run;
        for (const QByteArray& line : m_process.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                m_run.lines << QString::fromUtf8(line).trimmed();
        m_run.exitCode = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
        return m_run;
    }

private:
    QProcess m_process;
    HelperRun m_run;
};

QString CommandText(DownloadMode mode, const QString& url, const QString& name, const QString& temp,
                    const QString& slot = QStringLiteral("0"))
{
    return *BuildHelperCommandText(DownloadVerb(mode), {slot, url, name, temp});
}

HelperRun Download(const HelperHome& home, DownloadMode mode, const QString& url, const QString& name)
{
    return RunningHelper(home, CommandText(mode, url, name, home.temp)).finish();
}

TEST(DownloadHelper, WritesTheWholeFileOrNothing)
{
    LoopbackHttpServer server;
    const QByteArray file = PatternBytes(3 * 1024 * 1024 + 17);
    server.route(QStringLiteral("/length"), HttpReply::Whole(file));
    server.route(QStringLiteral("/chunked"), HttpReply::Chunked(file));
    server.route(QStringLiteral("/401"), HttpReply::Status(401));
    server.route(QStringLiteral("/404"), HttpReply::Status(404));
    server.route(QStringLiteral("/500"), HttpReply::Status(500));
    server.route(QStringLiteral("/short"), HttpReply::Truncated(file, 1024 * 1024));
    server.route(QStringLiteral("/stall"), HttpReply::Stall(file, 1024 * 1024));
    server.route(QStringLiteral("/empty"), HttpReply::Whole({}));
    server.route(QStringLiteral("/moved"), HttpReply::Redirect(server.url(QStringLiteral("/length"))));

    const struct {
        const char* path;
        DownloadMode mode;
        int exitCode;
        const char* line; // a line the helper must have written
    } cases[] = {
        {"/length", DownloadMode::Inet, kDownloadDone, "completed 3145745"},
        {"/length", DownloadMode::Async, kDownloadDone, "size 3145745"},
        {"/moved", DownloadMode::Async, kDownloadDone, "completed 3145745"},
        {"/chunked", DownloadMode::Async, kDownloadDone, "size -1"},
        {"/chunked", DownloadMode::Inet, kDownloadFailed, "failed 200 no length"},
        {"/401", DownloadMode::Inet, kDownloadFailed, "failed 401"},
        {"/404", DownloadMode::Async, kDownloadFailed, "failed 404"},
        {"/500", DownloadMode::Async, kDownloadFailed, "failed 500"},
        {"/short", DownloadMode::Async, kDownloadFailed, "failed"},
        {"/stall", DownloadMode::Async, kDownloadFailed, "failed 200 no byte for 1 seconds"},
        {"/empty", DownloadMode::Async, kDownloadFailed, "failed 200 empty file"},
    };
    for (const auto& c : cases) {
        HelperHome home;
        home.folder.write(QStringLiteral("temp/game.7z.001"), "an older, broken copy");
        const HelperRun run =
            Download(home, c.mode, server.address(QString::fromLatin1(c.path)), QStringLiteral("game.7z.001"));
        const std::string label = std::string(c.path) + (c.mode == DownloadMode::Inet ? " inet" : " async");
        EXPECT_EQ(run.exitCode, c.exitCode) << label << "\n" << run.lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(run.has(QString::fromLatin1(c.line))) << label << "\n"
                                                          << run.lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(home.temp + QStringLiteral("/game.7z.001.part"))) << label;
        if (c.exitCode == kDownloadDone)
            EXPECT_EQ(home.folder.read(QStringLiteral("temp/game.7z.001")), file) << label;
        else
            EXPECT_EQ(home.folder.read(QStringLiteral("temp/game.7z.001")), QByteArray("an older, broken copy")) << label;
    }
}

TEST(DownloadHelper, StopsOnCancelOrWhenItsInputCloses)
{
    LoopbackHttpServer server;
    server.route(QStringLiteral("/stall"), HttpReply::Stall(PatternBytes(512 * 1024), 256 * 1024));
    for (const bool closeInput : {false, true}) {
        HelperHome home;
        home.folder.write(QStringLiteral("Kelvorunda.ini"), "[network]\nstall=60\n");
        RunningHelper helper(home, CommandText(DownloadMode::Async, server.address(QStringLiteral("/stall")),
                                               QStringLiteral("big.bin"), home.temp));
        ASSERT_TRUE(helper.waitForLine(QStringLiteral("size 524288")));
        if (closeInput)
            helper.closeInput();
        else
            helper.write("Cancel\n");
        const HelperRun run = helper.finish();
        EXPECT_EQ(run.exitCode, kDownloadCancelled) << closeInput;
        EXPECT_TRUE(run.has(QStringLiteral("status cancelled"))) << closeInput;
        EXPECT_TRUE(QDir(home.temp).isEmpty()) << closeInput;
    }
}

TEST(DownloadHelper, RefusesArgumentsItCannotTrust)
{
    HelperHome home;
    const QString good = QStringLiteral("http://127.0.0.1:9/x");
    const struct {
        const char* label;
        QString commandText;
    } cases[] = {
        {"traversal", CommandText(DownloadMode::Async, good, QStringLiteral(".."), home.temp)},
        {"separator", CommandText(DownloadMode::Async, good, QStringLiteral("a/b"), home.temp)},
        {"plain http",
         CommandText(DownloadMode::Async, QStringLiteral("http://site.example/x"), QStringLiteral("a"), home.temp)},
        {"relative temp", CommandText(DownloadMode::Async, good, QStringLiteral("a"), QStringLiteral("temp"))},
        {"missing temp", CommandText(DownloadMode::Async, good, QStringLiteral("a"), home.temp + QStringLiteral("/none"))},
        {"bad slot", CommandText(DownloadMode::Inet, good, QStringLiteral("a"), home.temp, QStringLiteral("9"))},
        {"too few", QStringLiteral("downloadbarinet||0||") + good},
    };
    for (const auto& c : cases) {
        const HelperRun run = RunningHelper(home, c.commandText).finish();
        EXPECT_EQ(run.exitCode, kDownloadBadArguments) << c.label;
        EXPECT_TRUE(run.has(QStringLiteral("failed 0"))) << c.label;
    }
    EXPECT_TRUE(QDir(home.temp).isEmpty());
}

} // namespace
