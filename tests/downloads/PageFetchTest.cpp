/*
 * Tests page fetching and network settings against a loopback HTTP server that each test sets up
 * with its own routes. FetchPageText returns a FetchResult whose ok, status, failure and body are
 * checked, and FetchErrorText turns it into English or Korean text. The cases cover which answers
 * count as a whole page, how redirects are limited by host and by scheme, silent servers timing
 * out or being cancelled, and sizes read by HEAD. Kelvorunda.ini supplies the settings, and
 * IsAllowedAddress decides which addresses may be asked for at all.
 */
#include "support/LoopbackHttpServer.h"
#include "support/TestFolder.h"
#include "downloads/NetworkSettings.h"
#include "downloads/PageFetch.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A two-second timeout keeps the failing cases short. The user agent is set so the server can
// confirm it was sent.
NetworkSettings QuickSettings()
{
    NetworkSettings settings;
    settings.timeoutSeconds = 2;
    settings.userAgent = "KelvorundaTest/1";
    return settings;
}

TEST(PageFetch, ReadsWholeAnswersAndRefusesEverythingElse)
{
    LoopbackHttpServer server;
    // The Korean text checks UTF-8 decoding, and the 20000 filler bytes make the body larger than
    // a tiny single write.
    const QByteArray page = QByteArray("<html>한글 page ") + QByteArray(20000, 'p') + "</html>";
    server.route(QStringLiteral("/length"), HttpReply::Whole(page));
    server.route(QStringLiteral("/chunked"), HttpReply::Chunked(page));
    server.route(QStringLiteral("/moved"), HttpReply::Redirect(server.url(QStringLiteral("/length"))));
    server.route(QStringLiteral("/away"), HttpReply::Redirect(QUrl(QStringLiteral("http://site.example/x"))));
    server.route(QStringLiteral("/401"), HttpReply::Status(401));
    server.route(QStringLiteral("/500"), HttpReply::Status(500));
    server.route(QStringLiteral("/short"), HttpReply::Truncated(page, 100));
    server.route(QStringLiteral("/stall"), HttpReply::Stall(page, 100));
    server.route(QStringLiteral("/huge"), HttpReply::HugeLength(5'000'000'000LL));
    server.route(QStringLiteral("/empty"), HttpReply::Whole({}));

    // A status of 0 means none is checked. /missing has no route, so the server answers 404.
    // /empty returns 200 yet fails, because an empty body is not taken as a page.
    const struct {
        const char* path;
        int status; // 0: no status expected
        bool ok;
    } cases[] = {
        {"/length", 200, true}, {"/chunked", 200, true}, {"/moved", 200, true},    {"/away", 0, false},
        {"/401", 401, false},   {"/500", 500, false},    {"/missing", 404, false}, {"/short", 0, false},
        {"/stall", 0, false},   {"/huge", 0, false},     {"/empty", 200, false},
    };
    for (const auto& c : cases) {
        const FetchResult result = FetchPageText(server.url(QString::fromLatin1(c.path)), QuickSettings());
        EXPECT_EQ(result.ok(), c.ok) << c.path << ": " << FetchErrorText(result, false).toStdString();
        if (c.status) {
            EXPECT_EQ(result.status, c.status) << c.path;
        }
        // A refusal of the server is told by its status, not the network library's number.
        if (c.status >= 300) {
            EXPECT_TRUE(FetchErrorText(result, false).contains(QString::number(c.status)))
                << c.path << ": " << FetchErrorText(result, false).toStdString();
        }
        if (c.ok)
            EXPECT_EQ(result.text(), QString::fromUtf8(page)) << c.path;
        else
            EXPECT_TRUE(result.body.isEmpty()) << c.path;
    }
    // The user agent from the settings reached the server.
    EXPECT_EQ(server.lastHeader(QStringLiteral("/length"), "user-agent"), QByteArray("KelvorundaTest/1"));
    // The redirect away from loopback to plain http was not followed anywhere.
    EXPECT_EQ(server.hits(QStringLiteral("/x")), 0);
}

// A redirect is followed within the host first asked and to the listed hosts only: here
// "localhost" is this machine too, but not a host of the list.
TEST(PageFetch, RedirectsLeadOnlyToTheAllowedHosts)
{
    // Any host other than the one first asked must be on the list, even when it resolves to this
    // same machine.
    LoopbackHttpServer server;
    server.route(QStringLiteral("/target"), HttpReply::Whole("the page"));
    server.route(QStringLiteral("/same"), HttpReply::Redirect(server.url(QStringLiteral("/target"))));
    // Only the host changes, so following this redirect would reach the same server and count one
    // hit on /target.
    QUrl other = server.url(QStringLiteral("/target"));
    other.setHost(QStringLiteral("localhost"));
    server.route(QStringLiteral("/other"), HttpReply::Redirect(other));
    const struct {
        const char* path;
        QStringList hosts;
        bool followed;
    } cases[] = {
        {"/same", {}, true},
        {"/other", {}, false},
        {"/other", {QStringLiteral("site.example")}, false},
        {"/other", {QStringLiteral("localhost")}, true},
    };
    for (const auto& c : cases) {
        NetworkSettings settings = QuickSettings();
        settings.hosts = c.hosts;
        // The server is shared by all cases, so hits are compared against the count taken before
        // each one.
        const int before = server.hits(QStringLiteral("/target"));
        const FetchResult result = FetchPageText(server.url(QString::fromLatin1(c.path)), settings);
        EXPECT_EQ(result.ok(), c.followed) << c.path << ": " << FetchErrorText(result, false).toStdString();
        EXPECT_EQ(server.hits(QStringLiteral("/target")) - before, c.followed ? 1 : 0) << c.path;
        if (!c.followed) {
            EXPECT_EQ(result.failure, FetchFailure::RedirectRefused) << c.path;
            // The refusal names the address it would not follow.
            EXPECT_TRUE(FetchErrorText(result, false).contains(other.toString()))
                << FetchErrorText(result, false).toStdString();
        }
    }
}

// Once a step was https, a redirect to plain http is refused, even to an allowed host.
TEST(PageFetch, ARedirectFromHttpsToHttpIsRefused)
{
    // This object is held for the whole test so the TLS server's certificate is accepted.
    const TrustedLoopbackCertificate trusted;
    LoopbackHttpServer secure(LoopbackHttpServer::Tls::On);
    LoopbackHttpServer plain;
    plain.route(QStringLiteral("/page"), HttpReply::Whole("plain page"));
    secure.route(QStringLiteral("/page"), HttpReply::Whole("secure page"));
    secure.route(QStringLiteral("/down"), HttpReply::Redirect(plain.url(QStringLiteral("/page"))));
    secure.route(QStringLiteral("/along"), HttpReply::Redirect(secure.url(QStringLiteral("/page"))));
    plain.route(QStringLiteral("/up"), HttpReply::Redirect(secure.url(QStringLiteral("/page"))));
    plain.route(QStringLiteral("/up-and-down"), HttpReply::Redirect(secure.url(QStringLiteral("/down"))));
    NetworkSettings settings = QuickSettings();
    settings.hosts = {QStringLiteral("127.0.0.1")};
    // No case here waits on a silent server, and a TLS handshake of a sanitized build on a
    // loaded machine can take longer than the quick settings' two seconds.
    settings.timeoutSeconds = 60;
    // Plain to https is followed, and https to https is followed. Any step from https to plain
    // http is refused, including on /up-and-down where the https step came second.
    const struct {
        QUrl address;
        const char* page; // nullptr: refused
    } cases[] = {
        {secure.url(QStringLiteral("/page")), "secure page"}, {secure.url(QStringLiteral("/along")), "secure page"},
        {plain.url(QStringLiteral("/up")), "secure page"},    {secure.url(QStringLiteral("/down")), nullptr},
        {plain.url(QStringLiteral("/up-and-down")), nullptr},
    };
    for (const auto& c : cases) {
        const FetchResult result = FetchPageText(c.address, settings);
        const std::string label = c.address.toString().toStdString();
        EXPECT_EQ(result.ok(), c.page != nullptr) << label << ": " << FetchErrorText(result, false).toStdString();
        if (c.page)
            EXPECT_EQ(result.body, QByteArray(c.page)) << label;
        else
            EXPECT_EQ(result.failure, FetchFailure::RedirectRefused) << label;
    }
    // The plain /page was never requested, so the refusal happens before the request is sent.
    EXPECT_EQ(plain.hits(QStringLiteral("/page")), 0);
}

// A server that never answers: the wait ends by the timeout, told as such in either
// language, or at once by the user's Cancel; a cancelled wait asks for nothing more.
TEST(PageFetch, ASilentServerTimesOutOrIsCancelled)
{
    LoopbackHttpServer server;
    server.route(QStringLiteral("/silent"), HttpReply::Silent());
    NetworkSettings settings = QuickSettings();
    // With a one-second timeout, the silent server ends in TimedOut rather than in a status.
    settings.timeoutSeconds = 1;
    FetchResult result = FetchPageText(server.url(QStringLiteral("/silent")), settings);
    EXPECT_EQ(result.failure, FetchFailure::TimedOut);
    EXPECT_TRUE(FetchErrorText(result, false).contains(QStringLiteral("timed out")))
        << FetchErrorText(result, false).toStdString();
    EXPECT_TRUE(FetchErrorText(result, true).contains(QStringLiteral("시간 초과")));
    // The Korean text also names the address that timed out.
    EXPECT_TRUE(FetchErrorText(result, true).contains(server.address(QStringLiteral("/silent"))));
    // A failed size lookup returns 0 rather than an error.
    EXPECT_EQ(GetRemoteFileSize(server.url(QStringLiteral("/silent")), settings), 0);

    // A 30-second timeout cannot end the wait within the 5000 ms checked below; only the cancel
    // can.
    settings.timeoutSeconds = 30;
    WaitCancel cancel;
    // The cancel fires from the event loop after 200 ms, so FetchPageText must keep running events
    // while it waits.
    QTimer::singleShot(200, &cancel, &WaitCancel::cancel);
    QElapsedTimer clock;
    clock.start();
    result = FetchPageText(server.url(QStringLiteral("/silent")), settings, 1024, &cancel);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(result.cancelled());
    EXPECT_FALSE(result.ok());
    // The WaitCancel stays cancelled. Later calls given it must return at once without sending a
    // request, which the unchanged hit count shows.
    const int hits = server.totalHits();
    EXPECT_EQ(GetRemoteFileSize(server.url(QStringLiteral("/silent")), settings, &cancel), 0);
    EXPECT_TRUE(FetchPageText(server.url(QStringLiteral("/silent")), settings, 1024, &cancel).cancelled());
    EXPECT_EQ(server.totalHits(), hits);
}

// The offscreen platform has no real input to hold back, so a wait that shuts the user's
// input out cannot be seen from a test: its flag is looked for in the sources instead.
TEST(NetworkWaits, NoWaitOfTheProgramShutsOutTheUsersInput)
{
    // KELVORUNDA_SOURCE_DIR comes from the build. Every header and source file under src is
    // searched.
    const QString sources = QStringLiteral(KELVORUNDA_SOURCE_DIR "/src");
    QStringList found;
    QDirIterator it(sources, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        if (file.readAll().contains("ExcludeUserInputEvents"))
            found << file.fileName().mid(sources.size() + 1);
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char(' ')).toStdString();
    // This proves the search looked at the real sources. Without it, a wrong path would find
    // nothing and the test would still pass.
    EXPECT_TRUE(QFile::exists(sources + QStringLiteral("/downloads/PageFetch.cpp")));
}

TEST(PageFetch, PlainHttpAddressesOfOtherHostsAreNeverRequested)
{
    // No server runs here. A status of 0 shows nothing answered, since plain http to an unlisted
    // host is refused before any request.
    const FetchResult result = FetchPageText(QUrl(QStringLiteral("http://site.example/page")), QuickSettings());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(GetRemoteFileSize(QUrl(QStringLiteral("http://site.example/file")), QuickSettings()), 0);
}

TEST(PageFetch, RemoteSizesComeFromAHeadRequestAndFitSixtyFourBits)
{
    LoopbackHttpServer server;
    server.route(QStringLiteral("/file"), HttpReply::Whole(QByteArray(12345, 'f')));
    // Five billion is beyond the 32-bit range.
    server.route(QStringLiteral("/huge"), HttpReply::HugeLength(5'000'000'000LL));
    // A chunked answer gives no Content-Length, so its size is 0.
    server.route(QStringLiteral("/chunked"), HttpReply::Chunked("abc"));
    server.route(QStringLiteral("/moved"), HttpReply::Redirect(server.url(QStringLiteral("/file"))));
    server.route(QStringLiteral("/500"), HttpReply::Status(500));
    const struct {
        const char* path;
        qint64 size;
    } cases[] = {
        {"/file", 12345}, {"/huge", 5'000'000'000LL}, {"/chunked", 0}, {"/moved", 12345}, {"/500", 0}, {"/missing", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetRemoteFileSize(server.url(QString::fromLatin1(c.path)), QuickSettings()), c.size) << c.path;
    // HEAD only: no body was asked for.
    EXPECT_EQ(server.getHits(QStringLiteral("/file")), 0);
    EXPECT_EQ(server.hits(QStringLiteral("/file")), 2);
}

TEST(NetworkSettings, AreReadFromTheProgramFolderAndUnsetByDefault)
{
    TestFolder home;
    const AppPaths paths(home.root());
    NetworkSettings settings = ReadNetworkSettings(paths);
    // With no ini file, there is no site, the host list is empty and stall defaults to 30.
    EXPECT_FALSE(settings.site);
    EXPECT_TRUE(settings.hosts.isEmpty());
    EXPECT_EQ(settings.stallSeconds, 30);

    home.write(QStringLiteral("Kelvorunda.ini"),
               "[network]\nsite=https://Site.Example/board\nhosts=files.site.example, CDN.site.example\n"
               "useragent=Agent/2\nstall=1\ntimeout=x\n");
    settings = ReadNetworkSettings(paths);
    ASSERT_TRUE(settings.site);
    // The site's host comes first, lowercased, followed by the listed hosts, which are trimmed and
    // lowercased.
    EXPECT_EQ(settings.hosts, (QStringList{QStringLiteral("site.example"), QStringLiteral("files.site.example"),
                                           QStringLiteral("cdn.site.example")}));
    EXPECT_EQ(settings.userAgent, QByteArray("Agent/2"));
    EXPECT_EQ(settings.stallSeconds, 1);
    // timeout=x cannot be read as a number, so the default of 30 stays.
    EXPECT_EQ(settings.timeoutSeconds, 30);
}

TEST(NetworkSettings, AllowOnlyHttpsToTheListedHostsComparedWhole)
{
    const QStringList hosts{QStringLiteral("site.example"), QStringLiteral("127.0.0.1")};
    const struct {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://site.example/a", true},
        {"https://SITE.example:8443/a", true},
        {"http://site.example/a", false},
        {"https://site.example.evil.net/a", false},
        {"https://evil.net/site.example/a", false},
        {"https://site.example@evil.net/a", false},
        {"https://sub.site.example/a", false},
        {"http://127.0.0.1:8080/a", true},
        {"http://localhost/a", false},
        {"ftp://site.example/a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAllowedAddress(QUrl(QString::fromLatin1(c.address)), hosts), c.allowed) << c.address;
}

} // namespace
