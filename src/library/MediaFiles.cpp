#include "library/MediaFiles.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A shortcut is a few lines; anything longer is not read as one.
constexpr qint64 kMaxShortcutBytes = 64 * 1024;

// The URL= line of the [InternetShortcut] section.
QString ShortcutTarget(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxShortcutBytes)
        return {};
    bool inShortcut = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inShortcut = line.compare(QStringLiteral("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
        else if (inShortcut && line.startsWith(QStringLiteral("URL="), Qt::CaseInsensitive))
            return line.mid(4).trimmed();
    }
    return {};
}

} // namespace

bool IsWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
           && !address.host().isEmpty();
}

MediaAddress AddressToOpen(const QString& absolutePath)
{
    MediaAddress result;
    if (QFileInfo(absolutePath).suffix().compare(QStringLiteral("url"), Qt::CaseInsensitive) == 0) {
        const QString target = ShortcutTarget(absolutePath);
        // Shortcuts are written by hand and by browsers alike: a blank or another character
        // a strict reading refuses is percent-encoded rather than losing the address.
        const QUrl address(target, QUrl::TolerantMode);
        if (IsWebAddress(address))
            result.address = address;
        else
            result.refusedAddress = target;
        return result;
    }
    result.address = QUrl::fromLocalFile(QFileInfo(absolutePath).absoluteFilePath());
    return result;
}
