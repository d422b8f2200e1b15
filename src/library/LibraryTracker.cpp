/*
 * Keeps the one GameLibrary and applies every change to it. Each change finds the game by folder,
 * alters the library, raises the revision and then emits a signal with the record's position and,
 * where needed, a copy of its fields from before the change. When the lookup fails or the library
 * refuses the change, the method returns false, the revision stays the same and nothing is
 * emitted.
 */
#include "library/LibraryTracker.h"

#include <utility>

LibraryTracker::LibraryTracker(QObject* parent) : QObject(parent)
{
}

void LibraryTracker::reset(GameLibrary library)
{
    emit aboutToReset();
    m_library = std::move(library);
    // The revision rises between the two signals, so a slot on libraryReset already sees the new
    // number.
    ++m_revision;
    emit libraryReset();
}

bool LibraryTracker::add(GameEntry entry)
{
    if (!m_library.append(std::move(entry)))
        return false;
    ++m_revision;
    // The new game goes at the end, so its position is size minus one: with three games already
    // there, the signal is gameAdded(3).
    emit gameAdded(m_library.size() - 1);
    return true;
}

bool LibraryTracker::change(const QString& folder, const GameRecord& record)
{
    const int index = m_library.indexOf(folder);
    if (index < 0)
        return false;
    GameRecord& stored = m_library.at(index).record;
    GameRecord changed = record;
    // The folder is the game's name and the icon index its place: neither is a field to set.
    changed.Folder = stored.Folder;
    changed.IconIndex = stored.IconIndex;
    // The comparison comes after the two fixed fields are copied in. A record that differs only in
    // folder or icon index is therefore unchanged: it emits nothing and still returns true.
    if (changed == stored)
        return true;
    // The exchange stores the new fields and hands back the old ones, which the signal carries as
    // `before`.
    const GameRecord before = std::exchange(stored, std::move(changed));
    ++m_revision;
    emit gameChanged(index, before);
    return true;
}

bool LibraryTracker::setIcon(const QString& folder, Picture icon)
{
    const int index = m_library.indexOf(folder);
    if (index < 0)
        return false;
    m_library.at(index).setIcon(std::move(icon));
    ++m_revision;
    emit gameChanged(index, m_library.at(index).record);
    return true;
}

bool LibraryTracker::remove(const QString& folder)
{
    const int index = m_library.indexOf(folder);
    if (index < 0)
        return false;
    // This is emitted while the record is still in place and can be read.
    emit gameAboutToBeRemoved(index);
    // The record is copied first because the reference into the library dies with the removal.
    const GameRecord removed = m_library.at(index).record;
    m_library.remove(folder);
    ++m_revision;
    emit gameRemoved(index, removed);
    return true;
}

bool LibraryTracker::rename(const QString& from, const QString& to)
{
    const int index = m_library.indexOf(from);
    if (index < 0)
        return false;
    // The record is taken before the rename so that `before` keeps the old folder; if the rename
    // fails, nothing is counted or emitted.
    const GameRecord before = m_library.at(index).record;
    if (!m_library.rename(from, to))
        return false;
    ++m_revision;
    emit gameRenamed(index, before);
    return true;
}
