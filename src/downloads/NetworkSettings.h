#pragma once

#include "platform/AppPaths.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// The [network] settings of Kelvorunda.ini that downloads read (see core/ProgramIni.h for
// the keys). All are unset in a shipped program folder, so nothing is contacted.
struct NetworkSettings {
    std::optional<QUrl> site; // network/site
    QStringList hosts;        // the site's host and those of network/hosts, lower case
    QByteArray userAgent;     // network/useragent; empty: the library's own
    int stallSeconds = 30;    // network/stall: no byte for this long stops a transfer
    int timeoutSeconds = 30;  // network/timeout: connecting and waiting for a page or a size
};

NetworkSettings ReadNetworkSettings(const AppPaths& paths);

// Where a link found in a page or a typed address may lead: an address whose parsed host is
// one of `hosts` (compared whole, so "site.example.evil.net" is not "site.example"), over
// https, or over http when that host is this machine's loopback (tests serve pages there).
bool IsAllowedAddress(const QUrl& url, const QStringList& hosts);
