#include "platform/IconTheme.h"

#include <QIcon>

bool IsBareBaseIconTheme(const QString& themeName)
{
    return themeName == QLatin1String("hicolor");
}

void UseDesktopIconTheme()
{
    // Only the program's own resources are searched: an empty list would mean Qt's default.
    if (IsBareBaseIconTheme(QIcon::themeName()))
        QIcon::setThemeSearchPaths({QStringLiteral(":/icons")});
}
