/*
 * Saves a picture as a game's 32 x 32 Icon.jpg, inside an existing DosBox folder of any letter
 * case. Every failure returns a null picture and fills `why` when it is given.
 */
#include "library/GameIcon.h"

#include "core/BuiltInTexts.h"
#include "platform/CaseInsensitiveLookup.h"

#include <QDir>
#include <QFileInfo>

Picture SaveGameIcon(const Picture& picture, const QString& gameFolderPath, const UiTextTable& texts, QString* why)
{
    const auto fail = [&](const QString& reason) {
        if (why)
            *why = reason;
        return Picture();
    };
    if (picture.isNull())
        return fail(BuiltInText(BuiltIn::NoPicture, texts));
    const QString dosbox = ResolveCaseInsensitive(gameFolderPath, QStringLiteral("DosBox"));
    // The DosBox folder must already exist; none is created here.
    if (!QFileInfo(dosbox).isDir())
        return fail(BuiltInText(BuiltIn::NotAFolder, texts).arg(QDir::toNativeSeparators(dosbox)));
    // A null result after laying the picture on white and rescaling it is reported as a lack of
    // memory.
    const Picture icon = picture.onWhite().rescaled(32, 32, Picture::Filter::Bicubic);
    if (icon.isNull())
        return fail(BuiltInText(BuiltIn::NoMemoryForIcon, texts));
    const QString file = ResolveCaseInsensitive(dosbox, QStringLiteral("Icon.jpg"));
    if (!icon.saveJpeg(file))
        return fail(BuiltInText(BuiltIn::IconNotWritten, texts).arg(QDir::toNativeSeparators(file)));
    return icon;
}
