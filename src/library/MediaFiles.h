#pragma once

#include <QString>
#include <QUrl>

// What opening a file of the media lists hands the desktop: the file by its absolute path,
// never a bare name a handler could look up elsewhere; for an Internet shortcut (.url) the
// address it holds, and only a web address (http, https): a shortcut from a game folder
// must not open a local file or another scheme's handler.
struct MediaAddress {
    QUrl address;           // empty when refused
    QString refusedAddress; // a .url's address that is no web address, as written
};
MediaAddress AddressToOpen(const QString& absolutePath);

// An absolute http or https address with a host.
bool IsWebAddress(const QUrl& address);
