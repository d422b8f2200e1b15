// The downloads reached from the main window, on a real program folder under the offscreen
// platform: the add-game box's clicks, the tips button, the pack buttons, the start-up check
// without a site, and games added from their page on a loopback site with the real 7-Zip.
#include "support/ProcessProbes.h"
#include "support/AttachmentPage.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "archives/ArchiveTool.h"
#include "archives/GameExport.h"
#include "archives/GamePacking.h"
#include "core/BuiltInTexts.h"
#include "core/FileHelpers.h"
#include "core/UiTextIds.h"
#include "downloads/PackTable.h"
#include "library/AppState.h"
#include "library/GameListModel.h"
#include "ui/BusyPanel.h"
#include "ui/DownloadWiring.h"
#include "ui/DropTargets.h"
#include "ui/InfoPane.h"
#include "ui/MainController.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"
#include "support/RequiredTool.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString kData = QStringLiteral(KELVORUNDA_DATA_DIR);

TEST(AddGameClicks, ALeftReleaseOverTheBoxAddsAndTheContextMenuOpensTheMenu)
{
    QLabel box(QStringLiteral("+"));
    box.resize(120, 40);
    int adds = 0;
    QList<QPoint> menus;
    InstallAddGameClicks(
        box, [&] { ++adds; }, [&](const QPoint& at) { menus << at; });
    const auto contextMenu = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 4), QPoint(103, 204));
        QCoreApplication::sendEvent(&box, &event);
        return event.isAccepted();
    };

    const struct {
        const char* label;
        std::function<void()> act;
        int adds;
        int menus;
    } cases[] = {
        {"left click", [&] { QTest::mouseClick(&box, Qt::LeftButton); }, 1, 0},
        {"middle click", [&] { QTest::mouseClick(&box, Qt::MiddleButton); }, 0, 0},
        {"left button released beside the box",
         [&] {
             QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(5, 5));
             QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(300, 5));
         },
         0, 0},
        {"context menu", [&] { EXPECT_TRUE(contextMenu()); }, 0, 1},
        {"disabled box",
         [&] {
             box.setEnabled(false);
             QTest::mouseClick(&box, Qt::LeftButton);
             contextMenu();
             box.setEnabled(true);
         },
         0, 0},
    };
    for (const auto& c : cases) {
        adds = 0;
        menus.clear();
        c.act();
        // Both run after the event, from the event loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(adds, c.adds) << c.label;
        EXPECT_EQ(menus.size(), c.menus) << c.label;
        if (c.menus == 1) {
            EXPECT_EQ(menus[0], QPoint(103, 204)) << c.label;
        }
    }
}

// The main window on a fresh program folder holding one game, a user who answers through
// the scripted prompter, and helpers that find this program folder.
struct DownloadWindow : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;
    QByteArray previousHome = qgetenv("KELVORUNDA_HOME");

    DownloadWindow()
    {
        state.paths = AppPaths(home.root());
        state.prompter = &prompter;
        state.programFile = QStringLiteral(KELVORUNDA_EXE);
        qputenv("KELVORUNDA_HOME", home.root().toUtf8());
        QFile::copy(kData + QStringLiteral("/option.dat"), home.path(QStringLiteral("option.dat")));
        QFile::copy(kData + QStringLiteral("/Korean/language.dat"), home.path(QStringLiteral("language.dat")));
        home.write(QStringLiteral("Games/Alpha/DosBox/info.txt"),
                   QStringEncoder("CP949").encode(QString::fromUtf8("알파") + QChar(3) + QStringLiteral("Alpha\r\n")));
        home.write(QStringLiteral("Games/Alpha/GAME.EXE"), "MZ");
    }
    ~DownloadWindow() override { qputenv("KELVORUNDA_HOME", previousHome); }

    QStringList entries(const QString& relative) const
    {
        return QDir(home.path(relative)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    static int rowOf(const frmDosGames& window, const QString& folder)
    {
        for (int row = 0; row < window.gameListModel()->rowCount(); ++row) {
            if (window.gameListModel()->folderAt(row) == folder)
                return row;
        }
        return -1;
    }
};

TEST_F(DownloadWindow, WithoutASiteNothingIsFetchedAndEveryDownloadSaysSo)
{
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    const QString noSite = state.gUiText.text(kTextNoSiteConfigured);

    // The start-up's last step: no mirror, so no version check; the daily tip has no tips to show.
    window.downloads().CheckUpdateAndDailyTip();
    EXPECT_TRUE(FileExists(home.path(QStringLiteral("today"))));
    EXPECT_FALSE(FileExists(home.path(QStringLiteral("Versions.txt"))));
    EXPECT_FALSE(FileExists(home.path(QStringLiteral("Tips.txt"))));
    EXPECT_TRUE(prompter.told.isEmpty());

    // Every pack button sits on the options tab with its caption and says it.
    for (const int button : {0, 10, 34}) {
        auto* pack = window.findChild<QPushButton*>(QStringLiteral("cmdDownloadTools_%1").arg(button));
        ASSERT_TRUE(pack) << button;
        EXPECT_FALSE(pack->text().isEmpty()) << button;
        prompter.told.clear();
        pack->click();
        EXPECT_EQ(prompter.told, QStringList{noSite}) << button;
    }
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("cmdDownloadTools_34"))->text(),
              state.gUiText.text(kTextInstallToolsPack));
    // The buttons scroll in a low window rather than making the window taller than its least size.
    EXPECT_LE(window.minimumSizeHint().height(), window.minimumHeight());

    prompter.told.clear();
    window.downloads().AddFromPageAddress();
    EXPECT_EQ(prompter.told, QStringList{noSite});
    EXPECT_TRUE(prompter.asked.isEmpty()); // no address is asked for
    EXPECT_FALSE(window.controller().isBusy());
    EXPECT_FALSE(QDir(home.path(QStringLiteral("temp"))).exists() && !entries(QStringLiteral("temp")).isEmpty());
}

TEST_F(DownloadWindow, TheTipsButtonShowsTheTipsOfTipsTxt)
{
    WriteUnicodeFile(QStringLiteral("first\r\na\\CRLFb\r\nthird"), home.path(QStringLiteral("Tips.txt")));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    auto* tips = window.findChild<QToolButton*>(QStringLiteral("cmdTips"));
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->toolTip(), state.gUiText.text(kTextTipCaption));

    QString shown;
    QString caption;
    QTimer::singleShot(0, &window, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        caption = modal->windowTitle();
        if (auto* text = modal->findChild<QPlainTextEdit*>(QStringLiteral("txtOutput")))
            shown = text->toPlainText().remove(QLatin1Char('\r'));
        modal->close();
    });
    tips->click();
    EXPECT_EQ(caption, state.gUiText.text(kTextTipCaption));
    const QStringList expected{QStringLiteral("first"), QStringLiteral("a\nb"), QStringLiteral("third")};
    EXPECT_TRUE(expected.contains(shown)) << shown.toStdString();
}

// A page that never comes: the window shows the busy panel with Cancel, keeps every other
// job out, takes the click on Cancel and ends the wait then, long before the 30-second
// timeout, with nothing added and nothing told.
TEST_F(DownloadWindow, WhileAPageIsAwaitedTheWindowIsBusyAndItsCancelEndsTheWaitAtOnce)
{
    LoopbackHttpServer server;
    server.route(QStringLiteral("/board/slow"), HttpReply::Silent());
    home.write(QStringLiteral("Kelvorunda.ini"),
               "[network]\nsite=http://127.0.0.1:" + QByteArray::number(server.port()) + "/\n");
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    const QStringList games = entries(QStringLiteral("Games"));
    const int listed = window.gameListModel()->rowCount();
    prompter.typed = server.address(QStringLiteral("/board/slow"));

    struct {
        bool panel = false;
        bool busy = false;
        QString caption;
        int asked = 0;
        QStringList told;
        qint64 cancelledAt = -1;
    } seen;
    QElapsedTimer clock;
    QTimer probe;
    probe.setInterval(20);
    QObject::connect(&probe, &QTimer::timeout, &window, [&] {
        auto* cancel = window.busyPanel()->findChild<QPushButton*>(QStringLiteral("Command1"));
        if (!cancel || !cancel->isVisible() || server.hits(QStringLiteral("/board/slow")) == 0)
            return;
        probe.stop();
        seen.panel = window.busyPanel()->isVisible();
        seen.busy = window.controller().isBusy();
        seen.caption = cancel->text();
        // Other jobs are refused meanwhile: a second add, a pack button.
        window.downloads().AddFromPageAddress();
        seen.asked = static_cast<int>(prompter.asked.size());
        window.downloads().cmdDownloadTools_Click(10);
        seen.told = prompter.told;
        seen.cancelledAt = clock.elapsed();
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    probe.start();
    clock.start();
    window.downloads().AddFromPageAddress();
    const qint64 ended = clock.elapsed();

    ASSERT_GE(seen.cancelledAt, 0) << "no busy panel with Cancel while the page was awaited";
    EXPECT_TRUE(seen.panel);
    EXPECT_TRUE(seen.busy);
    EXPECT_EQ(seen.caption, state.gUiText.text(kTextCancel));
    EXPECT_EQ(seen.asked, 1) << "a second add started during the wait";
    EXPECT_TRUE(seen.told.isEmpty()) << seen.told.join(QLatin1Char('|')).toStdString();
    EXPECT_LT(ended - seen.cancelledAt, 3000) << "Cancel did not end the wait at once";
    EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(entries(QStringLiteral("Games")), games);
    EXPECT_EQ(window.gameListModel()->rowCount(), listed);
    EXPECT_FALSE(window.controller().isBusy());
    EXPECT_FALSE(window.busyPanel()->isVisible());
    EXPECT_FALSE(window.busyPanel()->findChild<QPushButton*>(QStringLiteral("Command1"))->isVisible());
}

// The page of a pack that never comes: the same busy panel and Cancel; the old pack stays.
TEST_F(DownloadWindow, APackPageThatNeverComesIsCancelledFromTheBusyPanel)
{
    LoopbackHttpServer server;
    server.route(QStringLiteral("/101"), HttpReply::Silent());
    home.write(QStringLiteral("Kelvorunda.ini"),
               "[network]\nsite=http://127.0.0.1:" + QByteArray::number(server.port()) + "/\npack.0.74=101\n");
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    const PackRow* pack = FindPack(QStringLiteral("0.74"));
    ASSERT_TRUE(pack);
    bool busy = false;
    int asked = -1;
    qint64 cancelledAt = -1;
    QElapsedTimer clock;
    QTimer probe;
    probe.setInterval(20);
    QObject::connect(&probe, &QTimer::timeout, &window, [&] {
        auto* cancel = window.busyPanel()->findChild<QPushButton*>(QStringLiteral("Command1"));
        if (!cancel || !cancel->isVisible() || server.hits(QStringLiteral("/101")) == 0)
            return;
        probe.stop();
        busy = window.controller().isBusy() && window.busyPanel()->isVisible();
        window.downloads().AddFromPageAddress(); // refused: no address is asked for
        asked = static_cast<int>(prompter.asked.size());
        cancelledAt = clock.elapsed();
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    probe.start();
    clock.start();
    window.downloads().cmdDownloadTools_Click(pack->button);
    ASSERT_GE(cancelledAt, 0) << "no busy panel with Cancel while the pack's page was awaited";
    EXPECT_TRUE(busy);
    EXPECT_EQ(asked, 0);
    EXPECT_LT(clock.elapsed() - cancelledAt, 3000);
    for (const QString& told : prompter.told)
        EXPECT_EQ(told, BuiltInText(BuiltIn::WaitCancelled, state.gUiText));
    EXPECT_FALSE(QDir(home.path(QStringLiteral("Executer/0.74"))).exists());
    EXPECT_FALSE(window.controller().isBusy());
    EXPECT_FALSE(window.busyPanel()->isVisible());
}

// A page that never answers within the timeout is told as timed out, in the edition's
// language (the Korean edition here), not as the network layer's "Operation canceled".
TEST_F(DownloadWindow, APageThatNeverAnswersIsToldAsTimedOutInKorean)
{
    LoopbackHttpServer server;
    server.route(QStringLiteral("/board/slow"), HttpReply::Silent());
    home.write(QStringLiteral("Kelvorunda.ini"),
               "[network]\nsite=http://127.0.0.1:" + QByteArray::number(server.port()) + "/\ntimeout=1\n");
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    prompter.typed = server.address(QStringLiteral("/board/slow"));
    window.downloads().AddFromPageAddress();
    ASSERT_EQ(prompter.told.size(), 1);
    const QString told = prompter.told[0];
    EXPECT_TRUE(told.contains(QStringLiteral("시간 초과"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("anceled"))) << told.toStdString();
    EXPECT_FALSE(window.controller().isBusy());
}

// The start-up's version check against a mirror that never answers: the call returns at
// once, the list is there, and the window is used while the request waits.
TEST_F(DownloadWindow, TheStartUpCheckAgainstAStallingMirrorNeverHoldsUpTheWindow)
{
    LoopbackHttpServer server;
    server.route(QStringLiteral("/m1/Ver.txt"), HttpReply::Silent());
    home.write(QStringLiteral("Kelvorunda.ini"),
               "[network]\nmirror=http://127.0.0.1:" + QByteArray::number(server.port()) + "/m<n>/\nmirrors=1\n");
    WriteUnicodeFile(QStringLiteral("the only tip"), home.path(QStringLiteral("Tips.txt")));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    QElapsedTimer clock;
    clock.start();
    window.downloads().CheckUpdateAndDailyTip();
    EXPECT_LT(clock.elapsed(), 2000) << "the start-up waited for the version check";
    EXPECT_TRUE(window.isVisible());
    EXPECT_GE(rowOf(window, QStringLiteral("Alpha")), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hits(QStringLiteral("/m1/Ver.txt")) == 1; }, 10000));

    // The tips button works while the check waits.
    QString caption;
    QTimer::singleShot(0, &window, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            caption = modal->windowTitle();
            modal->close();
        }
    });
    window.findChild<QToolButton*>(QStringLiteral("cmdTips"))->click();
    EXPECT_EQ(caption, state.gUiText.text(kTextTipCaption));
    EXPECT_FALSE(window.controller().isBusy());
    // The daily tip follows the check, which has not ended.
    EXPECT_FALSE(FileExists(home.path(QStringLiteral("today"))));
}

// A game page on a loopback site: two volumes of the game's archive and its settings
// archive, all made here by the real 7-Zip tool with the archive password.
struct SevenZipDownloadWindow : DownloadWindow {
    LoopbackHttpServer server;
    QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    QByteArray volumes[2];
    QByteArray info = QStringEncoder("CP949").encode(QString::fromUtf8("둠") + QChar(3) + QStringLiteral("Doom\r\n"));

    void SetUp() override
    {
        SKIP_WITHOUT_TOOL(!sevenZip.isEmpty()) << "7zz is not installed";
        home.write(QStringLiteral("Kelvorunda.ini"),
                   "[network]\nsite=http://127.0.0.1:" + QByteArray::number(server.port()) + "/\nstall=5\ntimeout=5\n");
        const ArchiveTool tool(sevenZip, DefaultArchivePassword());
        // Bytes that do not compress, so the archive needs two volumes.
        QByteArray data(300000, Qt::Uninitialized);
        QRandomGenerator random(15);
        for (char& byte : data)
            byte = static_cast<char>(random.bounded(256));
        home.write(QStringLiteral("made/game/DOOM.EXE"), data);
        home.write(QStringLiteral("made/config/DosBox/info.txt"), info);
        home.write(QStringLiteral("made/config/DosBox/autoexec.conf"), "DOOM.EXE\r\n");
        ASSERT_TRUE(tool.create(state, home.path(QStringLiteral("made/Doom.7z")), home.path(QStringLiteral("made/game")),
                                {QStringLiteral("DOOM.EXE")}, {}, 200000)
                        .ok);
        ASSERT_TRUE(tool.create(state, home.path(QStringLiteral("made/Doom_config.7z")),
                                home.path(QStringLiteral("made/config")), {QStringLiteral("DosBox")}, {})
                        .ok);
        ASSERT_FALSE(FileExists(home.path(QStringLiteral("made/Doom.7z.003"))));
        for (int i = 0; i < 2; ++i) {
            volumes[i] = home.read(QStringLiteral("made/Doom.7z.00%1").arg(i + 1));
            ASSERT_FALSE(volumes[i].isEmpty());
            server.route(QStringLiteral("/attachment/%1/Doom.7z.00%1").arg(i + 1), HttpReply::Whole(volumes[i]));
        }
        server.route(QStringLiteral("/attachment/3/Doom_config.7z"),
                     HttpReply::Whole(home.read(QStringLiteral("made/Doom_config.7z"))));
        servePage(QStringLiteral("Doom.7z.001"));
    }

    void servePage(const QString& firstName, const QString& game = QStringLiteral("Doom"))
    {
        const QString page =
            AttachmentPage({{QStringLiteral("/attachment/1/Doom.7z.001"), firstName},
                            {QStringLiteral("/attachment/2/Doom.7z.002"), game + QStringLiteral(".7z.002")},
                            {QStringLiteral("/attachment/3/Doom_config.7z"), game + QStringLiteral("_config.7z")}});
        server.route(QStringLiteral("/board/doom"), HttpReply::Whole(page.toUtf8()));
    }
    int attachmentHits() const
    {
        return server.hits(QStringLiteral("/attachment/1/Doom.7z.001"))
               + server.hits(QStringLiteral("/attachment/2/Doom.7z.002"))
               + server.hits(QStringLiteral("/attachment/3/Doom_config.7z"));
    }
};

TEST_F(SevenZipDownloadWindow, AGamePageEndsWithTheGameListedPackedAndTempEmpty)
{
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    QApplication::clipboard()->clear();
    prompter.typed = server.address(QStringLiteral("/board/doom")) + QStringLiteral("#comment_3");
    // The add-game box of the list pane's bar, clicked.
    AddGameDropBox box(
        state.gUiText, [&] { return window.controller().isBusy(); }, &window);
    box.resize(120, 40);
    window.downloads().attachAddGameBox(box);
    QTest::mouseClick(&box, Qt::LeftButton);
    // The command runs from the event loop, once the click has been handled.
    for (int turn = 0; turn < 5 && prompter.asked.isEmpty(); ++turn)
        QCoreApplication::processEvents();
    ASSERT_EQ(prompter.asked.size(), 1);

    EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(QLatin1Char('|')).toStdString();
    const int row = rowOf(window, QStringLiteral("Doom"));
    ASSERT_GE(row, 0);
    const QString title = window.gameListModel()->data(window.gameListModel()->index(row, 0), Qt::DisplayRole).toString();
    EXPECT_TRUE(title.endsWith(state.gUiText.text(kTextPackedMarker))) << title.toStdString();
    EXPECT_TRUE(IsGamePacked(home.path(QStringLiteral("Games/Doom"))));
    EXPECT_EQ(home.read(QStringLiteral("Games/Doom/Store.7z")), volumes[0] + volumes[1]);
    EXPECT_EQ(home.read(QStringLiteral("Games/Doom/DosBox/info.txt")), info);
    EXPECT_EQ(home.read(QStringLiteral("Games/Doom/DosBox/autoexec.conf")), QByteArray("DOOM.EXE\r\n"));
    EXPECT_TRUE(entries(QStringLiteral("temp")).isEmpty()) << entries(QStringLiteral("temp")).join(' ').toStdString();
    EXPECT_EQ(entries(QStringLiteral("Games")), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Doom")}));
    // Everything is released: the busy state, its panel and the window's panels.
    EXPECT_FALSE(window.controller().isBusy());
    EXPECT_FALSE(window.busyPanel()->isVisible());
    EXPECT_TRUE(window.infoPane()->isEnabled());
    EXPECT_TRUE(box.isEnabled());
}

// Whether a child of this process runs the helper verb `verb` (read from /proc).
bool HelperRunning(const QByteArray& verb)
{
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(name));
        if (name.front().isDigit() && stat.open(QIODevice::ReadOnly)) {
            // "pid (name) state ppid ...": the name may hold blanks and parentheses.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            QFile command(QStringLiteral("/proc/%1/cmdline").arg(name));
            if (fields.size() > 1 && fields[0] != "Z" && fields[1] == self && command.open(QIODevice::ReadOnly)
                && command.readAll().contains(verb + "||"))
                return true;
        }
    }
    return false;
}

// The games folder on another disk than temp: while the helper joins the volumes the window
// goes on taking events under its busy panel, and the games folder holds only the job's
// staging folder with its lock beside the games there; the game comes in whole and listed.
TEST_F(SevenZipDownloadWindow, AGameForAGamesFolderOnAnotherDiskIsMadeAsideWhileTheWindowTakesEvents)
{
    const QString other = OtherFileSystem(home.root());
    if (other.isEmpty())
        GTEST_SKIP() << "no second file system here";
    QTemporaryDir disk(other + QStringLiteral("/kelvorunda-XXXXXX"));
    ASSERT_TRUE(disk.isValid());
    // The program's own games folder is a link to a folder of the other disk.
    const QByteArray alpha = home.read(QStringLiteral("Games/Alpha/DosBox/info.txt"));
    ASSERT_TRUE(QDir(home.path(QStringLiteral("Games"))).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(disk.filePath(QStringLiteral("Alpha/DosBox"))));
    for (const auto& [name, bytes] : {std::pair<QString, QByteArray>{QStringLiteral("Alpha/DosBox/info.txt"), alpha},
                                      {QStringLiteral("Alpha/GAME.EXE"), "MZ"}}) {
        QFile file(disk.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    ASSERT_TRUE(QFile::link(disk.path(), home.path(QStringLiteral("Games"))));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    ASSERT_GE(rowOf(window, QStringLiteral("Alpha")), 0);
    QApplication::clipboard()->clear();
    prompter.typed = server.address(QStringLiteral("/board/doom"));
    // The join of two small volumes lasts a few milliseconds, less than a loaded machine may
    // leave between two turns of the window's loop: the helper is started through a script
    // that waits half a second first, so the window has its turns while it runs.
    home.write(QStringLiteral("slow-helper"), "#!/bin/sh\nsleep 0.5\nexec '" + QByteArray(KELVORUNDA_EXE) + "' \"$@\"\n");
    QFile::setPermissions(home.path(QStringLiteral("slow-helper")), QFile::ReadOwner | QFile::ExeOwner);
    state.programFile = home.path(QStringLiteral("slow-helper"));

    struct {
        int turns = 0; // probe ticks handled while the join ran
        bool panel = true;
        QStringList games;
    } seen;
    QTimer probe;
    probe.setInterval(2);
    QObject::connect(&probe, &QTimer::timeout, &window, [&] {
        if (!HelperRunning("merge2"))
            return;
        ++seen.turns;
        seen.panel = seen.panel && window.busyPanel()->isVisible();
        seen.games = entries(QStringLiteral("Games"));
    });
    probe.start();
    window.downloads().AddFromPageAddress();
    probe.stop();

    EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(seen.turns, 0) << "the window took no event while the volumes were joined";
    EXPECT_TRUE(seen.panel);
    EXPECT_EQ(seen.games.removeAll(QStringLiteral("Alpha")), 1);
    ASSERT_EQ(seen.games.size(), 2) << seen.games.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(seen.games[0].startsWith(kImportStagingPrefix)) << seen.games[0].toStdString();
    EXPECT_EQ(seen.games[1], seen.games[0] + QStringLiteral(".lock"));
    EXPECT_EQ(entries(QStringLiteral("Games")), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Doom")}));
    EXPECT_EQ(home.read(QStringLiteral("Games/Doom/Store.7z")), volumes[0] + volumes[1]);
    EXPECT_EQ(home.read(QStringLiteral("Games/Doom/DosBox/info.txt")), info);
    EXPECT_GE(rowOf(window, QStringLiteral("Doom")), 0);
    EXPECT_TRUE(entries(QStringLiteral("temp")).isEmpty()) << entries(QStringLiteral("temp")).join(' ').toStdString();
    EXPECT_FALSE(window.controller().isBusy());
}

TEST_F(SevenZipDownloadWindow, ALookAlikeHostAndATraversalNameAreRefusedWithNothingWritten)
{
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    const QStringList games = entries(QStringLiteral("Games"));
    const int listed = window.gameListModel()->rowCount();
    const struct {
        const char* label;
        std::function<void()> arrange;
        int pageHits;
        QString says; // what the message ends with, in the Korean edition's words
    } cases[] = {
        {"look-alike host",
         [&] { prompter.typed = QStringLiteral("http://127.0.0.1.evil.net:%1/board/doom").arg(server.port()); }, 0,
         state.gUiText.text(kTextNotSiteAddress)},
        {"traversal name",
         [&] {
             servePage(QStringLiteral("../Doom.7z.001"));
             prompter.typed = server.address(QStringLiteral("/board/doom"));
         },
         1, QStringLiteral("파일 이름 \"../Doom.7z.001\"은(는) 하나의 이름이 아닙니다.")},
        // The scan hides a folder whose name starts with a dot: it would vanish at the next rescan.
        {"name starting with a dot",
         [&] {
             servePage(QStringLiteral(".Doom.7z.001"), QStringLiteral(".Doom"));
             prompter.typed = server.address(QStringLiteral("/board/doom"));
         },
         1, state.gUiText.text(kTextNotAGameFolderName, QStringLiteral(".Doom"))},
    };
    for (const auto& c : cases) {
        prompter.told.clear();
        const int pageHits = server.hits(QStringLiteral("/board/doom"));
        c.arrange();
        window.downloads().AddFromPageAddress();
        EXPECT_EQ(prompter.told.size(), 1) << c.label;
        EXPECT_TRUE(prompter.told.value(0).endsWith(c.says)) << c.label << ": " << prompter.told.value(0).toStdString();
        EXPECT_EQ(server.hits(QStringLiteral("/board/doom")) - pageHits, c.pageHits) << c.label;
        EXPECT_EQ(attachmentHits(), 0) << c.label;
        EXPECT_EQ(entries(QStringLiteral("Games")), games) << c.label;
        EXPECT_EQ(window.gameListModel()->rowCount(), listed) << c.label;
        EXPECT_TRUE(entries(QStringLiteral("temp")).isEmpty()) << c.label;
        EXPECT_FALSE(FileExists(home.path(QStringLiteral("Doom.7z.001")))) << c.label;
        EXPECT_FALSE(window.controller().isBusy()) << c.label;
    }
}

} // namespace
