#include "downloads/PageFetch.h"

#include "core/ProgramIni.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QTimer>

namespace {

class LoopbackDirectProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        if (IsLoopbackHost(query.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

int StatusOf(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Runs `reply` to its end while events keep flowing; `onData` sees each piece of the body
// and may abort the reply. Gives up after `timeoutSeconds` without a byte.
void Await(QNetworkReply* reply, int timeoutSeconds, const std::function<void()>& onData = {})
{
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        quiet.start(timeoutSeconds * 1000);
        if (onData)
            onData();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] { quiet.start(timeoutSeconds * 1000); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    quiet.start(timeoutSeconds * 1000);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QNetworkRequest MakeNetworkRequest(const QUrl& url, const NetworkSettings& settings)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    if (!settings.userAgent.isEmpty())
        request.setRawHeader("User-Agent", settings.userAgent);
    // Sizes are checked against the bytes as sent.
    request.setRawHeader("Accept-Encoding", "identity");
    return request;
}

void GuardRedirects(QNetworkReply* reply)
{
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (IsSecureOrLoopbackAddress(target))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
}

void UseNoProxyForLoopback(QNetworkAccessManager& manager)
{
    manager.setProxyFactory(new LoopbackDirectProxyFactory);
}

FetchResult FetchPageText(const QUrl& url, const NetworkSettings& settings, qint64 maxBytes)
{
    FetchResult result;
    if (!IsSecureOrLoopbackAddress(url)) {
        result.error = QStringLiteral("%1 is no https address").arg(url.toString());
        return result;
    }
    QNetworkAccessManager manager;
    UseNoProxyForLoopback(manager);
    QNetworkReply* reply = manager.get(MakeNetworkRequest(url, settings));
    GuardRedirects(reply);
    bool tooLarge = false;
    Await(reply, settings.timeoutSeconds, [&] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes
            || result.body.size() + reply->bytesAvailable() > maxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        result.body += reply->readAll();
    });
    result.status = StatusOf(reply);
    if (!tooLarge && reply->error() == QNetworkReply::NoError)
        result.body += reply->readAll();
    if (tooLarge)
        result.error = QStringLiteral("the page at %1 is larger than %2 bytes").arg(url.toString()).arg(maxBytes);
    else if (reply->error() != QNetworkReply::NoError)
        result.error = reply->errorString();
    else if (result.status < 200 || result.status > 299)
        result.error = QStringLiteral("the server answered %1").arg(result.status);
    else if (result.body.isEmpty())
        result.error = QStringLiteral("the page at %1 is empty").arg(url.toString());
    else if (const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
             length.isValid() && result.body.size() < length.toLongLong())
        // A connection closed early is not always reported as an error.
        result.error = QStringLiteral("the page at %1 ended after %2 of its %3 bytes")
                           .arg(url.toString())
                           .arg(result.body.size())
                           .arg(length.toLongLong());
    if (!result.ok())
        result.body.clear();
    delete reply;
    return result;
}

qint64 GetRemoteFileSize(const QUrl& url, const NetworkSettings& settings)
{
    if (!IsSecureOrLoopbackAddress(url))
        return 0;
    QNetworkAccessManager manager;
    UseNoProxyForLoopback(manager);
    QNetworkReply* reply = manager.head(MakeNetworkRequest(url, settings));
    GuardRedirects(reply);
    Await(reply, settings.timeoutSeconds);
    qint64 size = 0;
    const int status = StatusOf(reply);
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299) {
        bool number = false;
        const qint64 value = reply->rawHeader("Content-Length").trimmed().toLongLong(&number);
        size = number && value > 0 ? value : 0;
    }
    delete reply;
    return size;
}
