/*
 * Keeps a FilterIndex in step with a LibraryTracker. It rebuilds the whole index on a reset,
 * redoes single records on add, change and rename, and drops one on removal. Every connection is
 * bound to `context`, so updates stop once it is destroyed.
 */
#include "filters/FilterIndexFollower.h"

#include "settings/DefaultSettings.h"

#include <QObject>

void FollowLibrary(FilterIndex& index, const LibraryTracker& tracker, const OptionSchema& schema, const UiTextTable& texts,
                   QObject* context)
{
    // The index is built right away, so it matches the library before any signal arrives.
    index = FilterIndex(tracker.library(), ExecuterNames(schema), texts);
    // The lambdas hold references to the caller's objects, and they run only while `context` is
    // alive.
    const auto redo = [&index, &tracker](int record) { index.refresh(record, tracker.at(record).record); };
    QObject::connect(&tracker, &LibraryTracker::libraryReset, context, [&index, &tracker, &schema, &texts] {
        index = FilterIndex(tracker.library(), ExecuterNames(schema), texts);
    });
    // Qt drops any signal arguments beyond the record number that `redo` takes.
    QObject::connect(&tracker, &LibraryTracker::gameAdded, context, redo);
    QObject::connect(&tracker, &LibraryTracker::gameChanged, context, redo);
    QObject::connect(&tracker, &LibraryTracker::gameRenamed, context, redo);
    QObject::connect(&tracker, &LibraryTracker::gameRemoved, context, [&index](int record) { index.remove(record); });
}
