#pragma once

#include "library/GameLibrary.h"
#include "library/LibraryTracker.h"
#include "core/UiTextTable.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QStringList>
#include <vector>

// The listed games as a Qt item model for the game list: one row per listed game, in the
// order the filters give, with the columns title, genre, folder, executer, publisher,
// release period, language and country. Pictures become icons only when a view asks.
// Following the library's owner, a game added, changed, renamed or removed is one row
// inserted, updated or removed, so the views keep their selection and scroll position.
class GameListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        FolderRole = Qt::UserRole + 1, // the game's folder
        KeyRole,                       // "K" + folder
        RecordIndexRole,               // index in the library
    };
    enum Column {
        TitleColumn,
        GenreColumn,
        FolderColumn,
        ExecuterColumn,
        PublisherColumn,
        ReleasedColumn,
        LanguageColumn,
        CountryColumn,
        ColumnCount
    };

    explicit GameListModel(QObject* parent = nullptr);

    // Shows another library (or the same after a rescan), every game listed: one reset.
    void setLibrary(const GameLibrary* library);
    // Shows the owner's library, every game listed, and follows its changes from now on:
    // a reset lists every game again; an added game becomes a row at its sorted place; a
    // changed or renamed game's row is redrawn where it is; a removed game's row goes.
    void followLibrary(const LibraryTracker& tracker);
    // True while a row is being removed: the views already move their current item, but
    // the rows still have their old numbers.
    bool isRemovingRows() const { return m_removingRow >= 0; }
    // Lists these records of the library, in this order: one reset.
    void setListedRecords(std::vector<int> recordIndexes);
    // Lists these records, given in library order, sorted by a column's text as
    // setListedRecords and sort would: one reset, and no text compared when the whole
    // library's order for that column is still known from an earlier sort.
    void setListedRecordsSorted(const std::vector<int>& recordIndexes, int column, Qt::SortOrder order);
    const std::vector<int>& listedRecords() const { return m_rows; }

    void setKoreanTitles(bool korean);
    // 32 x 32 icons in the first column when set, else 16 x 16.
    void setLargeIcons(bool large);
    void setExecuterNames(const QStringList& names)
    {
        m_executerNames = names;
        forgetWholeLibraryOrder();
    }
    void setHeaders(const QStringList& headers) { m_headers = headers; }
    // The edition's texts, whose tags follow each title (ListedTitle); none until given.
    void setTitleTexts(const UiTextTable& texts);

    // The row of a listed game, or -1.
    int rowOf(const QString& folder) const;
    QString folderAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Sorts the listed games by a column's text; stable, so equal texts keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QString cellText(const GameRecord& record, int column) const;
    // Every record of the library in the order a stable sort by this column gives when
    // it starts from library order; made once and kept until a text it sorts by changes.
    const std::vector<int>& wholeLibraryOrder(int column, Qt::SortOrder order);
    void forgetWholeLibraryOrder() { m_wholeOrderColumn = -1; }
    // `records` (a subset of the library) in the order of the whole library's sort.
    std::vector<int> inWholeLibraryOrder(const std::vector<int>& records, int column, Qt::SortOrder order);
    // Where a record would stand among the listed ones in the last sort order (the end when
    // unsorted); after the records of equal text, as the stable sort would put it.
    int sortedRowFor(int record) const;
    void stopFollowing();
    void listEveryGame();
    void gameAdded(int record);
    void recordChanged(int record, const GameRecord& before);
    void gameAboutToBeRemoved(int record);
    void gameRemoved(int record);

    const GameLibrary* m_library = nullptr;
    const LibraryTracker* m_tracker = nullptr;
    std::vector<int> m_rows;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_removingRow = -1;        // the row between the two halves of a removal
    std::vector<int> m_wholeOrder; // wholeLibraryOrder of the column below, if any
    int m_wholeOrderColumn = -1;
    Qt::SortOrder m_wholeOrderOrder = Qt::AscendingOrder;
    bool m_koreanTitles = true;
    bool m_largeIcons = false;
    QStringList m_executerNames;
    QStringList m_headers;
    UiTextTable m_titleTexts;
    mutable QHash<QString, QIcon> m_icons;
};
