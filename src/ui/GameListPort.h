#pragma once

#include "ui/GameActions.h"

class FilterTreeModel;
class QString;

// What the menus and the game actions need of the main window's game list, so that they
// know nothing else of the window.
class GameListPort {
public:
    virtual ~GameListPort() = default;
    // The listed game becomes the list's current and only selected row; a game not listed
    // changes nothing.
    virtual void selectListedGame(const QString& folder) = 0;
    // The list built again from the filters and the search text, its first game shown.
    virtual void relist() = 0;
    // The current game shown in the pane (ShowinfoProcess).
    virtual void showGame(bool forced) = 0;
    // A table action on the list's current game, if its rule allows.
    virtual void runGameAction(GameAction action) = 0;
    // What the enable rules look at now.
    virtual GameSelection gameSelection() const = 0;
    virtual const FilterTreeModel* filterTree() const = 0;
};
