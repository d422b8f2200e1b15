#pragma once

#include "core/UiTextTable.h"
#include "platform/LegacyCodec.h"
#include "settings/OptionSchema.h"

#include <QString>

// Default.conf at start-up, before anything reads it: the temporaries a killed save of it
// left beside it go, and a file cut short is mended (its values kept, the missing ones
// from the built-in defaults, a copy of it as it was beside it). Returns what the user is
// told, in the edition of `texts`, once: empty when there is nothing to tell. A file that
// cannot be mended (or made, when missing) is said with the reason, and the loads after it
// take the values it holds (or the defaults) all the same; one that cannot be read is said
// and left to them.
QString PrepareDefaultConf(const QString& path, const OptionSchema& schema, const LegacyCodec& codec,
                           const UiTextTable& texts);

// Removes the temporaries a killed save of Default.conf left beside it (LeftoverSaveTemporaries:
// only names that carry the save's own marker) that hold less than a whole grid of what the
// save writes: an empty file, or today's header followed by cells, with CR LF line ends,
// short of the grid's end. A whole grid (a save killed before its rename), anything else,
// and every name without the marker ("Default.conf.Backup") stay. Returns the files removed.
QStringList RemoveDefaultConfSaveLeftovers(const QString& path, const LegacyCodec& codec);
