/*
 * Maps a view-mode index to an icon size and a list kind. It then applies that mode to the pane's
 * two views, its model and its checked mode button.
 */
#include "ui/ViewModes.h"

#include "library/GameListModel.h"
#include "ui/ListPane.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QListView>
#include <QStackedWidget>
#include <QTreeView>

bool IsViewMode(int index)
{
    return index >= 0 && index <= 3;
}

ViewMode ViewModeOf(int index)
{
    // Indices 0 and 1 give large icons and odd indices give report rows, so 2 means small icons
    // flowing and 3 means small icons as rows.
    return {index < 2, index % 2 == 1};
}

void ShowViewMode(ListPane& pane, int index)
{
    const ViewMode mode = ViewModeOf(index);
    const QSize iconSize = mode.largeIcons ? QSize(32, 32) : QSize(16, 16);
    pane.list->setIconSize(iconSize);
    pane.flowList->setIconSize(iconSize);
    // Cells as wide as a usual title; longer ones end in an ellipsis.
    pane.flowList->setGridSize(QSize(240, iconSize.height() + 6));
    pane.listViews->setCurrentWidget(mode.report ? static_cast<QWidget*>(pane.list) : static_cast<QWidget*>(pane.flowList));
    pane.listModel->setLargeIcons(mode.largeIcons);
    // An index with no button in the group checks nothing.
    if (QAbstractButton* button = pane.viewModes->button(index))
        button->setChecked(true);
}
