// The export entries and the drop targets on real widgets under the offscreen platform:
// the busy state held through a batch, Stop, the questions and messages, and drops sent
// as real drop events.
#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "core/BuiltInTexts.h"
#include "core/UiTextIds.h"
#include "library/GameListModel.h"
#include "ui/BusyPanel.h"
#include "ui/DropTargets.h"
#include "ui/ExportJobs.h"
#include "ui/MainController.h"

#include <QDir>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The prompter, keeping the titles of the questions too.
struct TitledPrompter : ScriptedPrompter {
    // Titles of the confirm questions in the order they were asked, so a test can check the title
    // a question carried; the answer itself still comes from the scripted base prompter.
    QStringList askedTitles;
    bool confirm(const QString& title, const QString& text) override
    {
        askedTitles << title;
        return ScriptedPrompter::confirm(title, text);
    }
};

struct ExportJobsTest : ::testing::Test, ArchiveFixture {
    TitledPrompter prompter;
    MainController controller{state};
    QWidget window;
    // The list and the busy panel are children of window, so Qt deletes them when the fixture's
    // window is destroyed.
    QWidget* list = new QWidget(&window);
    BusyPanel* panel = new BusyPanel(state, &window);
    QStringList reports;
    // Each report is kept as one "caption: text" line, so a test compares everything reported with
    // a single QStringList.
    ArchiveReport report = [this](const QString& caption, const QString& text) { reports << caption + ": " + text; };

    ExportJobsTest()
    {
        state.prompter = &prompter;
        state.programFile = QStringLiteral(KELVORUNDA_EXE);
        state.gExportFolder = home.makeFolder(QStringLiteral("Export"));
        list->setObjectName(QStringLiteral("LVGamelist"));
        window.resize(1000, 700);
        // A child widget can only be visible while its top-level window is shown, so without this
        // the panel->isVisible() checks could never be true.
        window.show();
        for (const char* game : {"Alpha", "Beta", "Gamma"})
            addGame(QLatin1String(game), QLatin1String(game) + QStringLiteral(" K"), QLatin1String(game),
                    {{QStringLiteral("RUN.EXE"), QByteArray(game)}});
        loadLibrary();
    }
    // The folder name an export uses for a game, taken from the loaded library; tests use it to
    // plant an old export and to match paths in messages.
    QString exportName(const char* game) const { return MakeExportName(state.gGameRecords.library(), QLatin1String(game)); }
};

TEST_F(ExportJobsTest, ABatchHoldsTheBusyStateAndStopEndsItAfterTheFirstGame)
{
    bool busyDuringTheRun = false;
    // Runs after every fake tool command; the flag keeps only the last call's value. On the first
    // "a" command it clicks the panel's Command1, which is meant to stop the batch once Alpha is
    // done.
    fake->after = [&](const QString& command) {
        busyDuringTheRun = controller.isBusy() && panel->isVisible();
        if (command == QLatin1String("a"))
            panel->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    };
    const ExportBatchOutcome outcome =
        ExportSelectedGamesJob(controller, fakeTool(),
                               {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}, JobPanel{*panel},
                               report);
    EXPECT_TRUE(busyDuringTheRun);
    EXPECT_FALSE(controller.isBusy());
    EXPECT_FALSE(panel->isVisible());
    // Stopped after Alpha: one result, and the report holds only Alpha's line under caption text
    // 207.
    EXPECT_TRUE(outcome.stopped);
    ASSERT_EQ(outcome.results.size(), 1u);
    // Not every game went: the report names what happened, no "all exported" message.
    EXPECT_EQ(reports, QStringList{state.gUiText.text(207) + ": " + state.gUiText.text(kTextExported, "Alpha K")});
    EXPECT_TRUE(prompter.told.isEmpty());
}

// With every game exported, nothing is reported per game and the prompter is told only text 151.
TEST_F(ExportJobsTest, EveryGameExportedGivesTheClosingMessageOnly)
{
    const ExportBatchOutcome outcome =
        ExportSelectedConfigsJob(controller, fakeTool(), {QStringLiteral("Alpha"), QStringLiteral("Beta")}, JobPanel{*panel},
                                 report);
    EXPECT_TRUE(outcome.allExported(2));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(prompter.told, QStringList{state.gUiText.text(151)});
}

TEST_F(ExportJobsTest, SingleExportAsksBeforeReplacingAndSplitAsksItsSize)
{
    // An old export folder for Alpha, so the single export must ask before replacing it.
    home.write(QStringLiteral("Export/%1/old.txt").arg(exportName("Alpha")), "old");
    // Refusing the question skips the export: the tool gets no request and the old file stays.
    prompter.answer = false;
    EXPECT_EQ(ExportOneGame(controller, fakeTool(), JobPanel{*panel}, QStringLiteral("Alpha")).status,
              ExportResult::Status::Skipped);
    EXPECT_TRUE(fake->requests.empty());
    EXPECT_TRUE(QFileInfo::exists(state.gExportFolder + "/" + exportName("Alpha") + "/old.txt"));

    prompter.answer = true;
    const ExportResult whole = ExportOneGame(controller, fakeTool(), JobPanel{*panel}, QStringLiteral("Alpha"));
    EXPECT_TRUE(whole.exported()) << whole.reason.toStdString();
    EXPECT_TRUE(prompter.told.last().endsWith(state.gUiText.text(157, exportName("Alpha") + "/Alpha.7z")));

    // Text, zero and a negative size are each refused as a skip before any export starts.
    for (const char* typed : {"abc", "0", "-3"}) {
        prompter.typed = QLatin1String(typed);
        EXPECT_EQ(SplitExportOneGame(controller, fakeTool(), JobPanel{*panel}, QStringLiteral("Beta")).status,
                  ExportResult::Status::Skipped)
            << typed;
    }
    // The blanks are trimmed and the size is read in megabytes: 20 × 1048576 = 20971520, passed to
    // the tool as "-v20971520b".
    prompter.typed = QStringLiteral(" 20 ");
    const ExportResult split = SplitExportOneGame(controller, fakeTool(), JobPanel{*panel}, QStringLiteral("Beta"));
    ASSERT_TRUE(split.exported()) << split.reason.toStdString();
    // " 20 " reaches the tool as a number of bytes only.
    EXPECT_TRUE(std::any_of(fake->requests.cbegin(), fake->requests.cend(),
                            [](const ProcessRequest& r) { return r.arguments.contains(QStringLiteral("-v20971520b")); }));
}

TEST_F(ExportJobsTest, APieceSizeBelowTheSmallestIsRefusedWithAMessageInTheEditionsLanguage)
{
    useEdition("Korean");
    // The refusal names 1 as the smallest piece size accepted.
    const QString refusal = BuiltInText(BuiltIn::PieceSizeTooSmall, true).arg(1);
    for (const char* typed : {"0.000001", "0.5", "0.999"}) {
        SCOPED_TRACE(typed);
        prompter.typed = QLatin1String(typed);
        prompter.told.clear();
        // Each size below 1 is refused once by the single split and once more by the batch split,
        // which starts no export, so told ends with the refusal twice.
        EXPECT_EQ(SplitExportOneGame(controller, fakeTool(), JobPanel{*panel}, QStringLiteral("Beta")).status,
                  ExportResult::Status::Skipped);
        EXPECT_EQ(prompter.told, QStringList{refusal});
        EXPECT_EQ(SplitExportSelectedGamesJob(controller, fakeTool(), {QStringLiteral("Alpha")}, JobPanel{*panel}, report)
                      .results.size(),
                  0u);
        EXPECT_EQ(prompter.told, (QStringList{refusal, refusal}));
    }
    EXPECT_TRUE(fake->requests.empty());
    EXPECT_TRUE(QDir(state.gExportFolder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // The export itself refuses such a size too, whoever asks for it.
    const ExportResult tiny =
        SplitExportGame(state, fakeTool(), QStringLiteral("Beta"), exportName("Beta"), 1, ExistingExport::Replace);
    EXPECT_FALSE(tiny.exported());
    EXPECT_EQ(tiny.reason, refusal);

    prompter.typed = QStringLiteral("1");
    EXPECT_TRUE(SplitExportOneGame(controller, fakeTool(), JobPanel{*panel}, QStringLiteral("Beta")).exported());
}

TEST_F(ExportJobsTest, TheSplitReplaceQuestionNamesTheExportInItsTitle)
{
    useEdition("Korean");
    // An old Beta.7z in the export folder makes the split ask whether to replace it.
    home.write(QStringLiteral("Export/%1/Beta.7z").arg(exportName("Beta")), "old");
    prompter.typed = QStringLiteral("2");
    prompter.answer = false;
    SplitExportOneGame(controller, fakeTool(), JobPanel{*panel}, QStringLiteral("Beta"));
    ASSERT_EQ(prompter.askedTitles.size(), 1);
    EXPECT_EQ(prompter.askedTitles[0], state.gUiText.text(kTextSplitExportTitle, exportName("Beta")));
    // The title's "<1>" placeholder must be filled with the export name, not left in place.
    EXPECT_FALSE(prompter.askedTitles[0].contains(QStringLiteral("<1>")));
    EXPECT_TRUE(prompter.askedTitles[0].contains(exportName("Beta")));
    // The question is the folder-exists text, a blank line, then the delete-and-split-again text.
    EXPECT_EQ(prompter.asked.last(), state.gUiText.text(kTextFolderExists, exportName("Beta")) + "\r\n\r\n"
                                         + state.gUiText.text(kTextDeleteAndSplitAgain));
}

TEST_F(ExportJobsTest, AFailedExportIsCaptionedAsAFailureInTheEditionsLanguage)
{
    useEdition("Korean");
    // Exit code 2 for the "a" command makes the export fail; every other command gets nullopt and
    // runs as the fake normally does.
    fake->before = [](const QString& command, const QStringList&) -> std::optional<int> {
        return command == QLatin1String("a") ? std::optional<int>(2) : std::nullopt;
    };
    const ExportResult failed = ExportOneGame(controller, fakeTool(), JobPanel{*panel}, QStringLiteral("Alpha"));
    ASSERT_FALSE(failed.exported());
    ASSERT_EQ(prompter.toldWithTitles.size(), 1);
    // The message is captioned with the built-in failure title in Korean, never with the
    // export-complete caption.
    EXPECT_TRUE(prompter.toldWithTitles[0].startsWith(BuiltInText(BuiltIn::ExportFailedTitle, true) + ": "))
        << prompter.toldWithTitles[0].toStdString();
    EXPECT_FALSE(prompter.toldWithTitles[0].startsWith(state.gUiText.text(kTextExportComplete)));
    EXPECT_TRUE(prompter.told[0].startsWith(state.gUiText.text(kTextExportFailed, exportName("Alpha"))));

    // A batch that cannot start at all says so under the same caption.
    const ExportBatchOutcome none = ExportSelectedGamesJob(controller, ArchiveTool(QString(), QString(), fake),
                                                           {QStringLiteral("Alpha")}, JobPanel{*panel}, report);
    EXPECT_FALSE(none.refusal.isEmpty());
    EXPECT_EQ(prompter.toldWithTitles.last(), BuiltInText(BuiltIn::ExportFailedTitle, true) + ": " + none.refusal);
}

TEST_F(ExportJobsTest, DropRunsAreRefusedWhileAJobRuns)
{
    // JobScope keeps the controller busy for as long as it lives, so both drop runs below return
    // false without asking anything.
    JobScope job(controller);
    EXPECT_FALSE(RunAddGameDropJob(controller, fakeTool(), {home.makeFolder("Drops/New")}, {}, report));
    EXPECT_FALSE(RunGameDropJob(controller, fakeTool(), {"/x/a.iso"}, QStringLiteral("Alpha"), report));
    EXPECT_TRUE(prompter.asked.isEmpty());
}

// A drop of these local paths at `position`, as the window system delivers it.
QMimeData* Files(const QStringList& paths)
{
    // The caller owns the returned mime data; each path becomes a local file URL, the form a drop
    // from a file manager takes.
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    mime->setUrls(urls);
    return mime;
}

// busy is read by each drop target's busy callback; texts is the Korean language table the
// add-game box takes its caption and tooltip from.
struct DropTargetsTest : ::testing::Test {
    bool busy = false;
    UiTextTable texts = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));

    // Replays enter, move and drop as a real drag would; if enter is refused no drop is sent and
    // the result is false. The events do not take the mime data, so the caller still owns it.
    static bool Send(QWidget* target, const QPoint& position, QMimeData* mime, Qt::DropAction* action = nullptr)
    {
        QDragEnterEvent enter(position, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(position, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(position), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        if (action)
            *action = drop.dropAction();
        return drop.isAccepted();
    }
};

TEST_F(DropTargetsTest, TheAddGameBoxKeepsLocalPathsAndRunsThemAfterItsTimer)
{
    AddGameDropBox box(texts, [this] { return busy; });
    box.resize(120, 40);
    box.show();
    EXPECT_EQ(box.objectName(), QStringLiteral("picAddGame"));
    EXPECT_EQ(box.text(), texts.text(117));
    EXPECT_EQ(box.toolTip(), texts.text(15));
    QSignalSpy due(&box, &AddGameDropBox::dropRunDue);

    auto* remote = new QMimeData;
    remote->setUrls({QUrl(QStringLiteral("https://example.org/a.7z"))});
    // A remote URL is not a local path, so the box refuses it at enter.
    EXPECT_FALSE(Send(&box, {10, 10}, remote));

    busy = true;
    std::unique_ptr<QMimeData> files(Files({"/d/One", "/d/Two.7z"}));
    // While a job runs even local paths are refused.
    EXPECT_FALSE(Send(&box, {10, 10}, files.get()));

    busy = false;
    Qt::DropAction action = Qt::IgnoreAction;
    EXPECT_TRUE(Send(&box, {10, 10}, files.get(), &action));
    EXPECT_EQ(action, Qt::CopyAction);
    // The paths are kept in the order dropped and handed on only when the 100 ms timer fires,
    // through dropRunDue.
    EXPECT_EQ(box.droppedPaths(), (QStringList{"/d/One", "/d/Two.7z"}));
    EXPECT_EQ(box.dropTimer()->interval(), 100);
    // The long wait only bounds a stalled test; the signal is due after about 100 ms.
    ASSERT_TRUE(due.wait(60000));
    EXPECT_EQ(due.first().first().toStringList(), (QStringList{"/d/One", "/d/Two.7z"}));
    // remote was never put in a smart pointer, so it is freed here.
    delete remote;
}

TEST_F(DropTargetsTest, TheListTakesADropOnlyOverAGame)
{
    QStandardItemModel model;
    for (const char* folder : {"Alpha", "Beta"}) {
        auto* item = new QStandardItem(QLatin1String(folder));
        item->setData(QLatin1String(folder), GameListModel::FolderRole);
        model.appendRow(item);
    }
    QListView view;
    view.setModel(&model);
    view.resize(200, 300);
    view.show();
    GameListDropHandler handler([this] { return busy; });
    handler.install(&view);
    QSignalSpy chosen(&handler, &GameListDropHandler::gameChosen);
    QSignalSpy due(&handler, &GameListDropHandler::dropRunDue);
    std::unique_ptr<QMimeData> files(Files({"/d/Disc.iso"}));

    // The centre of the second row, where a drop falls on Beta.
    const QPoint overBeta = view.visualRect(model.index(1, 0)).center();
    // With only two rows, the point (100, 290) lies below them in empty space, so the drop is
    // refused and no game is chosen.
    EXPECT_FALSE(Send(view.viewport(), {100, 290}, files.get())); // empty space
    EXPECT_TRUE(chosen.isEmpty());

    Qt::DropAction action = Qt::IgnoreAction;
    EXPECT_TRUE(Send(view.viewport(), overBeta, files.get(), &action));
    EXPECT_EQ(action, Qt::CopyAction);
    ASSERT_EQ(chosen.size(), 1);
    // gameChosen fires during the drop with the folder of the row hit, before the timed
    // dropRunDue.
    EXPECT_EQ(chosen.first().first().toString(), QStringLiteral("Beta"));
    ASSERT_TRUE(due.wait(60000));
    // dropRunDue carries the paths as its second argument.
    EXPECT_EQ(due.first().at(1).toStringList(), QStringList{"/d/Disc.iso"});
}

} // namespace
