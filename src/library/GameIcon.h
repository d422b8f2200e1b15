#pragma once

#include "core/UiTextTable.h"
#include "library/Picture.h"

#include <QString>

// The one save of a game's icon, shared by the icon windows: the picture laid on white,
// rescaled bicubic to 32 x 32 and written as a JPEG to DosBox/Icon.jpg of the game folder
// (an existing file of any spelling is replaced). Returns the 32 x 32 icon that was saved,
// or a null picture with the reason in `why`, in the edition's language of `texts`.
Picture SaveGameIcon(const Picture& picture, const QString& gameFolderPath, const UiTextTable& texts,
                     QString* why = nullptr);
