#pragma once

#include "filters/FilterTreeModel.h"
#include "ui/GameActions.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;
class UiTextTable;
struct GameActionContext;

// A menu named `root` of `count` entries named "<entry>_<i>", separators at `separators`:
// the entries keep the numbers the menu's clicks are known by.
QMenu* BuildNumberedMenu(QWidget* owner, const QString& root, const QString& entry, int count, const QList<int>& separators);
QAction* MenuEntry(QMenu* menu, int index);
// The values the filter tree lists under `group`, in its order.
QStringList FilterGroupValues(const FilterTreeModel* tree, FilterGroup group);

// How the action of a numbered menu's entry reaches its game.
enum class MenuReach {
    // The list's current game, through GameListPort::runGameAction, which applies the
    // action's rule there; the entry names the game shown, so it is on while one is.
    ListGame,
    // The game the window shows, whatever the list's row: on while one is shown.
    ShownGame,
    // No game: the action's own rule.
    NoGame,
};

// One entry of the run or folder menu that runs a game action.
struct MenuRow {
    int entry;         // its number in the menu
    int text;          // its caption, naming the game shown; 0: the window texts caption it
    GameAction action; // its handler and, for NoGame, its rule in the game action table
    MenuReach reach;
};

// The rule that turns a row's entry on, and lets its click act but for ListGame, whose
// click the list's own rule decides.
GameActionRule MenuRowRule(const MenuRow& row);
// The row of `entry`, or null.
const MenuRow* MenuRowAt(const QList<MenuRow>& rows, int entry);
// The entries below `end` that have no row: the menu's separators.
QList<int> MenuSeparators(const QList<MenuRow>& rows, int end);

// What the menus' rules look at: the list's selection, busy too while the controller runs a job.
GameSelection MenuSelection(const GameActionContext& context);
// The rows' entries captioned for the game shown (`title`) and turned on by their rules.
void PrepareMenuRows(QMenu* menu, const QList<MenuRow>& rows, const UiTextTable& texts, const QString& title,
                     const GameSelection& selection);
// A row's click: through the list, or the action's handler if the row's rule allows it now.
void RunMenuRow(const MenuRow& row, GameActionContext& context);
