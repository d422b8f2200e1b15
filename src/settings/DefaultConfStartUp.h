#pragma once

#include "core/UiTextTable.h"
#include "platform/LegacyCodec.h"
#include "settings/OptionSchema.h"

#include <QString>

// Default.conf at start-up, before anything reads it: the temporaries a killed save of it
// left beside it go, and a file cut short is mended (its values kept, the missing ones
// from the built-in defaults, a copy of it as it was beside it). Returns what the user is
// told, in the edition of `texts`, once: empty when there is nothing to tell. A file that
// cannot be read or mended is said, and left to the loads after it.
QString PrepareDefaultConf(const QString& path, const OptionSchema& schema, const LegacyCodec& codec,
                           const UiTextTable& texts);

// Removes the temporaries a killed save of Default.conf left beside it (LeftoverSaveTemporaries)
// that hold nothing but a beginning of what the save writes: an empty file, or today's
// header followed by cells, with CR LF line ends and no more lines than a grid. Anything
// else by such a name may be the user's and stays. Returns the files removed.
QStringList RemoveDefaultConfSaveLeftovers(const QString& path, const LegacyCodec& codec);
