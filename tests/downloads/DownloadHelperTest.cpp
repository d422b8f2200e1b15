#include "support/LoopbackHttpServer.h"
#include "support/TestFolder.h"
#include "core/HelperCommandLine.h"
#include "downloads/DownloadHelper.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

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
    // "localhost" is this machine, but no host of the (empty) allow-list.
    QUrl elsewhere = server.url(QStringLiteral("/length"));
    elsewhere.setHost(QStringLiteral("localhost"));
    server.route(QStringLiteral("/away"), HttpReply::Redirect(elsewhere));

    const struct {
        const char* path;
        DownloadMode mode;
        int exitCode;
        const char* line; // a line the helper must have written
    } cases[] = {
        {"/length", DownloadMode::Inet, kDownloadDone, "completed 3145745"},
        {"/length", DownloadMode::Async, kDownloadDone, "size 3145745"},
        {"/moved", DownloadMode::Async, kDownloadDone, "completed 3145745"},
        {"/away", DownloadMode::Async, kDownloadFailed, "failed 302 the redirect to http://localhost"},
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

// The peak resident memory of a running process since its start (its VmHWM), in KiB; -1
// once it has ended.
long PeakResidentKiB(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// One helper run to its end with the peak resident memory of its own program: the kernel's
// high-water mark of the process, read every 20 ms until it ends (the rusage of a spawned
// child would also count the memory of this test process, which it shared until exec). Its
// input stays open (closing it would stop it) and its output goes to a file.
struct MeasuredRun {
    int exitCode = -100;
    long peakKiB = -1;
    QByteArray output;
};

MeasuredRun RunMeasured(const QByteArray& program, const HelperHome& home, const QString& commandText)
{
    MeasuredRun run;
    const QByteArray argument = commandText.toUtf8();
    const QByteArray outputFile = home.folder.path(QStringLiteral("helper.out")).toUtf8();
    std::vector<QByteArray> variables;
    for (char** variable = environ; *variable; ++variable) {
        if (!QByteArray(*variable).startsWith("KELVORUNDA_HOME=") && !QByteArray(*variable).startsWith("ASAN_OPTIONS="))
            variables.emplace_back(*variable);
    }
    variables.push_back("KELVORUNDA_HOME=" + home.folder.root().toUtf8());
    // In the sanitizer build every freed buffer would wait in a 256 MiB quarantine before it
    // is used again; the measure is of the helper, so the quarantine is kept small.
    QByteArray asan = qgetenv("ASAN_OPTIONS");
    variables.push_back("ASAN_OPTIONS=" + asan + (asan.isEmpty() ? "" : ":") + "quarantine_size_mb=1");
    std::vector<char*> envp;
    for (QByteArray& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(argument.constData()), nullptr};

    int input[2];
    if (pipe(input) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_addclose(&actions, input[0]);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    if (spawned == 0) {
        std::atomic<long> peak{-1};
        std::thread watcher([&] {
            // The mark only grows; a zombie has none, so the last value read is the peak.
            for (long now = PeakResidentKiB(pid); now >= 0; now = PeakResidentKiB(pid)) {
                peak = std::max(peak.load(), now);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        int status = 0;
        siginfo_t ended{};
        // Waited for without reaping, so the watcher never reads another process's number.
        waitid(P_PID, pid, &ended, WEXITED | WNOWAIT);
        watcher.join();
        if (waitpid(pid, &status, 0) == pid) {
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            run.peakKiB = peak;
        }
    }
    close(input[1]);
    run.output = home.folder.read(QStringLiteral("helper.out"));
    return run;
}

// Compares a downloaded file with the server's generated bytes, a piece at a time.
bool MatchesGenerated(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != size)
        return false;
    constexpr qint64 kPiece = 8 * 1024 * 1024;
    for (qint64 offset = 0; offset < size; offset += kPiece) {
        const qint64 count = std::min(kPiece, size - offset);
        if (file.read(count) != GeneratedBytes(offset, count))
            return false;
    }
    return true;
}

// A gibibyte from loopback: byte for byte, in little memory; a cancel halfway leaves nothing.
// It moves 2.x GiB through the sanitizer build for minutes, so it runs only when asked:
//   KELVORUNDA_LARGE_DOWNLOAD=1 downloads_tests --gtest_filter='*Gibibyte*'
// KELVORUNDA_HELPER names the helper to measure (a build without sanitizers, whose peak must
// stay under 64 MiB); without it the build's own helper runs and only its growth between a
// 1 MiB and the 1 GiB download is held to that bound, the sanitizer's own share being larger.
TEST(DownloadHelper, AGibibyteArrivesWholeInLittleMemoryAndACancelLeavesNothing)
{
    if (qEnvironmentVariableIntValue("KELVORUNDA_LARGE_DOWNLOAD") != 1)
        GTEST_SKIP() << "set KELVORUNDA_LARGE_DOWNLOAD=1 to run the 1 GiB download";
    const QByteArray chosen = qgetenv("KELVORUNDA_HELPER");
    const QByteArray program = chosen.isEmpty() ? QByteArrayLiteral(KELVORUNDA_EXE) : chosen;
    constexpr qint64 kGiB = 1024LL * 1024 * 1024;
    constexpr long kMemoryLimitKiB = 64 * 1024;
    LoopbackHttpServer server(20, 1800);
    server.route(QStringLiteral("/small"), HttpReply::Generated(1024 * 1024));
    server.route(QStringLiteral("/big"), HttpReply::Generated(kGiB));

    HelperHome home;
    const MeasuredRun small = RunMeasured(program, home,
                                          CommandText(DownloadMode::Inet, server.address(QStringLiteral("/small")),
                                                      QStringLiteral("small.bin"), home.temp));
    ASSERT_EQ(small.exitCode, kDownloadDone) << small.output.toStdString();
    const MeasuredRun big = RunMeasured(program, home,
                                        CommandText(DownloadMode::Inet, server.address(QStringLiteral("/big")),
                                                    QStringLiteral("big.bin"), home.temp));
    ASSERT_EQ(big.exitCode, kDownloadDone) << big.output.right(2000).toStdString();
    EXPECT_TRUE(big.output.contains("completed 1073741824"));
    EXPECT_TRUE(MatchesGenerated(home.temp + QStringLiteral("/big.bin"), kGiB));
    std::printf("helper %s peak memory: 1 MiB download %ld KiB, 1 GiB download %ld KiB\n", program.constData(),
                small.peakKiB, big.peakKiB);
    EXPECT_GT(big.peakKiB, 0);
    EXPECT_LT(chosen.isEmpty() ? big.peakKiB - small.peakKiB : big.peakKiB, kMemoryLimitKiB);
    QFile::remove(home.temp + QStringLiteral("/big.bin"));

    RunningHelper helper(home, CommandText(DownloadMode::Inet, server.address(QStringLiteral("/big")),
                                           QStringLiteral("big.bin"), home.temp));
    // Cancelled once a good part has arrived.
    while (helper.waitForLine(QStringLiteral("progress "))) {
        if (QFileInfo(home.temp + QStringLiteral("/big.bin.part")).size() > 64 * 1024 * 1024)
            break;
    }
    helper.write("cancel\n");
    const HelperRun cancelled = helper.finish();
    EXPECT_EQ(cancelled.exitCode, kDownloadCancelled);
    EXPECT_FALSE(QFileInfo::exists(home.temp + QStringLiteral("/big.bin")));
    EXPECT_FALSE(QFileInfo::exists(home.temp + QStringLiteral("/big.bin.part")));
}

} // namespace
