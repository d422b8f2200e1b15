#pragma once

#include "ui/MenuEntries.h"

#include <QList>
#include <QObject>

class QMenu;
class QWidget;
struct AppState;
struct GameActionContext;

// The folder menu's entries; the numbers below the last row's without a row are separators.
// The entries naming the game shown are captioned at each opening.
const QList<MenuRow>& FolderMenuRows();
// The menu's entry count: up to its last row.
int FolderMenuEntries();

// The folder menu (mnuFolderRoot, cmdOpenFolder(1)): the shown game's folders, the export
// and download folders, the folder settings and a new game folder.
class FolderMenu : public QObject {
public:
    FolderMenu(QWidget* owner, AppState& state, GameActionContext& context);

    QMenu* menu() const { return m_menu; }
    // Captions and enabled entries as they are now; the caller pops the menu up.
    void prepare();
    void mnuFolder_Click(int index);
    // cmdOpenFolder(0), the menu's first entry: the game's folder, or with Shift the drag
    // window on it.
    void openGameFolder();

private:
    AppState& m_state;
    GameActionContext& m_context;
    QMenu* m_menu = nullptr;
};
