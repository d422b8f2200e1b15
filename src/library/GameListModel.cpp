/*
 * Shows a GameLibrary as a sortable table whose rows are a list of record indexes (m_rows), so
 * filtering or sorting only reorders that vector. Once followLibrary is connected to a
 * LibraryTracker, additions, edits, renames and removals update m_rows with row insert, change and
 * remove signals instead of resetting the whole model. Icons are built on the first DecorationRole
 * request and cached by folder in m_icons. A sorted list of every record index, kept per column
 * and order in m_wholeOrder, lets a list still in library order be sorted by filtering that list.
 * Changes that can alter cell texts or the number of records call forgetWholeLibraryOrder.
 */
#include "library/GameListModel.h"

#include "library/TitleTags.h"

#include <QPixmap>
#include <algorithm>
#include <numeric>
#include <utility>

GameListModel::GameListModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void GameListModel::setLibrary(const GameLibrary* library)
{
    // Disconnecting first means a previously followed tracker cannot reach this model once it
    // shows another library.
    stopFollowing();
    beginResetModel();
    m_library = library;
    listEveryGame();
    endResetModel();
}

void GameListModel::listEveryGame()
{
    // With no library there are zero rows; otherwise the rows are 0..n-1, in library order.
    m_rows.resize(m_library ? static_cast<size_t>(m_library->size()) : 0);
    std::iota(m_rows.begin(), m_rows.end(), 0);
    m_icons.clear();
    forgetWholeLibraryOrder();
}

void GameListModel::stopFollowing()
{
    // A null signal and slot remove every connection from the tracker to this model, lambdas
    // included.
    if (m_tracker)
        disconnect(m_tracker, nullptr, this, nullptr);
    m_tracker = nullptr;
}

void GameListModel::followLibrary(const LibraryTracker& tracker)
{
    // setLibrary runs before m_tracker is set, because its stopFollowing would otherwise
    // disconnect the tracker this call is about to follow.
    setLibrary(&tracker.library());
    m_tracker = &tracker;
    connect(&tracker, &LibraryTracker::aboutToReset, this, [this] { beginResetModel(); });
    connect(&tracker, &LibraryTracker::libraryReset, this, [this] {
        listEveryGame();
        endResetModel();
    });
    connect(&tracker, &LibraryTracker::gameAdded, this, &GameListModel::gameAdded);
    connect(&tracker, &LibraryTracker::gameChanged, this, &GameListModel::recordChanged);
    connect(&tracker, &LibraryTracker::gameRenamed, this, &GameListModel::recordChanged);
    connect(&tracker, &LibraryTracker::gameAboutToBeRemoved, this, &GameListModel::gameAboutToBeRemoved);
    connect(&tracker, &LibraryTracker::gameRemoved, this, &GameListModel::gameRemoved);
    connect(&tracker, &QObject::destroyed, this, [this] {
        // m_tracker is cleared before setLibrary, so stopFollowing does not disconnect from the
        // object being destroyed.
        m_tracker = nullptr;
        setLibrary(nullptr);
    });
}

int GameListModel::sortedRowFor(int record) const
{
    // An unsorted model puts the new game after the last row.
    if (m_sortColumn < 0)
        return rowCount();
    const QString text = cellText(m_library->at(record).record, m_sortColumn);
    // upper_bound puts the game after the rows with an equal text. For example, ascending texts A,
    // B, B, C give a new B row 3. The binary search assumes m_rows is already in this column's
    // order.
    const auto place = std::upper_bound(m_rows.begin(), m_rows.end(), text, [&](const QString& value, int listed) {
        const int c = value.compare(cellText(m_library->at(listed).record, m_sortColumn), Qt::CaseInsensitive);
        return m_sortOrder == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    return static_cast<int>(place - m_rows.begin());
}

void GameListModel::gameAdded(int record)
{
    forgetWholeLibraryOrder();
    const int row = sortedRowFor(record);
    // The added game is always listed, whatever subset of the library is currently shown.
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, record);
    endInsertRows();
}

void GameListModel::recordChanged(int record, const GameRecord& before)
{
    // A renamed game's icon was cached under its old folder.
    m_icons.remove(before.Folder);
    // The entry under the current folder is dropped too, so the next DecorationRole request
    // rebuilds the icon from the changed entry.
    m_icons.remove(m_library->at(record).record.Folder);
    // The whole order survives only when this game's text in its column is unchanged. For example,
    // a publisher edit keeps a title order.
    if (m_wholeOrderColumn >= 0
        && cellText(before, m_wholeOrderColumn) != cellText(m_library->at(record).record, m_wholeOrderColumn))
        forgetWholeLibraryOrder();
    const auto found = std::find(m_rows.begin(), m_rows.end(), record);
    // A game that is not listed needs no dataChanged.
    if (found == m_rows.end())
        return;
    const int row = static_cast<int>(found - m_rows.begin());
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void GameListModel::gameAboutToBeRemoved(int record)
{
    // The icon entry is dropped now, while the record and its folder can still be read.
    m_icons.remove(m_library->at(record).record.Folder);
    const auto found = std::find(m_rows.begin(), m_rows.end(), record);
    if (found == m_rows.end())
        return;
    // m_removingRow carries the row to gameRemoved; -1 means the game was not listed, and then no
    // beginRemoveRows or endRemoveRows is sent.
    m_removingRow = static_cast<int>(found - m_rows.begin());
    beginRemoveRows({}, m_removingRow, m_removingRow);
}

void GameListModel::gameRemoved(int record)
{
    // The exchange resets m_removingRow to -1 for the next removal.
    const int row = std::exchange(m_removingRow, -1);
    if (row >= 0)
        m_rows.erase(m_rows.begin() + row);
    // The records after the removed one moved up in the library.
    for (int& listed : m_rows) {
        // For example, removing record 4 turns listed 5 and 7 into 4 and 6.
        if (listed > record)
            --listed;
    }
    // The removed record leaves the whole library's order without changing the others'.
    std::erase(m_wholeOrder, record);
    for (int& sorted : m_wholeOrder) {
        if (sorted > record)
            --sorted;
    }
    // endRemoveRows comes only after m_rows and m_wholeOrder match the shorter library.
    if (row >= 0)
        endRemoveRows();
}

void GameListModel::setListedRecords(std::vector<int> recordIndexes)
{
    beginResetModel();
    m_rows.clear();
    for (int index : recordIndexes) {
        // Indexes out of range are dropped without error, and with no library the list stays
        // empty. The sort column is left as it was.
        if (m_library && index >= 0 && index < m_library->size())
            m_rows.push_back(index);
    }
    endResetModel();
}

void GameListModel::setKoreanTitles(bool korean)
{
    // An unchanged setting sends no dataChanged and keeps the whole order.
    if (korean == m_koreanTitles)
        return;
    m_koreanTitles = korean;
    // Titles and genres both depend on the language, so any order built on them is stale.
    forgetWholeLibraryOrder();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void GameListModel::setTitleTexts(const UiTextTable& texts)
{
    m_titleTexts = texts;
    // There is no equality check here, so every call drops the whole order and repaints the title
    // column.
    forgetWholeLibraryOrder();
    if (rowCount() > 0)
        emit dataChanged(index(0, TitleColumn), index(rowCount() - 1, TitleColumn));
}

void GameListModel::setLargeIcons(bool large)
{
    if (large == m_largeIcons)
        return;
    m_largeIcons = large;
    // Cached icons have the old size, so they must be rebuilt.
    m_icons.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

int GameListModel::rowOf(const QString& folder) const
{
    if (!m_library)
        return -1;
    const int record = m_library->indexOf(folder);
    const auto found = std::find(m_rows.begin(), m_rows.end(), record);
    // A folder not in the library (-1) or a game that is filtered out both give -1.
    return record < 0 || found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

QString GameListModel::folderAt(int row) const
{
    if (!m_library || row < 0 || row >= rowCount())
        return {};
    return m_library->at(m_rows[static_cast<size_t>(row)]).record.Folder;
}

int GameListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: any valid parent has no rows.
    return parent.isValid() || !m_library ? 0 : static_cast<int>(m_rows.size());
}

int GameListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString GameListModel::cellText(const GameRecord& record, int column) const
{
    switch (column) {
    case TitleColumn: return ListedTitle(record, m_koreanTitles, m_titleTexts);
    case GenreColumn: return m_koreanTitles ? record.GenreK : record.GenreE;
    case FolderColumn: return record.Folder;
    case ExecuterColumn:
        // A damaged executer index shows nothing rather than failing the list.
        return record.ExecuterIndex >= 0 && record.ExecuterIndex < m_executerNames.size()
                   ? m_executerNames[record.ExecuterIndex]
                   : QString();
    case PublisherColumn: return record.Publisher;
    case ReleasedColumn: return record.Released;
    case LanguageColumn: return record.Language;
    case CountryColumn: return record.Country;
    default: return {};
    }
}

QVariant GameListModel::data(const QModelIndex& index, int role) const
{
    if (!m_library || !index.isValid() || index.row() >= rowCount())
        return {};
    const int record = m_rows[static_cast<size_t>(index.row())];
    if (record >= m_library->size())
        return {}; // asked between the two halves of a removal
    const GameEntry& entry = m_library->at(record);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return cellText(entry.record, index.column());
    case FolderRole: return entry.record.Folder;
    case KeyRole: return QStringLiteral("K") + entry.record.Folder;
    case RecordIndexRole: return record;
    case Qt::DecorationRole: {
        if (index.column() != TitleColumn)
            return {};
        // The cache key is the folder, so a rename or change must remove the key for the icon to
        // refresh.
        auto cached = m_icons.constFind(entry.record.Folder);
        if (cached == m_icons.constEnd()) {
            // Large icons convert the 32 x 32 picture; small ones use the entry's own cached 16 x
            // 16 image.
            const QImage image = m_largeIcons ? entry.icon().toImage() : entry.smallIcon();
            cached = m_icons.insert(entry.record.Folder, QIcon(QPixmap::fromImage(image)));
        }
        return *cached;
    }
    default: return {};
    }
}

QVariant GameListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other sections and roles fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

namespace {

// The records stably sorted by their text in a column: each cell's text read once, not
// twice per comparison (a sort of 10,000 rows compares about 130,000 times).
template <typename TextOf>
std::vector<int> SortedByText(const std::vector<int>& records, Qt::SortOrder order, TextOf textOf)
{
    std::vector<std::pair<QString, int>> keyed;
    keyed.reserve(records.size());
    for (int record : records)
        keyed.emplace_back(textOf(record), record);
    // Being stable, the sort keeps records with equal texts (compared case-insensitively) in their
    // input order. This holds for descending order too, since only the comparison is reversed.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first, Qt::CaseInsensitive);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    std::vector<int> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [text, record] : keyed)
        sorted.push_back(record);
    return sorted;
}

} // namespace

const std::vector<int>& GameListModel::wholeLibraryOrder(int column, Qt::SortOrder order)
{
    // The size check catches games added or removed since the order was built: 10 cached records
    // against an 11-game library forces a rebuild.
    if (m_wholeOrderColumn != column || m_wholeOrderOrder != order
        || m_wholeOrder.size() != static_cast<size_t>(m_library->size())) {
        // Starting from every index in library order makes ties fall in library order.
        std::vector<int> every(static_cast<size_t>(m_library->size()));
        std::iota(every.begin(), every.end(), 0);
        m_wholeOrder =
            SortedByText(every, order, [&](int record) { return cellText(m_library->at(record).record, column); });
        m_wholeOrderColumn = column;
        m_wholeOrderOrder = order;
    }
    return m_wholeOrder;
}

std::vector<int> GameListModel::inWholeLibraryOrder(const std::vector<int>& records, int column, Qt::SortOrder order)
{
    // A stable sort of records in library order keeps equal texts in library order, as the
    // whole library's sort does: the subset's order is the whole order with the others left out.
    const std::vector<int>& whole = wholeLibraryOrder(column, order);
    // One flag per record; each index must be below the library size, and duplicates collapse into
    // one flag. For example, whole order 5, 2, 0, 3 with records {0, 5} gives 5, 0.
    std::vector<char> wanted(whole.size(), 0);
    for (int record : records)
        wanted[static_cast<size_t>(record)] = 1;
    std::vector<int> sorted;
    sorted.reserve(records.size());
    for (int record : whole) {
        if (wanted[static_cast<size_t>(record)])
            sorted.push_back(record);
    }
    return sorted;
}

void GameListModel::setListedRecordsSorted(const std::vector<int>& recordIndexes, int column, Qt::SortOrder order)
{
    if (!m_library || column < 0 || column >= ColumnCount) {
        setListedRecords(recordIndexes);
        return;
    }
    std::vector<int> listed;
    listed.reserve(recordIndexes.size());
    for (int index : recordIndexes) {
        if (index >= 0 && index < m_library->size())
            listed.push_back(index);
    }
    // Records in another order than the library's sort as setListedRecords and sort would.
    if (!std::is_sorted(listed.begin(), listed.end()) || std::adjacent_find(listed.begin(), listed.end()) != listed.end()) {
        setListedRecords(std::move(listed));
        sort(column, order);
        return;
    }
    // The sort state is stored before the reset, so views reading it afterwards see the new
    // column.
    m_sortColumn = column;
    m_sortOrder = order;
    beginResetModel();
    m_rows = inWholeLibraryOrder(listed, column, order);
    endResetModel();
}

void GameListModel::sort(int column, Qt::SortOrder order)
{
    if (!m_library || column < 0 || column >= ColumnCount)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutAboutToBeChanged();
    // Each persistent index is remembered by its record, so that after reordering it can follow
    // that record to its new row.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> recordsBefore;
    for (const QModelIndex& index : before)
        recordsBefore.push_back(m_rows[static_cast<size_t>(index.row())]);
    // Rows still in library order take the whole library's order, made once per column.
    const bool inLibraryOrder =
        std::is_sorted(m_rows.begin(), m_rows.end()) && std::adjacent_find(m_rows.begin(), m_rows.end()) == m_rows.end();
    // Only a permutation of m_rows results, so every remembered record is found again below.
    m_rows = inLibraryOrder
                 ? inWholeLibraryOrder(m_rows, column, order)
                 : SortedByText(m_rows, order, [&](int record) { return cellText(m_library->at(record).record, column); });
    QModelIndexList after;
    for (size_t i = 0; i < recordsBefore.size(); ++i) {
        const auto found = std::find(m_rows.begin(), m_rows.end(), recordsBefore[i]);
        // The persistent index keeps its column and moves to the record's new row.
        after << index(static_cast<int>(found - m_rows.begin()), before[static_cast<int>(i)].column());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}
