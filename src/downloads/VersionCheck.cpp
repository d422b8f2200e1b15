/*
 * Runs the version check as a chain of asynchronous fetches. CheckNewVersion makes a shared
 * VersionCheckRun; each step passes one mirror file to context.fetch and carries on in the
 * callback, whose copy of the shared pointer keeps the run alive until the last answer. The order
 * is fixed: Ver.txt (each try on a fresh mirror draw), the update offer, Versions.txt, Tips.txt,
 * then done. File reads and writes go through helpers that catch FileSystemError, so a disk error
 * only skips that step. The free functions build the context, compare stamps and load tips.
 */
#include "downloads/VersionCheck.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "downloads/NetworkSettings.h"
#include "core/ProgramIni.h"

#include <QLocale>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>
#include <memory>

namespace {

// Counts Ver.txt requests, not distinct mirrors: draws may repeat a mirror.
constexpr int kVersionTries = 4;
// Versions.txt holds one line per pack; fewer lines than packs is no list of ours.
constexpr int kPackLines = 35;

QUrl MirrorFile(const VersionCheckContext& context, const QString& file)
{
    // std::max keeps the count passed to drawMirror at least 1; with no drawMirror, mirror 1 is
    // used. With mirrorCount 3 the draw gives 1 to 3, and that number replaces "<n>".
    const int mirror = context.drawMirror ? context.drawMirror(std::max(1, context.mirrorCount)) : 1;
    QString folder = context.mirrorTemplate;
    folder.replace(QStringLiteral("<n>"), QString::number(mirror));
    // The slash makes the file name a path element of the folder rather than part of its last
    // segment.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return QUrl(folder + file);
}

QString ReadOrEmpty(const QString& path)
{
    try {
        // A missing file and a read error both give an empty string.
        return FileExists(path) ? ReadTextFile(path) : QString();
    } catch (const FileSystemError&) {
        return {};
    }
}

bool WriteQuietly(const QString& text, const QString& path)
{
    try {
        WriteUnicodeFile(text, path);
        return true;
    } catch (const FileSystemError&) {
        return false;
    }
}

// A text the site could mean: it decoded without loss, holds no NUL and passes `check`.
bool IsPlausible(const FetchResult& answer, const std::function<bool(const QString&)>& check)
{
    if (!answer.ok())
        return false;
    const QString text = answer.text();
    // A replacement character means the decoding lost data; text made only of blanks is refused as
    // well.
    if (text.contains(QChar::ReplacementCharacter) || text.contains(QChar(0)) || text.trimmed().isEmpty())
        return false;
    // Without a check (Tips.txt), any plausible text is accepted.
    return !check || check(text);
}

void StoreDataFile(const VersionCheckContext& context, const QString& file, const FetchResult& answer,
                   const std::function<bool(const QString&)>& check)
{
    if (!IsPlausible(answer, check))
        return;
    QString text = answer.text();
    // Trailing line breaks are cut: "a\r\nb\r\n" is stored as "a\r\nb".
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    // An answer that fails leaves the old file as it was.
    WriteQuietly(text, context.paths.file(file));
}

bool IsVersionLine(const QString& line)
{
    // At least one blank or comma must come before each "sha256=", so a version glued directly to
    // "sha256=" does not match.
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-Za-z._-]{6}(?:(?:[ \\t,]+sha256=[0-9A-Fa-f]{64})*[ \\t,]*)$"));
    return form.match(line).hasMatch();
}

// One check: each step asks for a file and goes on when its answer comes, so nothing waits
// in a nested loop. The run keeps itself alive through the answers it waits for.
class VersionCheckRun : public std::enable_shared_from_this<VersionCheckRun> {
public:
    // The context is copied, so the caller's copy may go before the run ends.
    VersionCheckRun(VersionCheckContext context, std::function<void()> done)
        : m_context(std::move(context)), m_done(std::move(done))
    {
    }

    void start()
    {
        // Without a mirror or a fetch, done runs at once, before start returns.
        if (m_context.mirrorTemplate.isEmpty() || !m_context.fetch)
            return end();
        askForVer();
    }

private:
    void askForVer()
    {
        if (m_attempts >= kVersionTries)
            return end();
        ++m_attempts;
        // A lambda without captures converts to the function pointer that fetch takes.
        fetch(QStringLiteral("Ver.txt"), [](VersionCheckRun& run, const FetchResult& answer) { run.verAnswered(answer); });
    }

    void verAnswered(const FetchResult& answer)
    {
        // A failed answer counts as one with too few lines and uses up a try.
        const QStringList lines = answer.ok() ? SplitLines(answer.text()) : QStringList();
        if (lines.size() < 2)
            return askForVer();
        // The offer, including whatever ask does, ends before Versions.txt is requested.
        offer(lines);
        // Tips.txt is requested whether or not Versions.txt was stored, and end follows only its
        // answer.
        fetch(QStringLiteral("Versions.txt"), [](VersionCheckRun& run, const FetchResult& versions) {
            StoreDataFile(run.m_context, QStringLiteral("Versions.txt"), versions, IsVersionListText);
            run.fetch(QStringLiteral("Tips.txt"), [](VersionCheckRun& run, const FetchResult& tips) {
                StoreDataFile(run.m_context, QStringLiteral("Tips.txt"), tips, {});
                run.end();
            });
        });
    }

    void offer(const QStringList& lines)
    {
        const VersionCheckContext& context = m_context;
        const QString noupdate = context.paths.file(QStringLiteral("noupdate"));
        QString stored = ReadOrEmpty(noupdate).trimmed();
        // On a first run the file is seeded with the own stamp, so the stored stamp equals it.
        if (!FileExists(noupdate)) {
            stored = context.ownStamp;
            WriteQuietly(context.ownStamp, noupdate);
        }
        const QString site = lines[0].trimmed();
        // With own 19030929, noupdate 19040101 and site 19040101, the site is not later than the
        // stored stamp, so nothing is offered.
        if (!IsLaterStamp(site, stored) || !IsLaterStamp(site, context.ownStamp) || !context.ask)
            return;
        switch (context.ask(VersionStampDisplay(context.ownStamp), VersionStampDisplay(site))) {
        case UpdateAnswer::Yes: {
            // StrictMode rejects malformed text; only an https address with a host is opened.
            const QUrl page(lines[1].trimmed(), QUrl::StrictMode);
            if (page.isValid() && page.scheme() == QStringLiteral("https") && !page.host().isEmpty() && context.openPage)
                context.openPage(page);
            break;
        }
        // Only that stamp is silenced; a later one is offered again.
        case UpdateAnswer::No: WriteQuietly(site, noupdate); break;
        case UpdateAnswer::Cancel: break;
        }
    }

    void fetch(const QString& file, void (*next)(VersionCheckRun&, const FetchResult&))
    {
        // shared_from_this needs the run to be owned by a shared_ptr, as CheckNewVersion makes it.
        auto self = shared_from_this();
        m_context.fetch(MirrorFile(m_context, file), [self, next](const FetchResult& answer) { next(*self, answer); });
    }

    void end()
    {
        // Emptying m_done first means done runs at most once.
        if (auto done = std::exchange(m_done, {}))
            done();
    }

    VersionCheckContext m_context;
    std::function<void()> m_done;
    int m_attempts = 0;
};

} // namespace

bool IsVersionListText(const QString& text)
{
    const QStringList lines = SplitLines(text);
    // Fewer lines than packs is refused outright.
    if (lines.size() < kPackLines)
        return false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The first kPackLines lines must all be version lines; later ones may also be blank.
        const bool blankAllowed = i >= kPackLines;
        if (!(IsVersionLine(lines[i]) || (blankAllowed && lines[i].trimmed().isEmpty())))
            return false;
    }
    return true;
}

VersionCheckContext MakeVersionCheckContext(const AppPaths& paths, const QString& ownStamp, QObject* owner)
{
    VersionCheckContext context;
    context.paths = paths;
    context.ownStamp = ownStamp;
    const QString mirror = ReadProgramSetting(paths, QStringLiteral("network/mirror")).trimmed();
    // The same rule as the site: https, or loopback for tests.
    const QString probe = QString(mirror).replace(QStringLiteral("<n>"), QStringLiteral("1"));
    if (IsSecureOrLoopbackAddress(QUrl(probe, QUrl::StrictMode)))
        context.mirrorTemplate = mirror;
    bool number = false;
    const int count = ReadProgramSetting(paths, QStringLiteral("network/mirrors")).trimmed().toInt(&number);
    // Text that is not a number, and any count of zero or below, give 1.
    context.mirrorCount = number && count > 0 ? count : 1;
    const NetworkSettings settings = ReadNetworkSettings(paths);
    // Once the owner is destroyed the guard turns null, fetch does nothing and the answer is never
    // called.
    QPointer<QObject> guard(owner);
    context.fetch = [settings, guard](const QUrl& url, std::function<void(const FetchResult&)> answer) {
        if (guard)
            FetchPageLater(guard, url, settings, 1024 * 1024, std::move(answer));
    };
    // bounded(count) gives 0..count-1, and the +1 makes it 1..count.
    context.drawMirror = [](int count) { return static_cast<int>(QRandomGenerator::global()->bounded(count)) + 1; };
    return context;
}

QString VersionStampDisplay(const QString& stamp)
{
    if (stamp.size() != 8)
        return stamp;
    return QStringLiteral("%1.%2.%3.%4").arg(stamp.mid(0, 2), stamp.mid(2, 2), stamp.mid(4, 2), stamp.mid(6, 2));
}

bool IsLaterStamp(const QString& candidate, const QString& than)
{
    const QString a = candidate.trimmed();
    const QString b = than.trimmed();
    // Equal length makes text order numeric order: "19040101" > "19030929", while "9" and "10"
    // never compare.
    const auto digits = [](const QString& s) {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // Stamps are digits of one length (year, month, day, serial) and compare as text;
    // anything else is no later stamp, so a damaged Ver.txt offers nothing.
    return digits(a) && digits(b) && a.size() == b.size() && a > b;
}

void CheckNewVersion(const VersionCheckContext& context, std::function<void()> done)
{
    // make_shared gives the run the owner that shared_from_this needs.
    std::make_shared<VersionCheckRun>(context, std::move(done))->start();
}

void CheckUpdateAndDailyTip(const VersionCheckContext& context, const QDate& today, const std::function<void()>& showTips,
                            std::function<void()> done)
{
    // paths is copied because the callback outlives the context reference.
    const AppPaths paths = context.paths;
    CheckNewVersion(context, [paths, today, showTips, done = std::move(done)] {
        // Dates are compared as locale text, so a change of locale makes today's tips show again.
        const QString date = QLocale().toString(today, QLocale::ShortFormat);
        const QString file = paths.file(QStringLiteral("today"));
        if (!(FileExists(file) && ReadOrEmpty(file) == date)) {
            // The date is written before the tips are shown, so a failure while showing them still
            // counts as shown.
            WriteQuietly(date, file);
            if (showTips)
                showTips();
        }
        if (done)
            done();
    });
}

QStringList LoadTips(const AppPaths& paths)
{
    const QString text = ReadOrEmpty(paths.file(QStringLiteral("Tips.txt")));
    if (text.isEmpty())
        return {};
    // Only CR LF splits, so a file with bare LF line ends gives one tip.
    QStringList tips = text.split(QStringLiteral("\r\n"));
    for (QString& tip : tips)
        tip.replace(QStringLiteral("\\CRLF"), QStringLiteral("\r\n"));
    return tips;
}

int DrawTipIndex(int count, double r)
{
    if (count <= 1)
        return 0;
    // count 5 and r 0.6 give 2.4, so 2; an r close to 1 gives 4, the last index.
    return static_cast<int>(std::nearbyint(r * (count - 1)));
}
