#include "ui/MenuEntries.h"

#include "ui/GameActionHandlers.h"
#include "ui/GameListPort.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

QMenu* BuildNumberedMenu(QWidget* owner, const QString& root, const QString& entry, int count,
                         std::initializer_list<int> separators)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(root);
    for (int i = 0; i < count; ++i) {
        QAction* action = std::find(separators.begin(), separators.end(), i) != separators.end()
                              ? menu->addSeparator()
                              : menu->addAction(QString());
        action->setObjectName(QStringLiteral("%1_%2").arg(entry).arg(i));
    }
    return menu;
}

QAction* MenuEntry(QMenu* menu, int index)
{
    return menu->actions().value(index);
}

QStringList FilterGroupValues(const FilterTreeModel* tree, FilterGroup group)
{
    QStringList values;
    const QStandardItem* root = tree ? tree->groupItem(group) : nullptr;
    for (int row = 0; root && row < root->rowCount(); ++row)
        values << root->child(row)->text();
    return values;
}

void RunMenuAction(GameActionContext& context, GameAction action)
{
    const GameActionRow& row = GameActionRowOf(action);
    if (row.enabled(context.list.gameSelection()))
        row.handler(context);
}
