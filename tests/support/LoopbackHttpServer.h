#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The certificate a TLS LoopbackHttpServer shows.
QSslCertificate LoopbackCertificate();

// While it lives, requests made with the default TLS configuration trust that certificate.
class TrustedLoopbackCertificate {
public:
    TrustedLoopbackCertificate();
    ~TrustedLoopbackCertificate();
    TrustedLoopbackCertificate(const TrustedLoopbackCertificate&) = delete;
    TrustedLoopbackCertificate& operator=(const TrustedLoopbackCertificate&) = delete;

private:
    QSslConfiguration m_previous;
};

// What the server answers to one request of a path.
struct HttpReply {
    enum class Framing {
        Length,  // Content-Length, then the body
        Chunked, // Transfer-Encoding: chunked, no length
        None,    // no length: the body ends when the connection closes
    };

    int status = 200;
    Framing framing = Framing::Length;
    QByteArray body;
    qint64 generatedSize = -1;   // >= 0: the body is GeneratedBytes(0, generatedSize), made while sending
    qint64 announcedLength = -1; // >= 0: the Content-Length told, whatever is sent
    qint64 sendBytes = -1;       // >= 0: only this many body bytes go out, then the connection closes
    qint64 stallAfter = -1;      // >= 0: after this many body bytes nothing more is sent until the client leaves
    QByteArray location;         // a Location header (redirects)
    bool silent = false;         // nothing at all is sent, not even a status line, until the client leaves

    static HttpReply Whole(QByteArray body);
    static HttpReply Chunked(QByteArray body);
    static HttpReply Generated(qint64 size);
    static HttpReply Status(int status);
    static HttpReply Redirect(const QUrl& target, int status = 302);
    static HttpReply Truncated(QByteArray body, qint64 sendBytes);
    static HttpReply Stall(QByteArray body, qint64 after);
    static HttpReply HugeLength(qint64 announced);
    // A server that accepts the request and never answers.
    static HttpReply Silent();

    qint64 bodySize() const { return generatedSize >= 0 ? generatedSize : body.size(); }
};

// The bytes a Generated reply sends from `offset` on: a pattern that shows misplaced pieces.
QByteArray GeneratedBytes(qint64 offset, qint64 count);

// A small HTTP/1.1 server on 127.0.0.1 (port 0) for tests of the download code: each path
// answers from a list of replies, one per hit (the last one repeats); unknown paths get 404.
// Every reply closes its connection, so a hit is a connection and the peak of requests being
// answered at once is the peak of parallel downloads. Bounded: it answers at most
// `maxRequests` requests and stops on its own after `lifetimeSeconds`.
// It runs an event loop on a thread of its own and serves every connection there by its
// signals, with no waits of its own: a slow machine makes it slow, never deaf.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(int maxRequests = 400, int lifetimeSeconds = 300);
    // With Tls::On the server speaks TLS with a certificate of its own for 127.0.0.1 (see
    // TrustedLoopbackCertificate) and its addresses are https.
    enum class Tls { Off, On };
    explicit LoopbackHttpServer(Tls tls, int maxRequests = 400, int lifetimeSeconds = 300);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void route(const QString& path, QList<HttpReply> replies);
    void route(const QString& path, HttpReply reply) { route(path, QList<HttpReply>{std::move(reply)}); }
    // The reply to each request of `path` is chosen when it arrives, on the server's thread.
    void routeBy(const QString& path, std::function<HttpReply()> choose);

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port><path>"; `path` starts with '/'.
    QUrl url(const QString& path) const;
    QString address(const QString& path) const { return url(path).toString(); }

    int hits(const QString& path) const;    // GET and HEAD requests of the path
    int getHits(const QString& path) const; // GET requests only
    int totalHits() const;
    int peakParallel() const { return m_peak.load(); }
    // The value of a request header of the last request of `path` (name in lower case).
    QByteArray lastHeader(const QString& path, const QByteArray& name) const;

private:
    // One accepted connection, served by events on the server's thread.
    class Connection;

    LoopbackHttpServer(int maxRequests, int lifetimeSeconds, bool tls);
    void run(int lifetimeSeconds, std::promise<quint16>& ready);
    // Counts a request and picks its reply.
    HttpReply answer(const QByteArray& method, const QString& path, const QHash<QByteArray, QByteArray>& headers);

    const int m_maxRequests;
    const bool m_tls = false;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_inFlight{0};
    std::atomic<int> m_peak{0};
    int m_accepted = 0; // the server's thread only
    mutable std::mutex m_mutex;
    QHash<QString, QList<HttpReply>> m_routes;
    QHash<QString, std::function<HttpReply()>> m_choosers;
    QHash<QString, int> m_hits;
    QHash<QString, int> m_getHits;
    QHash<QString, QHash<QByteArray, QByteArray>> m_lastHeaders;
    int m_totalHits = 0;
    std::thread m_thread;
};
