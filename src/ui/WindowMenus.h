#pragma once

#include "archives/frmDragWindow.h"
#include "ui/FolderMenu.h"
#include "ui/GenreMenus.h"
#include "ui/RunMenu.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QToolButton;
class QWidget;
struct AppState;
struct GameActionContext;

// The main window's other menus: the run menu, the folder menu and the genre menus, and the
// drag window that folder openings with Shift show. The menus are built with the window, so
// the window texts caption their fixed entries.
class WindowMenus : public QObject {
public:
    // `owner` is the window; `context` carries the game list's port the menus act through.
    WindowMenus(QWidget* owner, AppState& state, GameActionContext& context);

    // Wires cmdRun(1), cmdOpenFolder(0) and (1) and the two genre labels.
    void connectButtons(QToolButton* runMenu, QToolButton* openFolder, QToolButton* folderMenu, QLabel* genreK,
                        QLabel* genreE);

    RunMenu& run() { return m_run; }
    FolderMenu& folder() { return m_folder; }
    GenreMenus& genres() { return m_genres; }

    // The one drag window, modeless, on `curPath`; with `selectItem` its folder is listed and
    // the item selected.
    void showDragWindow(const QString& curPath, const QString& selectItem);
    frmDragWindow* dragWindow() const { return m_dragWindow; }

    // Whether Shift is held; the keyboard's state unless a test sets it.
    std::function<bool()> shiftState;

private:
    bool shiftHeld() const;

    QWidget* m_owner;
    AppState& m_state;
    // Members, not children: their menus are the owner's children.
    RunMenu m_run;
    FolderMenu m_folder;
    GenreMenus m_genres;
    QPointer<frmDragWindow> m_dragWindow;
};
