/*
 * Turns icons taken out of a file into pictures laid on white, each passing the picture gate and
 * spending the given pixel budget; the QString overload wraps the PictureRefusal one.
 */
#include "library/IconToPicture.h"

#include "platform/IconResources.h"

Picture IconToPicture(const QString& file, int index, bool large, QString* why, PixelBudget& budget)
{
    PictureRefusal refusal;
    Picture picture = IconToPicture(file, index, large, refusal, budget);
    if (picture.isNull() && why)
        *why = refusal.told(false);
    return picture;
}

Picture IconToPicture(const QString& file, int index, bool large, PictureRefusal& why, PixelBudget& budget)
{
    const QByteArray icon = ExtractIcon(file, index, large);
    // An empty extraction means no icon has that number, so the refusal carries the index.
    if (icon.isEmpty()) {
        why = PictureRefusal{BuiltIn::PictureNoIconNumber, {QString::number(index)}};
        return {};
    }
    // The one-image file still passes the picture gate: the image came from outside.
    return Picture::fromBytes(icon, why, budget).onWhite();
}

std::vector<Picture> IconsToPictures(const QString& file, int most, bool large, PixelBudget& budget)
{
    std::vector<Picture> pictures;
    for (const QByteArray& icon : ExtractIcons(file, large, most))
        pictures.push_back(icon.isEmpty() ? Picture() : Picture::fromBytes(icon, nullptr, budget).onWhite());
    return pictures;
}
