#include "library/PictureGeometry.h"

#include "core/NumberReading.h"

namespace {

int Whole(double pixels)
{
    return int(RoundHalfEven(pixels));
}

} // namespace

QSize FitScreenshot(QSize picture, QSize frame)
{
    if (picture.isEmpty() || frame.isEmpty())
        return {};
    const double ratio = double(picture.width()) / picture.height();
    double width = 0, height = 0;
    if (ratio > 1.333) {
        width = frame.width() - 2;
        height = width / ratio;
        if (frame.height() - height < 2)
            height = frame.height() - 2;
    } else {
        height = frame.height() - 2;
        width = height * ratio;
        if (frame.width() - width < 2)
            width = frame.width() - 2;
    }
    return QSize(std::max(1, Whole(width)), std::max(1, Whole(height)));
}

QSize ZoomedSize(IconZoom zoom, QSize shown, QSize original)
{
    switch (zoom) {
    case IconZoom::Original: return original;
    case IconZoom::FourThree: return QSize(shown.width(), Whole(shown.width() / 4.0 * 3));
    // Doubling stops at a size a screen can show: each step is a rescale of the whole picture,
    // and a few more would ask for gigabytes.
    case IconZoom::Double: return shown.width() > 2048 || shown.height() > 2048 ? shown : shown * 2;
    case IconZoom::Half: return QSize(Whole(shown.width() / 2.0), Whole(shown.height() / 2.0));
    }
    return shown;
}

QRect IconCropRect(QPoint point)
{
    return QRect(point.x() - 16, point.y() - 16, 32, 32);
}
