#pragma once

#include "library/GameLibrary.h"

#include <QObject>
#include <QString>

// The one owner of the library's changes (gGameRecords). Everything that adds, changes,
// renames or removes a game, or puts a whole new library in place, does it here; the
// game list, the filter index and the filter tree follow the signals instead of being
// kept in step by whoever made the change. Readers get the library as it stands.
//
// Record numbers in the signals are positions in the library (library order). A removal
// is announced before and after it happens, so that a model can begin removing its row
// while the record is still there to be read.
class LibraryTracker : public QObject {
    Q_OBJECT
public:
    explicit LibraryTracker(QObject* parent = nullptr);

    const GameLibrary& library() const { return m_library; }
    int size() const { return m_library.size(); }
    bool isEmpty() const { return m_library.isEmpty(); }
    const GameEntry& at(int index) const { return m_library.at(index); }
    const std::vector<GameEntry>& entries() const { return m_library.entries(); }
    int indexOf(const QString& folder) const { return m_library.indexOf(folder); }
    const GameEntry* find(const QString& folder) const { return m_library.find(folder); }
    // Raised by every reset, add, change, remove and rename that takes place, so a copy of
    // the library kept elsewhere (the list cache) can tell whether it is still the same.
    int revision() const { return m_revision; }

    // Puts a whole library in place (a load or a rescan): aboutToReset, then libraryReset.
    void reset(GameLibrary library);
    // Appends a game: gameAdded. False, changing nothing, when its folder is there already.
    bool add(GameEntry entry);
    // Gives the game of `folder` these fields; its folder and place stay. gameChanged only
    // when a field differs. False when no game has that folder.
    bool change(const QString& folder, const GameRecord& record);
    // Gives the game of `folder` a new 32 x 32 picture: gameChanged with its fields unchanged,
    // so the list draws the new icon at once. False when no game has that folder.
    bool setIcon(const QString& folder, Picture icon);
    // Removes the game of `folder`: gameAboutToBeRemoved, then gameRemoved. False when
    // there is none.
    bool remove(const QString& folder);
    // Moves the game of folder `from` to folder `to`, keeping its place: gameRenamed.
    // False when there is no such game, `to` is empty or taken.
    bool rename(const QString& from, const QString& to);

signals:
    void aboutToReset();
    void libraryReset();
    void gameAdded(int record);
    // `before` holds the fields as they were.
    void gameChanged(int record, const GameRecord& before);
    void gameAboutToBeRemoved(int record);
    // The records after `record` have moved up by one; `removed` is the record that went.
    void gameRemoved(int record, const GameRecord& removed);
    // `before` holds the record with its old folder.
    void gameRenamed(int record, const GameRecord& before);

private:
    GameLibrary m_library;
    int m_revision = 0;
};
