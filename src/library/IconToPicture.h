#pragma once

#include "library/Picture.h"
#include "library/PixelBudget.h"

#include <QString>
#include <vector>

// Icon number `index` (from 0) of an icon file or a Windows program or library, in its large
// (32 x 32) or small (16 x 16) form, its transparent parts laid on white as the icon windows
// and the game list show it; a null picture, with the reason in `why`, when the file has no
// such icon or the icon cannot be decoded.
Picture IconToPicture(const QString& file, int index, bool large, QString* why = nullptr,
                      PixelBudget& budget = GamePictureBudget());
// The same with the reason in either language.
Picture IconToPicture(const QString& file, int index, bool large, PictureRefusal& why,
                      PixelBudget& budget = GamePictureBudget());

// The first `most` icons of `file` as IconToPicture gives each, from one reading of the
// file; null pictures where an icon cannot be decoded.
std::vector<Picture> IconsToPictures(const QString& file, int most, bool large, PixelBudget& budget = GamePictureBudget());
