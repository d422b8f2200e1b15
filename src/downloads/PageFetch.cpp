/*
 * Fetches a page, or the size a server announces for a file, through PageRequest. FetchPageText
 * and GetRemoteFileSize run a request to its end in a nested event loop, while FetchPageLater
 * answers through a signal. A request is sent only to https or loopback addresses, its redirects
 * pass GuardRedirects, a quiet timer aborts a reply that sends nothing for the timeout, and a GET
 * body is capped at maxBytes. Every way a request ends goes through finish(), which picks one
 * FetchFailure by a fixed order and emits done() once; FetchErrorText turns that result into the
 * user's message.
 */
#include "downloads/PageFetch.h"

#include "core/BuiltInTexts.h"
#include "core/ProgramIni.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QTimer>
#include <memory>

namespace {

// Sends loopback hosts direct and leaves every other query to the system's proxy settings;
// UseNoProxyForLoopback hands it to the manager, which takes ownership.
class LoopbackDirectProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        if (IsLoopbackHost(query.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// Name of the reply property that GuardRedirects sets and RefusedRedirectOf reads.
const char* const kRefusedRedirect = "refusedRedirect";

// Gives 0 when no HTTP answer came, since the attribute is then not set.
int StatusOf(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool IsSecure(const QUrl& url)
{
    return url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0;
}

// Runs `request` to its end; the event loop takes the user's input meanwhile.
void RunToEnd(PageRequest& request, const WaitCancel* cancel)
{
    // The loop starts only when the request has not already ended, because a done() that came
    // before exec() could never quit it.
    QEventLoop loop;
    QObject::connect(&request, &PageRequest::done, &loop, &QEventLoop::quit);
    if (cancel)
        QObject::connect(cancel, &WaitCancel::cancelled, &request, &PageRequest::cancel);
    // A Cancel given before this wait makes request.cancel() schedule a Cancelled end, and nothing
    // is sent.
    if (cancel && cancel->isCancelled())
        request.cancel(); // ends without a request
    else
        request.start();
    if (!request.isFinished())
        loop.exec();
}

} // namespace

QString FetchErrorText(const FetchResult& result, bool korean)
{
    // Each arg() call fills the next placeholder of the built-in text, in the order the text
    // expects.
    const auto text = [korean](BuiltIn id) { return BuiltInText(id, korean); };
    const QString& at = result.address;
    switch (result.failure) {
    case FetchFailure::None: return {};
    case FetchFailure::NotAllowed: return text(BuiltIn::AddressNotSecure).arg(at);
    case FetchFailure::TimedOut: return text(BuiltIn::WaitTimedOut).arg(at).arg(result.count);
    case FetchFailure::Cancelled: return text(BuiltIn::WaitCancelled);
    case FetchFailure::RedirectRefused: return text(BuiltIn::RedirectRefused).arg(at, result.detail);
    case FetchFailure::Status: return text(BuiltIn::ServerAnswered).arg(at).arg(result.status);
    case FetchFailure::TooLarge: return text(BuiltIn::PageTooLarge).arg(at).arg(result.count);
    case FetchFailure::Empty: return text(BuiltIn::PageEmpty).arg(at);
    case FetchFailure::CutShort: return text(BuiltIn::PageCutShort).arg(at).arg(result.count).arg(result.expected);
    case FetchFailure::Network:
        // For a network failure, count holds the QNetworkReply error number; four errors have
        // texts of their own, and any other shows the general text with its number.
        switch (static_cast<QNetworkReply::NetworkError>(result.count)) {
        case QNetworkReply::ConnectionRefusedError: return text(BuiltIn::ConnectionRefused).arg(at);
        case QNetworkReply::HostNotFoundError: return text(BuiltIn::HostNotFound).arg(at);
        case QNetworkReply::RemoteHostClosedError: return text(BuiltIn::ConnectionClosed).arg(at);
        case QNetworkReply::SslHandshakeFailedError: return text(BuiltIn::SecureConnectionFailed).arg(at);
        default: return text(BuiltIn::NetworkFailed).arg(at).arg(result.count);
        }
    }
    return {};
}

void WaitCancel::cancel()
{
    // Only the first call emits, so each connected wait is cancelled once.
    if (m_cancelled)
        return;
    m_cancelled = true;
    emit cancelled();
}

QNetworkRequest MakeNetworkRequest(const QUrl& url, const NetworkSettings& settings)
{
    QNetworkRequest request(url);
    // With UserVerifiedRedirectPolicy, each redirect waits until redirectAllowed() is emitted,
    // which GuardRedirects emits only for a target it accepts; the chain stops after 5 redirects.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    if (!settings.userAgent.isEmpty())
        request.setRawHeader("User-Agent", settings.userAgent);
    // Sizes are checked against the bytes as sent.
    request.setRawHeader("Accept-Encoding", "identity");
    return request;
}

void GuardRedirects(QNetworkReply* reply, const QStringList& hosts)
{
    const QUrl first = reply->request().url();
    // The target host is lower-cased before lookup, while `hosts` is compared as given; the first
    // host is always allowed.
    QStringList allowed = hosts;
    allowed << first.host().toLower();
    // Once a step of the chain was https, the rest must be too.
    auto secure = std::make_shared<bool>(IsSecure(first));
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, allowed, secure](const QUrl& target) {
        const bool downgrade = *secure && !IsSecure(target);
        if (!downgrade && IsSecureOrLoopbackAddress(target) && allowed.contains(target.host().toLower())) {
            *secure = *secure || IsSecure(target);
            emit reply->redirectAllowed();
            return;
        }
        // The target is recorded before the abort, so finish() reports RedirectRefused rather than
        // the error the abort causes.
        reply->setProperty(kRefusedRedirect, target.toString());
        reply->abort();
    });
}

QString RefusedRedirectOf(const QNetworkReply* reply)
{
    return reply->property(kRefusedRedirect).toString();
}

void UseNoProxyForLoopback(QNetworkAccessManager& manager)
{
    manager.setProxyFactory(new LoopbackDirectProxyFactory);
}

PageRequest::PageRequest(const QUrl& url, const NetworkSettings& settings, Method method, qint64 maxBytes, QObject* parent)
    : QObject(parent), m_url(url), m_settings(settings), m_method(method), m_maxBytes(maxBytes)
{
    // The address is set here, so a result that was refused or cancelled before any request still
    // names it.
    m_result.address = url.toString();
}

PageRequest::~PageRequest()
{
    // The reply is disconnected before the abort, so its finished signal cannot reach finish() on
    // an object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void PageRequest::start()
{
    // Runs once; a cancel() before start() sets m_started, so a later start() does nothing.
    if (m_started)
        return;
    m_started = true;
    if (!IsSecureOrLoopbackAddress(m_url)) {
        m_result.failure = FetchFailure::NotAllowed;
        // A zero-delay timer makes the refusal end from the event loop, after the caller has
        // connected to done(), just as a network reply would.
        QTimer::singleShot(0, this, [this] { finish(); });
        return;
    }
    m_manager = new QNetworkAccessManager(this);
    UseNoProxyForLoopback(*m_manager);
    const QNetworkRequest request = MakeNetworkRequest(m_url, m_settings);
    m_reply = m_method == Method::Get ? m_manager->get(request) : m_manager->head(request);
    GuardRedirects(m_reply, m_settings.hosts);
    m_quiet = new QTimer(this);
    m_quiet->setSingleShot(true);
    // The flag is set before the abort, so finish() reports a timeout rather than the abort's
    // error.
    connect(m_quiet, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        if (m_reply)
            m_reply->abort();
    });
    // The timer restarts on headers and on each piece of body, so the timeout measures silence,
    // not the whole transfer.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &PageRequest::restartQuietTimer);
    connect(m_reply, &QNetworkReply::readyRead, this, &PageRequest::readPiece);
    connect(m_reply, &QNetworkReply::finished, this, &PageRequest::finish);
    restartQuietTimer();
}

void PageRequest::cancel()
{
    // Does nothing after finish() or a second cancel. With a reply, the abort leads to finished()
    // and then finish(). Without a reply and never started, finish() is scheduled here. After a
    // refused start, the pending finish() reports Cancelled instead of NotAllowed.
    if (m_finished || m_cancelled)
        return;
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
    else if (!m_started) {
        m_started = true;
        QTimer::singleShot(0, this, [this] { finish(); });
    }
}

void PageRequest::restartQuietTimer()
{
    if (m_quiet && !m_finished)
        m_quiet->start(m_settings.timeoutSeconds * 1000);
}

void PageRequest::readPiece()
{
    restartQuietTimer();
    // A HEAD body is never read, and after the limit is passed nothing more is read.
    if (m_method != Method::Get || !m_reply || m_tooLarge)
        return;
    // A Content-Length above the limit aborts before any body is read; with no such header, the
    // value reads as 0 and only the bytes themselves count. Example: with a limit of 8,388,608, a
    // body of 8,000,000 plus 400,000 waiting bytes gives 8,400,000 and aborts.
    if (m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > m_maxBytes
        || m_result.body.size() + m_reply->bytesAvailable() > m_maxBytes) {
        m_tooLarge = true;
        m_reply->abort();
        return;
    }
    m_result.body += m_reply->readAll();
}

void PageRequest::finish()
{
    if (m_finished)
        return;
    // Reply signals and the timers can each reach finish(); only the first call does anything.
    m_finished = true;
    if (m_quiet)
        m_quiet->stop();
    FetchResult& r = m_result;
    if (QNetworkReply* reply = m_reply) {
        // Disconnected first, so no readyRead arriving later runs readPiece on a finished request.
        reply->disconnect(this);
        r.status = StatusOf(reply);
        const QNetworkReply::NetworkError error = reply->error();
        const QString refused = RefusedRedirectOf(reply);
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // The rest of the body is taken only from a reply that ended without error.
        if (m_method == Method::Get && !m_tooLarge && error == QNetworkReply::NoError)
            r.body += reply->readAll();
        // Fixed order: a cancel, a timeout, a refused redirect and the size limit come before
        // whatever error their abort left on the reply; the HTTP status then comes before the
        // network error.
        if (m_cancelled)
            r.failure = FetchFailure::Cancelled;
        else if (m_timedOut) {
            r.failure = FetchFailure::TimedOut;
            r.count = m_settings.timeoutSeconds;
        } else if (!refused.isEmpty()) {
            r.failure = FetchFailure::RedirectRefused;
            r.detail = refused;
        } else if (m_tooLarge) {
            r.failure = FetchFailure::TooLarge;
            r.count = m_maxBytes;
        } else if (r.status >= 300) {
            // The server answered, with a refusal: that answer is what the user is told,
            // not the network library's number for it.
            r.failure = FetchFailure::Status;
        } else if (error != QNetworkReply::NoError) {
            r.failure = FetchFailure::Network;
            r.count = error;
        } else if (r.status < 200 || r.status > 299) {
            r.failure = FetchFailure::Status;
        } else if (m_method == Method::Get && r.body.isEmpty()) {
            r.failure = FetchFailure::Empty;
        } else if (m_method == Method::Get && length.isValid() && r.body.size() < length.toLongLong()) {
            // A connection closed early is not always reported as an error.
            r.failure = FetchFailure::CutShort;
            r.count = r.body.size();
            r.expected = length.toLongLong();
        }
        // A HEAD size is taken only from a clean answer; a Content-Length that is missing, not a
        // number, or not above 0 gives 0.
        if (m_method == Method::Head && r.failure == FetchFailure::None) {
            bool number = false;
            const qint64 value = reply->rawHeader("Content-Length").trimmed().toLongLong(&number);
            m_size = number && value > 0 ? value : 0;
        }
        // deleteLater, because this may run inside the reply's own finished signal.
        reply->deleteLater();
        m_reply = nullptr;
    } else if (m_cancelled) {
        r.failure = FetchFailure::Cancelled;
    }
    // A failed result never carries part of a body to the caller.
    if (r.failure != FetchFailure::None)
        r.body.clear();
    emit done();
}

FetchResult FetchPageText(const QUrl& url, const NetworkSettings& settings, qint64 maxBytes, const WaitCancel* cancel)
{
    // The request lives on the stack; if it is left early, its destructor aborts any reply still
    // open.
    PageRequest request(url, settings, PageRequest::Method::Get, maxBytes);
    RunToEnd(request, cancel);
    return request.result();
}

void FetchPageLater(QObject* owner, const QUrl& url, const NetworkSettings& settings, qint64 maxBytes,
                    std::function<void(const FetchResult&)> answer)
{
    // The request is parented to `owner`, so if the owner goes first the request and this
    // connection go with it and `answer` never runs. The result is copied before deleteLater.
    auto* request = new PageRequest(url, settings, PageRequest::Method::Get, maxBytes, owner);
    QObject::connect(request, &PageRequest::done, owner, [request, answer = std::move(answer)] {
        const FetchResult result = request->result();
        request->deleteLater();
        if (answer)
            answer(result);
    });
    request->start();
}

qint64 GetRemoteFileSize(const QUrl& url, const NetworkSettings& settings, const WaitCancel* cancel)
{
    // The size limit plays no part in a HEAD request; a failed request leaves announcedSize at 0.
    PageRequest request(url, settings, PageRequest::Method::Head);
    RunToEnd(request, cancel);
    return request.announcedSize();
}
