#include "platform/DesktopShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

bool DesktopShell::openLocalPath(const QString& path)
{
    if (path.isEmpty())
        return false;
    // Relative paths would open against whatever folder the desktop's handler starts in.
    return openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool IsOpenableAddress(const QUrl& address)
{
    if (!address.isValid())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !address.host().isEmpty();
    // A file address naming another host would reach out to a network share.
    return address.isLocalFile() && address.host().isEmpty() && !address.toLocalFile().isEmpty();
}

bool QtDesktopShell::openUrl(const QUrl& address)
{
    return IsOpenableAddress(address) && QDesktopServices::openUrl(address);
}

bool QtDesktopShell::startDetached(const QString& program, const QStringList& arguments)
{
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}
