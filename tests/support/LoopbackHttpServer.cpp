#include "support/LoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <future>

namespace {

// Hands accepted sockets over as descriptors, so each connection gets its own thread and
// a socket made there.
class DescriptorServer : public QTcpServer {
public:
    QList<qintptr> taken;

protected:
    void incomingConnection(qintptr descriptor) override { taken << descriptor; }
};

constexpr qint64 kPiece = 64 * 1024;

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

LoopbackHttpServer::LoopbackHttpServer(int maxRequests, int lifetimeSeconds) : m_maxRequests(maxRequests)
{
    std::promise<quint16> ready;
    std::future<quint16> port = ready.get_future();
    m_acceptThread = std::thread([this, lifetimeSeconds, &ready] {
        DescriptorServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            ready.set_value(0);
            return;
        }
        ready.set_value(server.serverPort());
        QElapsedTimer alive;
        alive.start();
        while (!m_stop && alive.elapsed() < lifetimeSeconds * 1000LL) {
            server.waitForNewConnection(50);
            for (const qintptr descriptor : std::exchange(server.taken, {})) {
                if (m_accepted.fetch_add(1) >= m_maxRequests) {
                    QTcpSocket refused;
                    refused.setSocketDescriptor(descriptor);
                    refused.abort();
                    continue;
                }
                m_connections.emplace_back([this, descriptor] { serve(descriptor); });
            }
        }
        m_stop = true;
        for (std::thread& connection : m_connections)
            connection.join();
    });
    m_port = port.get();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    m_stop = true;
    m_acceptThread.join();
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
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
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

void LoopbackHttpServer::serve(qintptr descriptor)
{
    QTcpSocket socket;
    socket.setSocketDescriptor(descriptor);
    const auto alive = [&] { return !m_stop && socket.state() == QAbstractSocket::ConnectedState; };

    QByteArray request;
    while (alive() && !request.contains("\r\n\r\n") && request.size() < 64 * 1024) {
        if (socket.waitForReadyRead(50))
            request += socket.readAll();
    }
    if (!request.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> lines = request.left(request.indexOf("\r\n\r\n")).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QByteArray method = requestLine.value(0);
    QString path = QString::fromUtf8(requestLine.value(1));
    if (const qsizetype query = path.indexOf(QLatin1Char('?')); query >= 0)
        path.truncate(query);
    QHash<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }

    HttpReply reply = HttpReply::Status(404);
    {
        std::lock_guard lock(m_mutex);
        const int hit = m_hits.value(path);
        m_hits[path] = hit + 1;
        if (method == "GET")
            ++m_getHits[path];
        ++m_totalHits;
        m_lastHeaders.insert(path, headers);
        const auto route = m_routes.constFind(path);
        if (const auto chooser = m_choosers.constFind(path); chooser != m_choosers.constEnd())
            reply = (*chooser)();
        else if (route != m_routes.constEnd() && !route->isEmpty())
            reply = route->value(std::min<qsizetype>(hit, route->size() - 1));
    }
    const int running = m_inFlight.fetch_add(1) + 1;
    for (int peak = m_peak.load(); running > peak && !m_peak.compare_exchange_weak(peak, running);) {
    }

    if (reply.silent) {
        while (alive()) {
            socket.waitForReadyRead(50);
            socket.readAll();
        }
        m_inFlight.fetch_sub(1);
        return;
    }
    const auto send = [&](const QByteArray& bytes) {
        socket.write(bytes);
        while (alive() && socket.bytesToWrite() > 4 * kPiece)
            socket.waitForBytesWritten(50);
    };
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + ReasonPhrase(reply.status) + "\r\n";
    head += "Connection: close\r\nContent-Type: application/octet-stream\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    if (reply.framing == HttpReply::Framing::Length)
        head += "Content-Length: "
                + QByteArray::number(reply.announcedLength >= 0 ? reply.announcedLength : reply.bodySize()) + "\r\n";
    else if (reply.framing == HttpReply::Framing::Chunked)
        head += "Transfer-Encoding: chunked\r\n";
    send(head + "\r\n");

    if (method != "HEAD") {
        qint64 limit = reply.bodySize();
        if (reply.sendBytes >= 0)
            limit = std::min(limit, reply.sendBytes);
        if (reply.stallAfter >= 0)
            limit = std::min(limit, reply.stallAfter);
        for (qint64 offset = 0; offset < limit && alive(); offset += kPiece) {
            const qint64 count = std::min(kPiece, limit - offset);
            const QByteArray piece =
                reply.generatedSize >= 0 ? GeneratedBytes(offset, count) : reply.body.mid(offset, count);
            send(reply.framing == HttpReply::Framing::Chunked ? QByteArray::number(count, 16) + "\r\n" + piece + "\r\n"
                                                              : piece);
        }
        if (reply.stallAfter >= 0) {
            while (alive()) {
                socket.waitForBytesWritten(20);
                socket.waitForReadyRead(50);
                socket.readAll();
            }
        } else if (reply.framing == HttpReply::Framing::Chunked && reply.sendBytes < 0) {
            send("0\r\n\r\n");
        }
    }
    while (alive() && socket.bytesToWrite() > 0)
        socket.waitForBytesWritten(50);
    m_inFlight.fetch_sub(1);
    if (socket.state() == QAbstractSocket::ConnectedState) {
        socket.disconnectFromHost();
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(1000);
    }
}
