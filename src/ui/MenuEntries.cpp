/*
 * Helpers shared by the numbered menus: a menu is a fixed run of actions addressed by index, and a
 * list of MenuRow values ties some of those indexes to game actions, while the indexes with no row
 * become separators. Before the menu opens, PrepareMenuRows captions and enables each row's action
 * from a GameSelection that MenuSelection widens with the controller's busy flag. On a click,
 * RunMenuRow either hands the action to the list or checks the same rule again before calling the
 * action's handler. Rows are found by linear search, so their order in the list does not matter.
 */
#include "ui/MenuEntries.h"

#include "core/UiTextTable.h"
#include "ui/GameActionHandlers.h"
#include "ui/GameListPort.h"
#include "ui/GameMenu.h"
#include "ui/MainController.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

QMenu* BuildNumberedMenu(QWidget* owner, const QString& root, const QString& entry, int count, const QList<int>& separators)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(root);
    for (int i = 0; i < count; ++i) {
        // Separators are actions too, so every index from 0 to count-1 keeps a QAction that
        // MenuEntry can find. For example, count 4 with separators {1} gives entry_0, a separator
        // named entry_1, entry_2 and entry_3.
        QAction* action = separators.contains(i) ? menu->addSeparator() : menu->addAction(QString());
        action->setObjectName(QStringLiteral("%1_%2").arg(entry).arg(i));
    }
    return menu;
}

QAction* MenuEntry(QMenu* menu, int index)
{
    // QList::value returns a null pointer for an index out of range instead of failing.
    return menu->actions().value(index);
}

QStringList FilterGroupValues(const FilterTreeModel* tree, FilterGroup group)
{
    QStringList values;
    // A null tree, or a group with no item, yields an empty list.
    const QStandardItem* root = tree ? tree->groupItem(group) : nullptr;
    for (int row = 0; root && row < root->rowCount(); ++row)
        values << root->child(row)->text();
    return values;
}

GameActionRule MenuRowRule(const MenuRow& row)
{
    // Only NoGame rows use the table's own rule; ListGame and ShownGame rows both follow
    // GameIsShown.
    return row.reach == MenuReach::NoGame ? GameActionRowOf(row.action).enabled : GameIsShown;
}

const MenuRow* MenuRowAt(const QList<MenuRow>& rows, int entry)
{
    // With duplicate entry numbers, the first matching row wins.
    const auto found = std::find_if(rows.begin(), rows.end(), [entry](const MenuRow& row) { return row.entry == entry; });
    return found == rows.end() ? nullptr : &*found;
}

QList<int> MenuSeparators(const QList<MenuRow>& rows, int end)
{
    QList<int> separators;
    for (int entry = 0; entry < end; ++entry) {
        if (!MenuRowAt(rows, entry))
            separators << entry;
    }
    return separators;
}

GameSelection MenuSelection(const GameActionContext& context)
{
    GameSelection selection = context.list.gameSelection();
    selection.busy = selection.busy || context.controller.isBusy();
    return selection;
}

void PrepareMenuRows(QMenu* menu, const QList<MenuRow>& rows, const UiTextTable& texts, const QString& title,
                     const GameSelection& selection)
{
    for (const MenuRow& row : rows) {
        QAction* entry = MenuEntry(menu, row.entry);
        if (row.text != 0)
            entry->setText(GameMenuCaption(texts, row.text, title));
        entry->setEnabled(MenuRowRule(row)(selection));
    }
}

void RunMenuRow(const MenuRow& row, GameActionContext& context)
{
    // The list first takes its current row as the game shown, then asks the action's rule.
    if (row.reach == MenuReach::ListGame)
        context.list.runGameAction(row.action);
    else if (MenuRowRule(row)(MenuSelection(context)))
        GameActionRowOf(row.action).handler(context);
}
