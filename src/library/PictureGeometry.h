#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Sizes of the pictures the window shows, in pixels, rounded half to even.

// A screenshot inside a frame of `frame`: wider than 4:3 (4:3 itself counts as wider) it
// takes the frame's width less 2 pixels, else its height less 2 pixels, and keeps its
// proportions; the other side is cut to the frame less 2 pixels when it would leave less.
// 640 x 480 in 320 x 240 gives 318 x 238, 480 x 640 gives 178 x 238.
QSize FitScreenshot(QSize picture, QSize frame);

// The zoom presets of the icon window, each from the size shown now; Original goes back to
// the picture's own size.
enum class IconZoom { Original, FourThree, Double, Half };
QSize ZoomedSize(IconZoom zoom, QSize shown, QSize original);

// The 32 x 32 cut centred on `point` of the shown picture, which may lie outside it.
QRect IconCropRect(QPoint point);
