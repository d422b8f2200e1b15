#pragma once

#include "filters/FilterTreeModel.h"
#include "ui/GameActions.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

class QAction;
class QMenu;
class QWidget;
struct GameActionContext;

// A menu named `root` of `count` entries named "<entry>_<i>", separators at `separators`:
// the entries keep the numbers the menu's clicks are known by.
QMenu* BuildNumberedMenu(QWidget* owner, const QString& root, const QString& entry, int count,
                         std::initializer_list<int> separators);
QAction* MenuEntry(QMenu* menu, int index);
// The values the filter tree lists under `group`, in its order.
QStringList FilterGroupValues(const FilterTreeModel* tree, FilterGroup group);
// A menu entry's row of the game action table, run if its rule allows it now.
void RunMenuAction(GameActionContext& context, GameAction action);
