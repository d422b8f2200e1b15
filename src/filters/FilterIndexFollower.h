#pragma once

#include "core/UiTextTable.h"
#include "filters/FilterIndex.h"
#include "library/LibraryTracker.h"
#include "settings/OptionSchema.h"

class QObject;

// Builds `index` over the owner's library and keeps it in step for as long as `context`
// lives: a reset builds it again over the new library, with the executer names of
// `schema` and the tags' texts of `texts` as they are then; an added, changed or renamed game redoes its
// record; a removed game's record goes, the following ones moving up as in the library.
void FollowLibrary(FilterIndex& index, const LibraryTracker& tracker, const OptionSchema& schema, const UiTextTable& texts,
                   QObject* context);
