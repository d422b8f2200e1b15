#pragma once

#include "core/UiTextTable.h"
#include "filters/FilterGroups.h"
#include "filters/FilterIndex.h"

#include <QList>
#include <QString>
#include <array>

// A checked value node of the filter tree.
struct FilterCheckedNode {
    QString key;
    QString text;
    bool operator==(const FilterCheckedNode&) const = default;
};

// The check state of one group of the tree.
struct FilterGroupChecks {
    bool present = false; // the group is in the tree
    int valueCount = 0;   // its value nodes
    QList<FilterCheckedNode> checked;
};

// A group filters only when its values are partly checked: all checked is the same as
// none checked, and a group with a single value never filters.
bool IsGroupActive(const FilterGroupChecks& group);

// The check state of the whole tree, as the engine reads it.
struct FilterTreeChecks {
    bool koreanMode = false; // the Korean-only groups take part
    std::array<FilterGroupChecks, kFilterGroupCount> groups;

    FilterGroupChecks& operator[](FilterGroup group) { return groups[static_cast<size_t>(group)]; }
    const FilterGroupChecks& operator[](FilterGroup group) const { return groups[static_cast<size_t>(group)]; }
};

// Everything a list rebuild is decided by.
struct FilterQuery {
    FilterTreeChecks checks;
    QString searchText;       // the search box's text as typed
    bool koreanTitles = true; // the list shows the Korean titles (gKoreanTitles)
};

// The records the list shows, by index in library order: those that every active group
// accepts (any checked value of a group will do) and whose shown title holds the search
// text. The title tests use the title as listed, tags and packed marker of the record's facts
// included; a record with an empty tested text is accepted by no value. One pass over the records.
QList<int> ApplyFilters(const FilterIndex& index, const FilterQuery& query);

// Status panel 3 after a rebuild: UI text 3 for "게임", the games shown, " / ", all games.
QString FilterStatusText(const UiTextTable& texts, qsizetype shown, qsizetype total);
