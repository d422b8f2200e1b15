#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QRect>

class FilterTreeModel;
class QTreeView;

// Hands the filter tree's label clicks to FilterTreeModel::NodeClick. A label click is a
// left-button press and release on the text of one node. The expand arrow, the check box
// (the model's check rule handles that), the blank space beside a label, the other
// buttons and the second click of a double-click are no label clicks: each would clear a
// group's checks and rebuild the list behind the user's back.
class FilterTreeClicks : public QObject {
public:
    // Watches the tree's viewport; lives as long as the tree.
    FilterTreeClicks(QTreeView* tree, FilterTreeModel* model);

    // Where a node's label and its check box lie, in viewport coordinates.
    QRect labelRect(const QModelIndex& index) const;
    QRect checkBoxRect(const QModelIndex& index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QModelIndex labelAt(const QPoint& at) const;

    QTreeView* m_tree;
    FilterTreeModel* m_model;
    QObject* m_viewport;
    QPersistentModelIndex m_pressed; // the label a left press went down on
};
