#include "library/GameListModel.h"

#include <QPixmap>

GameListModel::GameListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void GameListModel::setLibrary(const GameLibrary* library)
{
    beginResetModel();
    m_library = library;
    m_icons.clear();
    m_smallIcons.clear();
    endResetModel();
}

void GameListModel::setKoreanTitles(bool korean)
{
    if (korean == m_koreanTitles)
        return;
    m_koreanTitles = korean;
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
}

void GameListModel::gameChanged(const QString& folder)
{
    if (!m_library)
        return;
    const int row = m_library->indexOf(folder);
    if (row < 0)
        return;
    m_icons.remove(folder);
    m_smallIcons.remove(folder);
    emit dataChanged(index(row), index(row));
}

int GameListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_library ? 0 : m_library->size();
}

QVariant GameListModel::data(const QModelIndex& index, int role) const
{
    if (!m_library || !index.isValid() || index.row() >= m_library->size())
        return {};
    const GameEntry& entry = m_library->at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entry.record.Title[m_koreanTitles ? 0 : 1];
    case FolderRole:
        return entry.record.Folder;
    case KeyRole:
        return QStringLiteral("K") + entry.record.Folder;
    case Qt::DecorationRole: {
        auto cached = m_icons.constFind(entry.record.Folder);
        if (cached == m_icons.constEnd())
            cached = m_icons.insert(entry.record.Folder, QIcon(QPixmap::fromImage(entry.icon().toImage())));
        return *cached;
    }
    case SmallIconRole: {
        auto cached = m_smallIcons.constFind(entry.record.Folder);
        if (cached == m_smallIcons.constEnd())
            cached = m_smallIcons.insert(entry.record.Folder, QIcon(QPixmap::fromImage(entry.smallIcon().toImage())));
        return *cached;
    }
    default:
        return {};
    }
}
