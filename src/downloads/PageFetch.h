#pragma once

#include "downloads/NetworkSettings.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Why a fetch brought nothing back.
enum class FetchFailure {
    None,
    NotAllowed,      // neither https nor loopback: not requested
    TimedOut,        // no byte within the timeout
    Cancelled,       // the user ended the wait
    RedirectRefused, // led to a host outside the allow-list, or from https to http
    Network,         // the network layer's own error
    Status,          // a status other than 2xx
    TooLarge,
    Empty,
    CutShort, // the connection closed before the announced length
};

// What a page fetch brought back.
struct FetchResult {
    int status = 0; // the HTTP status; 0 when no answer came
    QByteArray body;
    // None for a 2xx answer that was read whole; FetchErrorText tells the others to the user.
    FetchFailure failure = FetchFailure::None;
    QString address;     // the address asked for
    QString detail;      // where a refused redirect led
    qint64 count = 0;    // seconds waited, the size limit, bytes that came, the network error number
    qint64 expected = 0; // the length a page cut short announced

    bool ok() const { return failure == FetchFailure::None; }
    bool cancelled() const { return failure == FetchFailure::Cancelled; }
    QString text() const { return QString::fromUtf8(body); }
};

// Why a fetch failed, for the user, in Korean or English; empty for a good one.
QString FetchErrorText(const FetchResult& result, bool korean);

// The user's Cancel of the network waits it is handed to: each ends at once, and a wait
// that starts after it ends before it sends anything.
class WaitCancel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool isCancelled() const { return m_cancelled; }

public slots:
    void cancel();

signals:
    void cancelled();

private:
    bool m_cancelled = false;
};

// A GET or HEAD request as every download makes it: the configured User-agent, no proxy
// for loopback, redirects followed only as GuardRedirects allows.
QNetworkRequest MakeNetworkRequest(const QUrl& url, const NetworkSettings& settings);
// Follows a redirect of `reply` only to https or loopback, to the host first asked or one
// of `hosts`, and never from https to http; aborts the reply otherwise.
void GuardRedirects(QNetworkReply* reply, const QStringList& hosts);
// Where a redirect GuardRedirects refused would have led; empty when none was refused.
QString RefusedRedirectOf(const QNetworkReply* reply);
// A manager that takes loopback addresses directly, whatever proxy the system names.
void UseNoProxyForLoopback(QNetworkAccessManager& manager);

// One page (GET, read whole up to a limit) or size (HEAD) request, run by signals: done()
// comes once, from the event loop, and nothing blocks meanwhile. A request that is
// refused before it is sent (an address neither https nor loopback) ends the same way.
class PageRequest : public QObject {
    Q_OBJECT
public:
    enum class Method { Get, Head };
    PageRequest(const QUrl& url, const NetworkSettings& settings, Method method, qint64 maxBytes = 8 * 1024 * 1024,
                QObject* parent = nullptr);
    ~PageRequest() override;

    void start();
    bool isFinished() const { return m_finished; }
    const FetchResult& result() const { return m_result; }
    // A HEAD's announced length, 0 when there is none.
    qint64 announcedSize() const { return m_size; }

public slots:
    void cancel();

signals:
    void done();

private:
    void restartQuietTimer();
    void readPiece();
    void finish();

    QUrl m_url;
    NetworkSettings m_settings;
    Method m_method;
    qint64 m_maxBytes;
    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_quiet = nullptr;
    FetchResult m_result;
    qint64 m_size = 0;
    bool m_started = false;
    bool m_finished = false;
    bool m_timedOut = false;
    bool m_cancelled = false;
    bool m_tooLarge = false;
};

// The page at `url`, read whole. The caller waits, but the event loop keeps running with
// the user's input (the caller holds the busy state): `cancel` ends the wait at once.
// Refused without a request: an address that is neither https nor loopback. Fails: no
// answer within the timeout, a status other than 2xx, no byte of body, or more than
// `maxBytes`.
FetchResult FetchPageText(const QUrl& url, const NetworkSettings& settings, qint64 maxBytes = 8 * 1024 * 1024,
                          const WaitCancel* cancel = nullptr);
// The same fetch by signals: returns at once; `answer` runs later, from the event loop,
// unless `owner` has gone by then.
void FetchPageLater(QObject* owner, const QUrl& url, const NetworkSettings& settings, qint64 maxBytes,
                    std::function<void(const FetchResult&)> answer);

// The size the server announces for `url` (a HEAD request, 64-bit); 0 when it cannot be
// had: no answer, a status other than 2xx, no or a malformed Content-Length, cancelled.
// Waits as FetchPageText does.
qint64 GetRemoteFileSize(const QUrl& url, const NetworkSettings& settings, const WaitCancel* cancel = nullptr);
