#pragma once

#include "archives/frmDragWindow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class frmDosGames;
class QAction;
class QLabel;
class QMenu;
class QToolButton;
struct AppState;
struct GameActionParts;

// The main window's other menus and what they open: the run menu (mnuRunRoot, cmdRun(1)),
// the folder menu (mnuFolderRoot, cmdOpenFolder(1)) with the folder settings and a new game
// folder, the genre menus of the genre labels (mnuGenreKRoot, mnuGenreERoot) and the drag
// window that folder openings with Shift show. The menus are built with the window, so the
// window texts caption their fixed entries; the entries naming the current game are
// captioned at each opening.
class WindowMenus : public QObject {
    Q_OBJECT
public:
    WindowMenus(frmDosGames& window, AppState& state, GameActionParts& parts);

    // Wires cmdRun(1), cmdOpenFolder(0) and (1) and the two genre labels.
    void connectButtons(QToolButton* runMenu, QToolButton* openFolder, QToolButton* folderMenu, QLabel* genreK,
                        QLabel* genreE);

    QMenu* runMenu() const { return m_run; }
    QMenu* folderMenu() const { return m_folder; }
    QMenu* genreMenu(bool korean) const { return m_genre[korean ? 0 : 1]; }

    // Captions and recent games as they are now; the caller pops the menu up.
    void prepareRunMenu();
    void prepareFolderMenu();
    // Refills the values of a genre menu from the filter tree.
    void prepareGenreMenu(bool korean);

    void mnuRun_Click(int index);
    void mnuFolder_Click(int index);
    // cmdOpenFolder(0): the game's folder, or with Shift the drag window on it.
    void openGameFolder();
    // A chosen genre entry: 0 asks for a new genre.
    void mnuGenre_Click(bool korean, int index);

    // The one drag window, modeless, on `curPath`; with `selectItem` its folder is listed and
    // the item selected.
    void showDragWindow(const QString& curPath, const QString& selectItem);
    frmDragWindow* dragWindow() const { return m_dragWindow; }

    // Folder menu entries 6 and 10.
    void folderSettings();
    void newGameFolder();

    // Whether Shift is held; the keyboard's state unless a test sets it.
    std::function<bool()> shiftState;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool shiftHeld() const;
    void selectRecentGame(int slot);

    frmDosGames& m_window;
    AppState& m_state;
    GameActionParts& m_parts;
    QMenu* m_run = nullptr;
    QMenu* m_folder = nullptr;
    QMenu* m_genre[2] = {nullptr, nullptr};
    QLabel* m_genreLabel[2] = {nullptr, nullptr};
    QPointer<frmDragWindow> m_dragWindow;
};
