#pragma once

#include "library/GameLibrary.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>

// The games as a Qt item model for the list views: one row per game in library order.
// Pictures are turned into icons only when a view asks for them.
class GameListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        FolderRole = Qt::UserRole + 1, // the game's folder
        KeyRole,                       // "K" + folder
        SmallIconRole,                 // 16 x 16 icon
    };

    explicit GameListModel(QObject* parent = nullptr);

    // Shows another library (or the same after a rescan): one reset.
    void setLibrary(const GameLibrary* library);
    void setKoreanTitles(bool korean);
    bool koreanTitles() const { return m_koreanTitles; }
    // Tells the views that one game's record changed.
    void gameChanged(const QString& folder);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const GameLibrary* m_library = nullptr;
    bool m_koreanTitles = true;
    mutable QHash<QString, QIcon> m_icons;
    mutable QHash<QString, QIcon> m_smallIcons;
};
