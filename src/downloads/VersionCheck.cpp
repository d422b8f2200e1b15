#include "downloads/VersionCheck.h"

#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "downloads/NetworkSettings.h"
#include "core/ProgramIni.h"

#include <QLocale>
#include <QRandomGenerator>
#include <cmath>

namespace {

constexpr int kVersionTries = 4;
// Versions.txt holds one line per pack; fewer lines than packs is no list of ours.
constexpr int kPackLines = 35;

QUrl MirrorFile(const VersionCheckContext& context, const QString& file)
{
    const int mirror = context.drawMirror ? context.drawMirror(std::max(1, context.mirrorCount)) : 1;
    QString folder = context.mirrorTemplate;
    folder.replace(QStringLiteral("<n>"), QString::number(mirror));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return QUrl(folder + file);
}

QString ReadOrEmpty(const QString& path)
{
    try {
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

// A text the site could mean: it decoded without loss, holds no NUL and enough lines.
bool IsPlausible(const FetchResult& answer, int minimumLines)
{
    if (!answer.ok())
        return false;
    const QString text = answer.text();
    if (text.contains(QChar::ReplacementCharacter) || text.contains(QChar(0)) || text.trimmed().isEmpty())
        return false;
    return SplitLines(text).size() >= minimumLines;
}

void RefreshDataFile(const VersionCheckContext& context, const QString& file, int minimumLines)
{
    const FetchResult answer = context.fetch(MirrorFile(context, file));
    if (!IsPlausible(answer, minimumLines))
        return;
    QString text = answer.text();
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    WriteQuietly(text, context.paths.file(file));
}

} // namespace

VersionCheckContext MakeVersionCheckContext(const AppPaths& paths, const QString& ownStamp)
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
    context.mirrorCount = number && count > 0 ? count : 1;
    const NetworkSettings settings = ReadNetworkSettings(paths);
    context.fetch = [settings](const QUrl& url) { return FetchPageText(url, settings, 1024 * 1024); };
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
    const auto digits = [](const QString& s) {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // Stamps are digits of one length (year, month, day, serial) and compare as text;
    // anything else is no later stamp, so a damaged Ver.txt offers nothing.
    return digits(a) && digits(b) && a.size() == b.size() && a > b;
}

void CheckNewVersion(const VersionCheckContext& context)
{
    if (context.mirrorTemplate.isEmpty() || !context.fetch)
        return;
    QStringList lines;
    for (int attempt = 0; attempt < kVersionTries && lines.size() < 2; ++attempt) {
        const FetchResult answer = context.fetch(MirrorFile(context, QStringLiteral("Ver.txt")));
        lines = answer.ok() ? SplitLines(answer.text()) : QStringList();
    }
    if (lines.size() < 2)
        return;

    const QString noupdate = context.paths.file(QStringLiteral("noupdate"));
    QString stored = ReadOrEmpty(noupdate).trimmed();
    if (!FileExists(noupdate)) {
        stored = context.ownStamp;
        WriteQuietly(context.ownStamp, noupdate);
    }
    const QString site = lines[0].trimmed();
    if (IsLaterStamp(site, stored) && IsLaterStamp(site, context.ownStamp) && context.ask) {
        switch (context.ask(VersionStampDisplay(context.ownStamp), VersionStampDisplay(site))) {
        case UpdateAnswer::Yes: {
            const QUrl page(lines[1].trimmed(), QUrl::StrictMode);
            if (page.isValid() && page.scheme() == QStringLiteral("https") && !page.host().isEmpty() && context.openPage)
                context.openPage(page);
            break;
        }
        case UpdateAnswer::No: WriteQuietly(site, noupdate); break;
        case UpdateAnswer::Cancel: break;
        }
    }
    RefreshDataFile(context, QStringLiteral("Versions.txt"), kPackLines);
    RefreshDataFile(context, QStringLiteral("Tips.txt"), 1);
}

void CheckUpdateAndDailyTip(const VersionCheckContext& context, const QDate& today, const std::function<void()>& showTips)
{
    CheckNewVersion(context);
    const QString date = QLocale().toString(today, QLocale::ShortFormat);
    const QString file = context.paths.file(QStringLiteral("today"));
    if (FileExists(file) && ReadOrEmpty(file) == date)
        return;
    WriteQuietly(date, file);
    if (showTips)
        showTips();
}

QStringList LoadTips(const AppPaths& paths)
{
    const QString text = ReadOrEmpty(paths.file(QStringLiteral("Tips.txt")));
    if (text.isEmpty())
        return {};
    QStringList tips = text.split(QStringLiteral("\r\n"));
    for (QString& tip : tips)
        tip.replace(QStringLiteral("\\CRLF"), QStringLiteral("\r\n"));
    return tips;
}

int DrawTipIndex(int count, double r)
{
    if (count <= 1)
        return 0;
    return static_cast<int>(std::nearbyint(r * (count - 1)));
}
