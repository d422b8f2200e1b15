#pragma once

class FilterTreeModel;
class GameListModel;
class QButtonGroup;
class QHBoxLayout;
class QLineEdit;
class QListView;
class QObject;
class QStackedWidget;
class QToolButton;
class QTreeView;
class QWidget;

// The left pane (picBack(0)): the top bar with the view modes, run, folder, refresh,
// title language and search; below it the filter tree beside the game list. The window
// wires the widgets to what they do.
struct ListPane {
    QWidget* pane = nullptr;
    QHBoxLayout* topBar = nullptr;     // the window adds the add-game box (picAddGame) at its end
    QButtonGroup* viewModes = nullptr; // optViewmode(0..3)
    QToolButton* run = nullptr;        // cmdRun(0)
    QToolButton* openFolder = nullptr; // cmdOpenFolder(0)
    QToolButton* runMenu = nullptr;    // cmdRun(1): ">", the run menu
    QToolButton* folderMenu = nullptr; // cmdOpenFolder(1): ">", the folder menu
    QToolButton* refresh = nullptr;    // cmdRefresh
    QToolButton* flag = nullptr;       // Picture2
    QToolButton* tips = nullptr;       // cmdTips
    QLineEdit* find = nullptr;         // txtFind
    QToolButton* findButton = nullptr; // cmdFind
    QTreeView* tree = nullptr;         // TreeView1
    FilterTreeModel* treeModel = nullptr;
    QTreeView* list = nullptr;     // LVGamelist in the report modes
    QListView* flowList = nullptr; // LVGamelist in the list modes
    QStackedWidget* listViews = nullptr;
    GameListModel* listModel = nullptr;
};

// Builds the pane; the models belong to `window`, which also watches the keys of the
// search box, its button and the two list views and the presses on the views.
ListPane BuildListPane(QWidget* window);

// The title language button's face.
void ShowTitleLanguage(QToolButton* flag, bool koreanTitles);
