#include "platform/UrlOpener.h"

#include <QDesktopServices>

bool DesktopUrlOpener::open(const QUrl& address)
{
    return QDesktopServices::openUrl(address);
}
