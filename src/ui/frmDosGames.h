#pragma once

#include "core/MainWindowPort.h"
#include "ui/GameMenu.h"
#include "ui/StartUp.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

struct AppState;
class ArchiveTool;
class BusyPanel;
class ExecuterInstaller;
class LaunchDispatcher;
class ProgramStarter;
class WindowLaunchUi;
class FilterIndex;
class FilterTreeModel;
class GameListModel;
class InfoPane;
class MainController;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QMenu;
class QProgressBar;
class QTimer;
class QToolButton;
class QTreeView;

// The main window: the filter tree, the game list and the search box on the left, the
// information pane on the right, the status bar below. It displays what the controller
// holds and forwards the user's actions to it.
class frmDosGames : public QMainWindow, public MainWindowPort {
    Q_OBJECT
public:
    explicit frmDosGames(AppState& state, QWidget* parent = nullptr);
    ~frmDosGames() override;

    // The start-up of the whole program; the window becomes visible on the way. The first
    // failing load is returned with the error code the caller shows before it ends the
    // program.
    std::optional<StartUpFailure> Form_Load();
    // The library message of the start-up, for the caller to show once the window is up.
    const LibraryNotice& libraryNotice() const { return m_libraryNotice; }

    // Shows the current game in the information pane, unless it is already shown; held
    // Alt or `forced` shows it again.
    void ShowinfoProcess(bool forced = false);
    // Rebuilds the list from the records, the filter tree and the search text, and selects
    // its first game (which does not yet become the current game).
    void ApplyFilters();
    // Rebuilds the list, then shows its first game.
    void cmdFind_Click();
    // Reads the whole games folder again.
    void cmdRefresh_Click();
    void optViewmode_Click(int index);
    // Asks, then switches the list between Korean and English titles.
    void Picture2_Click();
    // The current-game rule for the list's current item.
    void LVGamelist_Click();
    void LVGamelist_DblClick();
    // Writes List.txt of the listed games; returns its path (empty when nothing listed).
    QString WriteGameListText();
    // The game menu for the listed game at a row; an unselected game is selected first.
    QMenu* gameMenuFor(int row);

    MainController& controller() { return *m_controller; }
    GameListModel* gameListModel() const { return m_listModel; }
    FilterTreeModel* filterTreeModel() const { return m_treeModel; }
    InfoPane* infoPane() const { return m_infoPane; }
    BusyPanel* busyPanel() const { return m_busyPanel; }

    void enableMainPanels(bool enabled) override;
    void showBusyOverlay(const QString& text) override;
    void hideBusyOverlay() override;
    void lockListRedraw(bool locked) override;

    // The game menu's runs and archive jobs on the current game or the selection.
    void runGameAction(GameAction action);


protected:
    // Refused while a job runs; otherwise the list cache, the settings and the download
    // options are saved.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildListPane();
    void buildStatusBar();
    void applyLanguage();
    void applyProgramSettings();
    void rememberWindowSettings();
    // Status panel 3: the games listed and all games.
    void showListCount();
    // The list's current game becomes the current game and is shown; an empty list clears
    // a current game that is gone.
    void showListedCurrentGame();
    void listRowRemoved();
    void showProgress(int done, int total, int uiText);
    void hideProgress();
    void saveInfo();
    void setBusyLook(bool busy);
    void gameListKey(int key, Qt::KeyboardModifiers modifiers);
    void reportProblems(const QStringList& problems);
    QString selectedListFolder() const;
    QStringList selectedFolders() const;

    AppState& m_state;
    std::unique_ptr<MainController> m_controller;
    std::unique_ptr<FilterIndex> m_filterIndex;
    LibraryNotice m_libraryNotice;
    bool mFormReady = false;

    QWidget* m_listPane = nullptr;           // picBack(0)
    InfoPane* m_infoPane = nullptr;          // picBack(1)
    QTreeView* m_tree = nullptr;             // TreeView1
    FilterTreeModel* m_treeModel = nullptr;
    QTreeView* m_list = nullptr;             // LVGamelist in the report modes
    QListView* m_flowList = nullptr;         // LVGamelist in the list modes
    QStackedWidget* m_listViews = nullptr;
    GameListModel* m_listModel = nullptr;
    QLineEdit* m_find = nullptr;             // txtFind
    QToolButton* m_findButton = nullptr;     // cmdFind
    QButtonGroup* m_viewModes = nullptr;     // optViewmode(0..3)
    QToolButton* m_flag = nullptr;           // Picture2
    QLabel* m_panels[3] = {nullptr, nullptr, nullptr}; // SBDirectory panels 1-3
    BusyPanel* m_busyPanel = nullptr;        // picMessage
    QWidget* m_progress = nullptr;           // picProgress
    QProgressBar* m_progressBar = nullptr;   // pbProgress
    QLabel* m_progressText = nullptr;        // lblProgress
    QMenu* m_gameMenu = nullptr;             // mnuGameRoot
    std::unique_ptr<ArchiveTool> m_archiveTool;
    std::unique_ptr<WindowLaunchUi> m_launchUi;
    std::unique_ptr<ProgramStarter> m_starter;
    std::unique_ptr<ExecuterInstaller> m_installer;
    std::unique_ptr<LaunchDispatcher> m_launcher;
};
