// The owner of the library's changes and the game list model that follows it: which
// signals each change sends, and that the model's rows and persistent indexes stay on
// the same games.
#include "library/GameListModel.h"
#include "library/LibraryTracker.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds one game keyed by its folder, with both title slots set to the same text and an empty
// picture. IconIndex is left unset, yet expectRowsMatchTheLibrary expects it to read record + 1,
// so that numbering comes from the library or tracker and must follow every removal.
GameEntry Game(const QString& folder, const QString& title, const QString& genre = QStringLiteral("RPG"))
{
    GameRecord record;
    record.Folder = folder;
    record.Title[0] = title;
    record.Title[1] = title;
    record.GenreE = genre;
    return GameEntry(record, Picture());
}

// Keeps the given order as the record order and titles each game "<folder> Game". For the fixture,
// records 0 to 3 are Delta, Bravo, Echo and Alpha.
GameLibrary Library(const QStringList& folders)
{
    std::vector<GameEntry> entries;
    for (const QString& folder : folders)
        entries.push_back(Game(folder, folder + QStringLiteral(" Game")));
    return GameLibrary(std::move(entries));
}

// The tracker's own signals, in order, as text.
QStringList* RecordTracker(LibraryTracker& tracker, QStringList* log)
{
    // Each lambda appends to the shared log, so the log keeps the emission order across signals.
    QObject::connect(&tracker, &LibraryTracker::aboutToReset, [log] { *log << QStringLiteral("aboutToReset"); });
    QObject::connect(&tracker, &LibraryTracker::libraryReset, [log] { *log << QStringLiteral("reset"); });
    QObject::connect(&tracker, &LibraryTracker::gameAdded, [log](int r) { *log << QStringLiteral("added %1").arg(r); });
    QObject::connect(&tracker, &LibraryTracker::gameChanged, [log](int r, const GameRecord& before) {
        *log << QStringLiteral("changed %1 from %2").arg(r).arg(before.Title[0]);
    });
    // Reads the game through the tracker while the removal is only announced, so this entry fails
    // if the game were already gone.
    QObject::connect(&tracker, &LibraryTracker::gameAboutToBeRemoved, [&tracker, log](int r) {
        *log << QStringLiteral("removing %1 %2").arg(r).arg(tracker.at(r).record.Folder);
    });
    QObject::connect(&tracker, &LibraryTracker::gameRemoved, [log](int r, const GameRecord& removed) {
        *log << QStringLiteral("removed %1 %2").arg(r).arg(removed.Folder);
    });
    // Shows the folder before the rename and the one the tracker holds after it, so both sides of
    // the rename are checked.
    QObject::connect(&tracker, &LibraryTracker::gameRenamed, [&tracker, log](int r, const GameRecord& before) {
        *log << QStringLiteral("renamed %1 %2 to %3").arg(r).arg(before.Folder, tracker.at(r).record.Folder);
    });
    // Hands back the same list so a caller can chain the call.
    return log;
}

// The model's structure signals, in order, as text.
void RecordModel(const QAbstractItemModel& model, QStringList* log)
{
    // Only the about-to-be-reset signal is logged, so a reset costs exactly one entry.
    QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [log] { *log << QStringLiteral("model reset"); });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [log](const QModelIndex&, int first, int last) {
        *log << QStringLiteral("inserted %1-%2").arg(first).arg(last);
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [log](const QModelIndex&, int first, int last) {
        *log << QStringLiteral("removed %1-%2").arg(first).arg(last);
    });
    // Only rows are logged, so a redraw of one row in any columns reads "data r-r".
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [log](const QModelIndex& from, const QModelIndex& to) {
        *log << QStringLiteral("data %1-%2").arg(from.row()).arg(to.row());
    });
    // A re-sort after a change would show here as "layout"; no step expects one.
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, [log] { *log << QStringLiteral("layout"); });
}

// Members are destroyed in reverse order, so the checker and the model go before the tracker they
// follow.
struct LibraryTrackerTest : ::testing::Test {
    LibraryTracker tracker;
    GameListModel model;
    // Fatal mode stops the test at the first model rule the checker sees broken, during any signal
    // the model sends.
    QAbstractItemModelTester checker{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QStringList trackerLog;
    QStringList modelLog;

    // The order matters: fill the tracker, let the model follow it, sort, and only then attach the
    // loggers, so setup signals never reach the logs.
    LibraryTrackerTest()
    {
        // With the title sort below, rows read Alpha, Bravo, Delta, Echo while the records are
        // Delta 0, Bravo 1, Echo 2, Alpha 3.
        tracker.reset(
            Library({QStringLiteral("Delta"), QStringLiteral("Bravo"), QStringLiteral("Echo"), QStringLiteral("Alpha")}));
        model.followLibrary(tracker);
        model.sort(GameListModel::TitleColumn, Qt::AscendingOrder);
        RecordTracker(tracker, &trackerLog);
        RecordModel(model, &modelLog);
    }

    // Gives the folders in row order, which is the order the user sees.
    QStringList listed() const
    {
        QStringList folders;
        for (int row = 0; row < model.rowCount(); ++row)
            folders << model.folderAt(row);
        return folders;
    }
    // Every row's record number names the game the row shows.
    void expectRowsMatchTheLibrary() const
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            // The row's record number is its index into the tracker, not its row; the two differ
            // whenever the sort or a filter reorders games.
            const int record = model.data(model.index(row, 0), GameListModel::RecordIndexRole).toInt();
            EXPECT_EQ(tracker.at(record).record.Folder, model.folderAt(row)) << row;
            // Because IconIndex must equal record + 1, a record number the model kept from before
            // a removal shows up here as a mismatch.
            EXPECT_EQ(tracker.at(record).record.IconIndex, record + 1) << row;
        }
    }
};

TEST_F(LibraryTrackerTest, EachChangeIsOneRowAndPersistentIndexesStayOnTheirGames)
{
    ASSERT_EQ(listed(), (QStringList{"Alpha", "Bravo", "Delta", "Echo"}));
    // Persistent indexes are taken in two columns to check that the row moves while the column
    // stays.
    const QPersistentModelIndex alpha = model.index(0, GameListModel::TitleColumn);
    const QPersistentModelIndex delta = model.index(2, GameListModel::FolderColumn);
    const QPersistentModelIndex echo = model.index(3, GameListModel::TitleColumn);

    // One change with the tracker log, the model log and the listed folders expected right after
    // it.
    struct Step {
        const char* what;
        std::function<bool(LibraryTracker&)> change;
        QStringList tracker;
        QStringList model;
        QStringList listed;
    };
    // clang-format off
    const Step steps[] = {
        {"add sorts the game in", [](LibraryTracker& t) { return t.add(Game("Charlie", "Charlie Game")); },
         {"added 4"}, {"inserted 2-2"}, {"Alpha", "Bravo", "Charlie", "Delta", "Echo"}},
        {"an added folder that is there already is refused",
         [](LibraryTracker& t) { return !t.add(Game("Alpha", "Other")); }, {}, {}, {"Alpha", "Bravo", "Charlie", "Delta", "Echo"}},
        {"change redraws the row where it is",
         [](LibraryTracker& t) {
             // Delta is still record 0 here; Charlie was appended as record 4.
             GameRecord record = t.find("Delta")->record;
             record.Title[0] = "Zulu Game";
             // The new title would sort after Echo, yet the row stays at 3 with no "layout", so a
             // change only redraws its row.
             return t.change("Delta", record);
         },
         {"changed 0 from Delta Game"}, {"data 3-3"}, {"Alpha", "Bravo", "Charlie", "Delta", "Echo"}},
        {"a change to the same fields says nothing",
         [](LibraryTracker& t) { return t.change("Delta", t.find("Delta")->record); }, {}, {},
         {"Alpha", "Bravo", "Charlie", "Delta", "Echo"}},
        {"remove takes one row out; later records move up",
         [](LibraryTracker& t) { return t.remove("Bravo"); }, {"removing 1 Bravo", "removed 1 Bravo"}, {"removed 1-1"},
         {"Alpha", "Charlie", "Delta", "Echo"}},
        {"rename redraws the row where it is",
         [](LibraryTracker& t) { return t.rename("Echo", "Echo2"); }, {"renamed 1 Echo to Echo2"}, {"data 3-3"},
         {"Alpha", "Charlie", "Delta", "Echo2"}},
        {"a rename onto a taken folder is refused", [](LibraryTracker& t) { return !t.rename("Alpha", "Delta"); }, {}, {},
         {"Alpha", "Charlie", "Delta", "Echo2"}},
        {"an unknown folder changes nothing",
         [](LibraryTracker& t) { return !t.remove("Nobody") && !t.rename("Nobody", "X") && !t.change("Nobody", {}); },
         {}, {}, {"Alpha", "Charlie", "Delta", "Echo2"}},
    };
    // clang-format on
    for (const Step& step : steps) {
        trackerLog.clear();
        modelLog.clear();
        // Each change returns true when it went as the step expects; the steps that are meant to
        // be refused negate the call's result.
        EXPECT_TRUE(step.change(tracker)) << step.what;
        EXPECT_EQ(trackerLog, step.tracker) << step.what;
        EXPECT_EQ(modelLog, step.model) << step.what;
        EXPECT_EQ(listed(), step.listed) << step.what;
        // After every step the row-to-record mapping is checked again, since removals shift record
        // numbers under the rows.
        expectRowsMatchTheLibrary();
    }

    // After the steps the rows are Alpha 0, Charlie 1, Delta 2, Echo2 3, and the persistent
    // indexes must have followed their games.
    ASSERT_TRUE(alpha.isValid() && delta.isValid() && echo.isValid());
    EXPECT_EQ(model.folderAt(alpha.row()), QStringLiteral("Alpha"));
    // delta points at the folder column, so its display text is the folder.
    EXPECT_EQ(delta.data().toString(), QStringLiteral("Delta")); // the folder column
    EXPECT_EQ(delta.column(), GameListModel::FolderColumn);
    EXPECT_EQ(model.folderAt(echo.row()), QStringLiteral("Echo2"));
    EXPECT_EQ(model.data(echo, GameListModel::KeyRole).toString(), QStringLiteral("KEcho2"));
    // Removing Bravo moved Echo from record 2 up to 1, and the rename kept it there under its new
    // folder.
    EXPECT_EQ(tracker.indexOf(QStringLiteral("Echo2")), 1);
    EXPECT_EQ(tracker.indexOf(QStringLiteral("Echo")), -1);

    // Removing a game with a persistent index on it invalidates that one alone.
    tracker.remove(QStringLiteral("Delta"));
    // Only the index on the removed row is dropped; the others still name Alpha and Echo2 at their
    // shifted rows.
    EXPECT_FALSE(delta.isValid());
    EXPECT_EQ(model.folderAt(alpha.row()), QStringLiteral("Alpha"));
    EXPECT_EQ(model.folderAt(echo.row()), QStringLiteral("Echo2"));
}

// A reset replaces the whole library, so the model starts over instead of sending row-by-row
// signals.
TEST_F(LibraryTrackerTest, AResetListsEveryGameAgain)
{
    const QPersistentModelIndex alpha = model.index(0, 0);
    tracker.reset(Library({QStringLiteral("Kilo"), QStringLiteral("Lima")}));
    EXPECT_EQ(trackerLog, (QStringList{"aboutToReset", "reset"}));
    // One reset entry and no insertions or removals: the new games arrive inside the reset.
    EXPECT_EQ(modelLog, QStringList{"model reset"});
    EXPECT_FALSE(alpha.isValid());
    EXPECT_EQ(listed(), (QStringList{"Kilo", "Lima"}));
    expectRowsMatchTheLibrary();
}

// Rows here list a chosen set of records, so changes to games outside that set must leave the rows
// alone.
TEST_F(LibraryTrackerTest, GamesOutsideTheListMoveTheRecordNumbersButNoRow)
{
    // Only Echo and Alpha listed (records 2 and 3), as after a search.
    model.setListedRecords({2, 3});
    // The listing change itself is not part of what this test checks, so its signals are dropped.
    modelLog.clear();
    ASSERT_EQ(listed(), (QStringList{"Echo", "Alpha"}));
    const QPersistentModelIndex alpha = model.index(1, 0);

    // Removing record 0 moves Echo to record 1 and Alpha to 2. The rows only renumber and send no
    // signal.
    ASSERT_TRUE(tracker.remove(QStringLiteral("Delta")));
    GameRecord bravo = tracker.find(QStringLiteral("Bravo"))->record;
    bravo.Title[1] = QStringLiteral("Bravo Deluxe");
    ASSERT_TRUE(tracker.change(QStringLiteral("Bravo"), bravo));
    // Bravo is not listed, so neither its change nor its rename may reach the model.
    ASSERT_TRUE(tracker.rename(QStringLiteral("Bravo"), QStringLiteral("Bravo2")));
    EXPECT_TRUE(modelLog.isEmpty()) << modelLog.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(listed(), (QStringList{"Echo", "Alpha"}));
    // The row under the persistent index does not move when records outside the list shift.
    EXPECT_EQ(alpha.row(), 1);
    expectRowsMatchTheLibrary();

    // An added game is listed at its sorted place even so; the list is the user's to filter.
    ASSERT_TRUE(tracker.add(Game(QStringLiteral("Foxtrot"), QStringLiteral("Foxtrot Game"))));
    EXPECT_EQ(listed(), (QStringList{"Echo", "Alpha", "Foxtrot"}));
    expectRowsMatchTheLibrary();
}

// Each follower places an added game by its own sort state: the unsorted model appends it at row
// 4, and the model sorted by folder, descending, puts it at row 2.
TEST_F(LibraryTrackerTest, AnUnsortedListTakesAnAddedGameLastAndADescendingOneInItsPlace)
{
    GameListModel unsorted;
    unsorted.followLibrary(tracker);
    GameListModel descending;
    descending.followLibrary(tracker);
    descending.sort(GameListModel::FolderColumn, Qt::DescendingOrder);
    ASSERT_TRUE(tracker.add(Game(QStringLiteral("Charlie"), QStringLiteral("Charlie Game"))));
    EXPECT_EQ(unsorted.folderAt(4), QStringLiteral("Charlie"));
    EXPECT_EQ(descending.folderAt(2), QStringLiteral("Charlie")); // Echo Delta Charlie Bravo Alpha
}

TEST(LibraryTracker, ARemovalIsAnnouncedWhileTheGameIsStillThere)
{
    LibraryTracker tracker;
    tracker.reset(Library({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QStringList seen;
    // At the announcement the tracker still holds all 3 games, and record 1 is still B.
    QObject::connect(&tracker, &LibraryTracker::gameAboutToBeRemoved, [&](int record) {
        seen << QStringLiteral("%1 of %2: %3").arg(record).arg(tracker.size()).arg(tracker.at(record).record.Folder);
    });
    // After removal the size is 2, record 1 is already C, and the removed record itself comes with
    // the signal.
    QObject::connect(&tracker, &LibraryTracker::gameRemoved, [&](int record, const GameRecord& removed) {
        seen << QStringLiteral("%1 of %2: %3, next %4")
                    .arg(record)
                    .arg(tracker.size())
                    .arg(removed.Folder, tracker.at(record).record.Folder);
    });
    ASSERT_TRUE(tracker.remove(QStringLiteral("B")));
    EXPECT_EQ(seen, (QStringList{"1 of 3: B", "1 of 2: B, next C"}));
    // C moved from record 2 to 1, and its IconIndex followed to 2 = record + 1.
    EXPECT_EQ(tracker.at(1).record.IconIndex, 2);
}

// The revision tells a copy of the library (the list cache) whether it still holds it:
// every change that took place raises it, a refused or empty one does not.
TEST(LibraryTracker, TheRevisionRisesWithEveryChangeThatTookPlace)
{
    LibraryTracker tracker;
    tracker.reset(Library({QStringLiteral("A"), QStringLiteral("B")}));
    const GameRecord a = tracker.at(0).record;
    GameRecord retitled = a;
    retitled.Title[1] = QStringLiteral("Another");
    struct Step {
        const char* what;
        std::function<bool()> change;
        bool raises;
    };
    const Step steps[] = {
        {"the same fields", [&] { return tracker.change(QStringLiteral("A"), a); }, false},
        {"a new title", [&] { return tracker.change(QStringLiteral("A"), retitled); }, true},
        {"a game that is there already", [&] { return tracker.add(Game(QStringLiteral("B"), QStringLiteral("B"))); }, false},
        {"a new game", [&] { return tracker.add(Game(QStringLiteral("C"), QStringLiteral("C"))); }, true},
        {"a rename onto a taken folder", [&] { return tracker.rename(QStringLiteral("C"), QStringLiteral("A")); }, false},
        {"a rename", [&] { return tracker.rename(QStringLiteral("C"), QStringLiteral("D")); }, true},
        {"a removal of no game", [&] { return tracker.remove(QStringLiteral("X")); }, false},
        {"a removal", [&] { return tracker.remove(QStringLiteral("D")); }, true},
        {"a reset",
         [&] {
             // A reset raises the revision even when it hands back the library the tracker already
             // holds.
             tracker.reset(tracker.library());
             return true;
         },
         true},
    };
    // Only whether the revision moved is checked, not by how much, and the changes' return values
    // are ignored.
    for (const Step& step : steps) {
        const int before = tracker.revision();
        step.change();
        EXPECT_EQ(tracker.revision() != before, step.raises) << step.what;
    }
}

} // namespace

namespace {

// A new icon is drawn at once: the row is redrawn and the model's cached icon is dropped.
TEST_F(LibraryTrackerTest, ANewIconRedrawsItsRowWithThePicture)
{
    // Large icons make the decoration role give the picture, which the next call fetches once so
    // the model caches it.
    model.setLargeIcons(true);
    const int row = static_cast<int>(listed().indexOf(QStringLiteral("Echo")));
    (void)model.data(model.index(row, 0), Qt::DecorationRole); // cached
    // The revision must rise for an icon too, so a cached copy of the library is treated as out of
    // date.
    const int revision = tracker.revision();
    trackerLog.clear();
    modelLog.clear();
    // Echo is record 2, and the icon is reported as an ordinary change carrying the record from
    // before it.
    ASSERT_TRUE(tracker.setIcon(QStringLiteral("Echo"), Picture::filled(32, 32, qRgb(0, 200, 0))));
    EXPECT_EQ(trackerLog, QStringList{QStringLiteral("changed 2 from Echo Game")});
    // Only Echo's own row is redrawn, with no reset and no layout change.
    EXPECT_EQ(modelLog, QStringList{QStringLiteral("data %1-%1").arg(row)});
    EXPECT_GT(tracker.revision(), revision);
    const QIcon icon = model.data(model.index(row, 0), Qt::DecorationRole).value<QIcon>();
    // The centre pixel is the new colour, so the cached icon was not reused.
    EXPECT_EQ(icon.pixmap(32, 32).toImage().pixel(16, 16), qRgb(0, 200, 0));
    // An unknown folder is refused.
    EXPECT_FALSE(tracker.setIcon(QStringLiteral("Missing"), Picture::filled(32, 32, qRgb(0, 0, 0))));
}

} // namespace
