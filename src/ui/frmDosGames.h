#pragma once

#include "ui/GameActions.h"
#include "ui/GameListPort.h"
#include "ui/ListPane.h"
#include "ui/StartUpController.h"
#include "ui/StatusPanels.h"
#include "ui/WindowServices.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>

struct AppState;
struct GameActionContext;
class AddGameDropBox;
class BusyPanel;
class GameListDropHandler;
class InfoPane;
class MainController;
class ProgressPanel;
class QMenu;
class QtTranslationsInEdition;
class WindowMenus;

// The main window: the filter tree, the game list and the search box on the left, the
// information pane on the right, the status bar below. It builds the widgets, forwards the
// user's actions to the controllers and the game action table, and shows what it is told.
class frmDosGames : public QMainWindow, public StartUpView, private GameListPort {
    Q_OBJECT
public:
    // The window composes the services it is given (app/ProgramServices makes them).
    frmDosGames(AppState& state, WindowServices services, QWidget* parent = nullptr);
    ~frmDosGames() override;

    // The start-up of the whole program (StartUpController::startUp).
    std::optional<StartUpFailure> Form_Load() { return m_startUp->startUp(); }
    // The library message of the start-up, for the caller to show once the window is up.
    const LibraryNotice& libraryNotice() const { return m_startUp->libraryNotice(); }

    // Shows the current game in the information pane, unless it is already shown; held
    // Alt or `forced` shows it again.
    void ShowinfoProcess(bool forced = false);
    // Rebuilds the list from the records, the filter tree and the search text, and selects
    // its first game (which does not yet become the current game).
    void ApplyFilters();
    // Rebuilds the list, then shows its first game.
    void cmdFind_Click();
    // Reads the whole games folder again.
    void cmdRefresh_Click() { m_startUp->rescan(); }
    void optViewmode_Click(int index);
    // Asks, then switches the list between Korean and English titles.
    void Picture2_Click();
    // The current-game rule for the list's current item.
    void LVGamelist_Click();
    void LVGamelist_DblClick() { runGameAction(GameAction::Run); }
    // Writes List.txt of the listed games; returns its path (empty when nothing listed).
    QString WriteGameListText();
    // The game menu for the listed game at a row; an unselected game is selected first.
    QMenu* gameMenuFor(int row);
    // A game action from the menu, a key, the run button or a double-click: the list's
    // current game becomes the current game, then the action runs if its rule allows.
    void runGameAction(GameAction action) override;
    // A game folder that came into the games folder (an import, a drop, a download) becomes a
    // game of the library, and the list is rebuilt (read again while the library is small).
    void AddImportedGame(const QString& game);

    MainController& controller() { return *m_controller; }
    GameListModel* gameListModel() const { return m_pane.listModel; }
    FilterTreeModel* filterTreeModel() const { return m_pane.treeModel; }
    InfoPane* infoPane() const { return m_infoPane; }
    BusyPanel* busyPanel() const { return m_busyPanel; }
    WindowMenus* menus() const { return m_menus; }
    // The add-game box at the end of the list pane's bar; it takes drops of games.
    AddGameDropBox* addGameBox() const { return m_addGameBox; }
    // Downloads: the start-up's last step (CheckUpdateAndDailyTip), add by address, packs, tips.
    DownloadWiring& downloads() const { return *m_downloads; }

    void enableMainPanels(bool enabled) override;
    void showBusyOverlay(const QString& text) override;
    void hideBusyOverlay() override;
    void lockListRedraw(bool locked) override;

protected:
    // Refused while a job runs; otherwise the list cache, the settings and the download
    // options are saved.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_focusBeforeBusy; // the control that had the focus when the panels went off

    // StartUpView
    void keepMinimumSize() override;
    void setDownloadOptions(const DownloadOptions& options) override;
    void applyLanguage() override;
    void applyProgramSettings() override;
    void showWindow(bool maximised) override;
    void showProgress(int done, int total, int uiText) override;
    void hideProgress() override;
    void showViewMode(int mode) override { optViewmode_Click(mode); }
    void listGames() override { cmdFind_Click(); }
    int listedGames() const override;
    void showCurrentGame(bool forced) override { ShowinfoProcess(forced); }
    void reportProblems(const QStringList& problems) override;
    void reportConvertErrors(const QStringList& convertFailures) override;
    void rememberWindowSettings() override;
    DownloadOptions downloadOptions() const override;

    void connectListPane();
    // The add-game box and the drops on the game list (frmDosGamesDrops.cpp).
    void connectDropTargets();
    void showListCount();
    // The list's current game becomes the current game and is shown; an empty list clears
    // a current game that is gone.
    void showListedCurrentGame();
    void listRowRemoved();
    void saveInfo();
    // The caption and the status bar name the current game with its title tags.
    void showCurrentCaption();
    void setBusyLook(bool busy);
    // GameListPort: what the menus and the game actions see of the list.
    void selectListedGame(const QString& folder) override;
    void relist() override { cmdFind_Click(); }
    void showGame(bool forced) override { ShowinfoProcess(forced); }
    GameSelection gameSelection() const override;
    const FilterTreeModel* filterTree() const override { return m_pane.treeModel; }
    QStringList selectedFolders() const;

    AppState& m_state;
    std::unique_ptr<MainController> m_controller;
    std::unique_ptr<FilterIndex> m_filterIndex;
    std::unique_ptr<StartUpController> m_startUp;

    ListPane m_pane;                            // picBack(0)
    InfoPane* m_infoPane = nullptr;             // picBack(1)
    StatusPanels m_status;                      // SBDirectory
    BusyPanel* m_busyPanel = nullptr;           // picMessage
    ProgressPanel* m_progress = nullptr;        // picProgress
    QMenu* m_gameMenu = nullptr;                // mnuGameRoot
    AddGameDropBox* m_addGameBox = nullptr;     // picAddGame
    GameListDropHandler* m_listDrops = nullptr; // drops on LVGamelist
    std::unique_ptr<ArchiveTool> m_archiveTool;
    std::unique_ptr<LaunchUi> m_launchUi;
    std::unique_ptr<ProgramStarter> m_starter;
    std::unique_ptr<ExecuterInstaller> m_installer;
    std::unique_ptr<LaunchDispatcher> m_launcher;
    std::unique_ptr<GameActionContext> m_actionContext;
    WindowMenus* m_menus = nullptr;        // run, folder and genre menus, the drag window
    DownloadWiring* m_downloads = nullptr; // owned by the window
    // Qt's own texts in the edition's language, from the texts' loading on.
    std::unique_ptr<QtTranslationsInEdition> m_qtTexts;
};
