/*
 * Runs one download inside a helper process and builds the command that starts such a process.
 * RunDownloadHelper checks the four arguments (slot, address, file name, temp folder), starts the
 * standard-input watcher and runs a Transfer. The Transfer streams the reply into "<target>.part"
 * under a local event loop and renames it to the target only when the byte counts agree. Progress
 * and outcome go to standard output as "status", "size", "progress", "failed" and "completed"
 * lines. A "cancel" line on standard input, or its end, stops the transfer at the next 100 ms
 * tick.
 */
#include "downloads/DownloadHelper.h"

#include "core/FileHelpers.h"
#include "core/FileVerbs.h"
#include "core/HelperCommandLine.h"
#include "core/ProgramIni.h"
#include "downloads/NetworkSettings.h"
#include "downloads/PageFetch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <optional>
#include <cstdio>
#include <thread>

namespace {

// Slots 0 to 4 are accepted.
constexpr int kLastSlot = 4;
// Each read takes at most 256 KiB, and the reply's buffer holds four such pieces (1 MiB).
constexpr qint64 kReadPiece = 256 * 1024;

// Set by the thread that watches standard input. Standard input belongs to the process, so
// its watcher does too; a helper process runs one download.
std::atomic<bool> gCancelRequested{false};

// call_once means repeated calls start only one thread. The loop ends on a trimmed,
// case-insensitive "cancel" line or when fgets fails at end of input; both set the flag, so
// closing the helper's input also cancels it.
void WatchStandardInput()
{
    static std::once_flag started;
    std::call_once(started, [] {
        std::thread([] {
            char line[256];
            while (std::fgets(line, sizeof line, stdin)) {
                if (QByteArray(line).trimmed().toLower() == "cancel")
                    break;
            }
            gCancelRequested = true;
        }).detach(); // it may stay blocked in its read until the process ends
    });
}

// Each message is one UTF-8 line, flushed at once so the parent reads it without waiting for a
// buffer to fill.
void Tell(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

// Every handler does nothing once m_result holds a value; end stores only the first result and
// stops the loop.
class Transfer {
public:
    Transfer(const NetworkSettings& settings, DownloadMode mode, const QUrl& url, const QString& target)
        : m_settings(settings), m_mode(mode), m_url(url), m_target(target), m_part(target + QStringLiteral(".part"))
    {
    }

    VerbResult run()
    {
        QFile::remove(m_part.fileName());
        Tell(QStringLiteral("status preparing"));
        QNetworkAccessManager manager;
        UseNoProxyForLoopback(manager);
        // The redirect guard is attached before any signal is connected, so it sees every redirect
        // of this reply.
        m_reply = manager.get(MakeNetworkRequest(m_url, m_settings));
        // Only this much waits in memory; the rest stays with the connection until written.
        m_reply->setReadBufferSize(4 * kReadPiece);
        GuardRedirects(m_reply, m_settings.hosts);
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, &m_loop, [this] { headersArrived(); });
        QObject::connect(m_reply, &QNetworkReply::readyRead, &m_loop, [this] { writeAvailable(); });
        QObject::connect(m_reply, &QNetworkReply::finished, &m_loop, [this] { finished(); });
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &m_loop, [this] { watchTick(); });
        watch.start(100);
        m_started.start();
        m_lastByte.start();
        m_lastProgress.start();
        // The loop is entered only while no result is set, since a quit issued before exec would
        // be lost.
        if (!m_result)
            m_loop.exec();
        watch.stop();
        // Disconnecting first keeps the abort's finished signal from running the handlers again
        // before the reply is deleted.
        QObject::disconnect(m_reply, nullptr, &m_loop, nullptr);
        if (m_reply->isRunning())
            m_reply->abort();
        delete m_reply;
        // Any outcome but success removes the partial file; on success it has already been renamed
        // to the target.
        if (m_result->exitCode != kDownloadDone) {
            m_part.close();
            QFile::remove(m_part.fileName());
        }
        return *m_result;
    }

private:
    // Reads 0 while the reply carries no HTTP status yet.
    int status() const { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

    void end(VerbResult result)
    {
        if (m_result)
            return;
        m_result = std::move(result);
        m_loop.quit();
    }

    // The HTTP code is 0 for local failures such as a file that cannot be written.
    void fail(int http, const QString& reason)
    {
        if (m_result)
            return;
        Tell(QStringLiteral("failed %1 %2").arg(http).arg(reason));
        end({kDownloadFailed, reason});
    }

    void headersArrived()
    {
        const int code = status();
        // Runs only once (m_announced leaves -2 here), and skips 3xx answers and a missing status
        // so the final answer's headers are the ones used.
        if (code == 0 || (code >= 300 && code < 400) || m_announced != -2)
            return;
        if (code < 200 || code >= 300) // a missing file fails at once, without waiting for a body
            return fail(code, m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        bool number = false;
        // A "Content-Length: 1048576" header gives 1048576; a missing or unreadable one gives -1.
        const qint64 length = m_reply->rawHeader("Content-Length").trimmed().toLongLong(&number);
        m_announced = number && length >= 0 ? length : -1;
        // Inet mode needs a positive length, so an announced 0 also fails.
        if (m_mode == DownloadMode::Inet && m_announced <= 0)
            return fail(code, QStringLiteral("no length announced"));
        if (!m_part.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(0, QStringLiteral("cannot write %1").arg(m_part.fileName()));
        Tell(QStringLiteral("size %1").arg(m_announced));
        Tell(QStringLiteral("status downloading"));
    }

    void writeAvailable()
    {
        if (m_result)
            return;
        // Data may arrive before metaDataChanged is handled, so the headers are handled first.
        if (m_announced == -2)
            headersArrived();
        // Until the headers are accepted the part file is closed, and the bytes are left in the
        // reply.
        if (m_result || !m_part.isOpen())
            return;
        while (m_reply->bytesAvailable() > 0) {
            const QByteArray piece = m_reply->read(kReadPiece);
            if (m_part.write(piece) != piece.size())
                return fail(0, QStringLiteral("cannot write %1").arg(m_part.fileName()));
            m_got += piece.size();
            m_lastByte.restart();
        }
        // Only checked when a length was announced; with -1 any count passes here.
        if (m_announced >= 0 && m_got > m_announced)
            return fail(status(), QStringLiteral("more bytes than announced"));
        // A progress line goes out at most every 250 ms.
        if (m_lastProgress.elapsed() >= 250)
            progress();
    }

    void progress()
    {
        m_lastProgress.restart();
        // At least 1 ms avoids a division by zero; 500000 bytes after 2000 ms gives a rate of
        // 250000 bytes per second.
        const qint64 elapsed = std::max<qint64>(1, m_started.elapsed());
        Tell(QStringLiteral("progress %1 %2 %3").arg(m_got).arg(m_announced).arg(m_got * 1000 / elapsed));
    }

    void watchTick()
    {
        if (gCancelRequested) {
            Tell(QStringLiteral("status cancelled"));
            return end({kDownloadCancelled, QStringLiteral("cancelled")});
        }
        // m_lastByte starts with the request, so a slow first answer counts toward the stall limit
        // too.
        if (m_lastByte.elapsed() > m_settings.stallSeconds * 1000LL)
            fail(status(), QStringLiteral("no byte for %1 seconds").arg(m_settings.stallSeconds));
    }

    void finished()
    {
        // Bytes still waiting in the reply are written before the final checks.
        writeAvailable();
        if (m_result)
            return;
        // The guard's abort would read as "Operation canceled".
        if (const QString refused = RefusedRedirectOf(m_reply); !refused.isEmpty())
            return fail(status(), QStringLiteral("the redirect to %1 is not allowed").arg(refused));
        if (m_reply->error() != QNetworkReply::NoError)
            return fail(status(), m_reply->errorString());
        if (status() < 200 || status() >= 300)
            return fail(status(), QStringLiteral("unexpected answer"));
        if (m_announced >= 0 && m_got != m_announced)
            return fail(status(), QStringLiteral("%1 of %2 bytes arrived").arg(m_got).arg(m_announced));
        if (m_got == 0)
            return fail(status(), QStringLiteral("empty file"));
        // The comma expression closes the file and then checks the error that closing left.
        if (!m_part.flush() || (m_part.close(), m_part.error() != QFileDevice::NoError))
            return fail(0, QStringLiteral("cannot write %1").arg(m_part.fileName()));
        // QFile::rename does not overwrite, so an existing target is removed first.
        if (QFileInfo::exists(m_target) && !QFile::remove(m_target))
            return fail(0, QStringLiteral("cannot replace %1").arg(m_target));
        if (!QFile::rename(m_part.fileName(), m_target))
            return fail(0, QStringLiteral("cannot rename to %1").arg(m_target));
        // A last progress line reports the final count before "completed".
        progress();
        Tell(QStringLiteral("completed %1").arg(m_got));
        end({kDownloadDone, {}});
    }

    // A reference: the settings must outlive the Transfer, as the local in RunDownloadHelper does.
    const NetworkSettings& m_settings;
    const DownloadMode m_mode;
    const QUrl m_url;
    const QString m_target;
    QFile m_part;
    QEventLoop m_loop;
    QNetworkReply* m_reply = nullptr;
    QElapsedTimer m_started;
    QElapsedTimer m_lastByte;
    QElapsedTimer m_lastProgress;
    qint64 m_announced = -2; // -2: no answer yet, -1: none announced
    qint64 m_got = 0;
    std::optional<VerbResult> m_result;
};

// Bad arguments are also reported on standard output, with HTTP code 0.
VerbResult BadArguments(const QString& reason)
{
    Tell(QStringLiteral("failed 0 %1").arg(reason));
    return {kDownloadBadArguments, reason};
}

} // namespace

QString DownloadVerb(DownloadMode mode)
{
    return mode == DownloadMode::Inet ? QStringLiteral("downloadbarinet") : QStringLiteral("downloadbarasync");
}

VerbResult RunDownloadHelper(const AppPaths& paths, DownloadMode mode, const QStringList& arguments)
{
    if (arguments.size() != 4)
        return BadArguments(QStringLiteral("expected slot, address, file name and temp folder"));
    bool number = false;
    const int slot = arguments[0].toInt(&number);
    if (!number || slot < 0 || slot > kLastSlot)
        return BadArguments(QStringLiteral("bad slot \"%1\"").arg(arguments[0]));
    // StrictMode rejects a malformed address instead of repairing it.
    const QUrl url(arguments[1], QUrl::StrictMode);
    if (!IsSecureOrLoopbackAddress(url))
        return BadArguments(QStringLiteral("\"%1\" is no https address").arg(arguments[1]));
    const QString& name = arguments[2];
    // A single path element keeps the target inside the temp folder.
    if (!IsSinglePathElement(name))
        return BadArguments(QStringLiteral("\"%1\" is not a single file name").arg(name));
    const QString& temp = arguments[3];
    if (!QDir::isAbsolutePath(temp) || !FolderExists(temp))
        return BadArguments(QStringLiteral("\"%1\" is no existing absolute folder").arg(temp));

    // The watcher starts only once every argument has passed its check.
    WatchStandardInput();
    const NetworkSettings settings = ReadNetworkSettings(paths);
    Transfer transfer(settings, mode, url, QDir(temp).filePath(name));
    return transfer.run();
}

std::optional<ProcessRequest> DownloadHelperRequest(const QString& programFile, const QString& programFolder,
                                                    DownloadMode mode, int slot, const DownloadItem& item,
                                                    const QString& tempFolder)
{
    // Nothing is returned when the command text cannot be built; otherwise the whole text goes as
    // the program's single argument.
    const std::optional<QString> text =
        BuildHelperCommandText(DownloadVerb(mode), {QString::number(slot), item.URL, item.FileName, tempFolder});
    if (!text)
        return std::nullopt;
    ProcessRequest request;
    request.program = programFile;
    request.arguments = {*text};
    request.workingFolder = programFolder;
    return request;
}
