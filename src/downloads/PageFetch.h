#pragma once

#include "downloads/NetworkSettings.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// What a page fetch brought back.
struct FetchResult {
    int status = 0; // the HTTP status; 0 when no answer came
    QByteArray body;
    QString error; // empty for a 2xx answer that was read whole

    bool ok() const { return error.isEmpty(); }
    QString text() const { return QString::fromUtf8(body); }
};

// A GET or HEAD request as every download makes it: the configured User-agent, no proxy
// for loopback, redirects followed only to https or loopback addresses (GuardRedirects).
QNetworkRequest MakeNetworkRequest(const QUrl& url, const NetworkSettings& settings);
// Follows a redirect of `reply` only when it leads to https or loopback, else aborts it.
void GuardRedirects(QNetworkReply* reply);
// A manager that takes loopback addresses directly, whatever proxy the system names.
void UseNoProxyForLoopback(QNetworkAccessManager& manager);

// The page at `url`, read whole while the caller's event loop keeps running. Refused
// without a request: an address that is neither https nor loopback. Fails: no answer within
// the timeout, a status other than 2xx, no byte of body, or more than `maxBytes`.
FetchResult FetchPageText(const QUrl& url, const NetworkSettings& settings, qint64 maxBytes = 8 * 1024 * 1024);

// The size the server announces for `url` (a HEAD request, 64-bit); 0 when it cannot be
// had: no answer, a status other than 2xx, no or a malformed Content-Length.
qint64 GetRemoteFileSize(const QUrl& url, const NetworkSettings& settings);
