#include "support/LoopbackHttpServer.h"

#include <QEventLoop>
#include <QPointer>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

// Hands each accepted socket over as a descriptor, so that a TLS connection gets a QSslSocket.
class DescriptorServer : public QTcpServer {
public:
    std::function<void(qintptr)> take;

protected:
    void incomingConnection(qintptr descriptor) override { take(descriptor); }
};

constexpr qint64 kPiece = 64 * 1024;

// A certificate of our own for 127.0.0.1 and localhost, made for these tests only
// (openssl req -x509, RSA 2048, 100 years), and its key.
const char* const kLoopbackCertificate = "-----BEGIN CERTIFICATE-----\n"
                                         "MIIDJzCCAg+gAwIBAgIUOdL2EV0187CleMSCRxYG46dVGDMwDQYJKoZIhvcNAQEL\n"
                                         "BQAwFDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNTAyMTAxOVoYDzIxMjYx\n"
                                         "MTIxMDIxMDE5WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwggEiMA0GCSqGSIb3DQEB\n"
                                         "AQUAA4IBDwAwggEKAoIBAQDBbnrghG/On3mCqNUr43DI3C7IdIuiaXQMEOOWfLaR\n"
                                         "WT7PUjCxPCKLL3T5M63+zu7Tgf6KjJ+7hJhyQ+FvVNyLS4VT4vksi5u7ZRvPUU+G\n"
                                         "HqV2SY/O9CPdTWoe8wP7nvDKPzmqRzcnY2p/lYGYy4lWPZfnyVOWbZcuPmemvRil\n"
                                         "d4lWnBMQaUeXCj45uDmCkhw2g1U/uIEjl0y0lg+Z0rT9W6hhvUkainwHiH2xSa9h\n"
                                         "dXgmwD/ybNMKTYqlosxLJ4HOn8POWloaN7KdjRTzJHCJu93hsgKj9D8WKBZpxbdF\n"
                                         "Dz3qhbbTDV28+UDj/StVipho2PxPJvNTLNiBZD4Xx65PAgMBAAGjbzBtMB0GA1Ud\n"
                                         "DgQWBBQHo/pvjUgTd72ba/H9QB//B1L2zDAfBgNVHSMEGDAWgBQHo/pvjUgTd72b\n"
                                         "a/H9QB//B1L2zDAaBgNVHREEEzARhwR/AAABgglsb2NhbGhvc3QwDwYDVR0TAQH/\n"
                                         "BAUwAwEB/zANBgkqhkiG9w0BAQsFAAOCAQEATEIh87kIHvcVj3ACSrzwHlkXbYo2\n"
                                         "+17AtrrsRWCsK/aPPbAPFSGewi2xXrGk/R9aAFutPfmpeFY0gRUci/9B9m/7QF8t\n"
                                         "k02SGpdH2AU8d6PLalFi5dDqoO1TvdsIvjSBeg+1EZlIFoUFR8YAssqt+upVjsyp\n"
                                         "FsOi6D+a4RB5utqn6EHOBGtKCmiObnVOoFagF2EErDDRUPUQ9uKzjB27jTkqvVVZ\n"
                                         "r0RaFKd6bOBFukEjUVQAbQ63XVpbwaru30S5XMIpONFF0g5D/lMUWaNh/u8G6EcI\n"
                                         "WbhcpgI0CFxoLD9YWEIVJgnMWo8WHmUaH8ctT0dNmGxV7B9dPqUs+mdVfA==\n"
                                         "-----END CERTIFICATE-----\n";
const char* const kLoopbackKey = "-----BEGIN PRIVATE KEY-----\n"
                                 "MIIEvgIBADANBgkqhkiG9w0BAQEFAASCBKgwggSkAgEAAoIBAQDBbnrghG/On3mC\n"
                                 "qNUr43DI3C7IdIuiaXQMEOOWfLaRWT7PUjCxPCKLL3T5M63+zu7Tgf6KjJ+7hJhy\n"
                                 "Q+FvVNyLS4VT4vksi5u7ZRvPUU+GHqV2SY/O9CPdTWoe8wP7nvDKPzmqRzcnY2p/\n"
                                 "lYGYy4lWPZfnyVOWbZcuPmemvRild4lWnBMQaUeXCj45uDmCkhw2g1U/uIEjl0y0\n"
                                 "lg+Z0rT9W6hhvUkainwHiH2xSa9hdXgmwD/ybNMKTYqlosxLJ4HOn8POWloaN7Kd\n"
                                 "jRTzJHCJu93hsgKj9D8WKBZpxbdFDz3qhbbTDV28+UDj/StVipho2PxPJvNTLNiB\n"
                                 "ZD4Xx65PAgMBAAECggEADJ4bT9fzvyOx9m7y8Nj2O3P5bUQE88QzOLJFVkSuWA7d\n"
                                 "RQLUgEsu6atf0v2nBO8UryFUrE7+AGpm01VQOEXt2PxFJzKwFFLLBs9SoBRqvpHz\n"
                                 "MyMbSWGtkTsCiCBMCzbT+C1lopDgrSYUBVyIRqJIRCLibNE6LZ7adL7HXh4JpIlp\n"
                                 "huet/vXYhTtgVneySzDPcAYB+W0lgwqhXsKHfkjmcCzvQwGdppHsLRcW8BFGaU64\n"
                                 "Cx2ghI/pjiNQjvn1s2Gaj8FdxluzCU9niBJhkfYCHFShLMhXJm0SYfAWM7f/cW6t\n"
                                 "VSH3/wpxip6eu7DmwMPTGuZY8EoCbHf/hf7Pk4l8qQKBgQDulrT7hJLYnoCZ+VXo\n"
                                 "ZBfZoc4UY/Wb5FKtc4Mysz8krEacfCWC2qHXx+wIb9KJobtHjSW3Q21jCod/I0gZ\n"
                                 "XmSV8QujmZL5PZFYG1EFR8UcnrCZhNWoGfWe9ITxXe/tDk7TOX5huK59Q9TiQ7y9\n"
                                 "o48ZFEqgtsRE+xFfJcPuhdoU7QKBgQDPjCbA6sMAqWDjFAI4COnYLb4OaTKkFUgS\n"
                                 "FiTAtPg+ZGbwtqbirtZzzWX2eVLUZJPX+6bkSxZOSC4UeWaTOe6zA9kjotDBoeDP\n"
                                 "Eo7XTIr6br4MKvKDsVMScpIwftvEvR85x0l+10Z4NoreRyrnZcbO3xktJdUTKJhF\n"
                                 "Uee3kOgEqwKBgQCKUz3ihN5OULbmjjRMY5ugRbsg/0MqepmkjlAGWP3G2Uqm9yMY\n"
                                 "VoF2hSZHTe2WdfoKZb70HVeSEEy2XVIzwxI2DGZfF26qqhNWLaAvm4igKzDgEK9+\n"
                                 "om5RFhrthTTRD3aL581qApTHc0g9VmBa4jTYqXcK7mukQpuzukV6SIhDkQKBgAju\n"
                                 "OuyqLWHl5+ldfwryNz26Gid8l1VAJS3CDirMnrHwmA1bjqrKYyfweqa0acAB4+qz\n"
                                 "RWclY/xSVslCwAstvvus+rbx1pG+aXH/lm3lOUW1ZjAX2P+Zrb1peKjljIdWq/VM\n"
                                 "gfkXQk0B68/MuCfk1T0plGfA7P46DPNOpu3bKmCpAoGBAK2TblXapwg5wA1qmi7L\n"
                                 "wEmYGXvX0leryeOrDrNIai23tEUl0osxBy6QSKjEyQnZifyTccxFjnYzkYdtpsvl\n"
                                 "flcKvTskj4ZK5nj6/JAcnJbTCqwPu50UUOwH4/hq+ZT4eNdQgdbHiyKo2884g1AJ\n"
                                 "/RvxYCQWApk6llJIo3Kjms7x\n"
                                 "-----END PRIVATE KEY-----\n";

QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

QByteArray GeneratedBytes(qint64 offset, qint64 count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (qint64 i = 0; i < count; ++i) {
        const quint64 at = static_cast<quint64>(offset + i);
        bytes[i] = static_cast<char>((at * 7u) ^ (at >> 9) ^ (at >> 17));
    }
    return bytes;
}

HttpReply HttpReply::Whole(QByteArray body)
{
    HttpReply reply;
    reply.body = std::move(body);
    return reply;
}

HttpReply HttpReply::Chunked(QByteArray body)
{
    HttpReply reply = Whole(std::move(body));
    reply.framing = Framing::Chunked;
    return reply;
}

HttpReply HttpReply::Generated(qint64 size)
{
    HttpReply reply;
    reply.generatedSize = size;
    return reply;
}

HttpReply HttpReply::Status(int status)
{
    HttpReply reply = Whole(QByteArray("status ") + QByteArray::number(status));
    reply.status = status;
    return reply;
}

HttpReply HttpReply::Redirect(const QUrl& target, int status)
{
    HttpReply reply = Status(status);
    reply.location = target.toEncoded();
    return reply;
}

HttpReply HttpReply::Truncated(QByteArray body, qint64 sendBytes)
{
    HttpReply reply = Whole(std::move(body));
    reply.sendBytes = sendBytes;
    return reply;
}

HttpReply HttpReply::Stall(QByteArray body, qint64 after)
{
    HttpReply reply = Whole(std::move(body));
    reply.stallAfter = after;
    return reply;
}

HttpReply HttpReply::HugeLength(qint64 announced)
{
    HttpReply reply = Whole(QByteArray(1024, 'h'));
    reply.announcedLength = announced;
    reply.stallAfter = 1024;
    return reply;
}

HttpReply HttpReply::Silent()
{
    HttpReply reply;
    reply.silent = true;
    return reply;
}

QSslCertificate LoopbackCertificate()
{
    return QSslCertificate(QByteArray(kLoopbackCertificate), QSsl::Pem);
}

TrustedLoopbackCertificate::TrustedLoopbackCertificate() : m_previous(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration trusting = m_previous;
    trusting.addCaCertificate(LoopbackCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
}

TrustedLoopbackCertificate::~TrustedLoopbackCertificate()
{
    QSslConfiguration::setDefaultConfiguration(m_previous);
}

LoopbackHttpServer::LoopbackHttpServer(Tls tls, int maxRequests, int lifetimeSeconds)
    : LoopbackHttpServer(maxRequests, lifetimeSeconds, tls == Tls::On)
{
}

LoopbackHttpServer::LoopbackHttpServer(int maxRequests, int lifetimeSeconds)
    : LoopbackHttpServer(maxRequests, lifetimeSeconds, false)
{
}

LoopbackHttpServer::LoopbackHttpServer(int maxRequests, int lifetimeSeconds, bool tls)
    : m_maxRequests(maxRequests), m_tls(tls)
{
    std::promise<quint16> ready;
    std::future<quint16> port = ready.get_future();
    m_thread = std::thread([this, lifetimeSeconds, &ready] { run(lifetimeSeconds, ready); });
    m_port = port.get();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    m_stop = true;
    m_thread.join();
}

void LoopbackHttpServer::route(const QString& path, QList<HttpReply> replies)
{
    std::lock_guard lock(m_mutex);
    m_routes.insert(path, std::move(replies));
}

void LoopbackHttpServer::routeBy(const QString& path, std::function<HttpReply()> choose)
{
    std::lock_guard lock(m_mutex);
    m_choosers.insert(path, std::move(choose));
}

QUrl LoopbackHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_port)
                    .arg(path));
}

int LoopbackHttpServer::hits(const QString& path) const
{
    std::lock_guard lock(m_mutex);
    return m_hits.value(path);
}

int LoopbackHttpServer::getHits(const QString& path) const
{
    std::lock_guard lock(m_mutex);
    return m_getHits.value(path);
}

int LoopbackHttpServer::totalHits() const
{
    std::lock_guard lock(m_mutex);
    return m_totalHits;
}

QByteArray LoopbackHttpServer::lastHeader(const QString& path, const QByteArray& name) const
{
    std::lock_guard lock(m_mutex);
    return m_lastHeaders.value(path).value(name);
}

class LoopbackHttpServer::Connection : public QObject {
public:
    Connection(LoopbackHttpServer& server, qintptr descriptor, QObject* parent) : QObject(parent), m_server(server)
    {
        m_socket = server.m_tls ? new QSslSocket(this) : new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::readyRead, this, &Connection::read);
        connect(m_socket, &QTcpSocket::bytesWritten, this, &Connection::pump);
        connect(m_socket, &QTcpSocket::disconnected, this, &Connection::end);
        connect(m_socket, &QTcpSocket::errorOccurred, this, &Connection::end);
        if (!m_socket->setSocketDescriptor(descriptor)) {
            QTimer::singleShot(0, this, &Connection::end);
            return;
        }
        if (auto* secure = qobject_cast<QSslSocket*>(m_socket)) {
            secure->setLocalCertificate(LoopbackCertificate());
            secure->setPrivateKey(QSslKey(QByteArray(kLoopbackKey), QSsl::Rsa, QSsl::Pem));
            // The request is read when it arrives, however the handshake's last bytes and the
            // request's first came: together in one read, or apart.
            secure->startServerEncryption();
        }
    }

    ~Connection() override
    {
        m_socket->disconnect(this);
        leave();
    }

private:
    enum class Stage { Request, Sending, Holding, Closing, Done };

    void read()
    {
        const QByteArray bytes = m_socket->readAll();
        if (m_stage != Stage::Request)
            return; // a client's bytes after its request are not looked at
        m_request += bytes;
        if (m_request.contains("\r\n\r\n"))
            respond();
        else if (m_request.size() >= 64 * 1024)
            m_socket->abort();
    }

    void respond()
    {
        const QList<QByteArray> lines = m_request.left(m_request.indexOf("\r\n\r\n")).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        m_method = requestLine.value(0);
        QString path = QString::fromUtf8(requestLine.value(1));
        if (const qsizetype query = path.indexOf(QLatin1Char('?')); query >= 0)
            path.truncate(query);
        QHash<QByteArray, QByteArray> headers;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        m_reply = m_server.answer(m_method, path, headers);
        m_counted = true;
        const int running = m_server.m_inFlight.fetch_add(1) + 1;
        for (int peak = m_server.m_peak.load(); running > peak && !m_server.m_peak.compare_exchange_weak(peak, running);) {
        }
        if (m_reply.silent) {
            m_stage = Stage::Holding; // until the client leaves
            return;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(m_reply.status) + ' ' + ReasonPhrase(m_reply.status) + "\r\n";
        head += "Connection: close\r\nContent-Type: application/octet-stream\r\n";
        if (!m_reply.location.isEmpty())
            head += "Location: " + m_reply.location + "\r\n";
        if (m_reply.framing == HttpReply::Framing::Length)
            head += "Content-Length: "
                    + QByteArray::number(m_reply.announcedLength >= 0 ? m_reply.announcedLength : m_reply.bodySize())
                    + "\r\n";
        else if (m_reply.framing == HttpReply::Framing::Chunked)
            head += "Transfer-Encoding: chunked\r\n";
        m_socket->write(head + "\r\n");
        m_limit = 0;
        if (m_method != "HEAD") {
            m_limit = m_reply.bodySize();
            if (m_reply.sendBytes >= 0)
                m_limit = std::min(m_limit, m_reply.sendBytes);
            if (m_reply.stallAfter >= 0)
                m_limit = std::min(m_limit, m_reply.stallAfter);
        }
        m_stage = Stage::Sending;
        pump();
    }

    // Writes the next pieces while little is waiting to go out; a large body is made as it goes.
    void pump()
    {
        if (m_stage == Stage::Closing && m_socket->bytesToWrite() == 0)
            leave();
        if (m_stage != Stage::Sending)
            return;
        while (m_offset < m_limit && m_socket->bytesToWrite() <= 4 * kPiece) {
            const qint64 count = std::min(kPiece, m_limit - m_offset);
            const QByteArray piece =
                m_reply.generatedSize >= 0 ? GeneratedBytes(m_offset, count) : m_reply.body.mid(m_offset, count);
            m_socket->write(m_reply.framing == HttpReply::Framing::Chunked
                                ? QByteArray::number(count, 16) + "\r\n" + piece + "\r\n"
                                : piece);
            m_offset += count;
        }
        if (m_offset < m_limit)
            return;
        if (m_method != "HEAD" && m_reply.stallAfter >= 0) {
            m_stage = Stage::Holding;
            return;
        }
        if (m_method != "HEAD" && m_reply.framing == HttpReply::Framing::Chunked && m_reply.sendBytes < 0)
            m_socket->write("0\r\n\r\n");
        m_stage = Stage::Closing;
        if (m_socket->bytesToWrite() == 0)
            leave();
        // Closes once everything written went out.
        m_socket->disconnectFromHost();
    }

    // The request is answered (or the client left): it no longer counts as being answered.
    void leave()
    {
        if (m_counted) {
            m_counted = false;
            m_server.m_inFlight.fetch_sub(1);
        }
    }

    void end()
    {
        if (m_stage == Stage::Done)
            return;
        m_stage = Stage::Done;
        leave();
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->abort();
        deleteLater();
    }

    LoopbackHttpServer& m_server;
    QTcpSocket* m_socket = nullptr;
    Stage m_stage = Stage::Request;
    QByteArray m_request;
    QByteArray m_method;
    HttpReply m_reply;
    qint64 m_offset = 0;
    qint64 m_limit = 0;
    bool m_counted = false;
};

void LoopbackHttpServer::run(int lifetimeSeconds, std::promise<quint16>& ready)
{
    QEventLoop loop; // first: it gives this thread the event dispatcher the sockets need
    QObject connections;
    DescriptorServer server;
    server.take = [this, &connections](qintptr descriptor) {
        if (m_accepted++ >= m_maxRequests) {
            QTcpSocket refused;
            refused.setSocketDescriptor(descriptor);
            refused.abort();
            return;
        }
        new Connection(*this, descriptor, &connections);
    };
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        ready.set_value(0);
        return;
    }
    ready.set_value(server.serverPort());
    QTimer stopAsked;
    QObject::connect(&stopAsked, &QTimer::timeout, &loop, [this, &loop] {
        if (m_stop)
            loop.quit();
    });
    stopAsked.start(20);
    QTimer::singleShot(lifetimeSeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    m_stop = true;
    server.close();
    // `connections` ends every connection still open, then the server.
}

HttpReply LoopbackHttpServer::answer(const QByteArray& method, const QString& path,
                                     const QHash<QByteArray, QByteArray>& headers)
{
    std::lock_guard lock(m_mutex);
    const int hit = m_hits.value(path);
    m_hits[path] = hit + 1;
    if (method == "GET")
        ++m_getHits[path];
    ++m_totalHits;
    m_lastHeaders.insert(path, headers);
    if (const auto chooser = m_choosers.constFind(path); chooser != m_choosers.constEnd())
        return (*chooser)();
    const auto route = m_routes.constFind(path);
    if (route != m_routes.constEnd() && !route->isEmpty())
        return route->value(std::min<qsizetype>(hit, route->size() - 1));
    return HttpReply::Status(404);
}
