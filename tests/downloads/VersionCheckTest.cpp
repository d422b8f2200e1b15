/*
 * Tests the update check and the daily tip with a fake site that answers fetches from a table
 * keyed by file name and records every request, question and opened page. CheckNewVersion fetches
 * Ver.txt, whose first line is a date stamp and whose second line is the download page. It
 * compares that stamp with the program's own and with the one kept in noupdate, may ask the user,
 * and stores Versions.txt and Tips.txt only when their text passes its checks. Later tests run the
 * same check over a loopback HTTP server, using a context read from the program's settings file,
 * and cover tip loading, tip drawing and the tip window's buttons.
 */
#include "support/LoopbackHttpServer.h"
#include "support/TestFolder.h"
#include "core/FileHelpers.h"
#include "downloads/VersionCheck.h"
#include "downloads/frmTipWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Lines cycle from "190300" to "190309" and are joined by CRLF with no final line end, so
// VersionsText(35) has the exact shape a stored list is expected to match.
QString VersionsText(int lines)
{
    QStringList list;
    for (int i = 0; i < lines; ++i)
        list << QStringLiteral("19030%1").arg(i % 10);
    return list.join(QStringLiteral("\r\n"));
}

// A successful answer: status 200, the text as UTF-8, and no failure kind.
FetchResult Answer(const QString& text)
{
    return FetchResult{200, text.toUtf8(), {}};
}

// A 404 marked as a status failure; the fake fetch gives this for any file name not in the table.
FetchResult Missing()
{
    return FetchResult{404, {}, FetchFailure::Status};
}

// A site of fixed answers by file name, and a user who answers as told.
struct FakeSite {
    // Each FakeSite has a folder of its own, so every case starts with no noupdate, Versions.txt
    // or Tips.txt unless it writes them.
    TestFolder home;
    // Keyed by file name only, so every mirror host gets the same answer and a retry on another
    // mirror fails or succeeds alike.
    QHash<QString, FetchResult> files;
    // Every fetched address in order; its size counts requests, retries included.
    QStringList fetched;
    // One "own site" string per question, holding the two stamps as they were shown.
    QStringList asked;
    QList<QUrl> opened;
    // Stays Cancel unless a case sets it.
    UpdateAnswer answer = UpdateAnswer::Cancel;

    VersionCheckContext context(const QString& own = QStringLiteral("19030929"))
    {
        VersionCheckContext c;
        c.paths = AppPaths(home.root());
        c.ownStamp = own;
        // "<n>" in the template is replaced by a mirror number, and four mirrors are configured.
        c.mirrorTemplate = QStringLiteral("https://update<n>.site.example/files");
        c.mirrorCount = 4;
        // The draw returns its argument unchanged, so the mirror picked is the same on every run.
        c.drawMirror = [](int count) { return count; };
        // The answer is delivered before fetch returns, so with this context the whole check is
        // over when CheckNewVersion returns and the results can be read at once.
        c.fetch = [this](const QUrl& url, const std::function<void(const FetchResult&)>& answer) {
            fetched << url.toString();
            answer(files.value(url.fileName(), Missing()));
        };
        c.ask = [this](const QString& own, const QString& site) {
            asked << own + QLatin1Char(' ') + site;
            return answer;
        };
        c.openPage = [this](const QUrl& page) { opened << page; };
        return c;
    }
    QString text(const QString& name) const
    {
        return FileExists(home.path(name)) ? ReadTextFile(home.path(name)) : QStringLiteral("<none>");
    }
};

TEST(VersionCheck, OffersOnlyALaterStampAndRemembersANo)
{
    // Ver.txt holds the offered stamp, then the page. The rows expect the following. Spaces around
    // the stamp are ignored. No question is asked for a stamp equal to or older than our own, for
    // a stamp equal to the one in noupdate, or for a stamp that is not a number. After No,
    // noupdate holds the offered stamp. Yes opens the page only when it is https. Without an
    // earlier noupdate, the file ends up holding our own stamp unless the answer was No.
    const struct {
        const char* label;
        const char* ver;
        const char* noupdate; // nullptr: no file
        UpdateAnswer answer;
        bool asks;
        const char* noupdateAfter;
        int opened;
    } cases[] = {
        {"same stamp", "19030929\r\nhttps://site.example/new", nullptr, UpdateAnswer::Yes, false, "19030929", 0},
        {"newer, no", "20010101\r\nhttps://site.example/new\r\nmore", nullptr, UpdateAnswer::No, true, "20010101", 0},
        {"newer, yes", " 20010101 \r\nhttps://site.example/new", "19030929", UpdateAnswer::Yes, true, "19030929", 1},
        {"newer, cancel", "20010101\r\nhttps://site.example/new", "19030929", UpdateAnswer::Cancel, true, "19030929", 0},
        {"newer, page not https", "20010101\r\nhttp://site.example/new", nullptr, UpdateAnswer::Yes, true, "19030929", 0},
        {"already declined", "20010101\r\nhttps://site.example/new", "20010101", UpdateAnswer::Yes, false, "20010101", 0},
        {"older than ours", "18120101\r\nhttps://site.example/new", "17010101", UpdateAnswer::Yes, false, "17010101", 0},
        {"not a stamp", "soon\r\nhttps://site.example/new", nullptr, UpdateAnswer::Yes, false, "19030929", 0},
    };
    for (const auto& c : cases) {
        FakeSite site;
        site.answer = c.answer;
        site.files.insert(QStringLiteral("Ver.txt"), Answer(QString::fromLatin1(c.ver)));
        // The list is served with a final CRLF but is expected to be stored without it.
        site.files.insert(QStringLiteral("Versions.txt"), Answer(VersionsText(35) + QStringLiteral("\r\n")));
        // The "\\CRLF" marker in a tip is stored as written; LoadTips turns it into a line break
        // when reading.
        site.files.insert(QStringLiteral("Tips.txt"), Answer(QStringLiteral("첫 팁\r\n둘째\\CRLF줄")));
        if (c.noupdate)
            WriteUnicodeFile(QString::fromLatin1(c.noupdate), site.home.path(QStringLiteral("noupdate")));
        CheckNewVersion(site.context());
        EXPECT_EQ(site.asked.size(), c.asks ? 1 : 0) << c.label;
        if (c.asks) {
            // Both stamps are shown as four dotted pairs, so 19030929 becomes 19.03.09.29.
            EXPECT_EQ(site.asked.value(0), QStringLiteral("19.03.09.29 20.01.01.01")) << c.label;
        }
        EXPECT_EQ(site.text(QStringLiteral("noupdate")), QString::fromLatin1(c.noupdateAfter)) << c.label;
        EXPECT_EQ(site.opened.size(), c.opened) << c.label;
        // Both data files as UTF-16LE with a mark and no final line end.
        EXPECT_EQ(site.home.read(QStringLiteral("Versions.txt")).left(2), QByteArray("\xFF\xFE")) << c.label;
        EXPECT_EQ(site.text(QStringLiteral("Versions.txt")), VersionsText(35)) << c.label;
        EXPECT_EQ(site.text(QStringLiteral("Tips.txt")), QStringLiteral("첫 팁\r\n둘째\\CRLF줄")) << c.label;
    }
}

// Files written before the check must survive any bad answer unchanged, and no question may be
// asked. A bad Ver.txt, even a newer one-line stamp with no page line, leads to four requests in
// all. Once Ver.txt is good, a bad Versions.txt ends the check at three requests. The bad lists
// include invalid UTF-8, an HTML page long enough to pass a line count, and a list whose "190304"
// lines were cut to "1903".
TEST(VersionCheck, BadAnswersChangeNothingAndNeverThrow)
{
    const struct {
        const char* label;
        FetchResult ver;
        FetchResult versions;
        int fetches;
    } cases[] = {
        {"Ver.txt of one line: four tries, then the check ends", Answer(QStringLiteral("20010101")),
         Answer(VersionsText(35)), 4},
        {"Ver.txt missing", Missing(), Answer(VersionsText(35)), 4},
        {"Versions.txt missing", Answer(QStringLiteral("19030929\r\nhttps://a.example/")), Missing(), 3},
        {"Versions.txt too short", Answer(QStringLiteral("19030929\r\nhttps://a.example/")), Answer(VersionsText(3)), 3},
        {"Versions.txt not text", Answer(QStringLiteral("19030929\r\nhttps://a.example/")),
         FetchResult{200, QByteArray(4000, '\xFF'), {}}, 3},
        {"Versions.txt a page of enough lines", Answer(QStringLiteral("19030929\r\nhttps://a.example/")),
         Answer(QStringLiteral("<html><body>busy, try later</body></html>\r\n").repeated(40)), 3},
        {"Versions.txt with a pack line broken", Answer(QStringLiteral("19030929\r\nhttps://a.example/")),
         Answer(VersionsText(35).replace(QStringLiteral("190304"), QStringLiteral("1903"))), 3},
    };
    for (const auto& c : cases) {
        FakeSite site;
        site.files.insert(QStringLiteral("Ver.txt"), c.ver);
        site.files.insert(QStringLiteral("Versions.txt"), c.versions);
        // Earlier copies of both files; the check must leave them untouched when it refuses the
        // new list.
        WriteUnicodeFile(QStringLiteral("old versions"), site.home.path(QStringLiteral("Versions.txt")));
        WriteUnicodeFile(QStringLiteral("old tips"), site.home.path(QStringLiteral("Tips.txt")));
        CheckNewVersion(site.context());
        EXPECT_EQ(site.fetched.size(), c.fetches) << c.label;
        EXPECT_EQ(site.text(QStringLiteral("Versions.txt")), QStringLiteral("old versions")) << c.label;
        EXPECT_EQ(site.text(QStringLiteral("Tips.txt")), QStringLiteral("old tips")) << c.label;
        EXPECT_TRUE(site.asked.isEmpty()) << c.label;
    }
}

TEST(VersionCheck, AVersionListParsesOnlyWhenEveryPackLineDoes)
{
    // 64 characters, the length of a SHA-256 digest written in hex.
    const QString hash = QString(64, QLatin1Char('a'));
    QStringList lines(35, QStringLiteral("190309"));
    // Returns the 35 lines with one line replaced, so each failing case differs from a passing
    // list in that line alone.
    const auto with = [&lines](int at, const QString& line) {
        QStringList changed = lines;
        changed[at] = line;
        return changed.join(QStringLiteral("\r\n"));
    };
    const struct {
        const char* label;
        QString text;
        bool parses;
    } cases[] = {
        {"plain versions", lines.join(QStringLiteral("\r\n")), true},
        {"with a final line end and later lines", lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n190101\r\n\r\n"),
         true},
        {"checksums", with(6, QStringLiteral("190309 sha256=%1,sha256=%1").arg(hash)), true},
        {"LF lines", lines.join(QLatin1Char('\n')), true},
        {"one line short", lines.mid(1).join(QStringLiteral("\r\n")), false},
        {"a blank pack line", with(3, QString()), false},
        {"a short version", with(3, QStringLiteral("1903")), false},
        {"words after the version", with(3, QStringLiteral("190309 new!")), false},
        {"a broken checksum", with(3, QStringLiteral("190309 sha256=abc")), false},
        {"markup", with(0, QStringLiteral("<html>")), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsVersionListText(c.text), c.parses) << c.label;
}

// An empty mirror template stops every fetch and leaves noupdate unwritten, yet the tip callback
// is still governed by the date alone.
TEST(VersionCheck, WithoutAMirrorSettingNothingIsContacted)
{
    FakeSite site;
    VersionCheckContext context = site.context();
    context.mirrorTemplate.clear();
    int tips = 0;
    CheckUpdateAndDailyTip(context, QDate(2026, 12, 14), [&] { ++tips; });
    EXPECT_TRUE(site.fetched.isEmpty());
    EXPECT_FALSE(FileExists(site.home.path(QStringLiteral("noupdate"))));
    EXPECT_EQ(tips, 1) << "the daily tip runs on the stored tips";
    // The same day again shows nothing; the next day does.
    CheckUpdateAndDailyTip(context, QDate(2026, 12, 14), [&] { ++tips; });
    EXPECT_EQ(tips, 1);
    CheckUpdateAndDailyTip(context, QDate(2026, 12, 15), [&] { ++tips; });
    EXPECT_EQ(tips, 2);
    // A program folder without the setting gives no mirror either.
    EXPECT_TRUE(
        MakeVersionCheckContext(AppPaths(site.home.root()), QStringLiteral("19030929"), nullptr).mirrorTemplate.isEmpty());
}

TEST(VersionCheck, FetchesFromTheConfiguredMirrorsOnLoopback)
{
    // Routes exist only under /m1/, so the "<n>" in the configured mirror must become 1 when
    // mirrors=1.
    LoopbackHttpServer server;
    server.route(QStringLiteral("/m1/Ver.txt"), HttpReply::Whole("19030929\r\nhttps://site.example/new\r\n"));
    server.route(QStringLiteral("/m1/Versions.txt"), HttpReply::Whole(VersionsText(40).toUtf8()));
    server.route(QStringLiteral("/m1/Tips.txt"), HttpReply::Whole("tip one\r\ntip two\r\n"));
    TestFolder home;
    // This plain http mirror is accepted because its host is the loopback address; the end of the
    // test shows the same scheme refused for another host.
    home.write(QStringLiteral("Kelvorunda.ini"),
               "[network]\nmirror=http://127.0.0.1:" + QByteArray::number(server.port()) + "/m<n>/\nmirrors=1\ntimeout=5\n");
    QObject owner;
    bool ended = false;
    // The end callback sets ended, and qWaitFor runs the event loop for up to 20 seconds until it
    // fires.
    CheckNewVersion(MakeVersionCheckContext(AppPaths(home.root()), QStringLiteral("19030929"), &owner),
                    [&] { ended = true; });
    EXPECT_FALSE(ended) << "the check goes on by signals";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 20000));
    // The served tips lose their trailing CRLF when stored, and the 40-line list is stored as
    // sent.
    EXPECT_EQ(ReadTextFile(home.path(QStringLiteral("Tips.txt"))), QStringLiteral("tip one\r\ntip two"));
    EXPECT_EQ(ReadTextFile(home.path(QStringLiteral("Versions.txt"))), VersionsText(40));
    // Three hits means one request per file and no retries.
    EXPECT_EQ(server.totalHits(), 3);

    // A plain http mirror of another host is no mirror.
    home.write(QStringLiteral("Kelvorunda.ini"), "[network]\nmirror=http://update<n>.site.example/\n");
    EXPECT_TRUE(
        MakeVersionCheckContext(AppPaths(home.root()), QStringLiteral("19030929"), nullptr).mirrorTemplate.isEmpty());
}

TEST(Tips, AreLinesWithMarkedLineBreaksAndStepAround)
{
    TestFolder home;
    // With no Tips.txt the list is empty. With one, each line is a tip and "\\CRLF" inside a line
    // becomes a real line break.
    EXPECT_TRUE(LoadTips(AppPaths(home.root())).isEmpty());
    WriteUnicodeFile(QStringLiteral("one\r\na\\CRLFb\r\nthree"), home.path(QStringLiteral("Tips.txt")));
    const QStringList tips = LoadTips(AppPaths(home.root()));
    EXPECT_EQ(tips, (QStringList{QStringLiteral("one"), QStringLiteral("a\r\nb"), QStringLiteral("three")}));

    // The cases fit rounding (count − 1) × r with ties to even. For example, (5 − 1) × 0.99 = 3.96
    // gives 4, (5 − 1) × 0.125 = 0.5 gives 0, and one tip gives 0.
    EXPECT_EQ(DrawTipIndex(5, 0.0), 0);
    EXPECT_EQ(DrawTipIndex(5, 0.99), 4);
    EXPECT_EQ(DrawTipIndex(5, 0.125), 0); // 0.5 rounds to even
    EXPECT_EQ(DrawTipIndex(1, 0.9), 0);

    // The window starts on tip 2 of three. Command1 steps forward and wraps from 2 to 0. Command2
    // steps back and wraps from 0 to 2, then goes on to 1.
    frmTipWindow window(tips, 2, QStringLiteral("Tip"), UiTextTable());
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("txtOutput"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isReadOnly());
    window.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(window.tipIndex(), 0);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("one"));
    window.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(window.tipIndex(), 2);
    window.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    // The tip's CRLF shows as a single line feed in the text box's plain text.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("a\nb"));
}

} // namespace
