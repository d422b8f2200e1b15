/*
 * Turns left clicks on a filter node's text into FilterTreeModel::NodeClick calls by watching the
 * tree viewport's mouse events. A press remembers the label under the pointer, a double-click
 * forgets it, and a release calls the model only when it lands on that same label. Label and check
 * box rectangles come from the style's geometry for a checkable text item at the row's visual
 * rect.
 */
#include "ui/FilterTreeClicks.h"

#include "filters/FilterTreeModel.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

namespace {

// The option carries a check indicator and the row's text, so the style places the check box and
// the text as for such an item.
QStyleOptionViewItem ItemOption(const QTreeView* tree, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data(Qt::DisplayRole).toString();
    option.font = tree->font();
    option.fontMetrics = tree->fontMetrics();
    return option;
}

} // namespace

FilterTreeClicks::FilterTreeClicks(QTreeView* tree, FilterTreeModel* model)
    : QObject(tree), m_tree(tree), m_model(model), m_viewport(tree->viewport())
{
    // Parented to the tree, so it is deleted with it. A tree view's mouse events arrive at its
    // viewport, not at the tree itself.
    m_viewport->installEventFilter(this);
}

QRect FilterTreeClicks::checkBoxRect(const QModelIndex& index) const
{
    const QStyleOptionViewItem option = ItemOption(m_tree, index);
    return m_tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, m_tree);
}

QRect FilterTreeClicks::labelRect(const QModelIndex& index) const
{
    const QStyleOptionViewItem option = ItemOption(m_tree, index);
    QRect text = m_tree->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, m_tree);
    // The style gives the text the rest of the row; the label is as wide as its text.
    const int margin = m_tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tree) + 1;
    // For example, a text rect 300 wide, text advancing 60 and a margin of 3 give min(300, 60 + 6)
    // = 66.
    text.setWidth(std::min(text.width(), option.fontMetrics.horizontalAdvance(option.text) + 2 * margin));
    return text;
}

QModelIndex FilterTreeClicks::labelAt(const QPoint& at) const
{
    const QModelIndex index = m_tree->indexAt(at);
    // A point in the row but right of the text yields an invalid index.
    return index.isValid() && labelRect(index).contains(at) ? index : QModelIndex();
}

bool FilterTreeClicks::eventFilter(QObject* watched, QEvent* event)
{
    // Only the viewport's own pointer is compared: events also come while the tree is
    // half destroyed.
    if (watched != m_viewport)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Any other button, or a press beside a label, clears the remembered label, so a later
        // release cannot match a stale press.
        m_pressed = mouse->button() == Qt::LeftButton ? labelAt(mouse->position().toPoint()) : QModelIndex();
        break;
    }
    case QEvent::MouseButtonDblClick:
        // The first click of the pair was the label click; the second is none.
        m_pressed = QModelIndex();
        break;
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Copied and cleared first, so each press can call the model at most once.
        const QModelIndex pressed = m_pressed;
        m_pressed = QModelIndex();
        if (mouse->button() == Qt::LeftButton && pressed.isValid() && labelAt(mouse->position().toPoint()) == pressed)
            m_model->NodeClick(pressed);
        break;
    }
    default: break;
    }
    // Always false, so the tree still handles every click itself.
    return false;
}
