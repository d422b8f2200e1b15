// The loopback server the download tests talk to must answer however the client's bytes
// arrive: a TLS client may send its request right behind the end of the handshake, so that
// the server reads both at once (as a slow machine also makes happen).
#include "support/LoopbackHttpServer.h"

#include <QSslSocket>
#include <gtest/gtest.h>

namespace {

TEST(LoopbackHttpServer, ARequestSentTogetherWithTheEndOfTheHandshakeIsAnswered)
{
    const TrustedLoopbackCertificate trusted;
    LoopbackHttpServer server(LoopbackHttpServer::Tls::On);
    server.route(QStringLiteral("/page"), HttpReply::Whole("secure page"));
    for (int round = 0; round < 10; ++round) {
        QSslSocket client;
        client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port());
        // Written before the handshake ends: the socket sends it with its last handshake bytes.
        client.write("GET /page HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray answer;
        // The server closes the connection after its answer; the bound is only there so that
        // a server that never answers fails the test instead of holding it.
        while (client.state() != QAbstractSocket::UnconnectedState && client.waitForReadyRead(60000))
            answer += client.readAll();
        answer += client.readAll();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 ")) << "round " << round << ": " << answer.toStdString();
        EXPECT_TRUE(answer.endsWith("secure page")) << "round " << round;
    }
    EXPECT_EQ(server.hits(QStringLiteral("/page")), 10);
}

} // namespace
