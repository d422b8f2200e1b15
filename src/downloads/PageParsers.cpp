/*
 * Turns the text of a download page into a ParsedPage by finding each "attachment/" marker,
 * stepping back to the quote that opens its address and reading the link's visible text after the
 * tag's '>'. PageReader holds the page text, address and host list by reference and gathers items
 * through add. fail keeps a problem only while no error text is stored, and take hands the result
 * over with the items emptied if an error was kept. The three parsers differ only in which
 * suffixes mark an address's end and its name's end. AssignRemoteSizes and GameNameOf work on a
 * finished list.
 */
#include "downloads/PageParsers.h"

#include "core/FileHelpers.h"
#include "core/ProgramIni.h"
#include "downloads/NetworkSettings.h"

#include <QSet>

namespace {

// Each scan looks this up, then goes back to the quote before it, so the marker may sit anywhere
// inside the address.
const QString kMarker = QStringLiteral("attachment/");
const QString kAmp = QStringLiteral("&amp;");

// ".001" for 1; four and more digits are written in full.
QString VolumeSuffix(int number)
{
    // rightJustified pads but never cuts: 7 gives "007" and so ".007"; 1234 stays ".1234".
    return QLatin1Char('.') + QString::number(number).rightJustified(3, QLatin1Char('0'));
}

// The start of the quoted link address that holds position `at`; -1 when no quote precedes it.
qsizetype OpeningQuote(const QString& text, qsizetype at)
{
    // lastIndexOf searches backwards and includes `at` itself; a quote at index 8 gives 9, the
    // address's first character.
    const qsizetype quote = text.lastIndexOf(QLatin1Char('"'), at);
    return quote < 0 ? -1 : quote + 1;
}

QString LinkText(QString text, bool decodeAmpersands)
{
    // Trimming comes first, so blanks around an address or name never reach the checks.
    text = text.trimmed();
    if (decodeAmpersands)
        text.replace(kAmp, QStringLiteral("&"));
    return text;
}

class PageReader {
public:
    PageReader(const QString& text, const QUrl& page, const QStringList& hosts, ParsedPage::Kind kind)
        : m_text(text), m_page(page), m_hosts(hosts)
    {
        m_result.kind = kind;
    }

    const QString& text() const { return m_text; }

    // Makes one item; false (with the error kept) when the link or the name is refused.
    bool add(const QString& address, const QString& name)
    {
        const QString raw = LinkText(address, true);
        // A relative address such as "/attachment/a.7z.001" takes its scheme and host from the
        // page address.
        QUrl link = m_page.resolved(QUrl(raw));
        // The upgrade comes before the host check, so IsAllowedAddress judges the https form.
        if (link.scheme().compare(QStringLiteral("http"), Qt::CaseInsensitive) == 0 && !IsLoopbackHost(link.host()))
            link.setScheme(QStringLiteral("https"));
        // An empty address would resolve to the page itself, so it is refused explicitly.
        if (raw.isEmpty() || !link.isValid() || !IsAllowedAddress(link, m_hosts))
            return fail(BuiltIn::LinkNotAllowed, raw);
        if (!IsSinglePathElement(name))
            return fail(BuiltIn::FileNameNotSingle, name);
        // The set holds lowercase names, so "A.7z" and "a.7Z" count as the same name.
        if (m_names.contains(name.toLower()))
            return fail(BuiltIn::FileNameTwice, name);
        m_names.insert(name.toLower());
        m_result.items.append(DownloadItem{link.toString(QUrl::FullyEncoded), name, 0, 0});
        return true;
    }

    bool fail(BuiltIn problem, const QString& detail = {})
    {
        if (m_result.error.isEmpty()) {
            m_result.problem = problem;
            m_result.problemDetail = detail;
            // The error text is built in English; ok() only tests that it is non-empty.
            m_result.error = PageRefusalText(m_result, false);
        }
        return false;
    }

    // The link of the first attachment at or after `from` whose address holds `suffix`:
    // its address (up to the end of the suffix) and visible text (up to the end of the
    // suffix's next occurrence). `next` becomes the position after that text.
    bool addLink(qsizetype from, const QString& suffix, bool decodeName, qsizetype* next)
    {
        // Every later lookup starts from the previous hit and a -1 carries through the chain, so
        // any missing piece ends in LinkIncomplete.
        const qsizetype marker = m_text.indexOf(kMarker, from);
        if (marker < 0)
            return fail(BuiltIn::AttachmentMissing, suffix);
        const qsizetype start = OpeningQuote(m_text, marker);
        if (start < 0)
            return fail(BuiltIn::LinkWithoutQuote);
        const qsizetype end = m_text.indexOf(suffix, start);
        const qsizetype close = end < 0 ? -1 : m_text.indexOf(QLatin1Char('"'), end);
        const qsizetype tagEnd = close < 0 ? -1 : m_text.indexOf(QLatin1Char('>'), close);
        const qsizetype nameEnd = tagEnd < 0 ? -1 : m_text.indexOf(suffix, tagEnd + 1);
        if (nameEnd < 0)
            return fail(BuiltIn::LinkIncomplete, suffix);
        *next = nameEnd + suffix.size();
        // The address stops at the suffix's end; anything between it and the closing quote is
        // dropped.
        return add(m_text.mid(start, end + suffix.size() - start),
                   LinkText(m_text.mid(tagEnd + 1, nameEnd + suffix.size() - tagEnd - 1), decodeName));
    }

    // Volumes 1, 2, ... from `from` until the next number is missing.
    bool addVolumes(qsizetype* from)
    {
        // Volume 1 must exist. The loop goes on while the next suffix appears anywhere after the
        // last name: with .001 and .002 only, ".003" is not found and volumes ends at 2.
        int number = 1;
        do {
            if (!addLink(*from, VolumeSuffix(number), true, from))
                return false;
            ++m_result.volumes;
            ++number;
        } while (m_text.indexOf(VolumeSuffix(number), *from) >= 0);
        return true;
    }

    ParsedPage take()
    {
        // A caller sees either the full list or none at all.
        if (!m_result.ok())
            m_result.items.clear();
        return std::move(m_result);
    }

private:
    // Only references are held, so a reader must not outlive the arguments it was built from.
    const QString& m_text;
    const QUrl& m_page;
    const QStringList& m_hosts;
    ParsedPage m_result;
    // Lowercase names accepted so far.
    QSet<QString> m_names;
};

} // namespace

QString PageRefusalText(const ParsedPage& page, bool korean)
{
    // Without a problem the stored error is returned as it stands.
    if (!page.problem)
        return page.error;
    const QString text = BuiltInText(*page.problem, korean);
    // Only texts with a "%1" place take the detail.
    return text.contains(QStringLiteral("%1")) ? text.arg(page.problemDetail) : text;
}

ParsedPage ParseGamePage(const QString& text, const QUrl& page, const QStringList& hosts)
{
    PageReader reader(text, page, hosts, ParsedPage::Kind::Game);
    qsizetype position = 0;
    // The archive is sought after the last volume's name; if a volume fails, no archive lookup is
    // made.
    if (reader.addVolumes(&position))
        reader.addLink(position, QStringLiteral(".7z"), true, &position);
    return reader.take();
}

ParsedPage ParseToolPage(const QString& text, const QUrl& page, const QStringList& hosts)
{
    PageReader reader(text, page, hosts, ParsedPage::Kind::Tool);
    qsizetype position = 0;
    // The test covers the whole text; otherwise the suffix is "7z" without a dot.
    if (text.contains(QStringLiteral("7z.001")))
        reader.addVolumes(&position);
    else
        reader.addLink(position, QStringLiteral("7z"), true, &position);
    return reader.take();
}

ParsedPage ParseFilePage(const QString& text, const QUrl& page, const QStringList& hosts)
{
    PageReader reader(text, page, hosts, ParsedPage::Kind::File);
    qsizetype start = 0;
    // start moves behind each accepted name's '>', so the next search skips links already read.
    for (qsizetype marker = text.indexOf(kMarker); marker >= 0; marker = text.indexOf(kMarker, start)) {
        const qsizetype linkStart = OpeningQuote(text, marker);
        const qsizetype linkEnd = text.indexOf(QLatin1Char('"'), marker);
        // The extension is what follows the last dot of the address.
        const qsizetype dot = linkEnd < 0 ? -1 : text.lastIndexOf(QLatin1Char('.'), linkEnd - 1);
        // dot < linkStart means the address holds no dot of its own.
        if (linkStart < 0 || dot < linkStart) {
            reader.fail(BuiltIn::LinkWithoutAddress);
            break;
        }
        // The extension includes its dot, for example ".zip".
        const QString extension = text.mid(dot, linkEnd - dot);
        // For `"…/attachment/r.zip">r.zip<` the extension's next hit is in the visible text, and
        // the last '>' before it starts the name "r.zip".
        const qsizetype nameEnd = text.indexOf(extension, linkEnd + 1);
        const qsizetype tagEnd = nameEnd < 0 ? -1 : text.lastIndexOf(QLatin1Char('>'), nameEnd - 1);
        // The name's '>' must lie behind the address, or the scan would not move on.
        if (tagEnd <= linkEnd) {
            reader.fail(BuiltIn::LinkWithoutText, extension);
            break;
        }
        if (!reader.add(text.mid(linkStart, linkEnd - linkStart),
                        LinkText(text.mid(tagEnd + 1, nameEnd + extension.size() - tagEnd - 1), false)))
            break;
        start = tagEnd + 1;
    }
    return reader.take();
}

void AssignRemoteSizes(ParsedPage& page, const std::function<qint64(const QString& url)>& remoteSize)
{
    // File-page items and empty lists keep the sizes they have.
    if (page.kind == ParsedPage::Kind::File || page.items.isEmpty())
        return;
    // One request for item 0 serves every shared size, made only when there are at least two
    // volumes.
    const qint64 shared = page.volumes >= 2 ? remoteSize(page.items[0].URL) : 0;
    for (qsizetype i = 0; i < page.items.size(); ++i)
        page.items[i].Size = i < page.volumes - 1 ? shared : remoteSize(page.items[i].URL);
}

QString GameNameOf(const DownloadList& items)
{
    if (items.isEmpty())
        return {};
    QString name = items[0].FileName;
    // Every occurrence is removed: "Game.7z.001" gives "Game", and a name without it stays whole.
    name.remove(QStringLiteral(".7z.001"));
    return IsSinglePathElement(name) ? name : QString();
}
