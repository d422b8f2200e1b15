#include "ui/frmDosGames.h"

#include "core/BuiltInTexts.h"
#include "core/UiTextIds.h"
#include "library/ScanContext.h"
#include "library/AppState.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/UiTextLoader.h"
#include "filters/FilterEngine.h"
#include "filters/FilterIndex.h"
#include "filters/FilterIndexFollower.h"
#include "filters/FilterTreeModel.h"
#include "filters/SearchBox.h"
#include "library/GameListModel.h"
#include "library/GameListCache.h"
#include "library/GameScan.h"
#include "library/RefreshGame.h"
#include "settings/CdPanel.h"
#include "settings/DefaultSettings.h"
#include "settings/SettingsFiles.h"
#include "ui/BusyPanel.h"
#include "downloads/DownloadOptions.h"
#include "ui/FilterTreeClicks.h"
#include "library/GameListText.h"
#include "ui/GameMenu.h"
#include "ui/InfoPane.h"
#include "library/InfoPaneContent.h"
#include "ui/MainController.h"
#include "ui/ObsoleteFolders.h"
#include "ui/WindowTexts.h"
#include "ui/frmOutput.h"
#include "ui/WindowLaunchUi.h"
#include "ui/ArchiveJobs.h"
#include "archives/ArchiveTool.h"
#include "archives/GamePacking.h"
#include "launch/DosboxConf.h"
#include "launch/LaunchDispatcher.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>

namespace {

constexpr int kTwipsPerPixel = 15;
// The right pane keeps its designed width; the filter tree too.
constexpr int kInfoPaneWidth = 5205 / kTwipsPerPixel;
constexpr int kFilterTreeWidth = 2535 / kTwipsPerPixel;
// Narrower or lower, the top bar's buttons or the information pane would not fit.
const QSize kMinimumClientSize(1011, 748);

template <typename W>
W* Named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

QToolButton* ToolButton(const QString& name, const QString& text)
{
    auto* button = Named(new QToolButton, name);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

QToolButton* ToolButton(const QString& name, QStyle::StandardPixmap icon)
{
    auto* button = Named(new QToolButton, name);
    button->setIcon(QApplication::style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

} // namespace

frmDosGames::frmDosGames(AppState& state, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_controller(std::make_unique<MainController>(state)),
      m_filterIndex(std::make_unique<FilterIndex>())
{
    setObjectName(QStringLiteral("frmDosGames"));
    setWindowTitle(QStringLiteral("Kelvorunda"));
    resize(15180 / kTwipsPerPixel, 11205 / kTwipsPerPixel);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_listPane = buildListPane();
    m_infoPane = new InfoPane(central);
    m_infoPane->setFixedWidth(kInfoPaneWidth);
    layout->addWidget(m_listPane, 1);
    layout->addWidget(m_infoPane);
    setCentralWidget(central);
    buildStatusBar();

    m_busyPanel = new BusyPanel(m_state, this);
    m_progress = Named(new QFrame(this), QStringLiteral("picProgress"));
    static_cast<QFrame*>(m_progress)->setFrameShape(QFrame::Box);
    m_progress->setAutoFillBackground(true);
    auto* progressLayout = new QVBoxLayout(m_progress);
    m_progressText = Named(new QLabel, QStringLiteral("lblProgress"));
    m_progressBar = Named(new QProgressBar, QStringLiteral("pbProgress"));
    progressLayout->addWidget(m_progressText);
    progressLayout->addWidget(m_progressBar);
    m_progress->resize(320, 70);
    m_progress->hide();

    connect(m_infoPane, &InfoPane::saveInfoRequested, this, [this] { saveInfo(); });
    connect(m_infoPane, &InfoPane::programActivated, this, [this](const QString& file) {
        if (m_launcher && !m_controller->isBusy())
            m_launcher->RunSelectedExe(file);
    });

    m_archiveTool = std::make_unique<ArchiveTool>(ArchiveTool::locate(m_state.paths, m_state.programFile));
    m_launchUi = std::make_unique<WindowLaunchUi>(this, m_state, *m_infoPane, [this](const QString& folder) {
        return UnpackBeforeLaunch(*m_controller, *m_archiveTool, folder);
    });
    m_starter = std::make_unique<QtProgramStarter>();
    m_installer = std::make_unique<NoExecuterInstaller>();
    m_launcher = std::make_unique<LaunchDispatcher>(m_state, *m_launchUi, *m_starter, *m_installer);
    connect(m_controller.get(), &MainController::busyChanged, this, [this](bool busy) { setBusyLook(busy); });
    // The filter index first: the list and the tree read it when they follow a change.
    FollowLibrary(*m_filterIndex, m_state.gGameRecords, m_state.gOptionSchema, m_state.gUiText, this);
    m_listModel->followLibrary(m_state.gGameRecords);
    m_treeModel->followLibrary(m_state.gGameRecords);
    connect(m_listModel, &QAbstractItemModel::rowsInserted, this, [this] { showListCount(); });
    connect(m_listModel, &QAbstractItemModel::rowsRemoved, this, [this] { listRowRemoved(); });
    m_state.mainWindow = this;
}

frmDosGames::~frmDosGames()
{
    if (m_state.mainWindow == this)
        m_state.mainWindow = nullptr;
}

QWidget* frmDosGames::buildListPane()
{
    auto* pane = Named(new QWidget, QStringLiteral("picBack_0"));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(4, 5, 4, 5);

    auto* bar = new QHBoxLayout;
    m_viewModes = new QButtonGroup(pane);
    const QString viewTexts[4] = {QStringLiteral("▦"), QStringLiteral("☰"), QStringLiteral("▪"), QStringLiteral("≡")};
    for (int i = 0; i < 4; ++i) {
        QToolButton* button = ToolButton(QStringLiteral("optViewmode_%1").arg(i), viewTexts[i]);
        button->setCheckable(true);
        m_viewModes->addButton(button, i);
        bar->addWidget(button);
    }
    m_viewModes->button(3)->setChecked(true);
    connect(m_viewModes, &QButtonGroup::idClicked, this, [this](int index) { optViewmode_Click(index); });

    QToolButton* run = ToolButton(QStringLiteral("cmdRun_0"), QStyle::SP_MediaPlay);
    connect(run, &QToolButton::clicked, this, [this] { LVGamelist_DblClick(); });
    QToolButton* openFolder = ToolButton(QStringLiteral("cmdOpenFolder_0"), QStyle::SP_DirOpenIcon);
    connect(openFolder, &QToolButton::clicked, this, [this] {
        if (!m_state.gCurrentFolder.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(m_controller->currentGamePath()));
    });
    QToolButton* refresh = ToolButton(QStringLiteral("cmdRefresh"), QStyle::SP_BrowserReload);
    connect(refresh, &QToolButton::clicked, this, [this] { cmdRefresh_Click(); });
    m_flag = ToolButton(QStringLiteral("Picture2"), QStringLiteral("한"));
    connect(m_flag, &QToolButton::clicked, this, [this] { Picture2_Click(); });
    m_find = Named(new QLineEdit, QStringLiteral("txtFind"));
    m_find->installEventFilter(this);
    m_findButton = ToolButton(QStringLiteral("cmdFind"), QStyle::SP_FileDialogContentsView);
    m_findButton->installEventFilter(this);
    connect(m_findButton, &QToolButton::clicked, this, [this] { cmdFind_Click(); });
    for (QWidget* widget : {static_cast<QWidget*>(run), static_cast<QWidget*>(openFolder), static_cast<QWidget*>(refresh),
                            static_cast<QWidget*>(m_flag)})
        bar->addWidget(widget);
    bar->addSpacing(12);
    bar->addWidget(m_find, 1);
    bar->addWidget(m_findButton);
    layout->addLayout(bar);

    auto* lists = new QHBoxLayout;
    m_tree = Named(new QTreeView, QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(kFilterTreeWidth);
    m_treeModel = new FilterTreeModel(this);
    m_tree->setModel(m_treeModel);
    connect(m_treeModel, &FilterTreeModel::filtersChanged, this, [this] { cmdFind_Click(); });
    // A click on a node's label filters by that node alone; a click on its check box is
    // the model's check rule.
    new FilterTreeClicks(m_tree, m_treeModel);

    m_list = Named(new QTreeView, QStringLiteral("LVGamelist"));
    m_listModel = new GameListModel(this);
    m_list->setModel(m_listModel);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->sortByColumn(GameListModel::TitleColumn, Qt::AscendingOrder);
    m_list->setSortingEnabled(true);
    m_list->header()->setSortIndicatorShown(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->installEventFilter(this);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // A row on its way out moves the current item while the rows still have their old
        // numbers: the removal's end takes the new current game (listRowRemoved).
        if (!current.isValid() || m_listModel->isRemovingRows())
            return;
        // The selection has already followed: the view selects before it moves the current row.
        LVGamelist_Click();
        ShowinfoProcess();
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_listModel->isRemovingRows())
            m_controller->setSelection(selectedFolders());
    });
    // The list view modes show the games as a flowing list of icons and titles; the report
    // modes as rows with columns. Both views share the model and the selection.
    m_flowList = Named(new QListView, QStringLiteral("LVGamelist_flow"));
    m_flowList->setModel(m_listModel);
    m_flowList->setSelectionModel(m_list->selectionModel());
    m_flowList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_flowList->setViewMode(QListView::ListMode);
    m_flowList->setFlow(QListView::TopToBottom);
    m_flowList->setWrapping(true);
    m_flowList->setResizeMode(QListView::Adjust);
    m_flowList->setUniformItemSizes(true);
    m_flowList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_flowList->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_flowList->viewport()->installEventFilter(this);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_list), static_cast<QAbstractItemView*>(m_flowList)}) {
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { LVGamelist_DblClick(); });
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            const QModelIndex index = view->indexAt(at);
            if (!index.isValid())
                return;
            if (QMenu* menu = gameMenuFor(index.row()))
                menu->popup(view->viewport()->mapToGlobal(at));
        });
    }
    m_listViews = new QStackedWidget;
    m_listViews->addWidget(m_list);
    m_listViews->addWidget(m_flowList);
    lists->addWidget(m_tree);
    lists->addWidget(m_listViews, 1);
    layout->addLayout(lists, 1);
    return pane;
}

void frmDosGames::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("SBDirectory"));
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = Named(new QLabel, QStringLiteral("SBDirectory_%1").arg(i + 1));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->installEventFilter(this);
        bar->addWidget(m_panels[i], i == 1 ? 3 : 1);
    }
}

// ---- start-up and shut-down ---------------------------------------------------------

std::optional<StartUpFailure> frmDosGames::Form_Load()
{
    // The window cannot be made smaller than its panes, unless the user opted out.
    if (!FileExists(m_state.paths.file(QStringLiteral("NoHook"))))
        setMinimumSize(kMinimumClientSize);
    // Folders of older versions, to the trash. One that cannot go is left for next time.
    for (const QString& left : TrashObsoleteProgramFolders(m_state.paths))
        std::fprintf(stderr, "Cannot move %s to the trash\n", qPrintable(left));
    // The download options; a damaged file falls back to the first entries.
    QStringList problems;
    m_infoPane->setDownloadOptions(
        LoadDownloadOptions(m_state.paths.file(QStringLiteral("DLOPTION.cfg")), m_state.codec, &problems));
    for (const QString& problem : problems)
        std::fprintf(stderr, "DLOPTION.cfg: %s\n", qPrintable(problem));
    // Option schema and UI texts; a failure shows ErrorCode 11.
    if (auto failure = LoadLanguage(m_state))
        return failure;
    applyLanguage();
    // Program settings and recent games; a failure shows ErrorCode 12.
    if (auto failure = LoadProgramSettings(m_state))
        return failure;
    applyProgramSettings();
    // The window shows while the games load.
    if (m_state.launcherSettings.maximised)
        showMaximized();
    else
        show();
    QApplication::processEvents();
    // The games, from the list cache or a scan; a failure shows ErrorCode 18.
    std::optional<StartUpFailure> failure;
    {
        JobScope job(*m_controller);
        failure = LoadGameLibrary(m_state, &m_libraryNotice, [this](int done, int total) { showProgress(done, total, 5); });
    }
    hideProgress();
    if (failure)
        return failure;
    // The global settings; a failure shows ErrorCode 20.
    if (auto failure = LoadDefaultSettings(m_state))
        return failure;
    // The view mode, and the list with its first game shown.
    optViewmode_Click(m_state.launcherSettings.viewMode);
    // The first game brought up to date.
    mFormReady = true;
    if (m_listModel->rowCount() > 0 && !m_state.gCurrentFolder.isEmpty()) {
        m_controller->refreshGame(m_state.gCurrentFolder);
        ShowinfoProcess(true);
    }
    return std::nullopt;
}

void frmDosGames::applyLanguage()
{
    setWindowTitle(m_state.gWindowCaption);
    // The application title; not the display name, which X11 would add to every caption.
    QCoreApplication::setApplicationName(m_state.gUiText.text(kTextProgramTitle));
    ApplyWindowTexts(this, m_state.gUiText);
    m_listModel->setHeaders(GameListColumnTitles(m_state.gUiText));
    m_listModel->setExecuterNames(ExecuterNames(m_state.gOptionSchema));
    m_treeModel->LoadFilterGroups(m_state.gUiText, ExecuterNames(m_state.gOptionSchema));
    CdPanel* cd = m_infoPane->addCdPanel(m_state.gUiText, m_state.codec);
    connect(cd, &CdPanel::cdSettingsSaved, this, [this](const QString& gameFolderPath) {
        // The CD tag of the game's titles follows its CD settings.
        m_controller->refreshGame(GetLastPathPart(gameFolderPath));
    });
    connect(cd, &CdPanel::cdSaveFailed, this, [this](const QString&, const QString& message) {
        if (m_state.prompter)
            m_state.prompter->inform(m_state.gUiText.text(kTextProgramTitle), message);
    });
    QComboBox* categories = m_infoPane->settingsCategories();
    categories->clear();
    categories->addItems(m_state.gOptionSchema.tabNames);
    categories->setCurrentIndex(categories->count() > 0 ? 0 : -1);
}

void frmDosGames::applyProgramSettings()
{
    const LauncherSettings& settings = m_state.launcherSettings;
    if (!settings.maximised) {
        move(settings.left / kTwipsPerPixel, settings.top / kTwipsPerPixel);
        if (settings.size)
            resize(settings.size->width() / kTwipsPerPixel, settings.size->height() / kTwipsPerPixel);
    }
    m_infoPane->setDosboxOptions(settings.dosboxX, settings.dosboxY, settings.dosboxMove, settings.dosboxMoveDelay);
    for (int i = 0; i < settings.columnWidths.size() && i < GameListModel::ColumnCount; ++i)
        m_list->setColumnWidth(i, settings.columnWidths[i] / kTwipsPerPixel);
    m_listModel->setKoreanTitles(m_state.gKoreanTitles);
    m_flag->setText(m_state.gKoreanTitles ? QStringLiteral("한") : QStringLiteral("EN"));
    if (QAbstractButton* mode = m_viewModes->button(settings.viewMode))
        mode->setChecked(true);
}

void frmDosGames::rememberWindowSettings()
{
    LauncherSettings& settings = m_state.launcherSettings;
    settings.viewMode = std::max(0, m_viewModes->checkedId());
    settings.maximised = isMaximized();
    // The start-up places the window by its frame (move()), so the frame's corner is what
    // is stored; the client area's corner would bring it back lower by the title bar at
    // every start. The size is the client area's both ways.
    const QRect normal = normalGeometry();
    const QPoint frame = normal.topLeft() - (geometry().topLeft() - pos());
    settings.left = frame.x() * kTwipsPerPixel;
    settings.top = frame.y() * kTwipsPerPixel;
    settings.size = QSize(normal.width() * kTwipsPerPixel, normal.height() * kTwipsPerPixel);
    m_infoPane->dosboxOptions(&settings.dosboxX, &settings.dosboxY, &settings.dosboxMove, &settings.dosboxMoveDelay);
    settings.columnWidths.clear();
    for (int i = 0; i < GameListModel::ColumnCount; ++i) {
        const int width = m_list->columnWidth(i) <= 0
                              ? m_state.launcherSettings.columnWidths.value(i, 1200) / kTwipsPerPixel
                              : m_list->columnWidth(i);
        settings.columnWidths << width * kTwipsPerPixel;
    }
}

void frmDosGames::closeEvent(QCloseEvent* event)
{
    if (m_controller->isBusy()) {
        event->ignore();
        return;
    }
    rememberWindowSettings();
    QStringList failures = SaveAtShutDown(m_state);
    QString error;
    if (!SaveDownloadOptions(m_state.paths.file(QStringLiteral("DLOPTION.cfg")), m_infoPane->downloadOptions(), &error))
        failures << QStringLiteral("DLOPTION.cfg");
    if (!failures.isEmpty() && m_state.prompter)
        m_state.prompter->inform(m_state.gUiText.text(kTextProgramTitle),
                                 BuiltInText(BuiltIn::NotSaved, m_state.gUiText) + failures.join(QStringLiteral(", ")));
    event->accept();
}

// ---- list, filters and the current game ---------------------------------------------

void frmDosGames::ApplyFilters()
{
    FilterQuery query;
    query.checks = m_treeModel->checkState();
    query.searchText = m_find->text();
    query.koreanTitles = m_state.gKoreanTitles;
    const QList<int> rows = ::ApplyFilters(*m_filterIndex, query);
    m_listModel->setListedRecords(std::vector<int>(rows.begin(), rows.end()));
    const int sortColumn = m_list->header()->sortIndicatorSection();
    if (sortColumn >= 0 && sortColumn < GameListModel::ColumnCount)
        m_listModel->sort(sortColumn, m_list->header()->sortIndicatorOrder());
    showListCount();
    if (m_listModel->rowCount() == 0) {
        setWindowTitle(m_state.gWindowCaption);
        return;
    }
    const QSignalBlocker quiet(m_list->selectionModel());
    m_list->selectionModel()->setCurrentIndex(m_listModel->index(0, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    enableMainPanels(true);
}

void frmDosGames::showListCount()
{
    m_panels[2]->setText(FilterStatusText(m_state.gUiText, m_listModel->rowCount(), m_state.gGameRecords.size()));
}

void frmDosGames::cmdFind_Click()
{
    ApplyFilters();
    showListedCurrentGame();
}

void frmDosGames::showListedCurrentGame()
{
    if (m_listModel->rowCount() == 0) {
        // A filter or search that lists nothing leaves the current game shown; only a game
        // that is gone (a rescan found no games) is cleared.
        if (m_state.gGameRecords.find(m_state.gCurrentFolder))
            return;
        m_controller->takeCurrentGame(QString());
        m_infoPane->clearGame();
        m_controller->forgetShownGame();
        m_panels[0]->clear();
        m_panels[1]->clear();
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
    QItemSelectionModel* selection = m_list->selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && !selection->hasSelection())
        selection->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (current.isValid() || m_listModel->rowCount() == 0)
        showListedCurrentGame();
    else
        m_controller->setSelection(selectedFolders());
}

void frmDosGames::LVGamelist_Click()
{
    const QModelIndex current = m_list->currentIndex();
    if (current.isValid())
        m_controller->takeCurrentGame(m_listModel->folderAt(current.row()));
}

void frmDosGames::LVGamelist_DblClick()
{
    if (!m_list->currentIndex().isValid())
        return;
    LVGamelist_Click();
    ShowinfoProcess();
    runGameAction(GameAction::Run);
}

void frmDosGames::runGameAction(GameAction action)
{
    if (m_controller->isBusy() || m_state.gCurrentFolder.isEmpty())
        return;
    const QString folder = m_state.gCurrentFolder;
    const QStringList entries = m_infoPane->startEntries();
    LaunchOutcome outcome;
    switch (action) {
    case GameAction::Run:
        outcome = m_launcher->RunCurrentGame(entries);
        break;
    case GameAction::DosPrompt:
        outcome = m_launcher->RunInDosMode(entries);
        break;
    case GameAction::IpxServer:
        outcome = m_launcher->RunAsIpxServer(entries);
        break;
    case GameAction::IpxClient:
        outcome = m_launcher->RunAsIpxClient(entries);
        break;
    case GameAction::Pack:
        PackGame(*m_controller, *m_archiveTool, *m_busyPanel, folder);
        break;
    case GameAction::Unpack:
        UnpackGame(*m_controller, *m_archiveTool, *m_busyPanel, folder);
        break;
    case GameAction::PackSelected:
        PackSelectedGames(*m_controller, *m_archiveTool, m_controller->selection(), *m_busyPanel,
                          ReportWindow(this, m_state));
        break;
    case GameAction::UnpackSelected:
        UnpackSelectedGames(*m_controller, *m_archiveTool, m_controller->selection(), *m_busyPanel,
                            ReportWindow(this, m_state));
        break;
    }
    // Packing and unpacking change the games' titles and files.
    m_controller->takeCurrentGame(m_state.gCurrentFolder);
    ShowinfoProcess(true);
}

QString frmDosGames::selectedListFolder() const
{
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? m_listModel->folderAt(current.row()) : QString();
}

QStringList frmDosGames::selectedFolders() const
{
    QStringList folders;
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    QList<int> order;
    for (const QModelIndex& row : rows)
        order << row.row();
    std::sort(order.begin(), order.end());
    for (int row : order)
        folders << m_listModel->folderAt(row);
    return folders;
}

void frmDosGames::ShowinfoProcess(bool forced)
{
    const bool altHeld = QApplication::queryKeyboardModifiers() & Qt::AltModifier;
    if (!m_controller->needsShow(forced || altHeld))
        return;
    const QString folder = m_state.gCurrentFolder;
    lockListRedraw(true);
    // The pane is cleared first and filled whole, so it never mixes two games.
    m_infoPane->clearGame();
    std::optional<GameRecord> withGenres;
    if (!folder.isEmpty()) {
        const InfoPaneContent content = ReadInfoPane(m_state.gGamesFolder, folder, m_state.codec);
        if (content.folderMissing) {
            lockListRedraw(false);
            return;
        }
        if (const GameEntry* entry = m_state.gGameRecords.find(folder)) {
            withGenres = entry->record;
            withGenres->GenreK = content.genreK;
            withGenres->GenreE = content.genreE;
        }
        m_infoPane->showGame(folder, content);
        if (CdPanel* cd = m_infoPane->cdPanel())
            cd->loadGame(m_controller->currentGamePath());
        m_panels[1]->setText(m_state.gUiText.text(kTextGameFolderPanel) + QLatin1Char(' ')
                             + m_controller->currentGamePath());
        setWindowTitle(m_state.gWindowCaption + QStringLiteral(" : [") + m_state.gCurrentTitle + QLatin1Char(']'));
        m_panels[0]->setText(m_state.gUiText.text(kTextCurrentGame, m_state.gCurrentTitle));
    }
    lockListRedraw(false);
    m_controller->markShown(folder);
    // The genres as the pane read them go into the record once the pane is whole: a genre
    // the filter tree loses this way may rebuild the list, which shows a game of its own.
    if (withGenres)
        m_state.gGameRecords.change(folder, *withGenres);
}

void frmDosGames::saveInfo()
{
    if (m_listModel->rowCount() == 0 || m_infoPane->shownFolder().isEmpty())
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

void frmDosGames::cmdRefresh_Click()
{
    // A rescan of a folder that is not there would empty the list the user still has.
    if (!FolderExists(m_state.gGamesFolder)) {
        if (m_state.prompter)
            m_state.prompter->inform(m_state.gUiText.text(kTextProgramTitle), GamesFolderMissingText(m_state));
        return;
    }
    JobScope job(*m_controller);
    if (!job.started())
        return;
    lockListRedraw(true);
    enableMainPanels(false);
    QStringList problems;
    std::optional<GameLibrary> rescanned;
    try {
        ScanOutcome outcome = RescanGames(ScanContextFromDefaultConf(m_state), [this](int done, int total) { showProgress(done, total, 6); });
        rescanned = std::move(outcome.library);
        problems = outcome.problems;
    } catch (const FileSystemError& e) {
        problems << e.message();
    }
    hideProgress();
    // A failed rescan keeps the records, yet the list, the index and the tree start afresh
    // from them as after any rescan.
    m_state.gGameRecords.reset(rescanned ? std::move(*rescanned) : m_state.gGameRecords.library());
    lockListRedraw(false);
    enableMainPanels(true);
    m_controller->forgetShownGame();
    cmdFind_Click();
    if (m_state.gGameRecords.isEmpty() && FolderExists(m_state.gGamesFolder))
        DeleteGameListCache(m_state.paths.programFolder());
    if (m_state.gGameRecords.isEmpty() && m_state.prompter)
        m_state.prompter->inform(m_state.gUiText.text(kTextProgramTitle), m_state.gUiText.text(kTextNoGamesInFolder)
                                                                              + QStringLiteral("\r\n\r\n")
                                                                              + m_state.gUiText.text(kTextCheckGamesFolder));
    reportProblems(problems);
}

void frmDosGames::reportProblems(const QStringList& problems)
{
    if (problems.isEmpty() || !isVisible())
        return;
    ShowReport(this, m_state.gUiText.text(kTextProgramTitle), problems.join(QStringLiteral("\r\n")),
               m_state.gUiText.text(kTextOk));
}

void frmDosGames::optViewmode_Click(int index)
{
    if (index >= 0 && index <= 3) {
        m_state.gLargeIcons = index < 2;
        const bool report = index % 2 == 1;
        const QSize iconSize = m_state.gLargeIcons ? QSize(32, 32) : QSize(16, 16);
        m_list->setIconSize(iconSize);
        m_flowList->setIconSize(iconSize);
        // Cells as wide as a usual title; longer ones end in an ellipsis.
        m_flowList->setGridSize(QSize(240, iconSize.height() + 6));
        m_listViews->setCurrentWidget(report ? static_cast<QWidget*>(m_list) : static_cast<QWidget*>(m_flowList));
        m_listModel->setLargeIcons(m_state.gLargeIcons);
        if (QAbstractButton* button = m_viewModes->button(index))
            button->setChecked(true);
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
    m_listModel->setKoreanTitles(m_state.gKoreanTitles);
    m_flag->setText(m_state.gKoreanTitles ? QStringLiteral("한") : QStringLiteral("EN"));
    cmdRefresh_Click();
}

QString frmDosGames::WriteGameListText()
{
    if (m_listModel->rowCount() == 0)
        return {};
    QStringList listed;
    for (int row = 0; row < m_listModel->rowCount(); ++row)
        listed << m_listModel->folderAt(row);
    const QString path = m_state.paths.file(QStringLiteral("List.txt"));
    try {
        WriteAnsiFile(ListTxtText(m_state.gGameRecords.library(), listed, m_state.gKoreanTitles, m_state.gUiText), path,
                      m_state.codec);
    } catch (const FileSystemError& e) {
        if (m_state.prompter)
            m_state.prompter->inform(m_state.gUiText.text(kTextProgramTitle), e.message());
        return {};
    }
    return path;
}

QMenu* frmDosGames::gameMenuFor(int row)
{
    if (row < 0 || row >= m_listModel->rowCount())
        return nullptr;
    // A right-click on a game outside the selection selects it and acts on it alone.
    const QModelIndex index = m_listModel->index(row, 0);
    if (!m_list->selectionModel()->isRowSelected(row, QModelIndex()))
        m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    LVGamelist_Click();
    m_controller->setSelection(selectedFolders());
    ShowinfoProcess();

    const bool several = m_controller->selection().size() > 1;
    if (!m_gameMenu)
        m_gameMenu = Named(new QMenu(this), QStringLiteral("mnuGameRoot"));
    m_gameMenu->clear();
    const QList<GameMenuEntry>& entries = GameMenuEntries();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const GameMenuEntry& entry = entries[i];
        QAction* action = entry.text == 0
                              ? m_gameMenu->addSeparator()
                              : m_gameMenu->addAction(GameMenuCaption(m_state.gUiText, entry.text, m_state.gCurrentTitle));
        action->setObjectName(QStringLiteral("mnuGame_%1").arg(i));
        action->setVisible(several ? entry.forSeveralGames : entry.forOneGame);
        action->setEnabled(entry.action.has_value());
        if (entry.action) {
            const GameAction what = *entry.action;
            connect(action, &QAction::triggered, this, [this, what] { runGameAction(what); });
        }
    }
    return m_gameMenu;
}

// ---- events ---------------------------------------------------------------------------

bool frmDosGames::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_list || watched == m_flowList) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
        case Qt::Key_F3:
        case Qt::Key_F5:
            gameListKey(key->key(), key->modifiers());
            return true;
        default:
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == m_list->viewport() || watched == m_flowList->viewport())) {
        // A press on empty space leaves no selected game, so Enter and the run button
        // start nothing; a press on a game makes it the list's current item as usual.
        const auto* view = watched == m_list->viewport() ? static_cast<QAbstractItemView*>(m_list)
                                                          : static_cast<QAbstractItemView*>(m_flowList);
        if (!view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid())
            m_list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    if ((watched == m_find || watched == m_findButton) && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        switch (watched == m_find ? SearchKeyUp(key) : SearchButtonKeyUp(key)) {
        case SearchKeyAction::ClearAndSearch:
            m_find->clear();
            [[fallthrough]];
        case SearchKeyAction::Search:
            cmdFind_Click();
            return true;
        case SearchKeyAction::Nothing:
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && m_listModel && m_listModel->rowCount() > 0) {
        if (watched == m_panels[2]) {
            const QString path = WriteGameListText();
            if (!path.isEmpty())
                QDesktopServices::openUrl(QUrl::fromLocalFile(path));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmDosGames::gameListKey(int key, Qt::KeyboardModifiers)
{
    const bool selected = m_list->currentIndex().isValid();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selected)
            LVGamelist_DblClick();
        break;
    case Qt::Key_F2:
        if (selected)
            m_infoPane->BeginTitleEdit(m_state.gKoreanTitles);
        break;
    case Qt::Key_F3:
        if (selected) {
            m_find->setFocus();
            m_find->selectAll();
        }
        break;
    case Qt::Key_F5:
        cmdRefresh_Click();
        break;
    default:
        break;
    }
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
    if (total <= 0)
        return;
    m_progressBar->setMaximum(total);
    m_progressBar->setValue(done);
    m_progressText->setText(m_state.gUiText.text(uiText) + QStringLiteral("......") + QString::number(done * 100 / total)
                            + m_state.gUiText.text(kTextPercent));
    if (m_progress->isHidden()) {
        const QRect list(m_listViews->mapTo(this, QPoint(0, 0)), m_listViews->size());
        m_progress->move(list.left() + (list.width() - m_progress->width()) / 2, (height() - m_progress->height()) / 2);
        m_progress->raise();
        m_progress->show();
    }
}

void frmDosGames::hideProgress()
{
    m_progress->hide();
}

void frmDosGames::enableMainPanels(bool enabled)
{
    m_listPane->setEnabled(enabled);
    m_infoPane->setEnabled(enabled);
}

void frmDosGames::showBusyOverlay(const QString& text)
{
    m_busyPanel->setMessageColour(Qt::black);
    m_busyPanel->showBusy(text, false, m_listViews);
}

void frmDosGames::hideBusyOverlay()
{
    m_busyPanel->hideBusy(false);
}

void frmDosGames::lockListRedraw(bool locked)
{
    m_list->setUpdatesEnabled(!locked);
    m_flowList->setUpdatesEnabled(!locked);
    m_infoPane->setUpdatesEnabled(!locked);
}
