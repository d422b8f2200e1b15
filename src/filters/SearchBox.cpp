/*
 * Turns a released Qt key code into a search action: the box answers Return, Enter and Esc, the
 * button only Esc.
 */
#include "filters/SearchBox.h"

#include <Qt>

SearchKeyAction SearchKeyUp(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: // the keypad's
        return SearchKeyAction::Search;
    case Qt::Key_Escape: return SearchKeyAction::ClearAndSearch;
    default: return SearchKeyAction::Nothing;
    }
}

SearchKeyAction SearchButtonKeyUp(int key)
{
    return key == Qt::Key_Escape ? SearchKeyAction::ClearAndSearch : SearchKeyAction::Nothing;
}
