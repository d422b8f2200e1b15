#include "ui/WindowMenus.h"

#include "archives/frmDragWindow.h"
#include "core/FileHelpers.h"
#include "core/FileSystemError.h"
#include "core/UiTextIds.h"
#include "filters/FilterTreeModel.h"
#include "launch/LaunchDispatcher.h"
#include "library/GameListModel.h"
#include "library/AppState.h"
#include "library/LibraryChanges.h"
#include "library/ScanContext.h"
#include "library/TitleTags.h"
#include "platform/CaseInsensitiveLookup.h"
#include "ui/GameActionHandlers.h"
#include "ui/GameMenu.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "ui/frmDosGames.h"
#include "ui/frmFolderCFG.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kRunEntries = 25;
constexpr int kFirstRecentEntry = 10;
constexpr int kFolderEntries = 11;
constexpr int kFirstGenreValue = 2;

QMenu* BuildMenu(QWidget* window, const QString& root, const QString& entry, int count,
                 std::initializer_list<int> separators)
{
    auto* menu = new QMenu(window);
    menu->setObjectName(root);
    for (int i = 0; i < count; ++i) {
        QAction* action = std::find(separators.begin(), separators.end(), i) != separators.end()
                              ? menu->addSeparator()
                              : menu->addAction(QString());
        action->setObjectName(QStringLiteral("%1_%2").arg(entry).arg(i));
    }
    return menu;
}

QAction* Entry(QMenu* menu, int index)
{
    return menu->actions().value(index);
}

QStringList GroupValues(const FilterTreeModel* tree, FilterGroup group)
{
    QStringList values;
    const QStandardItem* root = tree ? tree->groupItem(group) : nullptr;
    for (int row = 0; root && row < root->rowCount(); ++row)
        values << root->child(row)->text();
    return values;
}

QString TempFolder(const AppState& state)
{
    return state.paths.programFolder() + QStringLiteral("/temp");
}

} // namespace

WindowMenus::WindowMenus(frmDosGames& window, AppState& state, GameActionParts& parts)
    : QObject(&window), m_window(window), m_state(state), m_parts(parts)
{
    m_run = BuildMenu(&window, QStringLiteral("mnuRunRoot"), QStringLiteral("mnuRun"), kRunEntries, {1, 4, 7, 9});
    m_folder =
        BuildMenu(&window, QStringLiteral("mnuFolderRoot"), QStringLiteral("mnuFolder"), kFolderEntries, {3, 5, 7, 9});
    for (int i = 0; i < kRunEntries; ++i)
        connect(Entry(m_run, i), &QAction::triggered, this, [this, i] { mnuRun_Click(i); });
    for (int i = 0; i < kFolderEntries; ++i)
        connect(Entry(m_folder, i), &QAction::triggered, this, [this, i] { mnuFolder_Click(i); });
    for (const bool korean : {true, false}) {
        const QString side = korean ? QStringLiteral("K") : QStringLiteral("E");
        QMenu* menu =
            BuildMenu(&window, QStringLiteral("mnuGenre%1Root").arg(side), QStringLiteral("mnuGenre") + side, 2, {1});
        connect(menu, &QMenu::triggered, this, [this, menu, korean](QAction* action) {
            mnuGenre_Click(korean, static_cast<int>(menu->actions().indexOf(action)));
        });
        m_genre[korean ? 0 : 1] = menu;
    }
    parts.shiftHeld = [this] { return shiftHeld(); };
    // The details dialog offers the values the filter tree lists, in its order.
    parts.detailValues = [this] {
        const FilterTreeModel* tree = m_window.filterTreeModel();
        return DetailValueLists{GroupValues(tree, FilterGroup::Publisher), GroupValues(tree, FilterGroup::ReleasePeriod),
                                GroupValues(tree, FilterGroup::Language), GroupValues(tree, FilterGroup::Country)};
    };
    parts.showDragWindow = [this](const QString& curPath, const QString& selectItem) {
        showDragWindow(curPath, selectItem);
    };
}

void WindowMenus::connectButtons(QToolButton* runMenu, QToolButton* openFolder, QToolButton* folderMenu, QLabel* genreK,
                                 QLabel* genreE)
{
    connect(runMenu, &QToolButton::clicked, this, [this, runMenu] {
        prepareRunMenu();
        m_run->popup(runMenu->mapToGlobal(QPoint(0, runMenu->height())));
    });
    connect(openFolder, &QToolButton::clicked, this, [this] { openGameFolder(); });
    connect(folderMenu, &QToolButton::clicked, this, [this, folderMenu] {
        prepareFolderMenu();
        m_folder->popup(folderMenu->mapToGlobal(QPoint(0, folderMenu->height())));
    });
    m_genreLabel[0] = genreK;
    m_genreLabel[1] = genreE;
    for (QLabel* label : m_genreLabel) {
        if (label)
            label->installEventFilter(this);
    }
}

bool WindowMenus::shiftHeld() const
{
    return shiftState ? shiftState() : QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

// ---- run menu -------------------------------------------------------------------------

void WindowMenus::prepareRunMenu()
{
    const UiTextTable& texts = m_state.gUiText;
    const struct {
        int entry;
        int text;
    } captions[] = {{2, kTextMenuRun}, {3, kTextMenuDosPrompt}, {5, kTextMenuIpxServer}, {6, kTextMenuIpxClient}};
    // The current game's runs need a current game; the random game and the prompt do not.
    const bool game = !m_state.gCurrentFolder.isEmpty();
    for (const auto& c : captions) {
        Entry(m_run, c.entry)->setText(GameMenuCaption(texts, c.text, m_state.gCurrentTitle));
        Entry(m_run, c.entry)->setEnabled(game);
    }
    for (int slot = 0; slot < kRecentGameSlots; ++slot) {
        const RecentGame& recent = m_state.gRecentGames[static_cast<size_t>(slot)];
        QAction* entry = Entry(m_run, kFirstRecentEntry + slot);
        entry->setVisible(!recent.isEmpty());
        QString title = recent.title;
        entry->setText(title.replace(QLatin1Char('&'), QLatin1String("&&")));
    }
}

void WindowMenus::mnuRun_Click(int index)
{
    if (m_parts.controller.isBusy())
        return;
    switch (index) {
    case 0:
        m_parts.launcher.RunRandomGame([this](const QString& folder) {
            // The game's row becomes the list's current one where it is listed, so the keys
            // and the run button act on the game just started.
            auto* list = m_window.findChild<QAbstractItemView*>(QStringLiteral("LVGamelist"));
            const int row = m_window.gameListModel()->rowOf(folder);
            if (list && row >= 0)
                list->selectionModel()->setCurrentIndex(m_window.gameListModel()->index(row, 0),
                                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            m_parts.controller.takeCurrentGame(folder);
            m_window.ShowinfoProcess();
            return m_parts.infoPane.startEntries();
        });
        m_parts.showCurrentGameAgain();
        return;
    case 2: m_window.runGameAction(GameAction::Run); return;
    case 3: m_window.runGameAction(GameAction::DosPrompt); return;
    case 5: m_window.runGameAction(GameAction::IpxServer); return;
    case 6: m_window.runGameAction(GameAction::IpxClient); return;
    case 8: m_parts.launcher.RunAllGamesInDosMode(); return;
    default:
        if (index >= kFirstRecentEntry && index < kFirstRecentEntry + kRecentGameSlots)
            selectRecentGame(index - kFirstRecentEntry);
    }
}

void WindowMenus::selectRecentGame(int slot)
{
    // A recent game is found in the list, not started; one whose folder has gone is passed over.
    const RecentGame& recent = m_state.gRecentGames[static_cast<size_t>(slot)];
    if (recent.isEmpty() || !IsSinglePathElement(recent.folder)
        || !FolderExists(ChildPath(m_state.gGamesFolder, recent.folder)))
        return;
    m_parts.search.setText(StripTitleTags(recent.title, m_state.gUiText));
    m_window.cmdFind_Click();
    // The list stays narrowed until the next search or filter change.
    const QSignalBlocker quiet(&m_parts.search);
    m_parts.search.clear();
}

// ---- folder menu ----------------------------------------------------------------------

void WindowMenus::prepareFolderMenu()
{
    const UiTextTable& texts = m_state.gUiText;
    const int captions[3] = {kTextMenuOpenFolder, kTextMenuExploreFolder, kTextMenuOpenDataFolder};
    for (int i = 0; i < 3; ++i) {
        Entry(m_folder, i)->setText(GameMenuCaption(texts, captions[i], m_state.gCurrentTitle));
        Entry(m_folder, i)->setEnabled(!m_state.gCurrentFolder.isEmpty());
    }
    // The settings and a new folder change the library: not while a job runs.
    for (int i : {6, 10})
        Entry(m_folder, i)->setEnabled(!m_parts.controller.isBusy());
}

void WindowMenus::openGameFolder()
{
    if (!m_state.gCurrentFolder.isEmpty())
        OpenGameFolder(m_parts);
}

void WindowMenus::mnuFolder_Click(int index)
{
    switch (index) {
    case 0:
    case 1:
    case 2:
        if (m_state.gCurrentFolder.isEmpty())
            return;
        if (index == 0)
            OpenGameFolder(m_parts);
        else if (index == 1)
            ExploreGameFolder(m_parts);
        else
            OpenGameDataFolder(m_parts);
        return;
    case 4: OpenFolder(m_parts, m_state.gExportFolder); return;
    case 6: folderSettings(); return;
    case 8:
        // The download folder is only a folder: it is made when it is missing.
        QDir().mkpath(TempFolder(m_state));
        OpenFolder(m_parts, TempFolder(m_state));
        return;
    case 10: newGameFolder(); return;
    default: return;
    }
}

void WindowMenus::showDragWindow(const QString& curPath, const QString& selectItem)
{
    if (!m_dragWindow) {
        m_dragWindow = new frmDragWindow(
            m_state.gUiText, m_state.prompter, m_state.paths.programFolder(),
            [shell = m_state.shell](const QString& path) { shell->openLocalPath(path); }, &m_window);
        m_dragWindow->setWindowFlag(Qt::Window);
        m_dragWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_dragWindow->CurPath = curPath;
    m_dragWindow->SelectItem = selectItem;
    m_dragWindow->ListCurPath();
    m_dragWindow->show();
    m_dragWindow->raise();
}

void WindowMenus::folderSettings()
{
    if (m_parts.controller.isBusy() || !m_state.prompter)
        return;
    const QString before = m_state.gGamesFolder;
    frmFolderCFG dialog(m_state.gUiText, *m_state.prompter, *m_state.shell, m_state.paths.programFolder(),
                        m_state.gGamesFolder, m_state.gExportFolder, &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_state.gGamesFolder = dialog.gamesFolder();
    m_state.gExportFolder = dialog.exportFolder();
    // Only another games folder is read again; the export folder is only remembered.
    if (m_state.gGamesFolder != before)
        m_window.cmdRefresh_Click();
}

void WindowMenus::newGameFolder()
{
    if (!m_state.prompter)
        return;
    const UiTextTable& texts = m_state.gUiText;
    const std::optional<QString> typed =
        m_state.prompter->askText(texts.text(kTextNewGameFolderTitle), texts.text(kTextNewGameFolderPrompt), QString());
    if (!typed)
        return;
    FolderNameResult result;
    {
        const JobScope job(m_parts.controller);
        if (!job.started())
            return;
        try {
            result = CreateGameFolder(LibraryChangesOf(m_state), *typed, ScanContextFromDefaultConf(m_state));
        } catch (const FileSystemError& e) {
            result.outcome = FolderNameResult::Failed;
            result.error = e.message();
        }
    }
    switch (result.outcome) {
    case FolderNameResult::Unchanged: return;
    case FolderNameResult::Taken:
        m_state.prompter->inform(texts.text(kTextNewGameFolderExistsTitle), texts.text(kTextNewGameFolderExists));
        return;
    case FolderNameResult::Failed: {
        const QString why = FolderObstacleText(result.obstacle, result.obstaclePath, texts);
        m_state.prompter->inform(texts.text(kTextProgramTitle),
                                 texts.text(kTextFolderNotCreated, result.error.isEmpty() ? result.name : result.error)
                                     + (why.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + why));
        return;
    }
    case FolderNameResult::Done: break;
    }
    if (result.cacheWritten)
        m_state.gCachedRevision = m_state.gGameRecords.revision();
    // The list has taken the new game as a row of its own; the first game of an empty
    // library needs the list built and the pane woken.
    if (m_state.gGameRecords.size() == 1)
        m_window.cmdFind_Click();
}

// ---- genre menus ----------------------------------------------------------------------

void WindowMenus::prepareGenreMenu(bool korean)
{
    QMenu* menu = genreMenu(korean);
    const QList<QAction*> entries = menu->actions();
    for (qsizetype i = kFirstGenreValue; i < entries.size(); ++i)
        delete entries[i];
    // The values as the filter tree lists them now; as many as there are.
    const QStringList values =
        GroupValues(m_window.filterTreeModel(), korean ? FilterGroup::KoreanGenre : FilterGroup::EnglishGenre);
    for (qsizetype i = 0; i < values.size(); ++i) {
        QString caption = values[i];
        QAction* action = menu->addAction(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
        action->setObjectName(QStringLiteral("mnuGenre%1_%2").arg(QChar(korean ? u'K' : u'E')).arg(kFirstGenreValue + i));
        action->setData(values[i]);
    }
}

void WindowMenus::mnuGenre_Click(bool korean, int index)
{
    if (index < 0 || index == 1 || m_parts.controller.isBusy())
        return;
    QString genre;
    if (index == 0) {
        if (!m_state.prompter)
            return;
        const UiTextTable& texts = m_state.gUiText;
        const QString crlf = QStringLiteral("\r\n");
        const QLabel* label = m_genreLabel[korean ? 0 : 1];
        const std::optional<QString> typed = m_state.prompter->askText(texts.text(kTextNewGenreTitle),
                                                                       crlf + texts.text(kTextNewGenrePrompt) + crlf + crlf
                                                                           + texts.text(kTextNewGenreAppliesToAll),
                                                                       label ? label->text() : QString());
        genre = typed.value_or(QString());
    } else if (QAction* entry = Entry(genreMenu(korean), index)) {
        genre = entry->data().toString();
    }
    // SetGenre stores the genre without line breaks; one left with nothing chooses nothing.
    if (!genre.trimmed().isEmpty()) {
        QStringList folders = m_parts.controller.selection();
        if (folders.isEmpty() && !m_state.gCurrentFolder.isEmpty())
            folders << m_state.gCurrentFolder;
        const QStringList failed = SetGenre(LibraryChangesOf(m_state), folders, korean, genre);
        if (!failed.isEmpty() && m_state.prompter)
            m_state.prompter->inform(m_state.gUiText.text(kTextProgramTitle),
                                     m_state.gUiText.text(kTextNotSaved,
                                                          korean ? QStringLiteral("GenreK.dat")
                                                                 : QStringLiteral("GenreE.dat"),
                                                          failed.join(QStringLiteral(", "))));
    }
    m_window.ShowinfoProcess(true);
}

bool WindowMenus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (const bool korean : {true, false}) {
            if (watched != m_genreLabel[korean ? 0 : 1] || m_state.gCurrentFolder.isEmpty() || m_parts.controller.isBusy())
                continue;
            prepareGenreMenu(korean);
            genreMenu(korean)->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
