#pragma once

#include "library/GameRecord.h"
#include "library/IconAtlas.h"
#include "library/Picture.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

// A game with its picture: the record and its icons travel together, so adding, removing
// or reordering games can never pair a record with another game's picture.
// A picture still in the list cache is cut from it when it is first needed.
struct GameEntry {
    GameRecord record;

    GameEntry() = default;
    GameEntry(GameRecord record, Picture icon) : record(std::move(record)), m_icon(std::move(icon)) {}
    GameEntry(GameRecord record, std::shared_ptr<const IconAtlas> atlas, QPoint cell)
        : record(std::move(record)), m_atlas(std::move(atlas)), m_cell(cell)
    {
    }

    // The 32 x 32 picture.
    const Picture& icon() const;
    void setIcon(Picture icon);
    // The 16 x 16 picture, made on first use (Lanczos3): from the list cache without
    // cutting the 32 x 32 picture, else from that picture.
    const QImage& smallIcon() const;
    // The list cache the picture still comes from, with its cell's top left; null once the
    // game was given another picture.
    const IconAtlas* cachedIcon(QPoint* cell) const
    {
        *cell = m_cell;
        return m_atlas.get();
    }

private:
    mutable Picture m_icon;
    mutable QImage m_smallIcon;
    std::shared_ptr<const IconAtlas> m_atlas;
    QPoint m_cell;
};

// The records of all games (gGameRecords), in list order, found by folder.
class GameLibrary {
public:
    GameLibrary() = default;
    explicit GameLibrary(std::vector<GameEntry> entries);

    int size() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    const GameEntry& at(int index) const { return m_entries[static_cast<size_t>(index)]; }
    GameEntry& at(int index) { return m_entries[static_cast<size_t>(index)]; }
    const std::vector<GameEntry>& entries() const { return m_entries; }

    // The index of the game in this folder (exact name), or -1.
    int indexOf(const QString& folder) const;
    const GameEntry* find(const QString& folder) const;
    GameEntry* find(const QString& folder);

    // Appends a game as the new last one; false when its folder is already there.
    bool append(GameEntry entry);
    // Removes the game of this folder; false when there is none.
    bool remove(const QString& folder);
    // Gives the game of folder `from` the folder `to`, keeping its place; false when there
    // is no such game, `to` is empty or another game already has it.
    bool rename(const QString& from, const QString& to);

private:
    void renumber();

    std::vector<GameEntry> m_entries;
    QHash<QString, int> m_byFolder;
};
