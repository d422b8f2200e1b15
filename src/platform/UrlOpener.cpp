/*
 * Passes each address to a new QtDesktopShell and returns its answer.
 */
#include "platform/UrlOpener.h"

#include "platform/DesktopShell.h"

bool DesktopUrlOpener::open(const QUrl& address)
{
    return QtDesktopShell().openUrl(address);
}
