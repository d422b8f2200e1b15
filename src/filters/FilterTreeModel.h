#pragma once

#include "core/UiTextTable.h"
#include "filters/FilterEngine.h"
#include "filters/FilterGroups.h"
#include "library/GameLibrary.h"
#include "library/LibraryTracker.h"

#include <QStandardItemModel>
#include <QStringList>

// The values the details dialog offers in its four boxes, Combo1(0) to Combo1(3).
struct DetailValueLists {
    QStringList publishers;
    QStringList releasePeriods;
    QStringList languages;
    QStringList countries;
};

// The filter tree TreeView1 as an item model: the groups as roots, their values as
// children, every node user-checkable, the node key as KeyRole.
//
// A view changes checks through setData (mouse on the check box, Space), which applies
// the NodeCheck rule. A left click on a node's label goes to NodeClick; the view must not
// pass anything else there (the check box, the expand arrow, other buttons, the second
// click of a double-click), since NodeClick clears a group's checks. Whenever the list must follow the tree, the model emits
// filtersChanged(): connect it to the list rebuild.
class FilterTreeModel : public QStandardItemModel {
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1 };

    explicit FilterTreeModel(QObject* parent = nullptr);

    // Clears the tree and adds the groups and their fixed values for this text table
    // (the Korean groups only with the Korean title) and these executer names.
    void LoadFilterGroups(const UiTextTable& texts, const QStringList& executerNames);

    // Replaces the value nodes of the six record groups (Korean genre only in Korean mode)
    // with the distinct non-blank values of the records, in UTF-16 order, unchecked.
    // Returns the values for the details dialog's boxes.
    DetailValueLists RebuildFilterTree(const GameLibrary& library);
    DetailValueLists RebuildFilterTree(const std::vector<GameRecord>& records);

    // Takes the values of the owner's library and follows it from now on: a reset rebuilds the value nodes (RebuildFilterTree); a
    // game added, changed or removed adds the values no node held yet (unchecked) and drops
    // those no game holds any more, the other nodes keeping their checks. filtersChanged
    // when that changes what the checks filter.
    void followLibrary(const LibraryTracker& tracker);

    // The values of `group` changed for many games at once (Default.conf's executer): when
    // the group narrows the list, filtersChanged, so the list is filtered again with the
    // checks as they are now. True when it was.
    bool refilterGroup(FilterGroup group);

    // The check state the engine reads.
    FilterTreeChecks checkState() const;
    bool koreanMode() const { return m_koreanMode; }

    // A click on the node's label: toggles a value alone in its group, clears a group.
    // True (and filtersChanged) when the list must be rebuilt.
    bool NodeClick(const QModelIndex& index);

    QModelIndex indexOfKey(const QString& key) const;
    QStandardItem* itemOfKey(const QString& key) const;
    QStandardItem* groupItem(FilterGroup group) const;

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The checks changed, or values that filtered the list were dropped: rebuild the
    // list and show its first game.
    void filtersChanged();

private:
    // The check box of this node has just changed state.
    bool NodeCheck(QStandardItem* item);
    // One of these groups filters at the moment.
    bool anyGroupActive(std::initializer_list<FilterGroup> groups) const;
    DetailValueLists rebuildFrom(const std::vector<const GameRecord*>& records);
    void refillGroupValues(FilterGroup group, const QStringList& values);
    // One game's values came (`after`), went (`before`) or both; `library` as it is now.
    void followRecordValues(const GameLibrary& library, const GameRecord* before, const GameRecord* after);

    bool m_koreanMode = false;
};
