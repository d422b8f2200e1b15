#include "library/GameIcon.h"

#include "platform/CaseInsensitiveLookup.h"

#include <QFileInfo>

Picture SaveGameIcon(const Picture& picture, const QString& gameFolderPath, QString* why)
{
    const auto fail = [&](const QString& reason) {
        if (why)
            *why = reason;
        return Picture();
    };
    if (picture.isNull())
        return fail(QStringLiteral("there is no picture"));
    const QString dosbox = ResolveCaseInsensitive(gameFolderPath, QStringLiteral("DosBox"));
    if (!QFileInfo(dosbox).isDir())
        return fail(QStringLiteral("%1 is no folder").arg(dosbox));
    const Picture icon = picture.onWhite().rescaled(32, 32, Picture::Filter::Bicubic);
    if (icon.isNull())
        return fail(QStringLiteral("there is not enough memory"));
    const QString file = ResolveCaseInsensitive(dosbox, QStringLiteral("Icon.jpg"));
    if (!icon.saveJpeg(file))
        return fail(QStringLiteral("%1 cannot be written").arg(file));
    return icon;
}
