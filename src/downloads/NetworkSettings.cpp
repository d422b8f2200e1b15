/*
 * Builds NetworkSettings from the program settings and checks addresses against the host list
 * gathered there.
 */
#include "downloads/NetworkSettings.h"

#include "core/ProgramIni.h"

namespace {

int PositiveSetting(const AppPaths& paths, const QString& key, int fallback)
{
    bool number = false;
    const int value = ReadProgramSetting(paths, key).trimmed().toInt(&number);
    // A missing, non-numeric, zero or negative value keeps the default, so "0" or "abc" for
    // network/stall leaves 30.
    return number && value > 0 ? value : fallback;
}

} // namespace

NetworkSettings ReadNetworkSettings(const AppPaths& paths)
{
    NetworkSettings settings;
    settings.site = SiteAddress(paths);
    // The site's host comes first. Names from network/hosts are trimmed and lower-cased, and blank
    // names and repeats are dropped, so "A.example, a.example" adds one host.
    if (settings.site)
        settings.hosts << settings.site->host().toLower();
    const QString extra = ReadProgramSetting(paths, QStringLiteral("network/hosts"));
    for (const QString& host : extra.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = host.trimmed().toLower();
        if (!name.isEmpty() && !settings.hosts.contains(name))
            settings.hosts << name;
    }
    settings.userAgent = ReadProgramSetting(paths, QStringLiteral("network/useragent")).trimmed().toUtf8();
    settings.stallSeconds = PositiveSetting(paths, QStringLiteral("network/stall"), settings.stallSeconds);
    settings.timeoutSeconds = PositiveSetting(paths, QStringLiteral("network/timeout"), settings.timeoutSeconds);
    return settings;
}

bool IsAllowedAddress(const QUrl& url, const QStringList& hosts)
{
    // The scheme check comes first, then the lower-cased host must equal a list entry whole.
    return IsSecureOrLoopbackAddress(url) && hosts.contains(url.host().toLower());
}
