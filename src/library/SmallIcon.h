#pragma once

#include <QImage>
#include <QPoint>

class IconAtlas;

// The list's 16 x 16 icons, halved from the 32 x 32 pictures with the Lanczos3 filter.
// The pixels are exactly what FreeImage's Lanczos3 rescale gives (weights, rounding and
// the horizontal pass first): only the filter weights, which are the same for every icon,
// are worked out once instead of for each game, and no FreeImage bitmap is made. A page of
// the report view needs some forty new icons, and making them the general way was most of
// its time.

// `icon` (32 x 32, any format) halved, as ARGB32; null for any other size.
QImage SmallIconOf(const QImage& icon);
// The cell of `atlas` whose top left is `cell`, halved as SmallIconOf(atlas.cut(cell))
// would, straight from the file's bytes; null when the atlas serves cells only by cut().
QImage SmallIconOf(const IconAtlas& atlas, QPoint cell);
// The same into 16 x 16 ARGB32 pixels at `out`, row after row; false as above.
bool HalveAtlasCell(const IconAtlas& atlas, QPoint cell, QRgb* out);
