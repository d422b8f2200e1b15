#pragma once

#include <QObject>

class QMenu;
class QWidget;
struct AppState;
struct GameActionContext;

// The folder menu (mnuFolderRoot, cmdOpenFolder(1)): the current game's folders, the export
// and download folders, the folder settings and a new game folder. The entries naming the
// current game are captioned at each opening.
class FolderMenu : public QObject {
public:
    FolderMenu(QWidget* owner, AppState& state, GameActionContext& context);

    QMenu* menu() const { return m_menu; }
    // Captions and enabled entries as they are now; the caller pops the menu up.
    void prepare();
    void mnuFolder_Click(int index);
    // cmdOpenFolder(0): the game's folder, or with Shift the drag window on it.
    void openGameFolder();

private:
    AppState& m_state;
    GameActionContext& m_context;
    QMenu* m_menu = nullptr;
};
