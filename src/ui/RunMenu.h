#pragma once

#include <QObject>

class QMenu;
class QWidget;
struct AppState;
struct GameActionContext;

// The run menu (mnuRunRoot, cmdRun(1)): the current game's runs, a random game, DOSBox on
// the games folder and the recent games. Its entries naming the current game are captioned
// at each opening.
class RunMenu : public QObject {
public:
    RunMenu(QWidget* owner, AppState& state, GameActionContext& context);

    QMenu* menu() const { return m_menu; }
    // Captions and recent games as they are now; the caller pops the menu up.
    void prepare();
    void mnuRun_Click(int index);

private:
    void selectRecentGame(int slot);

    AppState& m_state;
    GameActionContext& m_context;
    QMenu* m_menu = nullptr;
};
