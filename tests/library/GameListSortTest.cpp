// Listing a filtered set of games sorted by a column gives the rows a plain sort of those
// games gives, also after the library changed under the order the model keeps.
#include "library/GameListModel.h"
#include "library/LibraryTracker.h"

#include <QAbstractItemModelTester>
#include <algorithm>
#include <utility>
#include <gtest/gtest.h>

namespace {

// Builds an entry with no icon; the publisher differs only in case between genre RPG and the rest,
// so the publisher column also has case-blind ties.
GameEntry Game(const QString& folder, const QString& korean, const QString& english, const QString& genre, int executer)
{
    GameRecord record;
    record.Folder = folder;
    record.Title[0] = korean;
    record.Title[1] = english;
    record.GenreE = genre;
    record.GenreK = genre;
    record.ExecuterIndex = executer;
    // "maker" and "Maker" compare equal when case is ignored, so their relative order tests
    // stability.
    record.Publisher = genre == QStringLiteral("RPG") ? QStringLiteral("maker") : QStringLiteral("Maker");
    return GameEntry(record, Picture());
}

// Equal texts (also differing only in case) so that the order of ties shows.
GameLibrary Library()
{
    // Forty games whose folders run from F39 down to F0, so folder order is the reverse of library
    // order; Korean titles repeat every 5, English titles every 7 with every third one
    // lower-cased, genres every 4 with one empty, and the executer is i mod 3.
    std::vector<GameEntry> entries;
    const QStringList genres = {QStringLiteral("RPG"), QStringLiteral("rpg"), QStringLiteral("Action"), QString()};
    for (int i = 0; i < 40; ++i) {
        const QString english = QStringLiteral("Game %1").arg(i % 7);
        // Game 0, for example, gets folder F39, Korean title 게임 0, English title "game 0"
        // (lower-cased, as i mod 3 is 0), genre RPG and executer 0.
        entries.push_back(Game(QStringLiteral("F%1").arg(39 - i), QStringLiteral("게임 %1").arg(i % 5),
                               i % 3 ? english : english.toLower(), genres[i % genres.size()], i % 3));
    }
    return GameLibrary(std::move(entries));
}

// Reads the shown rows, top to bottom, as their folders.
QStringList Listed(const GameListModel& model)
{
    QStringList folders;
    for (int row = 0; row < model.rowCount(); ++row)
        folders << model.folderAt(row);
    return folders;
}

// The model follows the tracker, so changes made through the tracker must reach the order the
// model keeps; the tester stops the test at the first broken model rule.
struct GameListSortTest : ::testing::Test {
    LibraryTracker tracker;
    GameListModel model;
    // Fatal mode makes any inconsistent row or signal from the model end the test at once.
    QAbstractItemModelTester checker{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    // Executer names indexed 0 to 2, matching the executer values Library gives.
    const QStringList executers = {QStringLiteral("0.74"), QStringLiteral("X"), QStringLiteral("ECE")};

    GameListSortTest()
    {
        tracker.reset(Library());
        model.setExecuterNames(executers);
        model.followLibrary(tracker);
    }

    // These records stably sorted by the column's shown text, ignoring case.
    QStringList plainSort(const std::vector<int>& records, int column, Qt::SortOrder order, bool korean = true) const
    {
        // A fresh model that is never sorted supplies each record's shown text; std::stable_sort
        // then keeps the given order among case-blind ties, which the kept order must reproduce.
        GameListModel plain;
        plain.setExecuterNames(executers);
        plain.setKoreanTitles(korean);
        plain.setLibrary(&tracker.library());
        plain.setListedRecords(records);
        std::vector<std::pair<QString, QString>> rows; // text, folder
        for (int row = 0; row < plain.rowCount(); ++row)
            rows.emplace_back(plain.data(plain.index(row, column), Qt::DisplayRole).toString(), plain.folderAt(row));
        std::stable_sort(rows.begin(), rows.end(), [order](const auto& a, const auto& b) {
            const int c = a.first.compare(b.first, Qt::CaseInsensitive);
            // Descending flips the comparison but not the stability: tied rows keep their given
            // order rather than being reversed.
            return order == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        QStringList folders;
        for (const auto& [text, folder] : rows)
            folders << folder;
        return folders;
    }

    // Every column both ways, for every set.
    void expectLikeAPlainSort(const std::vector<std::vector<int>>& sets, bool korean = true)
    {
        for (const std::vector<int>& records : sets) {
            for (int column = 0; column < GameListModel::ColumnCount; ++column) {
                for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                    // This is the path under test; plainSort never calls it.
                    model.setListedRecordsSorted(records, column, order);
                    EXPECT_EQ(Listed(model), plainSort(records, column, order, korean))
                        << "column " << column << " order " << order << " of " << records.size();
                }
            }
        }
    }

    std::vector<int> every() const
    {
        std::vector<int> all;
        for (int i = 0; i < tracker.size(); ++i)
            all.push_back(i);
        return all;
    }
    // Records 1, 4, 7 and so on, a set with gaps.
    std::vector<int> everyThird() const
    {
        std::vector<int> some;
        for (int i = 1; i < tracker.size(); i += 3)
            some.push_back(i);
        return some;
    }
};

TEST_F(GameListSortTest, AFilteredListIsSortedAsAPlainSortOfItsGames)
{
    // All forty, every third, a single record and none.
    expectLikeAPlainSort({every(), everyThird(), {5}, {}});
    // Records out of library order are sorted from the order given, as a plain sort would.
    expectLikeAPlainSort({{9, 3, 7, 1}});
}

TEST_F(GameListSortTest, TheKeptOrderFollowsChangesOfTheLibraryAndOfTheTitleLanguage)
{
    expectLikeAPlainSort({everyThird()});
    // A changed title, a renamed and a removed game, an added one.
    GameRecord changed = tracker.at(4).record;
    // Record 4 gets titles and a genre that move it to the front of those columns.
    changed.Title[0] = QStringLiteral("가장 앞");
    changed.Title[1] = QStringLiteral("AAA first");
    changed.GenreE = changed.GenreK = QStringLiteral("Adventure");
    // Each change goes through the tracker; the model sees it only by following.
    ASSERT_TRUE(tracker.change(changed.Folder, changed));
    expectLikeAPlainSort({every(), everyThird()});
    // F30 becomes A0, which changes the folder column's order.
    ASSERT_TRUE(tracker.rename(QStringLiteral("F30"), QStringLiteral("A0")));
    expectLikeAPlainSort({every(), everyThird()});
    ASSERT_TRUE(tracker.remove(QStringLiteral("F20")));
    expectLikeAPlainSort({every(), everyThird()});
    ASSERT_TRUE(tracker.add(
        Game(QStringLiteral("New"), QStringLiteral("게임 0"), QStringLiteral("Game 0"), QStringLiteral("RPG"), 1)));
    expectLikeAPlainSort({every(), everyThird()});

    // English titles change the title column's text; plainSort is told the same.
    model.setKoreanTitles(false);
    expectLikeAPlainSort({every(), everyThird()}, false);
    // Renaming the executers reorders the executer column with no library change: index 0 is now
    // Z, which sorts last ascending.
    model.setExecuterNames({QStringLiteral("Z"), QStringLiteral("A"), QStringLiteral("M")});
    GameListModel renamed;
    renamed.setExecuterNames({QStringLiteral("Z"), QStringLiteral("A"), QStringLiteral("M")});
    renamed.setKoreanTitles(false);
    renamed.setLibrary(&tracker.library());
    // A second model sorted with sort() over all records is the reference the kept order must
    // match after the rename.
    renamed.sort(GameListModel::ExecuterColumn, Qt::AscendingOrder);
    model.setListedRecordsSorted(every(), GameListModel::ExecuterColumn, Qt::AscendingOrder);
    EXPECT_EQ(Listed(model), Listed(renamed));
}

} // namespace
