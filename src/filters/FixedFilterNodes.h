#pragma once

#include "core/UiTextTable.h"

#include <QList>
#include <QString>
#include <QStringList>

// A node of the filter tree: root nodes have no parent key.
struct FilterNode {
    QString key;
    QString text;
    QString parentKey;
    bool operator==(const FilterNode&) const = default;
};

// The root groups of the filter tree and their fixed children (initial consonants,
// letters, packed state, executers), in the order the tree shows them. The value
// children of the other groups come from the game records.
QList<FilterNode> FixedFilterNodes(const UiTextTable& texts, const QStringList& executerNames);
