#pragma once

// What a key released in the search box txtFind asks for. Typing alone never searches:
// the text takes effect on Enter, on the search button, or at the next rebuild that
// anything else starts. Esc clears the text but keeps the tree's checks.
enum class SearchKeyAction {
    Nothing,
    Search,         // rebuild the list with the text as it stands, show its first game
    ClearAndSearch, // empty the box, then the same
};

// txtFind_KeyUp for a Qt key code (Qt::Key); the modifiers play no part.
SearchKeyAction SearchKeyUp(int key);

// cmdFind_KeyUp, a key released on the search button: Esc empties the search box and
// rebuilds the list; every other key is the button's own.
SearchKeyAction SearchButtonKeyUp(int key);
