/*
 * Reads single keys from the hand-edited INI file in the program folder through QSettings, and
 * accepts a configured site address only when it is https, or plain http to a loopback host.
 */
#include "core/ProgramIni.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kSettingsFile = QStringLiteral("Kelvorunda.ini");

} // namespace

QString ReadProgramSetting(const AppPaths& paths, const QString& key)
{
    const QString path = paths.file(kSettingsFile);
    // A missing file reads as an empty value for every key.
    if (!QFileInfo::exists(path))
        return {};
    const QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(key);
    const QString text =
        value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
    return text;
}

std::optional<QUrl> SiteAddress(const AppPaths& paths)
{
    const QString text = ReadProgramSetting(paths, QStringLiteral("network/site")).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // StrictMode refuses malformed text, and a relative address has no host and is refused below.
    const QUrl url(text, QUrl::StrictMode);
    if (!IsSecureOrLoopbackAddress(url))
        return std::nullopt;
    return url;
}

bool IsLoopbackHost(const QString& host)
{
    // Core does without the network library, so the loopback forms are told by their text:
    // 127.0.0.0/8 in dotted form, ::1, localhost.
    if (host == QStringLiteral("::1") || host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4 || parts[0] != QStringLiteral("127"))
        return false;
    for (const QString& part : parts) {
        bool number = false;
        const int value = part.toInt(&number);
        // An empty part fails toInt, and a part longer than three characters, such as "0001", is
        // refused.
        if (!number || value < 0 || value > 255 || part.size() > 3)
            return false;
    }
    return true;
}

bool IsSecureOrLoopbackAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    // The scheme is compared in lower case, so "HTTPS" passes as well.
    return scheme == QStringLiteral("https") || (scheme == QStringLiteral("http") && IsLoopbackHost(url.host()));
}
