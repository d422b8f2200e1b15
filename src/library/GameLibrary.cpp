/*
 * Pairs each game record with its picture and keeps the games in list order with a folder lookup.
 * GameEntry holds the icons in mutable caches: the 32 x 32 picture is cut from the shared atlas
 * the first time it is asked for, and the 16 x 16 one is made from it. GameLibrary keeps a vector
 * of entries and a hash from folder to position. Any change that shifts positions goes through
 * renumber, which rebuilds the hash and sets every IconIndex to its position plus one.
 */
#include "library/GameLibrary.h"

#include "library/SmallIcon.h"

const Picture& GameEntry::icon() const
{
    // While m_icon stays null and an atlas is held, each call tries the cut again; once it
    // succeeds, later calls return the cached picture.
    if (m_icon.isNull() && m_atlas)
        m_icon = m_atlas->cut(m_cell.x(), m_cell.y());
    return m_icon;
}

void GameEntry::setIcon(Picture icon)
{
    m_icon = std::move(icon);
    // The old small icon would no longer match, so it is rebuilt on next use. Dropping the atlas
    // makes cachedIcon return null, so the cache writer decodes this picture instead of copying
    // the old cell's bytes.
    m_smallIcon = QImage();
    m_atlas.reset();
}

const QImage& GameEntry::smallIcon() const
{
    if (!m_smallIcon.isNull())
        return m_smallIcon;
    // The atlas path comes first because it avoids cutting the 32 x 32 picture at all.
    if (m_atlas)
        m_smallIcon = m_atlas->smallIcon(m_cell);
    if (m_smallIcon.isNull() && !icon().isNull()) {
        const QImage large = icon().toImage();
        m_smallIcon = SmallIconOf(large);
        // Pictures of another size are rare enough to take the general way.
        if (m_smallIcon.isNull())
            m_smallIcon = icon().rescaled(16, 16, Picture::Filter::Lanczos3).toImage();
    }
    return m_smallIcon;
}

GameLibrary::GameLibrary(std::vector<GameEntry> entries) : m_entries(std::move(entries))
{
    renumber();
}

void GameLibrary::renumber()
{
    m_byFolder.clear();
    m_byFolder.reserve(static_cast<qsizetype>(m_entries.size()));
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // IconIndex counts from 1: the entry at position 0 gets 1.
        m_entries[i].record.IconIndex = static_cast<int>(i) + 1;
        m_byFolder.insert(m_entries[i].record.Folder, static_cast<int>(i));
    }
}

int GameLibrary::indexOf(const QString& folder) const
{
    return m_byFolder.value(folder, -1);
}

const GameEntry* GameLibrary::find(const QString& folder) const
{
    const int index = indexOf(folder);
    return index < 0 ? nullptr : &m_entries[static_cast<size_t>(index)];
}

GameEntry* GameLibrary::find(const QString& folder)
{
    const int index = indexOf(folder);
    return index < 0 ? nullptr : &m_entries[static_cast<size_t>(index)];
}

bool GameLibrary::append(GameEntry entry)
{
    if (m_byFolder.contains(entry.record.Folder))
        return false;
    // size() is read before push_back, so it is the new entry's position: with 3 games the entry
    // lands at 3 and gets IconIndex 4.
    entry.record.IconIndex = size() + 1;
    m_byFolder.insert(entry.record.Folder, size());
    m_entries.push_back(std::move(entry));
    return true;
}

bool GameLibrary::remove(const QString& folder)
{
    const int index = indexOf(folder);
    if (index < 0)
        return false;
    // The erase shifts every later entry, which leaves the hash positions and IconIndex values
    // stale until renumber runs.
    m_entries.erase(m_entries.begin() + index);
    renumber();
    return true;
}

bool GameLibrary::rename(const QString& from, const QString& to)
{
    const int index = indexOf(from);
    // contains(to) also rejects renaming a folder to its own name, which returns false.
    if (index < 0 || to.isEmpty() || m_byFolder.contains(to))
        return false;
    m_byFolder.remove(from);
    m_byFolder.insert(to, index);
    m_entries[static_cast<size_t>(index)].record.Folder = to;
    return true;
}
