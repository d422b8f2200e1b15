#include "core/ProgramIni.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kSettingsFile = QStringLiteral("Kelvorunda.ini");

} // namespace

QString ReadProgramSetting(const AppPaths& paths, const QString& key)
{
    const QString path = paths.file(kSettingsFile);
    if (!QFileInfo::exists(path))
        return {};
    const QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(key);
    const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                                  : value.toString();
    return text;
}

std::optional<QUrl> SiteAddress(const AppPaths& paths)
{
    const QString text = ReadProgramSetting(paths, QStringLiteral("network/site")).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0
        || url.host().isEmpty())
        return std::nullopt;
    return url;
}
