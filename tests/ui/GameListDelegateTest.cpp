// The game list's report rows look as the style draws them: the same pixels for short,
// cut-off, Korean and empty texts, with icons or without, with a background or without,
// selected or not, focused or not, and after a text, a width and the font changed.
#include "ui/GameListDelegate.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

QIcon Square(QColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QImage Shown(QAbstractItemDelegate* delegate, bool focused)
{
    QStandardItemModel model;
    const QStringList texts = {QStringLiteral("Doom"), QStringLiteral("A title far too long for its narrow column"),
                               QString::fromUtf8("삼국지 영걸전"), QString(), QStringLiteral("Mixed 한글 and Latin")};
    for (int row = 0; row < texts.size(); ++row) {
        auto* title = new QStandardItem(Square(QColor::fromHsv(row * 60, 200, 200)), texts[row]);
        auto* genre = new QStandardItem(texts[(row + 1) % texts.size()]);
        // A cell with a background of its own, and a title without an icon.
        if (row == 3)
            genre->setBackground(QColor(250, 240, 200));
        if (row == 2)
            title->setIcon(QIcon());
        model.appendRow({title, genre, new QStandardItem(texts[(row + 2) % texts.size()])});
    }
    QTreeView view;
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setItemDelegate(delegate);
    view.setModel(&model);
    view.resize(360, 160);
    view.setColumnWidth(0, 150);
    view.setColumnWidth(1, 120);
    view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->select(model.index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.selectionModel()->setCurrentIndex(model.index(2, 1), QItemSelectionModel::NoUpdate);
    view.show();
    if (focused)
        view.setFocus();
    // Drawn once before: what changed since is drawn anew, not as it was laid out then.
    (void)view.viewport()->grab();
    model.item(0, 0)->setText(QStringLiteral("Doom II"));
    view.setColumnWidth(0, 110);
    QFont larger = view.font();
    larger.setPixelSize(QFontInfo(larger).pixelSize() + 3);
    view.setFont(larger);
    return view.viewport()->grab().toImage();
}

TEST(GameListDelegate, DrawsTheRowsAsTheStyleDoes)
{
    for (const bool focused : {false, true}) {
        GameListDelegate ours;
        QStyledItemDelegate styles;
        const QImage drawn = Shown(&ours, focused);
        const QImage expected = Shown(&styles, focused);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(drawn, expected) << "focused " << focused;
    }
}

} // namespace
