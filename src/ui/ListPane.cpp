/*
 * Builds the widgets of the list pane into a ListPane struct and hands every widget pointer back
 * to the window, which connects them to what they do. BuildListPane creates the container first,
 * then the top bar, then the filter tree, then the game list. The top bar comes after the
 * container because its button group is parented to it. The game list is two views over one model
 * and one selection model, held in a stack so that only one of them shows at a time. The window is
 * installed as an event filter on the search box, the search button, both views and their
 * viewports.
 */
#include "ui/ListPane.h"

#include "filters/FilterTreeModel.h"
#include "library/GameListModel.h"
#include "ui/FilterTreeClicks.h"
#include "ui/GameListDelegate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The filter tree keeps its designed width (2535 twips).
constexpr int kFilterTreeWidth = 2535 / 15;

// Sets the object name and returns the same pointer with its concrete type, so a widget can be
// created, named and stored in one expression.
template <typename W>
W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A flat tool button with a text face; auto-raise keeps it flat until the pointer hovers over it.
QToolButton* ToolButton(const QString& name, const QString& text)
{
    auto* button = Named(new QToolButton, name);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

// The same flat button, but with an icon from the application style instead of text.
QToolButton* ToolButton(const QString& name, QStyle::StandardPixmap icon)
{
    auto* button = Named(new QToolButton, name);
    button->setIcon(QApplication::style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

QHBoxLayout* BuildTopBar(ListPane& p, QWidget* window)
{
    auto* bar = new QHBoxLayout;
    p.topBar = bar;
    // The group is parented to p.pane, so the pane must exist before this runs. A button group is
    // exclusive by default, so only one view mode can be checked at a time.
    p.viewModes = new QButtonGroup(p.pane);
    const QString viewTexts[4] = {QStringLiteral("▦"), QStringLiteral("☰"), QStringLiteral("▪"), QStringLiteral("≡")};
    for (int i = 0; i < 4; ++i) {
        QToolButton* button = ToolButton(QStringLiteral("optViewmode_%1").arg(i), viewTexts[i]);
        button->setCheckable(true);
        // Each button's id equals its index, so button(3) below is the last of the four modes.
        p.viewModes->addButton(button, i);
        bar->addWidget(button);
    }
    p.viewModes->button(3)->setChecked(true);
    p.run = ToolButton(QStringLiteral("cmdRun_0"), QStyle::SP_MediaPlay);
    p.openFolder = ToolButton(QStringLiteral("cmdOpenFolder_0"), QStyle::SP_DirOpenIcon);
    p.runMenu = ToolButton(QStringLiteral("cmdRun_1"), QStringLiteral(">"));
    p.folderMenu = ToolButton(QStringLiteral("cmdOpenFolder_1"), QStringLiteral(">"));
    p.refresh = ToolButton(QStringLiteral("cmdRefresh"), QStyle::SP_BrowserReload);
    p.flag = ToolButton(QStringLiteral("Picture2"), QStringLiteral("한"));
    p.tips = ToolButton(QStringLiteral("cmdTips"), QStringLiteral("팁"));
    p.find = Named(new QLineEdit, QStringLiteral("txtFind"));
    // The window receives the key events of the search box and of its button.
    p.find->installEventFilter(window);
    p.findButton = ToolButton(QStringLiteral("cmdFind"), QStyle::SP_FileDialogContentsView);
    p.findButton->installEventFilter(window);
    // Order along the bar: run, its menu arrow, folder, its menu arrow, refresh, then the title
    // language button. After a gap, the search box takes all spare width (stretch 1), followed by
    // its button and tips. The layout is left open so the window can append to it.
    for (QWidget* widget : {p.run, p.runMenu, p.openFolder, p.folderMenu, p.refresh, p.flag})
        bar->addWidget(widget);
    bar->addSpacing(12);
    bar->addWidget(p.find, 1);
    bar->addWidget(p.findButton);
    bar->addWidget(p.tips);
    return bar;
}

void BuildGameList(ListPane& p, QWidget* window)
{
    p.list = Named(new QTreeView, QStringLiteral("LVGamelist"));
    // The model's parent is the window, not the view, so its lifetime is tied to the window.
    p.listModel = new GameListModel(window);
    p.list->setModel(p.listModel);
    p.list->setRootIsDecorated(false);
    p.list->setUniformRowHeights(true);
    p.list->setItemDelegate(new GameListDelegate(p.list));
    p.list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The sort column and order are set before sorting is enabled, so the first sort is by title,
    // ascending.
    p.list->sortByColumn(GameListModel::TitleColumn, Qt::AscendingOrder);
    p.list->setSortingEnabled(true);
    p.list->header()->setSortIndicatorShown(true);
    p.list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list view modes show the games as a flowing list of icons and titles; the report
    // modes as rows with columns. Both views share the model and the selection.
    p.flowList = Named(new QListView, QStringLiteral("LVGamelist_flow"));
    p.flowList->setModel(p.listModel);
    // This must come after setModel, because a selection model is only accepted for the view's own
    // model. Sharing it means a selection made in one view also shows in the other.
    p.flowList->setSelectionModel(p.list->selectionModel());
    p.flowList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    p.flowList->setViewMode(QListView::ListMode);
    p.flowList->setFlow(QListView::TopToBottom);
    p.flowList->setWrapping(true);
    p.flowList->setResizeMode(QListView::Adjust);
    p.flowList->setUniformItemSizes(true);
    p.flowList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter goes on each viewport as well, because mouse presses arrive at the viewport and
    // not at the view itself.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(p.list), static_cast<QAbstractItemView*>(p.flowList)}) {
        view->installEventFilter(window);
        view->viewport()->installEventFilter(window);
    }
    // Stack index 0 is the report view and index 1 is the flow view.
    p.listViews = new QStackedWidget;
    p.listViews->addWidget(p.list);
    p.listViews->addWidget(p.flowList);
}

} // namespace

// The container is created without a parent; the caller must place it, or nothing owns it.
ListPane BuildListPane(QWidget* window)
{
    ListPane p;
    p.pane = Named(new QWidget, QStringLiteral("picBack_0"));
    auto* layout = new QVBoxLayout(p.pane);
    layout->setContentsMargins(4, 5, 4, 5);
    layout->addLayout(BuildTopBar(p, window));

    p.tree = Named(new QTreeView, QStringLiteral("TreeView1"));
    p.tree->setHeaderHidden(true);
    // A fixed width, so the tree never takes part in the stretch below.
    p.tree->setFixedWidth(kFilterTreeWidth);
    p.treeModel = new FilterTreeModel(window);
    p.tree->setModel(p.treeModel);
    // A click on a node's label filters by that node alone; a click on its check box is
    // the model's check rule.
    new FilterTreeClicks(p.tree, p.treeModel);
    BuildGameList(p, window);

    auto* lists = new QHBoxLayout;
    lists->addWidget(p.tree);
    // Stretch 1 gives the list views every pixel of width beside the fixed tree.
    lists->addWidget(p.listViews, 1);
    // Stretch 1 gives the tree and the lists all the height under the top bar.
    layout->addLayout(lists, 1);
    return p;
}

// Only the button's text changes; its checkable state and its connections stay as they are.
void ShowTitleLanguage(QToolButton* flag, bool koreanTitles)
{
    flag->setText(koreanTitles ? QStringLiteral("한") : QStringLiteral("EN"));
}
