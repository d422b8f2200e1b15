/*
 * Checks the three attachment-list parsers and their helpers by building pages of links, parsing
 * them against one page address and a list of allowed hosts, and comparing the resulting items.
 * ParseGamePage, ParseToolPage and ParseFilePage each return a ParsedPage, and the tests inspect
 * its ok(), error, items and volumes. GameNameOf reads a name back from the items, and
 * AssignRemoteSizes fills Size afterwards through a lookup the caller supplies. A refused page
 * must come back not ok and with no items at all, and a page without markers must still finish
 * quickly.
 */
#include "downloads/PageParsers.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

const QUrl kPage(QStringLiteral("https://site.example/board/view/42"));
// Only links on exactly these hosts are accepted; a host that merely begins with one of them, such
// as site.example.evil.net below, is refused.
const QStringList kHosts{QStringLiteral("site.example"), QStringLiteral("files.site.example")};

// One attachment as the site's pages write it: the link address in quotes, more attributes,
// then the visible name and some text after it.
QString Link(const QString& address, const QString& name)
{
    // The spaces around the name and the size text after the anchor let the tests check that only
    // the trimmed text inside the anchor becomes the file name.
    return QStringLiteral("<li><img src=\"/icon.png\"><a href=\"%1\" class=\"attach\" target=\"_blank\">  %2 </a>"
                          " <span>(1.2 MB)</span></li>\n")
        .arg(address, name);
}

QString Page(const QString& links)
{
    // The title and paragraphs around the list hold no links, so every item found must come from
    // the links passed in.
    return QStringLiteral("<html><head><title>Download</title></head><body><p>Game of the week</p><ul>\n") + links
           + QStringLiteral("</ul><p>Comments</p></body></html>");
}

// Builds one link per number, zero-padded to three digits, with the attachment id equal to the
// number: base "Doom" and 2 give the address "/attachment/2/Doom.7z.002" and the name
// "Doom.7z.002".
QString VolumeLinks(const QString& base, const QList<int>& numbers)
{
    QString links;
    for (const int n : numbers) {
        const QString suffix = QStringLiteral(".7z.%1").arg(n, 3, 10, QLatin1Char('0'));
        // arg(n) fills %1 first, so the later arg(base, suffix) fills the remaining %2 and %3 in
        // that order.
        links += Link(QStringLiteral("/attachment/%1/%2%3").arg(n).arg(base, suffix), base + suffix);
    }
    return links;
}

struct Expected {
    const char* url;
    const char* name;
};

// The two ASSERTs return from this helper only, so the indexing below runs only when the counts
// match. The parsers are expected to leave Size and Attempts at zero; sizes come from
// AssignRemoteSizes afterwards.
void ExpectItems(const ParsedPage& page, const std::vector<Expected>& expected, const char* label)
{
    ASSERT_TRUE(page.ok()) << label << ": " << page.error.toStdString();
    ASSERT_EQ(page.items.size(), qsizetype(expected.size())) << label;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(page.items[i].URL, QString::fromUtf8(expected[i].url)) << label << " item " << i;
        EXPECT_EQ(page.items[i].FileName, QString::fromUtf8(expected[i].name)) << label << " item " << i;
        EXPECT_EQ(page.items[i].Size, 0) << label;
        EXPECT_EQ(page.items[i].Attempts, 0) << label;
    }
}

TEST(PageParsers, GamePagesGiveTheVolumesInOrderThenTheSettingsArchive)
{
    const QString config = Link(QStringLiteral("/attachment/9/Doom_config.7z"), QStringLiteral("Doom_config.7z"));
    {
        // The settings archive link follows the volumes and ends up last in the items; volumes
        // counts only the numbered parts.
        const ParsedPage page = ParseGamePage(Page(VolumeLinks(QStringLiteral("Doom"), {1, 2, 3}) + config), kPage, kHosts);
        ExpectItems(page,
                    {{"https://site.example/attachment/1/Doom.7z.001", "Doom.7z.001"},
                     {"https://site.example/attachment/2/Doom.7z.002", "Doom.7z.002"},
                     {"https://site.example/attachment/3/Doom.7z.003", "Doom.7z.003"},
                     {"https://site.example/attachment/9/Doom_config.7z", "Doom_config.7z"}},
                    "three volumes");
        EXPECT_EQ(page.volumes, 3);
        // The game name is the volumes' common base, "Doom" here, without the ".7z.001" ending.
        EXPECT_EQ(GameNameOf(page.items), QStringLiteral("Doom"));
    }
    {
        // Numbers 1, 2, 4: the gap ends the volumes and the settings archive is looked for
        // behind the second one's name.
        const ParsedPage page = ParseGamePage(Page(VolumeLinks(QStringLiteral("Gap"), {1, 2}) + config
                                                   + VolumeLinks(QStringLiteral("Gap"), {4})),
                                              kPage, kHosts);
        // The settings archive's name need not share the volumes' base: "Doom_config.7z" is taken
        // with "Gap" volumes, and the volume 4 link after it is dropped.
        ExpectItems(page,
                    {{"https://site.example/attachment/1/Gap.7z.001", "Gap.7z.001"},
                     {"https://site.example/attachment/2/Gap.7z.002", "Gap.7z.002"},
                     {"https://site.example/attachment/9/Doom_config.7z", "Doom_config.7z"}},
                    "gap");
        EXPECT_EQ(page.volumes, 2);
    }
    {
        // One volume, "&amp;" in the names, an absolute http address that becomes https,
        // and a second allowed host.
        const QString links = Link(QStringLiteral("http://files.site.example/attachment/1/Tom&amp;Jerry.7z.001"),
                                   QStringLiteral("Tom&amp;Jerry.7z.001"))
                              + Link(QStringLiteral("https://site.example/attachment/2/Tom&amp;Jerry_config.7z"),
                                     QStringLiteral("Tom&amp;Jerry_config.7z"));
        // "&amp;" is decoded in both the address and the name, and the http link on
        // files.site.example comes back as https on the same host.
        const ParsedPage page = ParseGamePage(Page(links), kPage, kHosts);
        ExpectItems(page,
                    {{"https://files.site.example/attachment/1/Tom&Jerry.7z.001", "Tom&Jerry.7z.001"},
                     {"https://site.example/attachment/2/Tom&Jerry_config.7z", "Tom&Jerry_config.7z"}},
                    "one volume");
        EXPECT_EQ(GameNameOf(page.items), QStringLiteral("Tom&Jerry"));
    }
}

TEST(PageParsers, ToolPagesGiveVolumesOrTheirOneArchive)
{
    // On a tool page, volumes are given alone and in order; unlike a game page, no settings
    // archive is needed.
    ExpectItems(ParseToolPage(Page(VolumeLinks(QStringLiteral("Emul"), {1, 2})), kPage, kHosts),
                {{"https://site.example/attachment/1/Emul.7z.001", "Emul.7z.001"},
                 {"https://site.example/attachment/2/Emul.7z.002", "Emul.7z.002"}},
                "volumes");
    // A single archive without a leading slash resolves under the page's own folder, board/view/,
    // and leaves volumes at zero.
    const ParsedPage single =
        ParseToolPage(Page(Link(QStringLiteral("attachment/77/0.74_SVN.7z"), QStringLiteral("0.74_SVN.7z"))), kPage, kHosts);
    ExpectItems(single, {{"https://site.example/board/view/attachment/77/0.74_SVN.7z", "0.74_SVN.7z"}}, "single");
    EXPECT_EQ(single.volumes, 0);
}

TEST(PageParsers, FilePagesListEveryAttachmentByItsExtension)
{
    const QString links = Link(QStringLiteral("/attachment/1/manual.pdf"), QStringLiteral("manual.pdf"))
                          + Link(QStringLiteral("/attachment/v1.2/patch.zip"), QStringLiteral("Tom&amp;Jerry patch.zip"));
    // On a file page, names are kept as written, so "&amp;" stays encoded and spaces stay, while
    // the address under "v1.2" is taken whole. Game pages, by contrast, decode their names.
    ExpectItems(ParseFilePage(Page(links), kPage, kHosts),
                {{"https://site.example/attachment/1/manual.pdf", "manual.pdf"},
                 {"https://site.example/attachment/v1.2/patch.zip", "Tom&amp;Jerry patch.zip"}},
                "two files");
    // Unlike the game and tool parsers, the file parser treats a page with no attachments as no
    // error: the result is ok() with an empty list.
    const ParsedPage none = ParseFilePage(Page(QStringLiteral("<li>no files</li>")), kPage, kHosts);
    EXPECT_TRUE(none.ok());
    EXPECT_TRUE(none.items.isEmpty());
}

// Each case differs from an accepted game page in one point, and each must give not ok and an
// empty item list rather than the items found before the fault.
TEST(PageParsers, RefusePagesWhoseLinksOrNamesCannotBeTrusted)
{
    const QString config = Link(QStringLiteral("/attachment/9/A_config.7z"), QStringLiteral("A_config.7z"));
    const struct {
        const char* label;
        QString page;
    } cases[] = {
        {"look-alike host",
         Page(Link(QStringLiteral("https://site.example.evil.net/attachment/1/A.7z.001"), QStringLiteral("A.7z.001"))
              + config)},
        {"plain http on loopback is not an allowed host",
         Page(Link(QStringLiteral("http://127.0.0.1/attachment/1/A.7z.001"), QStringLiteral("A.7z.001")) + config)},
        {"other scheme",
         Page(Link(QStringLiteral("ftp://site.example/attachment/1/A.7z.001"), QStringLiteral("A.7z.001")) + config)},
        {"traversal name", Page(Link(QStringLiteral("/attachment/1/A.7z.001"), QStringLiteral("../../A.7z.001")) + config)},
        {"separator in name", Page(Link(QStringLiteral("/attachment/1/A.7z.001"), QStringLiteral("x\\A.7z.001")) + config)},
        {"|| in name", Page(Link(QStringLiteral("/attachment/1/A.7z.001"), QStringLiteral("x||A.7z.001")) + config)},
        {"no settings archive", Page(VolumeLinks(QStringLiteral("A"), {1}))},
        {"no link at all", Page(QStringLiteral("<p>A.7z.001 A_config.7z</p>"))},
        {"no quote", QStringLiteral("attachment/1/A.7z.001>A.7z.001 attachment/9/A_config.7z>A_config.7z")},
    };
    for (const auto& c : cases) {
        const ParsedPage page = ParseGamePage(c.page, kPage, kHosts);
        EXPECT_FALSE(page.ok()) << c.label;
        EXPECT_TRUE(page.items.isEmpty()) << c.label;
    }
    // Tool and file pages keep the same name rules: ".." and a name holding "/" are refused.
    EXPECT_FALSE(ParseToolPage(Page(Link(QStringLiteral("/attachment/1/x.7z"), QStringLiteral(".."))), kPage, kHosts).ok());
    EXPECT_FALSE(
        ParseFilePage(Page(Link(QStringLiteral("/attachment/1/x.zip"), QStringLiteral("a/b.zip"))), kPage, kHosts).ok());
    // Names that differ only in letter case count as the same name, so "a.zip" and "A.zip"
    // together refuse the page.
    EXPECT_FALSE(ParseFilePage(Page(Link(QStringLiteral("/attachment/1/a.zip"), QStringLiteral("a.zip"))
                                    + Link(QStringLiteral("/attachment/2/a.zip"), QStringLiteral("A.zip"))),
                               kPage, kHosts)
                     .ok()); // the same name twice
    // A name with no extension is refused on a file page.
    EXPECT_FALSE(ParseFilePage(QStringLiteral("<a href=\"/attachment/3/readme\">readme</a>"), kPage, kHosts).ok());
    // A name that looks like a game name but is not one path element gives no game name.
    EXPECT_EQ(GameNameOf({DownloadItem{QString(), QStringLiteral("...7z.001"), 0, 0}}), QString());
}

// The noise is 1 << 20 = 1,048,576 characters. The second text puts the volume marker between two
// such runs, so a search that finds the marker must still fail to find a link around it.
TEST(PageParsers, MissingMarkersEndQuicklyWithAnError)
{
    // A megabyte of text without one marker, and one that holds "7z.001" but no link.
    const QString noise = QString(1 << 20, QLatin1Char('x'));
    QElapsedTimer timer;
    timer.start();
    for (const QString& text : {noise, noise + QStringLiteral("7z.001") + noise}) {
        EXPECT_FALSE(ParseGamePage(text, kPage, kHosts).ok());
        EXPECT_FALSE(ParseToolPage(text, kPage, kHosts).ok());
        // For file pages the expected outcome is an empty list, matching their rule for pages
        // without attachments, rather than a failure.
        EXPECT_TRUE(ParseFilePage(text, kPage, kHosts).items.isEmpty());
    }
    // Not a timing assertion: a scan that restarts per character would take minutes here.
    SUCCEED() << timer.elapsed() << " ms";
}

TEST(PageParsers, SizesAreAskedOnceForTheSharedVolumesAndOnceForEveryOtherFile)
{
    const QString config = Link(QStringLiteral("/attachment/9/A_config.7z"), QStringLiteral("A_config.7z"));
    ParsedPage page = ParseGamePage(Page(VolumeLinks(QStringLiteral("A"), {1, 2, 3}) + config), kPage, kHosts);
    ASSERT_TRUE(page.ok());
    QStringList asked;
    // The lookup answers 5,000,000,000 for any .001 address, which is above the 32-bit range. For
    // any other address it answers the count of addresses asked so far: the .003 volume is the
    // second asked and gets 2, and the settings archive is the third and gets 3.
    AssignRemoteSizes(page, [&](const QString& url) {
        asked << url;
        return url.endsWith(QStringLiteral(".001")) ? 5'000'000'000LL : qint64(asked.size());
    });
    // The .002 volume is not asked and takes the .001 size, while the last volume and the settings
    // archive are asked for sizes of their own.
    EXPECT_EQ(asked, (QStringList{page.items[0].URL, page.items[2].URL, page.items[3].URL}));
    EXPECT_EQ(page.items[0].Size, 5'000'000'000LL);
    EXPECT_EQ(page.items[1].Size, 5'000'000'000LL);
    EXPECT_EQ(page.items[2].Size, 2);
    EXPECT_EQ(page.items[3].Size, 3);

    // A single tool archive is asked exactly once.
    ParsedPage single =
        ParseToolPage(Page(Link(QStringLiteral("/attachment/1/T.7z"), QStringLiteral("T.7z"))), kPage, kHosts);
    asked.clear();
    AssignRemoteSizes(single, [&](const QString& url) {
        asked << url;
        return qint64(7);
    });
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(single.items[0].Size, 7);

    ParsedPage files =
        ParseFilePage(Page(Link(QStringLiteral("/attachment/1/m.pdf"), QStringLiteral("m.pdf"))), kPage, kHosts);
    asked.clear();
    AssignRemoteSizes(files, [&](const QString& url) {
        asked << url;
        return qint64(7);
    });
    // Items from a file page are not sized: the lookup is not called and Size stays 0.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(files.items[0].Size, 0);
}

} // namespace
