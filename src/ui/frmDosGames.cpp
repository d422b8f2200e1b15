#include "ui/frmDosGames.h"

#include "archives/ArchiveTool.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/UiTextIds.h"
#include "downloads/DownloadOptions.h"
#include "filters/FilterEngine.h"
#include "filters/FilterIndex.h"
#include "filters/FilterIndexFollower.h"
#include "filters/FilterTreeModel.h"
#include "filters/SearchBox.h"
#include "launch/DosboxConf.h"
#include "launch/LaunchDispatcher.h"
#include "library/AppState.h"
#include "library/GameListModel.h"
#include "library/InfoPaneContent.h"
#include "settings/CdPanel.h"
#include "settings/DefaultSettings.h"
#include "ui/BusyPanel.h"
#include "ui/ConvertErrorReport.h"
#include "ui/DropTargets.h"
#include "ui/DownloadWiring.h"
#include "ui/GameActionHandlers.h"
#include "ui/GameMenu.h"
#include "ui/InfoPane.h"
#include "ui/LinkControls.h"
#include "ui/ListTxtFile.h"
#include "ui/MainController.h"
#include "ui/SettingsPageWiring.h"
#include "ui/StartEntriesBar.h"
#include "ui/MediaActions.h"
#include "ui/ProgressPanel.h"
#include "ui/ViewModes.h"
#include "ui/WindowMenus.h"
#include "ui/WindowSettings.h"
#include "ui/WindowTexts.h"
#include "ui/frmOutput.h"
#include "widgets/QtTextsInEdition.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

namespace {

// The right pane keeps its designed width.
constexpr int kInfoPaneWidth = 5205 / kTwipsPerPixel;
// Narrower or lower, the top bar's buttons or the information pane would not fit.
const QSize kMinimumClientSize(1011, 748);

} // namespace

frmDosGames::frmDosGames(AppState& state, WindowServices services, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_controller(std::move(services.controller)),
      m_filterIndex(std::move(services.filterIndex)), m_archiveTool(std::move(services.archiveTool)),
      m_starter(std::move(services.starter))
{
    setObjectName(QStringLiteral("frmDosGames"));
    setWindowTitle(QStringLiteral("Kelvorunda"));
    resize(15180 / kTwipsPerPixel, 11205 / kTwipsPerPixel);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pane = BuildListPane(this);
    m_infoPane = new InfoPane(central);
    m_infoPane->setFixedWidth(kInfoPaneWidth);
    layout->addWidget(m_pane.pane, 1);
    layout->addWidget(m_infoPane);
    setCentralWidget(central);
    m_status.build(statusBar(), this);
    m_busyPanel = new BusyPanel(m_state, this);
    m_progress = new ProgressPanel(this);
    connectListPane();

    connect(m_infoPane, &InfoPane::saveInfoRequested, this, [this] { saveInfo(); });
    WireInfoPaneActions(*m_infoPane, m_state, this, ShellPorts::of(m_state));
    AddLinkControls(m_pane, *m_infoPane, m_state.paths);
    connect(m_infoPane, &InfoPane::programActivated, this, [this](const QString& file) {
        if (m_launcher && !m_controller->isBusy())
            m_infoPane->startEntriesBar()->fileEXE_DblClick(file);
    });

    BoundWindowServices bound = services.bind(WindowSurface{this, m_state, *m_controller, *m_archiveTool, *m_starter, *this,
                                                            *m_infoPane, *m_busyPanel, m_pane.list});
    m_startUp = std::move(bound.startUp);
    m_launchUi = std::move(bound.launchUi);
    m_downloads = bound.downloads;
    m_installer = std::move(bound.installer);
    m_launcher = std::move(bound.launcher);
    m_downloads->attachTipsButton(*m_pane.tips);
    m_downloads->attachPackPages(*m_infoPane->packPages());
    m_infoPane->startEntriesBar()->attach(m_state, std::move(bound.startEntriesEditor));
    // The busy panel of the game actions centres over the list; after a run or an archive job
    // the current game is shown again, as its titles and files may have changed.
    const auto showAgain = [this] {
        m_controller->takeCurrentGame(m_state.gCurrentFolder);
        ShowinfoProcess(true);
    };
    m_actionContext.reset(new GameActionContext{m_state, *m_controller, *m_launcher, *m_archiveTool,
                                                JobPanel{*m_busyPanel, m_pane.list}, *m_infoPane, *m_pane.find, this, *this,
                                                showAgain, [this] { cmdRefresh_Click(); }});
    m_menus = new WindowMenus(this, m_state, *m_actionContext);
    m_menus->connectButtons(m_pane.runMenu, m_pane.openFolder, m_pane.folderMenu, m_infoPane->genreLabel(true),
                            m_infoPane->genreLabel(false));
    connectDropTargets();
    m_downloads->attachAddGameBox(*m_addGameBox);
    connect(m_controller.get(), &MainController::busyChanged, this, [this](bool busy) { setBusyLook(busy); });
    // A record that changes under the shown game (its settings saved, deleted or given a
    // preset) changes its tags: the caption and the status bar follow.
    connect(m_controller.get(), &MainController::gameChanged, this, [this](const QString& folder) {
        if (!folder.isEmpty() && folder == m_state.gCurrentFolder && folder == m_infoPane->shownFolder())
            showCurrentCaption();
    });
    // The filter index first: the list and the tree read it when they follow a change.
    FollowLibrary(*m_filterIndex, m_state.gGameRecords, m_state.gOptionSchema, m_state.gUiText, this);
    m_pane.listModel->followLibrary(m_state.gGameRecords);
    m_pane.treeModel->followLibrary(m_state.gGameRecords);
    // A changed record keeps its row; a global executer change moves games between the
    // executer nodes all at once, and a ticked executer filter lists them where they are now.
    connect(m_controller.get(), &MainController::executersChanged, this,
            [this] { m_pane.treeModel->refilterGroup(FilterGroup::Executer); });
    connect(m_pane.listModel, &QAbstractItemModel::rowsInserted, this, [this] { showListCount(); });
    connect(m_pane.listModel, &QAbstractItemModel::rowsRemoved, this, [this] { listRowRemoved(); });
    m_state.mainWindow = this;
}

frmDosGames::~frmDosGames()
{
    if (m_state.mainWindow == this)
        m_state.mainWindow = nullptr;
}

void frmDosGames::connectListPane()
{
    connect(m_pane.viewModes, &QButtonGroup::idClicked, this, [this](int index) { optViewmode_Click(index); });
    connect(m_pane.run, &QToolButton::clicked, this, [this] { LVGamelist_DblClick(); });
    connect(m_pane.refresh, &QToolButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(m_pane.flag, &QToolButton::clicked, this, [this] { Picture2_Click(); });
    connect(m_pane.findButton, &QToolButton::clicked, this, [this] { cmdFind_Click(); });
    connect(m_pane.treeModel, &FilterTreeModel::filtersChanged, this, [this] { cmdFind_Click(); });
    QItemSelectionModel* selection = m_pane.list->selectionModel();
    connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // A row on its way out moves the current item while the rows still have their old
        // numbers: the removal's end takes the new current game (listRowRemoved).
        if (!current.isValid() || m_pane.listModel->isRemovingRows())
            return;
        // The selection has already followed: the view selects before it moves the current row.
        LVGamelist_Click();
        ShowinfoProcess();
    });
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_pane.listModel->isRemovingRows())
            m_controller->setSelection(selectedFolders());
    });
    QAbstractItemView* const views[] = {m_pane.list, m_pane.flowList};
    for (QAbstractItemView* view : views) {
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { LVGamelist_DblClick(); });
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            const QModelIndex index = view->indexAt(at);
            if (!index.isValid())
                return;
            if (QMenu* menu = gameMenuFor(index.row()))
                menu->popup(view->viewport()->mapToGlobal(at));
        });
    }
}

// ---- start-up and shut-down ---------------------------------------------------------

void frmDosGames::keepMinimumSize()
{
    setMinimumSize(kMinimumClientSize);
}

void frmDosGames::setDownloadOptions(const DownloadOptions& options)
{
    m_infoPane->setDownloadOptions(options);
}

void frmDosGames::applyLanguage()
{
    setWindowTitle(m_state.gWindowCaption);
    m_qtTexts = std::make_unique<QtTranslationsInEdition>(m_state.gUiText);
    // The application title; not the display name, which X11 would add to every caption.
    QCoreApplication::setApplicationName(m_state.gUiText.text(kTextProgramTitle));
    ApplyWindowTexts([this](const QString& name) { return findChild<QObject*>(name); }, m_state.gUiText);
    m_addGameBox->applyTexts(m_state.gUiText);
    m_downloads->applyLanguage();
    m_pane.listModel->setHeaders(GameListColumnTitles(m_state.gUiText));
    m_pane.listModel->setExecuterNames(ExecuterNames(m_state.gOptionSchema));
    m_pane.listModel->setTitleTexts(m_state.gUiText);
    m_pane.treeModel->LoadFilterGroups(m_state.gUiText, ExecuterNames(m_state.gOptionSchema));
    CdPanel* cd = m_infoPane->addCdPanel(m_state.gUiText, m_state.codec);
    connect(cd, &CdPanel::cdSettingsSaved, this, [this](const QString& gameFolderPath) {
        // The CD tag of the game's titles follows its CD settings.
        m_controller->refreshGame(GetLastPathPart(gameFolderPath));
    });
    connect(cd, &CdPanel::cdSaveFailed, this, [this](const QString&, const QString& message) {
        if (m_state.prompter)
            m_state.prompter->inform(m_state.gUiText.text(kTextProgramTitle), message);
    });
    AttachSettingsPage(*m_infoPane, m_state, *m_controller, this);
}

void frmDosGames::applyProgramSettings()
{
    const LauncherSettings& settings = m_state.launcherSettings;
    RestoreWindowSettings(this, m_pane.list, settings);
    m_infoPane->setDosboxOptions(settings.dosboxX, settings.dosboxY, settings.dosboxMove, settings.dosboxMoveDelay);
    m_pane.listModel->setKoreanTitles(m_state.gKoreanTitles);
    ShowTitleLanguage(m_pane.flag, m_state.gKoreanTitles);
    if (QAbstractButton* mode = m_pane.viewModes->button(settings.viewMode))
        mode->setChecked(true);
}

void frmDosGames::showWindow(bool maximised)
{
    if (maximised)
        showMaximized();
    else
        show();
    QApplication::processEvents();
}

void frmDosGames::rememberWindowSettings()
{
    LauncherSettings& settings = m_state.launcherSettings;
    settings.viewMode = std::max(0, m_pane.viewModes->checkedId());
    RememberWindowSettings(this, m_pane.list, settings);
    m_infoPane->dosboxOptions(&settings.dosboxX, &settings.dosboxY, &settings.dosboxMove, &settings.dosboxMoveDelay);
}

DownloadOptions frmDosGames::downloadOptions() const
{
    return m_infoPane->downloadOptions();
}

void frmDosGames::closeEvent(QCloseEvent* event)
{
    if (m_controller->isBusy()) {
        event->ignore();
        return;
    }
    m_startUp->shutDown();
    event->accept();
}

// ---- list, filters and the current game ---------------------------------------------

void frmDosGames::ApplyFilters()
{
    FilterQuery query;
    query.checks = m_pane.treeModel->checkState();
    query.searchText = m_pane.find->text();
    query.koreanTitles = m_state.gKoreanTitles;
    const QList<int> rows = ::ApplyFilters(*m_filterIndex, query);
    m_pane.listModel->setListedRecordsSorted(std::vector<int>(rows.begin(), rows.end()),
                                             m_pane.list->header()->sortIndicatorSection(),
                                             m_pane.list->header()->sortIndicatorOrder());
    // The shown view lays out its rows now rather than in its next paint, where the layout
    // would ask for a second paint of the whole list.
    if (auto* shown = qobject_cast<QAbstractItemView*>(m_pane.listViews->currentWidget()); shown && shown->isVisible())
        shown->doItemsLayout();
    showListCount();
    if (m_pane.listModel->rowCount() == 0) {
        setWindowTitle(m_state.gWindowCaption);
        return;
    }
    const QSignalBlocker quiet(m_pane.list->selectionModel());
    m_pane.list->selectionModel()->setCurrentIndex(m_pane.listModel->index(0, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    enableMainPanels(true);
}

void frmDosGames::showListCount()
{
    m_status.showCount(m_state.gUiText, m_pane.listModel->rowCount(), m_state.gGameRecords.size());
}

int frmDosGames::listedGames() const
{
    return m_pane.listModel->rowCount();
}

void frmDosGames::cmdFind_Click()
{
    ApplyFilters();
    showListedCurrentGame();
}

void frmDosGames::showListedCurrentGame()
{
    if (m_pane.listModel->rowCount() == 0) {
        // A filter or search that lists nothing leaves the current game shown; only a game
        // that is gone (a rescan found no games) is cleared.
        if (m_state.gGameRecords.find(m_state.gCurrentFolder))
            return;
        m_controller->takeCurrentGame(QString());
        m_infoPane->clearGame();
        m_controller->forgetShownGame();
        m_status.clearGame();
        return;
    }
    LVGamelist_Click();
    m_controller->setSelection(selectedFolders());
    ShowinfoProcess();
}

void frmDosGames::listRowRemoved()
{
    showListCount();
    // The game that became the current item in place of a removed one is selected, so the
    // keys, the run button and the game menu act on it.
    QItemSelectionModel* selection = m_pane.list->selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && !selection->hasSelection())
        selection->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (current.isValid() || m_pane.listModel->rowCount() == 0)
        showListedCurrentGame();
    else
        m_controller->setSelection(selectedFolders());
}

void frmDosGames::LVGamelist_Click()
{
    const QModelIndex current = m_pane.list->currentIndex();
    if (current.isValid())
        m_controller->takeCurrentGame(m_pane.listModel->folderAt(current.row()));
}

QStringList frmDosGames::selectedFolders() const
{
    QStringList folders;
    const QModelIndexList rows = m_pane.list->selectionModel()->selectedRows();
    QList<int> order;
    for (const QModelIndex& row : rows)
        order << row.row();
    std::sort(order.begin(), order.end());
    for (int row : order)
        folders << m_pane.listModel->folderAt(row);
    return folders;
}

void frmDosGames::ShowinfoProcess(bool forced)
{
    const bool altHeld = QApplication::queryKeyboardModifiers() & Qt::AltModifier;
    if (!m_controller->needsShow(forced || altHeld))
        return;
    const QString folder = m_state.gCurrentFolder;
    lockListRedraw(true);
    // The pane is cleared and filled whole, so it never mixes two games; showGame clears it
    // itself, so only a pane left without a game is cleared here.
    std::optional<InfoPaneContent> shown;
    if (folder.isEmpty()) {
        m_infoPane->clearGame();
    } else {
        shown = m_controller->readGame(folder);
        if (shown->folderMissing) {
            m_infoPane->clearGame();
            lockListRedraw(false);
            return;
        }
        m_infoPane->showGame(folder, *shown);
        if (CdPanel* cd = m_infoPane->cdPanel())
            cd->loadGame(m_controller->currentGamePath());
        showCurrentCaption();
    }
    lockListRedraw(false);
    m_controller->markShown(folder);
    // Once the pane is whole: a genre the filter tree loses this way may rebuild the list,
    // which shows a game of its own.
    if (shown)
        m_controller->takeGenresRead(folder, *shown);
}

void frmDosGames::showCurrentCaption()
{
    m_status.showGame(m_state.gUiText, m_state.gCurrentTitle, m_controller->currentGamePath());
    setWindowTitle(m_state.gWindowCaption + QStringLiteral(" : [") + m_state.gCurrentTitle + QLatin1Char(']'));
}

void frmDosGames::saveInfo()
{
    if (m_pane.listModel->rowCount() == 0 || m_infoPane->shownFolder().isEmpty())
        return;
    QString error;
    const QString folder = m_infoPane->shownFolder();
    if (!m_controller->saveInfo(folder, m_infoPane->titleK(), m_infoPane->titleE(), m_infoPane->description(), &error)) {
        if (!error.isEmpty() && m_state.prompter)
            m_state.prompter->inform(m_state.gUiText.text(kTextProgramTitle), error);
        return;
    }
    ShowinfoProcess(true);
}

void frmDosGames::reportProblems(const QStringList& problems)
{
    if (problems.isEmpty() || !isVisible())
        return;
    ShowReport(this, m_state.gUiText.text(kTextProgramTitle), problems.join(QStringLiteral("\r\n")),
               m_state.gUiText.text(kTextOk));
}

void frmDosGames::reportConvertErrors(const QStringList& convertFailures)
{
    ReportConvertErrors(this, m_state, convertFailures);
}

void frmDosGames::optViewmode_Click(int index)
{
    if (IsViewMode(index)) {
        ShowViewMode(m_pane, index);
        m_state.launcherSettings.viewMode = index;
    }
    cmdFind_Click();
    lockListRedraw(false);
}

void frmDosGames::Picture2_Click()
{
    const QString question =
        BuiltInText(m_state.gKoreanTitles ? BuiltIn::ShowTitlesInEnglish : BuiltIn::ShowTitlesInKorean, m_state.gUiText);
    if (!m_state.prompter || !m_state.prompter->confirm(m_state.gUiText.text(kTextProgramTitle), question))
        return;
    m_state.gKoreanTitles = !m_state.gKoreanTitles;
    m_pane.listModel->setKoreanTitles(m_state.gKoreanTitles);
    ShowTitleLanguage(m_pane.flag, m_state.gKoreanTitles);
    cmdRefresh_Click();
}

QString frmDosGames::WriteGameListText()
{
    QStringList listed;
    for (int row = 0; row < m_pane.listModel->rowCount(); ++row)
        listed << m_pane.listModel->folderAt(row);
    return listed.isEmpty() ? QString() : WriteListTxt(m_state, listed);
}

// ---- game actions and the game menu ---------------------------------------------------

GameSelection frmDosGames::gameSelection() const
{
    GameSelection selection;
    selection.selected = static_cast<int>(m_controller->selection().size());
    selection.current = m_pane.list->currentIndex().isValid() && !m_state.gCurrentFolder.isEmpty();
    selection.busy = m_controller->isBusy();
    selection.shown = !m_state.gCurrentFolder.isEmpty();
    return selection;
}

void frmDosGames::selectListedGame(const QString& folder)
{
    const int row = m_pane.listModel->rowOf(folder);
    if (row >= 0)
        m_pane.list->selectionModel()->setCurrentIndex(m_pane.listModel->index(row, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void frmDosGames::runGameAction(GameAction action)
{
    if (m_pane.list->currentIndex().isValid()) {
        LVGamelist_Click();
        ShowinfoProcess();
    }
    const GameActionRow& row = GameActionRowOf(action);
    if (row.enabled(gameSelection()))
        row.handler(*m_actionContext);
}

QMenu* frmDosGames::gameMenuFor(int row)
{
    if (row < 0 || row >= m_pane.listModel->rowCount())
        return nullptr;
    // A right-click on a game outside the selection selects it and acts on it alone.
    QItemSelectionModel* selection = m_pane.list->selectionModel();
    const QModelIndex index = m_pane.listModel->index(row, 0);
    if (!selection->isRowSelected(row, QModelIndex()))
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    LVGamelist_Click();
    m_controller->setSelection(selectedFolders());
    ShowinfoProcess();

    if (!m_gameMenu) {
        m_gameMenu = new QMenu(this);
        m_gameMenu->setObjectName(QStringLiteral("mnuGameRoot"));
    }
    FillGameMenu(m_gameMenu, m_state.gUiText, m_state.gCurrentTitle, gameSelection(),
                 [this](GameAction action) { runGameAction(action); });
    return m_gameMenu;
}

// ---- events ---------------------------------------------------------------------------

bool frmDosGames::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* const views[] = {m_pane.list, m_pane.flowList};
    const bool listView = watched == views[0] || watched == views[1];
    if (listView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const std::optional<GameAction> action = GameListKeyAction(key->key(), key->modifiers())) {
            runGameAction(*action);
            return true;
        }
    }
    if (listView && event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        if (const std::optional<GameAction> action = GameListKeyReleaseAction(static_cast<QKeyEvent*>(event)->key())) {
            if (m_pane.listModel->rowCount() > 0)
                runGameAction(*action);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_status.folderPanel()
        && m_pane.listModel->rowCount() > 0) {
        runGameAction(GameAction::Rename);
        return true;
    }
    for (QAbstractItemView* view : views) {
        // A press on empty space leaves no selected game, so Enter and the run button
        // start nothing; a press on a game makes it the list's current item as usual.
        if (event->type() == QEvent::MouseButtonPress && watched == view->viewport()
            && !view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid())
            m_pane.list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if ((watched == m_pane.find || watched == m_pane.findButton) && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        switch (watched == m_pane.find ? SearchKeyUp(key) : SearchButtonKeyUp(key)) {
        case SearchKeyAction::ClearAndSearch: m_pane.find->clear(); [[fallthrough]];
        case SearchKeyAction::Search: cmdFind_Click(); return true;
        case SearchKeyAction::Nothing: break;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_status.countPanel()
        && m_pane.listModel->rowCount() > 0) {
        const QString path = WriteGameListText();
        if (!path.isEmpty())
            m_state.shell->openLocalPath(path);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- busy state, progress and the core's window services ----------------------------

void frmDosGames::setBusyLook(bool busy)
{
    // Every action but Stop is off while a job runs; Stop lies on the busy panel.
    enableMainPanels(!busy);
    if (QWidget* bar = statusBar())
        bar->setEnabled(!busy);
}

void frmDosGames::showProgress(int done, int total, int uiText)
{
    m_progress->showStep(m_state.gUiText, uiText, done, total, m_pane.listViews);
}

void frmDosGames::hideProgress()
{
    m_progress->hide();
}

void frmDosGames::enableMainPanels(bool enabled)
{
    // Disabling the panels takes the focus from the control in them for good; the control
    // that had it gets it back when they are enabled again. While a box of the window's is
    // open or just closed, that is the control the window gives the focus to when it is
    // active again, not the box's.
    if (!enabled && !m_focusBeforeBusy) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != this)
            focus = focusWidget();
        m_focusBeforeBusy = focus;
    }
    m_pane.pane->setEnabled(enabled);
    m_infoPane->setEnabled(enabled);
    if (enabled && m_focusBeforeBusy) {
        if (m_focusBeforeBusy->isEnabled() && m_focusBeforeBusy->isVisible())
            m_focusBeforeBusy->setFocus(Qt::OtherFocusReason);
        m_focusBeforeBusy = nullptr;
    }
}

void frmDosGames::showBusyOverlay(const QString& text)
{
    m_busyPanel->setMessageColour(Qt::black);
    m_busyPanel->showBusy(text, false, m_pane.listViews);
}

void frmDosGames::hideBusyOverlay()
{
    m_busyPanel->hideBusy(false);
}

void frmDosGames::lockListRedraw(bool locked)
{
    // The rows alone: unlocking the whole view would repaint its header and scroll bars too.
    m_pane.list->viewport()->setUpdatesEnabled(!locked);
    m_pane.flowList->viewport()->setUpdatesEnabled(!locked);
    m_infoPane->setUpdatesEnabled(!locked);
}
