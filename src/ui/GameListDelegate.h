#pragma once

#include <QStyledItemDelegate>

// Draws the game list's report rows as the style does, but lays each cell's text out once
// instead of the style's three or four times (its size, its elision, its drawing): a page
// of the report view is some 300 cells, and the text layout was most of its paint.
// Cells the style lays out differently (wrapped or multi-line text, a highlight only as
// wide as the text) keep the style's own drawing.
class GameListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
