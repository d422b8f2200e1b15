// Drags between programs on a real X server: the probe (a stand-in for a file manager)
// drags files onto the main window's add-game box and onto a game of its list, and takes
// files dragged out of the drag window. The pointer is moved by xdotool, so the drops
// arrive through the X drag protocol exactly as a user's would.
#include "archives/frmDragWindow.h"
#include "core/UiTextIds.h"
#include "library/AppState.h"
#include "library/GameListModel.h"
#include "support/ArchiveFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "support/ModalWatcher.h"
#include "support/WindowTestHelpers.h"
#include "ui/DropTargets.h"
#include "support/MainWindowUnderTest.h"
#include "ui/frmDosGames.h"
#include "support/RequiredTool.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTreeView>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The probe program, its printed lines collected as they come.
struct Probe {
    QProcess process;
    // Every trimmed line of the probe's standard output, appended as it arrives; it only grows
    // while the event loop runs, as in SpinUntil.
    QStringList lines;

    Probe(const QString& mode, const QPoint& at, const QStringList& paths = {})
    {
        // Reads complete lines only; a partial line stays buffered until its newline comes with a
        // later readyRead.
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [this] {
            while (process.canReadLine())
                lines << QString::fromUtf8(process.readLine()).trimmed();
        });
        // Standard error goes straight to the test's own output, so only standard output fills
        // lines.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Arguments are the mode, then --at x,y for where the probe window is placed, then any
        // paths it offers.
        process.start(QStringLiteral(KELVORUNDA_DNDPROBE),
                      QStringList{mode, QStringLiteral("--at"), QStringLiteral("%1,%2").arg(at.x()).arg(at.y())} + paths);
    }
    ~Probe()
    {
        // A probe still running is killed and waited for, so a failing test leaves no window of it
        // on the server.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // Returns the rest of each line whose first word is `word`, in arrival order; for example
    // "result copy" with word "result" gives "copy". A line that is just the word, with no space,
    // is not matched.
    QStringList startingWith(const QString& word) const
    {
        QStringList found;
        for (const QString& line : lines) {
            if (line.startsWith(word + QLatin1Char(' ')))
                found << line.mid(word.size() + 1);
        }
        return found;
    }
    // The middle of the probe's window on the screen, once it is shown.
    std::optional<QPoint> centre()
    {
        // Waits for the probe's "ready" line; if none comes in time, the result is nullopt, which
        // each test asserts against.
        if (!SpinUntil([this] { return !startingWith(QStringLiteral("ready")).isEmpty(); }))
            return std::nullopt;
        const QStringList g = startingWith(QStringLiteral("ready")).first().split(QLatin1Char(' '));
        // The ready line is read as x y width height, for example 1060 800 200 100 gives (1160,
        // 850); a missing field counts as 0 through value().
        return QPoint(g.value(0).toInt() + g.value(2).toInt() / 2, g.value(1).toInt() + g.value(3).toInt() / 2);
    }
};

// Presses the first button at `from`, moves the pointer to `to` in steps and lets go. The
// pauses give each side time to answer the protocol's messages, as a hand would.
void StartDrag(QProcess& xdotool, const QPoint& from, const QPoint& to)
{
    const auto at = [](const QPoint& p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
    // The pointer goes to a point 8 pixels off the press, then the midpoint, the target and one
    // pixel past it, with 0.3 s after each move.
    const QPoint middle = (from + to) / 2;
    QStringList args = QStringList{QStringLiteral("mousemove")} + at(from);
    args << QStringLiteral("mousedown") << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.4");
    for (const QPoint& step : {from + QPoint(8, 8), middle, to, to + QPoint(1, 1)})
        args << (QStringList{QStringLiteral("mousemove")} + at(step)) << QStringLiteral("sleep") << QStringLiteral("0.3");
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    // Started without waiting; each test waits for xdotool to finish only at its end, after
    // checking what the drop did.
    xdotool.start(QStringLiteral("xdotool"), args);
}

struct XvfbDropTest : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;
    ModalWatcher reports;

    XvfbDropTest()
    {
        UseProgramFolder(state, home, &prompter);
        for (const char* folder : {"Alpha", "Beta", "Gamma"})
            game(QLatin1String(folder));
    }

    // Writes a minimal game: an info.txt in CP949 holding the folder name, character 3, the name
    // again and CRLF, plus a GAME.EXE whose content starts with MZ.
    void game(const QString& folder)
    {
        home.write(QStringLiteral("Games/%1/DosBox/info.txt").arg(folder),
                   QStringEncoder("CP949").encode(folder + QChar(3) + folder + QStringLiteral("\r\n")));
        home.write(QStringLiteral("Games/%1/GAME.EXE").arg(folder), "MZ");
    }
};

TEST_F(XvfbDropTest, AFolderDroppedOnTheAddGameBoxBecomesAGameAndTheSourceKeepsACopyDrop)
{
    // A folder outside the games folder, for the probe to offer.
    home.write(QStringLiteral("Incoming/Newcomer/NEW.EXE"), "MZ new");
    MainWindowUnderTest window(state);
    // The test goes on only when Form_Load returns false.
    ASSERT_FALSE(window.Form_Load());
    window.move(0, 0);
    AddGameDropBox* box = window.addGameBox();
    ASSERT_TRUE(box && box->isVisible());
    // The drop can only land once the window has a native handle and is exposed on the X server.
    ASSERT_TRUE(SpinUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));

    Probe source(QStringLiteral("source"), {1060, 800}, {home.path(QStringLiteral("Incoming/Newcomer"))});
    const std::optional<QPoint> from = source.centre();
    ASSERT_TRUE(from);
    QProcess xdotool;
    StartDrag(xdotool, *from, box->mapToGlobal(box->rect().center()));
    // Waits for the new game record; on timeout the probe output, the questions asked and the
    // reports are printed.
    ASSERT_TRUE(SpinUntil([&] { return state.gGameRecords.find(QStringLiteral("Newcomer")) != nullptr; }))
        << source.lines.join(QLatin1Char('\n')).toStdString() << "\nasked: " << prompter.asked.join("|").toStdString()
        << "\nreport: " << reports.shown.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(SpinUntil([&] { return !source.startingWith(QStringLiteral("result")).isEmpty(); }));

    // The probe prints the action the drop ended with: copy, even though the source folder is gone
    // afterwards, as checked below.
    EXPECT_EQ(source.startingWith(QStringLiteral("result")), QStringList{QStringLiteral("copy")});
    // Exactly one question was asked: text 115 filled with the folder name.
    EXPECT_EQ(prompter.asked, QStringList{state.gUiText.text(115, QStringLiteral("Newcomer"))});
    EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Games/Newcomer/NEW.EXE"))));
    EXPECT_FALSE(QFileInfo::exists(home.path(QStringLiteral("Incoming/Newcomer"))));
    EXPECT_GE(window.gameListModel()->rowOf(QStringLiteral("Newcomer")), 0);
    // The three fixture games plus the newcomer.
    EXPECT_EQ(window.gameListModel()->rowCount(), 4);
    xdotool.waitForFinished();
}

TEST_F(XvfbDropTest, HostileArchivesDroppedOnTheAddGameBoxAreEachRefusedAndTheGamesStayAsTheyWere)
{
    const QString sevenZip = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    const QString tar = QStandardPaths::findExecutable(QStringLiteral("tar"));
    // Skipped unless both 7zz and tar are found on the path.
    SKIP_WITHOUT_TOOL(!(sevenZip.isEmpty() || tar.isEmpty())) << "7zz or tar is not installed";
    const QString source = home.makeFolder(QStringLiteral("src"));
    home.write(QStringLiteral("src/evil.txt"), "evil");
    home.write(QStringLiteral("src/good/GAME.EXE"), "MZ");
    // A symbolic link to a file outside the tree, packed by the tar and zip link cases.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), source + QStringLiteral("/passwd")));
    const QString drops = home.makeFolder(QStringLiteral("Drops"));
    // Builds an archive from inside src and returns its path; a failed build is reported, but its
    // path is still returned and put in the list.
    const auto make = [&](const QString& name, const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(source);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000) && process.exitCode() == 0) << name.toStdString();
        return drops + QLatin1Char('/') + name;
    };
    // Six drops, each offered under a 7z name whatever its real format: a tar with a ../ entry, a
    // tar with an absolute path, tar and zip archives holding the link, a file named ...7z, and a
    // 7z under the default password holding good/GAME.EXE.
    const QStringList dropped{
        make("DotDot.7z", tar, {"-cf", drops + "/DotDot.7z", "--transform=s,^,../,", "evil.txt"}),
        make("Absolute.7z", tar, {"-cf", drops + "/Absolute.7z", "-P", source + "/evil.txt"}),
        make("TarLink.7z", tar, {"-cf", drops + "/TarLink.7z", "passwd", "good"}),
        make("ZipLink.7z", sevenZip, {"a", "-tzip", "-snl", drops + "/ZipLink.7z", "passwd", "good"}),
        home.write(QStringLiteral("Drops/...7z"), "dots"),
        make("beta.7z", sevenZip, {"a", "-t7z", "-p" + DefaultArchivePassword(), drops + "/beta.7z", "good"}),
    };
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    window.move(0, 0);
    ASSERT_TRUE(SpinUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    // Byte-for-byte record of the games folder, compared once the report is in.
    const QMap<QString, QByteArray> games = Snapshot(state.gGamesFolder);

    Probe probe(QStringLiteral("source"), {1060, 800}, dropped);
    const std::optional<QPoint> from = probe.centre();
    ASSERT_TRUE(from);
    QProcess xdotool;
    StartDrag(xdotool, *from, window.addGameBox()->mapToGlobal(window.addGameBox()->rect().center()));
    // Waits for the first report to be shown; on timeout the probe output is printed.
    ASSERT_TRUE(SpinUntil([&] { return !reports.titles.isEmpty(); })) << probe.lines.join(QLatin1Char('\n')).toStdString();

    // One refusal per archive, each with its reason; nothing came into the games folder.
    const QString report = reports.shown.value(0);
    // One non-empty report line is expected per dropped file.
    const QStringList lines = report.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), dropped.size()) << report.toStdString();
    // Fills text kTextNotImported with character 1 and cuts it there, leaving the fixed opening
    // that every refusal line must share.
    const QString refused = state.gUiText.text(kTextNotImported, QStringLiteral("\x01")).section(QChar(1), 0, 0);
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(refused)) << line.toStdString();
    // Exactly one line carries the not-a-game-folder-name reason filled with "..".
    EXPECT_TRUE(lines.filter(state.gUiText.text(kTextNotAGameFolderName, QStringLiteral(".."))).size() == 1)
        << report.toStdString();
    EXPECT_EQ(Snapshot(state.gGamesFolder), games);
    // Still just the three fixture games.
    EXPECT_EQ(state.gGameRecords.size(), 3);
    xdotool.waitForFinished();
}

TEST_F(XvfbDropTest, ACdImageDroppedOnAGameOfTheListGoesIntoThatGame)
{
    // Any 4096-byte file with an ISO name; its content is not checked.
    const QString image = home.write(QStringLiteral("Incoming/DISC.ISO"), QByteArray(4096, 'i'));
    MainWindowUnderTest window(state);
    ASSERT_FALSE(window.Form_Load());
    window.move(0, 0);
    ASSERT_TRUE(SpinUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    auto* list = window.findChild<QTreeView*>(QStringLiteral("LVGamelist"));
    ASSERT_TRUE(list && list->isVisible());
    const int beta = window.gameListModel()->rowOf(QStringLiteral("Beta"));
    ASSERT_GE(beta, 0);
    // The item's rectangle is in viewport coordinates, hence the viewport's mapToGlobal when
    // dragging.
    const QRect item = list->visualRect(window.gameListModel()->index(beta, 0));

    Probe source(QStringLiteral("source"), {1060, 800}, {image});
    const std::optional<QPoint> from = source.centre();
    ASSERT_TRUE(from);
    QProcess xdotool;
    StartDrag(xdotool, *from, list->viewport()->mapToGlobal(item.center()));
    // The image is expected to end up in Beta's DosBox/CD folder and to be gone from Incoming.
    const QString moved = home.path(QStringLiteral("Games/Beta/DosBox/CD/DISC.ISO"));
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo::exists(moved); })) << source.lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(SpinUntil([&] { return !source.startingWith(QStringLiteral("result")).isEmpty(); }));

    EXPECT_EQ(source.startingWith(QStringLiteral("result")), QStringList{QStringLiteral("copy")});
    // Dropping on Beta also makes it the current game.
    EXPECT_EQ(state.gCurrentFolder, QStringLiteral("Beta"));
    EXPECT_FALSE(QFileInfo::exists(image));
    // CD.conf is waited for separately, since it may be written after the image has arrived.
    EXPECT_TRUE(SpinUntil([&] { return QFileInfo::exists(home.path(QStringLiteral("Games/Beta/DosBox/CD.conf"))); }));
    xdotool.waitForFinished();
}

TEST_F(XvfbDropTest, TwoFilesDraggedOutOfTheDragWindowArriveInListOrderAsACopy)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        home.write(QStringLiteral("Out/%1").arg(QLatin1String(name)), name);
    // The drag window lists CurPath, here the Out folder holding three files.
    frmDragWindow window(state.gUiText, &prompter, home.root());
    window.CurPath = home.path(QStringLiteral("Out"));
    window.setGeometry(20, 20, 500, 450);
    window.show();
    ASSERT_TRUE(SpinUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    // Made active first, as the user's first click would: activation lists the folder again.
    window.activateWindow();
    ASSERT_TRUE(SpinUntil([&] { return window.isActiveWindow(); }));
    DragOutList* list = window.list();
    // c.txt is picked before a.txt, so the url check below shows the files arriving in list order
    // rather than selection order.
    QList<QListWidgetItem*> picked;
    for (const char* name : {"c.txt", "a.txt"}) {
        const QList<QListWidgetItem*> found = list->findItems(QLatin1String(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        picked << found.first();
    }
    for (QListWidgetItem* item : picked)
        item->setSelected(true);

    // The target probe accepts the drop and prints one url line per file and the action.
    Probe target(QStringLiteral("target"), {800, 100});
    const std::optional<QPoint> to = target.centre();
    ASSERT_TRUE(to);
    QProcess xdotool;
    // The drag starts on a.txt, the last picked item, and ends on the target probe's centre.
    StartDrag(xdotool, list->viewport()->mapToGlobal(list->visualItemRect(picked.last()).center()), *to);
    ASSERT_TRUE(SpinUntil([&] { return !target.startingWith(QStringLiteral("action")).isEmpty(); }))
        << target.lines.join(QLatin1Char('\n')).toStdString() << "\nselected: " << list->selectedItems().size();

    // The urls arrive as fully encoded file URLs, a.txt before c.txt, and b.txt, which was not
    // selected, is left out.
    EXPECT_EQ(target.startingWith(QStringLiteral("url")),
              (QStringList{QUrl::fromLocalFile(home.path(QStringLiteral("Out/a.txt"))).toString(QUrl::FullyEncoded),
                           QUrl::fromLocalFile(home.path(QStringLiteral("Out/c.txt"))).toString(QUrl::FullyEncoded)}));
    // A single drop, done as a copy.
    EXPECT_EQ(target.startingWith(QStringLiteral("action")), QStringList{QStringLiteral("copy")});
    // Nothing left the folder: a copy.
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral("Out/%1").arg(QLatin1String(name))))) << name;
    xdotool.waitForFinished();
}

} // namespace
