/*
 * Holds the run, folder and genre menus of the main window and fills the shared action context
 * with callbacks for the shift key, the details dialog's value lists and the drag window.
 * connectButtons wires the tool buttons so that each menu is prepared just before it pops up. The
 * drag window is made on first use and refilled on each later call.
 */
#include "ui/WindowMenus.h"

#include "archives/frmDragWindow.h"
#include "library/AppState.h"
#include "ui/GameActionHandlers.h"
#include "ui/GameListPort.h"
#include "ui/MenuEntries.h"

#include <QGuiApplication>
#include <QMenu>
#include <QToolButton>

WindowMenus::WindowMenus(QWidget* owner, AppState& state, GameActionContext& context)
    : QObject(owner), m_owner(owner), m_state(state), m_run(owner, state, context), m_folder(owner, state, context),
      m_genres(owner, state, context)
{
    // These lambdas capture this, so the context must not call them after this object is gone.
    context.shiftHeld = [this] { return shiftHeld(); };
    // The details dialog offers the values the filter tree lists, in its order.
    context.detailValues = [&list = context.list] {
        const FilterTreeModel* tree = list.filterTree();
        return DetailValueLists{FilterGroupValues(tree, FilterGroup::Publisher),
                                FilterGroupValues(tree, FilterGroup::ReleasePeriod),
                                FilterGroupValues(tree, FilterGroup::Language),
                                FilterGroupValues(tree, FilterGroup::Country)};
    };
    context.showDragWindow = [this](const QString& curPath, const QString& selectItem) {
        showDragWindow(curPath, selectItem);
    };
}

void WindowMenus::connectButtons(QToolButton* runMenu, QToolButton* openFolder, QToolButton* folderMenu, QLabel* genreK,
                                 QLabel* genreE)
{
    connect(runMenu, &QToolButton::clicked, this, [this, runMenu] {
        m_run.prepare();
        // The menu opens at the button's bottom-left corner, mapped to screen coordinates.
        m_run.menu()->popup(runMenu->mapToGlobal(QPoint(0, runMenu->height())));
    });
    connect(openFolder, &QToolButton::clicked, this, [this] { m_folder.openGameFolder(); });
    connect(folderMenu, &QToolButton::clicked, this, [this, folderMenu] {
        m_folder.prepare();
        m_folder.menu()->popup(folderMenu->mapToGlobal(QPoint(0, folderMenu->height())));
    });
    m_genres.attachLabels(genreK, genreE);
}

bool WindowMenus::shiftHeld() const
{
    // A set shiftState takes the place of the live keyboard query.
    return shiftState ? shiftState() : QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void WindowMenus::showDragWindow(const QString& curPath, const QString& selectItem)
{
    if (!m_dragWindow) {
        m_dragWindow = new frmDragWindow(
            m_state.gUiText, m_state.prompter, m_state.paths.programFolder(),
            [shell = m_state.shell](const QString& path) { shell->openLocalPath(path); }, m_owner);
        m_dragWindow->setWindowFlag(Qt::Window);
        // The window deletes itself when closed.
        m_dragWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_dragWindow->CurPath = curPath;
    m_dragWindow->SelectItem = selectItem;
    m_dragWindow->ListCurPath();
    m_dragWindow->show();
    m_dragWindow->raise();
}
