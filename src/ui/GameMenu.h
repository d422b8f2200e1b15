#pragma once

#include "core/UiTextTable.h"
#include "ui/GameActions.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QMenu;

// One entry of the game menu (mnuGame), in menu order.
struct GameMenuEntry {
    int text = 0;                     // its UI text; 0 for a separator
    bool forOneGame = true;           // shown when one game is selected
    bool forSeveralGames = true;      // shown when several are
    std::optional<GameAction> action; // none: its work has not come yet, it stays greyed
};

const QList<GameMenuEntry>& GameMenuEntries();

// Whether an entry is on for this selection: it has an action whose rule allows it.
bool GameMenuEntryEnabled(const GameMenuEntry& entry, const GameSelection& selection);

// An entry's caption: its UI text with "<1>" the game's title, every '&' doubled so the
// title shows as it is.
QString GameMenuCaption(const UiTextTable& texts, int text, const QString& title);

// Fills `menu` with the entries for this selection: hidden where they do not belong, greyed
// where their rule says no, `run` called with the action of a chosen entry. The entries are
// named mnuGame_<position>.
void FillGameMenu(QMenu* menu, const UiTextTable& texts, const QString& title, const GameSelection& selection,
                  const std::function<void(GameAction)>& run);
