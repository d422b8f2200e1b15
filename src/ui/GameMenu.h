#pragma once

#include "core/UiTextTable.h"

#include <QList>
#include <QString>
#include <optional>

// What the game menu's working entries do to the current game or the selection.
enum class GameAction { Run, DosPrompt, IpxServer, IpxClient, Pack, Unpack, PackSelected, UnpackSelected };

// One entry of the game menu (mnuGame), in menu order.
struct GameMenuEntry {
    int text = 0;                     // its UI text; 0 for a separator
    bool forOneGame = true;           // shown when one game is selected
    bool forSeveralGames = true;      // shown when several are
    std::optional<GameAction> action; // none: its work has not come yet, it stays greyed
};

const QList<GameMenuEntry>& GameMenuEntries();

// An entry's caption: its UI text with "<1>" the game's title, every '&' doubled so the
// title shows as it is.
QString GameMenuCaption(const UiTextTable& texts, int text, const QString& title);
