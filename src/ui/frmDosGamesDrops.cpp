// The main window's drop targets: the add-game box in the list pane's bar and drops on a
// game of the list. The drops only keep their paths; the runs start from the targets'
// timers, after the drag has ended, and hold the busy state while they work.
#include "ui/frmDosGames.h"

#include "archives/GameImport.h"
#include "library/AppState.h"
#include "library/GameListModel.h"
#include "ui/ArchiveJobs.h"
#include "ui/DropTargets.h"
#include "ui/ExportJobs.h"
#include "ui/MainController.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QTreeView>

void frmDosGames::connectDropTargets()
{
    const auto busy = [this] { return m_controller->isBusy(); };
    m_addGameBox = new AddGameDropBox(m_state.gUiText, busy, m_pane.pane);
    m_pane.topBar->addWidget(m_addGameBox);
    connect(m_addGameBox, &AddGameDropBox::dropRunDue, this, [this](const QStringList& paths) {
        RunAddGameDropJob(
            *m_controller, *m_archiveTool, paths, [this](const QString& game) { AddImportedGame(game); },
            ReportWindow(this, m_state));
    });

    m_listDrops = new GameListDropHandler(busy, this);
    m_listDrops->install(m_pane.list);
    m_listDrops->install(m_pane.flowList);
    connect(m_listDrops, &GameListDropHandler::gameChosen, this, [this](const QString& folder) {
        // The game under the drop becomes the selected and current game, as a click would.
        const int row = m_pane.listModel->rowOf(folder);
        if (row < 0)
            return;
        m_pane.list->selectionModel()->setCurrentIndex(m_pane.listModel->index(row, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        LVGamelist_Click();
        ShowinfoProcess();
    });
    connect(m_listDrops, &GameListDropHandler::dropRunDue, this, [this](const QString& folder, const QStringList& paths) {
        if (!RunGameDropJob(*m_controller, *m_archiveTool, paths, folder, ReportWindow(this, m_state)))
            return;
        // Its CD images, manuals or settings may have changed: the pane shows them afresh.
        if (m_state.gCurrentFolder == folder) {
            m_controller->takeCurrentGame(folder);
            ShowinfoProcess(true);
        }
    });
}

void frmDosGames::AddImportedGame(const QString& game)
{
    ::AddImportedGame(m_state, game); // nothing when the run added it already
    // A small library is read again whole, as its first games change the filter tree most;
    // a job that is still running (a drop of several games) cannot rescan, so the list is
    // rebuilt from the records instead.
    if (m_state.gGameRecords.size() > 2)
        ApplyFilters();
    else if (m_controller->isBusy())
        cmdFind_Click();
    else
        cmdRefresh_Click();
}
