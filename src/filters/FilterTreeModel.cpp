/*
 * Holds the filter tree as a Qt item model: top-level group nodes, each with checkable value nodes
 * whose keys sit in KeyRole. LoadFilterGroups builds the fixed tree from FixedFilterNodes.
 * RebuildFilterTree and followLibrary fill the record-value groups from a library and keep them in
 * step with single-record changes, also returning the value lists for the details dialog.
 * checkState reads the checks back as a FilterTreeChecks for the engine, and setData, NodeCheck
 * and NodeClick keep at most one distinct text checked per group. Every change that alters what
 * the list is filtered by emits filtersChanged.
 */
#include "filters/FilterTreeModel.h"

#include "core/UiTextLoader.h"
#include "filters/FixedFilterNodes.h"

#include <algorithm>
#include <array>

namespace {

// Each node starts unchecked and not editable. Its key is stored in KeyRole and its display text
// is the value itself.
QStandardItem* MakeNode(const QString& key, const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setData(key, FilterTreeModel::KeyRole);
    item->setEditable(false);
    item->setCheckable(true);
    item->setCheckState(Qt::Unchecked);
    return item;
}

QString KeyOf(const QStandardItem* item)
{
    return item->data(FilterTreeModel::KeyRole).toString();
}

bool IsBlank(const QString& value)
{
    // An empty string also counts as blank, because all_of over no characters is true.
    return std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}

// Ascending by UTF-16 code units: upper-case Latin before lower-case, Latin before Hangul.
bool CodeUnitLess(const QString& a, const QString& b)
{
    // Sorting by raw code units gives the same order on every machine, unlike a locale-aware
    // compare.
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
}

// The distinct non-blank values of one field, sorted.
QStringList DistinctValues(const std::vector<const GameRecord*>& records, QString GameRecord::*field)
{
    std::vector<QString> values;
    values.reserve(records.size());
    for (const GameRecord* record : records) {
        if (!IsBlank(record->*field))
            values.push_back(record->*field);
    }
    // std::unique removes only adjacent duplicates, so the values are sorted first. The comparison
    // is exact, so "RPG" and "rpg" stay separate values.
    std::sort(values.begin(), values.end(), CodeUnitLess);
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return QStringList(values.begin(), values.end());
}

void UncheckChildren(QStandardItem* group, const QString* keepText)
{
    for (int row = 0; row < group->rowCount(); ++row) {
        QStandardItem* child = group->child(row);
        // Children whose text equals keepText keep their state, and nodes that are already
        // unchecked are not touched. A null keepText unchecks every child.
        if ((!keepText || child->text() != *keepText) && child->checkState() != Qt::Unchecked)
            child->setCheckState(Qt::Unchecked);
    }
}

// The value list of the details dialog that a record-value group also fills, if any.
QStringList* DetailListOf(DetailValueLists& details, FilterGroup group)
{
    switch (group) {
    case FilterGroup::Publisher: return &details.publishers;
    case FilterGroup::ReleasePeriod: return &details.releasePeriods;
    case FilterGroup::Language: return &details.languages;
    case FilterGroup::Country: return &details.countries;
    // The two genre groups feed no details list.
    default: return nullptr;
    }
}

bool HeldByAnyGame(const GameLibrary& library, QString GameRecord::*field, const QString& value)
{
    // Linear scan of the library as it stands now, so after a change or removal it sees the
    // updated records.
    return std::any_of(library.entries().cbegin(), library.entries().cend(),
                       [&](const GameEntry& entry) { return entry.record.*field == value; });
}

// What the checks filter by: the checked values of each active group.
std::array<QList<FilterCheckedNode>, kFilterGroupCount> ActiveChecks(const FilterTreeChecks& checks)
{
    // Inactive groups get an empty list, so comparing two results shows only changes that alter
    // the filtering.
    std::array<QList<FilterCheckedNode>, kFilterGroupCount> active;
    for (size_t group = 0; group < active.size(); ++group) {
        if (IsGroupActive(checks.groups[group]))
            active[group] = checks.groups[group].checked;
    }
    return active;
}

} // namespace

FilterTreeModel::FilterTreeModel(QObject* parent) : QStandardItemModel(parent)
{
}

void FilterTreeModel::LoadFilterGroups(const UiTextTable& texts, const QStringList& executerNames)
{
    // Every check goes with the old nodes; a list they narrowed must follow.
    const bool wasFiltering =
        anyGroupActive({FilterGroup::KoreanGenre, FilterGroup::EnglishGenre, FilterGroup::KoreanInitial,
                        FilterGroup::Alphabet, FilterGroup::Executer, FilterGroup::PackedState, FilterGroup::Publisher,
                        FilterGroup::ReleasePeriod, FilterGroup::Language, FilterGroup::Country});
    clear();
    m_koreanMode = HasKoreanTitle(texts);
    QHash<QString, QStandardItem*> groups;
    QHash<QStandardItem*, QList<QStandardItem*>> values;
    QList<QStandardItem*> roots;
    for (const FilterNode& node : FixedFilterNodes(texts, executerNames)) {
        if (node.parentKey.isEmpty()) {
            QStandardItem* group = MakeNode(node.key, node.text);
            groups.insert(node.key, group);
            roots << group;
        } else if (QStandardItem* group = groups.value(node.parentKey)) {
            values[group] << MakeNode(node.key, node.text);
        }
    }
    // Value rows are attached before each group is added to the model, and the groups keep the
    // order they had in the node list.
    for (QStandardItem* group : roots) {
        group->appendRows(values.value(group));
        appendRow(group);
    }
    if (wasFiltering)
        emit filtersChanged();
}

DetailValueLists FilterTreeModel::RebuildFilterTree(const GameLibrary& library)
{
    std::vector<const GameRecord*> records;
    records.reserve(static_cast<size_t>(library.size()));
    for (const GameEntry& entry : library.entries())
        records.push_back(&entry.record);
    return rebuildFrom(records);
}

DetailValueLists FilterTreeModel::RebuildFilterTree(const std::vector<GameRecord>& records)
{
    std::vector<const GameRecord*> pointers;
    pointers.reserve(records.size());
    for (const GameRecord& record : records)
        pointers.push_back(&record);
    return rebuildFrom(pointers);
}

DetailValueLists FilterTreeModel::rebuildFrom(const std::vector<const GameRecord*>& records)
{
    // The refill drops the checks of these groups. When they were narrowing the list,
    // the list must be rebuilt, or it would stay filtered by checks no longer shown.
    const FilterTreeChecks before = checkState();
    // This runs before refilling, because refillGroupValues replaces the nodes and with them their
    // checks.
    const bool wasFiltering =
        std::any_of(std::begin(kRecordValueGroups), std::end(kRecordValueGroups),
                    [&](const RecordValueGroup& values) { return IsGroupActive(before[values.group]); });

    DetailValueLists details;
    for (const RecordValueGroup& values : kRecordValueGroups) {
        // The Korean genre group is shown in Korean mode only.
        if (values.group == FilterGroup::KoreanGenre && !m_koreanMode)
            continue;
        const QStringList distinct = DistinctValues(records, values.field);
        refillGroupValues(values.group, distinct);
        if (QStringList* detailList = DetailListOf(details, values.group))
            *detailList = distinct;
    }

    if (wasFiltering)
        emit filtersChanged();
    return details;
}

void FilterTreeModel::refillGroupValues(FilterGroup group, const QStringList& values)
{
    QStandardItem* groupNode = groupItem(group);
    if (!groupNode)
        return;
    // Removing the rows discards their check states as well. A group missing from the tree is
    // silently skipped.
    groupNode->removeRows(0, groupNode->rowCount());
    const QString groupKey = FilterGroupKey(group);
    QList<QStandardItem*> nodes;
    nodes.reserve(values.size());
    for (const QString& value : values)
        nodes << MakeNode(FilterValueKey(groupKey, value), value);
    groupNode->appendRows(nodes);
}

void FilterTreeModel::followLibrary(const LibraryTracker& tracker)
{
    RebuildFilterTree(tracker.library());
    // The tree is filled at once, then refilled from scratch on every reset.
    connect(&tracker, &LibraryTracker::libraryReset, this, [this, &tracker] { RebuildFilterTree(tracker.library()); });
    connect(&tracker, &LibraryTracker::gameAdded, this,
            [this, &tracker](int record) { followRecordValues(tracker.library(), nullptr, &tracker.at(record).record); });
    connect(&tracker, &LibraryTracker::gameChanged, this, [this, &tracker](int record, const GameRecord& before) {
        followRecordValues(tracker.library(), &before, &tracker.at(record).record);
    });
    connect(&tracker, &LibraryTracker::gameRemoved, this,
            [this, &tracker](int, const GameRecord& removed) { followRecordValues(tracker.library(), &removed, nullptr); });
}

void FilterTreeModel::followRecordValues(const GameLibrary& library, const GameRecord* before, const GameRecord* after)
{
    // The active checks are recorded before any node is added or removed, for the comparison at
    // the end.
    const auto filtering = ActiveChecks(checkState());
    for (const RecordValueGroup& values : kRecordValueGroups) {
        if (values.group == FilterGroup::KoreanGenre && !m_koreanMode)
            continue;
        QStandardItem* groupNode = groupItem(values.group);
        const QString* gone = before ? &(before->*values.field) : nullptr;
        const QString* come = after ? &(after->*values.field) : nullptr;
        // A record whose value in this group did not change leaves the group alone.
        if (!groupNode || (gone && come && *gone == *come))
            continue;
        if (come && !IsBlank(*come)) {
            int row = 0;
            // Insertion uses the same code-unit order as DistinctValues, so the group stays sorted
            // and equal to a full rebuild.
            while (row < groupNode->rowCount() && CodeUnitLess(groupNode->child(row)->text(), *come))
                ++row;
            if (row == groupNode->rowCount() || groupNode->child(row)->text() != *come)
                groupNode->insertRow(row, MakeNode(FilterValueKey(FilterGroupKey(values.group), *come), *come));
        }
        // A value disappears only when no game in the library still holds it, and then only its
        // first matching node is removed.
        if (gone && !IsBlank(*gone) && !HeldByAnyGame(library, values.field, *gone)) {
            for (int row = 0; row < groupNode->rowCount(); ++row) {
                if (groupNode->child(row)->text() == *gone) {
                    groupNode->removeRow(row);
                    break;
                }
            }
        }
    }
    // Adding a node can change filtering without touching any check. For example, a group with all
    // 3 values checked is inactive, but once a fourth unchecked value arrives the 3 checks start
    // filtering, so the lists differ and the signal fires.
    if (ActiveChecks(checkState()) != filtering)
        emit filtersChanged();
}

FilterTreeChecks FilterTreeModel::checkState() const
{
    FilterTreeChecks checks;
    checks.koreanMode = m_koreanMode;
    for (int row = 0; row < rowCount(); ++row) {
        const QStandardItem* groupNode = item(row);
        // Top-level nodes whose key names no group are skipped, and their groups stay marked as
        // not present.
        const std::optional<FilterGroup> group = FilterGroupOfKey(KeyOf(groupNode));
        if (!group)
            continue;
        FilterGroupChecks& groupChecks = checks[*group];
        groupChecks.present = true;
        groupChecks.valueCount = groupNode->rowCount();
        for (int child = 0; child < groupNode->rowCount(); ++child) {
            const QStandardItem* value = groupNode->child(child);
            // Only fully checked nodes count; partially checked ones and the group node's own
            // check are ignored.
            if (value->checkState() == Qt::Checked)
                groupChecks.checked << FilterCheckedNode{KeyOf(value), value->text()};
        }
    }
    return checks;
}

bool FilterTreeModel::anyGroupActive(std::initializer_list<FilterGroup> groups) const
{
    // The whole tree is read on every call, even when only one group is asked about.
    const FilterTreeChecks checks = checkState();
    for (FilterGroup group : groups) {
        if (IsGroupActive(checks[group]))
            return true;
    }
    return false;
}

bool FilterTreeModel::refilterGroup(FilterGroup group)
{
    // Returns whether filtersChanged was emitted, which happens only when the group is currently
    // active.
    if (!anyGroupActive({group}))
        return false;
    emit filtersChanged();
    return true;
}

bool FilterTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Roles other than the check state pass straight through, with no re-shaping and no signal.
    if (role != Qt::CheckStateRole)
        return QStandardItemModel::setData(index, value, role);
    QStandardItem* node = itemFromIndex(index);
    if (!node)
        return false;
    const Qt::CheckState before = node->checkState();
    if (!QStandardItemModel::setData(index, value, role))
        return false;
    // NodeCheck runs only when the state actually changed, so setting the same state again emits
    // nothing.
    if (node->checkState() != before)
        NodeCheck(node);
    return true;
}

bool FilterTreeModel::NodeCheck(QStandardItem* node)
{
    // A top-level node without children is a group with no values; it gets no re-shaping and no
    // signal.
    if (!node->hasChildren() && !node->parent())
        return false; // a group without values: nothing to keep in shape
    const QString text = node->text();
    // Checking a value unchecks every sibling with a different text, so a group ends up with at
    // most one distinct value checked.
    if (!node->hasChildren())
        UncheckChildren(node->parent(), &text); // siblings of the same text keep their state
    else
        UncheckChildren(node, &text); // the group node itself keeps its new state
    emit filtersChanged();
    return true;
}

bool FilterTreeModel::NodeClick(const QModelIndex& index)
{
    QStandardItem* node = itemFromIndex(index);
    if (!node)
        return false;
    // The state is noted first because the sibling pass below can change nodes before the toggle.
    const Qt::CheckState noted = node->checkState();
    if (!node->hasChildren() && !node->parent()) {
        // A group without values is forced back to unchecked, and no signal is emitted.
        node->setCheckState(Qt::Unchecked);
        return false;
    }
    if (!node->hasChildren()) {
        const QString text = node->text();
        UncheckChildren(node->parent(), &text);
        // The toggle starts from the noted state: a checked value becomes unchecked, and anything
        // else becomes checked.
        node->setCheckState(noted == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    } else {
        // Clicking a group node clears all of its values and itself, which turns the group's
        // filtering off.
        UncheckChildren(node, nullptr);
        node->setCheckState(Qt::Unchecked);
    }
    emit filtersChanged();
    return true;
}

QStandardItem* FilterTreeModel::groupItem(FilterGroup group) const
{
    // Returns nullptr when the group's node is not in the tree. Callers such as refillGroupValues
    // and followRecordValues then skip that group.
    const QString key = FilterGroupKey(group);
    for (int row = 0; row < rowCount(); ++row) {
        if (KeyOf(item(row)) == key)
            return item(row);
    }
    return nullptr;
}

QStandardItem* FilterTreeModel::itemOfKey(const QString& key) const
{
    // Searches two levels deep and returns the first match, checking each group's own key before
    // its children.
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem* groupNode = item(row);
        if (KeyOf(groupNode) == key)
            return groupNode;
        for (int child = 0; child < groupNode->rowCount(); ++child) {
            if (KeyOf(groupNode->child(child)) == key)
                return groupNode->child(child);
        }
    }
    return nullptr;
}

QModelIndex FilterTreeModel::indexOfKey(const QString& key) const
{
    const QStandardItem* node = itemOfKey(key);
    // An unknown key gives an invalid QModelIndex.
    return node ? node->index() : QModelIndex();
}
