#pragma once

#include <QCache>
#include <QFont>
#include <QStyledItemDelegate>
#include <QTextLayout>

// Draws the game list's report rows as the style does, but lays each cell's text out once
// instead of the style's three or four times (its size, its elision, its drawing): a page
// of the report view is some 300 cells, and the text layout was most of its paint.
// Cells the style lays out differently (wrapped or multi-line text, a highlight only as
// wide as the text) keep the style's own drawing.
// The lines of the cells drawn last are kept, so drawing the same rows again (the mouse
// passing over them, a selection, an uncovered window) shapes no text.
class GameListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // What a cell's line depends on besides its font.
    struct LineKey {
        QString text;
        int width = 0;
        int options = 0; // elision, alignment and direction
        friend bool operator==(const LineKey& a, const LineKey& b)
        {
            return a.width == b.width && a.options == b.options && a.text == b.text;
        }
        friend size_t qHash(const LineKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.width, key.options);
        }
    };
    struct Line {
        QFont font;
        QTextLayout layout;
    };
    // About two pages of cells of a tall window.
    mutable QCache<LineKey, Line> m_lines{1024};
};
