#pragma once

#include "core/RecentGames.h"
#include "ui/MenuEntries.h"

#include <QList>
#include <QObject>
#include <optional>

class QMenu;
class QWidget;
struct AppState;
struct GameActionContext;

// The run menu's action entries; below kFirstRecentGameEntry the entries without a row are
// separators. The entries naming the game shown are captioned at each opening.
const QList<MenuRow>& RunMenuRows();
// From this entry on, one entry per recent game slot, in the slots' order.
inline constexpr int kFirstRecentGameEntry = 10;
inline constexpr int kRunMenuEntries = kFirstRecentGameEntry + kRecentGameSlots;
// The recent game slot an entry of the run menu shows, if it shows one.
std::optional<int> RecentGameSlot(int entry);

// The run menu (mnuRunRoot, cmdRun(1)): the current game's runs, a random game, DOSBox on
// the games folder and the recent games.
class RunMenu : public QObject {
public:
    RunMenu(QWidget* owner, AppState& state, GameActionContext& context);

    QMenu* menu() const { return m_menu; }
    // Captions, enabled entries and recent games as they are now; the caller pops the menu up.
    void prepare();
    void mnuRun_Click(int index);

private:
    void selectRecentGame(int slot);

    AppState& m_state;
    GameActionContext& m_context;
    QMenu* m_menu = nullptr;
};
