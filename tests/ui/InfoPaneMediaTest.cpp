// The information pane's screenshot frame and media lists on real widgets under the
// offscreen platform, and what their entries do, with the desktop's handlers recorded.
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "library/AppState.h"
#include "library/InfoPaneContent.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/InfoPane.h"
#include "ui/MediaActions.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh folder as program home, English texts, a scripted prompter and a shown
// 347 x 700 pane. The shell ports only record what they would open or start and report success, so
// no desktop handler is reached.
struct InfoPaneMediaTest : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;
    InfoPane pane;
    QList<QUrl> opened;
    QList<QStringList> started;
    ShellPorts shell{[this](const QUrl& address) {
                         opened << address;
                         return true;
                     },
                     [this](const QString& program, const QStringList& arguments, const QString& folder) {
                         // Recorded as program, working folder, then the arguments; the edit test
                         // compares against this order.
                         started << (QStringList{program, folder} + arguments);
                         return true;
                     }};

    InfoPaneMediaTest()
    {
        state.prompter = &prompter;
        state.paths = AppPaths(home.root());
        state.gUiText = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
        state.gGamesFolder = home.makeFolder(QStringLiteral("Games"));
        pane.resize(347, 700);
        pane.show();
    }

    // The empty write comes first so that the folders on the way exist (the tests write into
    // folders they never made); the PNG save then replaces that empty file.
    QString screenshot(const QString& relative, QSize size, QRgb colour = qRgb(200, 30, 30)) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = home.path(relative);
        home.write(relative, QByteArray());
        image.save(path, "PNG");
        return path;
    }
    // Reads the game's media from disk on each call, so files written after an earlier show are
    // seen.
    void show(const QString& folder) { pane.showGame(folder, ReadInfoPane(state.gGamesFolder, folder)); }
    QListWidget* list(const char* name) const { return pane.findChild<QListWidget*>(QLatin1String(name)); }
    QLabel* pic1() const { return pane.findChild<QLabel*>(QStringLiteral("pic1")); }
};

TEST_F(InfoPaneMediaTest, ScreenshotsFitTheFrameAndAnUnreadableOneShowsThePlaceholder)
{
    const QSize placeholder = InfoPane::placeholderScreenshot().size();
    const struct {
        const char* name;
        QSize picture;
        QSize shown;
    } cases[] = {{"wide.png", {640, 480}, {318, 238}}, {"tall.png", {480, 640}, {178, 238}}};
    for (const auto& c : cases) {
        pane.ShowScreenshot(screenshot(QStringLiteral("shots/") + QLatin1String(c.name), c.picture));
        EXPECT_EQ(pane.screenshotSize(), c.shown) << c.name;
        // Centred in the 320 x 240 frame.
        EXPECT_EQ(pic1()->pos(), QPoint((320 - c.shown.width()) / 2, (240 - c.shown.height()) / 2)) << c.name;
    }
    // Only the PNG signature and then junk, so it cannot be decoded and the placeholder's size is
    // shown; the outer pic2 frame keeps its 320 x 240.
    pane.ShowScreenshot(home.write(QStringLiteral("shots/broken.png"), "\x89PNG broken"));
    EXPECT_EQ(pane.screenshotSize(), placeholder);
    EXPECT_EQ(pane.findChild<QWidget*>(QStringLiteral("pic2"))->size(), QSize(320, 240));
}

TEST_F(InfoPaneMediaTest, TheLastScreenshotIsShownAndClicksStepThroughThemAll)
{
    // Listed as a_000 then a_001, so the current row 1 is the tall picture, 178 x 238.
    screenshot(QStringLiteral("Games/Alpha/DosBox/a_000.png"), {640, 480});
    screenshot(QStringLiteral("Games/Alpha/DosBox/a_001.png"), {480, 640});
    home.write(QStringLiteral("Games/Alpha/DosBox/Manual/guide.txt"), "read me");
    show(QStringLiteral("Alpha"));
    QListWidget* pictures = list("fileImages");
    ASSERT_EQ(pictures->count(), 2);
    // The documents tab is in front, and still the last screenshot is shown.
    EXPECT_EQ(pictures->currentRow(), 1);
    EXPECT_EQ(pane.screenshotSize(), QSize(178, 238));
    // A click on the picture steps to the next screenshot and wraps round: row 1 goes to row 0,
    // then back to row 1.
    QTest::mouseClick(pic1(), Qt::LeftButton);
    EXPECT_EQ(pictures->currentRow(), 0);
    EXPECT_EQ(pane.screenshotSize(), QSize(318, 238));
    QTest::mouseClick(pic1(), Qt::LeftButton);
    EXPECT_EQ(pictures->currentRow(), 1);

    // A game without screenshots shows the placeholder, not the previous game's picture.
    home.makeFolder(QStringLiteral("Games/Beta/DosBox"));
    show(QStringLiteral("Beta"));
    EXPECT_EQ(pane.screenshotSize(), InfoPane::placeholderScreenshot().size());
    // With only the placeholder shown, the icon button emits no crop request.
    QSignalSpy crop(&pane, &InfoPane::iconCropRequested);
    QTest::mouseClick(pane.findChild<QToolButton*>(QStringLiteral("cmdIcon_0")), Qt::LeftButton);
    EXPECT_EQ(crop.count(), 0); // nothing to cut an icon from
    show(QStringLiteral("Alpha"));
    QTest::mouseClick(pane.findChild<QToolButton*>(QStringLiteral("cmdIcon_0")), Qt::LeftButton);
    ASSERT_EQ(crop.count(), 1);
    // The request carries the full path of the screenshot currently shown.
    EXPECT_EQ(crop[0][0].toString(), state.gGamesFolder + QStringLiteral("/Alpha/DosBox/a_001.png"));
}

TEST_F(InfoPaneMediaTest, FilesOpenByAbsolutePathAndShortcutsOnlyToTheWeb)
{
    // Hangul, double quotes and single quotes in the folder and file names check that the path
    // reaches the signal exactly as it is on disk.
    const QString manual = QStringLiteral("Games/따옴표 \"Game\"/DosBox/Manual/");
    home.write(manual + QStringLiteral("설명서 'one'.txt"), "text");
    home.write(manual + QStringLiteral("passwd.url"), "[InternetShortcut]\r\nURL=file:///etc/passwd\r\n");
    home.write(manual + QStringLiteral("site.url"), "[InternetShortcut]\r\nURL=https://example.org/a?b=1\r\n");
    home.write(manual + QStringLiteral("run.sh"), "#!/bin/sh\n");
    show(QStringLiteral("따옴표 \"Game\""));
    QListWidget* manuals = list("fileManual");
    // Four files are written but run.sh is not listed; sorted, the text file is item 2.
    ASSERT_EQ(manuals->count(), 3);
    QSignalSpy open(&pane, &InfoPane::openFileRequested);
    const QRect first = manuals->visualItemRect(manuals->item(2));
    // The view takes a double click only on the row its press went to, as a real mouse gives.
    QTest::mousePress(manuals->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(manuals->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(open.count(), 1);
    const QString path = open[0][0].toString();
    EXPECT_EQ(path, home.path(manual + QStringLiteral("설명서 'one'.txt")));

    // A plain document opens as a local file URL built from its absolute path.
    OpenMediaFile(state, shell, path);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), path);

    // A shortcut to a file: address opens nothing and is told back with its address.
    OpenMediaFile(state, shell, home.path(manual + QStringLiteral("passwd.url")));
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_EQ(prompter.told[0], state.gUiText.text(kTextOnlyWebAddresses, QStringLiteral("file:///etc/passwd")));
    OpenMediaFile(state, shell, home.path(manual + QStringLiteral("site.url")));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("https://example.org/a?b=1")));
}

TEST_F(InfoPaneMediaTest, AShortcutsAddressWithBlanksOpensEncodedAndOnlyOnTheWeb)
{
    const struct {
        const char* line;   // after "URL="
        const char* opened; // fully encoded; empty when refused
    } cases[] = {
        {"https://example.org/my game/read me.html", "https://example.org/my%20game/read%20me.html"},
        {"http://example.org/a b?q=c d#e f", "http://example.org/a%20b?q=c%20d#e%20f"},
        {"https://example.org/%ED%95%9C%20a b", "https://example.org/%ED%95%9C%20a%20b"},
        {"file:///etc/pass wd", ""},
        {"javascript:alert('a b')", ""},
        {"ftp://example.org/a b", ""},
        {"http://exa mple.org/", ""},
        {"/etc/pass wd", ""},
    };
    // Numbers the shortcut files so that each case writes a file of its own.
    int n = 0;
    for (const auto& c : cases) {
        const QString file = home.write(QStringLiteral("Games/Game/DosBox/Manual/%1.url").arg(n++),
                                        QByteArray("[InternetShortcut]\r\nURL=") + c.line + "\r\n");
        opened.clear();
        prompter.told.clear();
        OpenMediaFile(state, shell, file);
        // An empty expected string means the address must be refused. Blanks become %20, while
        // escapes already present, such as %ED%95%9C, are kept as they are.
        if (*c.opened) {
            ASSERT_EQ(opened.size(), 1) << c.line;
            // Compared fully encoded, so a blank left raw would not match.
            EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded), QLatin1String(c.opened)) << c.line;
            EXPECT_TRUE(prompter.told.isEmpty()) << c.line;
        } else {
            EXPECT_TRUE(opened.isEmpty()) << c.line;
            // A refusal is told once, with the line exactly as written after URL=.
            EXPECT_EQ(prompter.told, QStringList{state.gUiText.text(kTextOnlyWebAddresses, QString::fromUtf8(c.line))})
                << c.line;
        }
    }
}

TEST_F(InfoPaneMediaTest, EditStartsTheConfiguredEditorElseOpensThePicture)
{
    const QString shot = screenshot(QStringLiteral("Games/Alpha/DosBox/a_000.png"), {64, 48});
    // With no picture editor configured, the picture opens through the desktop and nothing is
    // started.
    EditPicture(state, shell, shot);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), shot);
    EXPECT_TRUE(started.isEmpty());

    // Once pictureEditor is set, that program is started in the picture's folder with the
    // picture's path as its only argument.
    home.write(QStringLiteral("Kelvorunda.ini"), "[programs]\r\npictureEditor=/opt/paint/bin/paint\r\n");
    EditPicture(state, shell, shot);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], (QStringList{QStringLiteral("/opt/paint/bin/paint"), QFileInfo(shot).absolutePath(), shot}));

    // A start that fails is told with the editor's path.
    shell.startDetached = [](const QString&, const QStringList&, const QString&) { return false; };
    EditPicture(state, shell, shot);
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_EQ(prompter.told[0], state.gUiText.text(kTextFileNotOpened, QStringLiteral("/opt/paint/bin/paint")));
}

TEST_F(InfoPaneMediaTest, TheCodecEntryIsHiddenHereAndEveryOtherEntryIsThere)
{
    // Each of these seven entries exists and stays visible.
    for (const char* name : {"mnuPic_0", "mnuPic_1", "mnuPic_2", "mnuAV_0", "mnuAV_2", "mnuManual_0", "mnuManual_1"}) {
        const QAction* action = pane.findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isVisible()) << name;
    }
#ifndef Q_OS_WIN
    // The codec entry is hidden outside Windows.
    EXPECT_FALSE(pane.findChild<QAction*>(QStringLiteral("mnuAV_1"))->isVisible());
#endif
}

TEST_F(InfoPaneMediaTest, DeletingAScreenshotAsksTrashesItAndSelectsTheNewLast)
{
    // Points the desktop trash into the test folder so that the deleted file can be found under
    // xdg/Trash.
    qputenv("XDG_DATA_HOME", home.path(QStringLiteral("xdg")).toUtf8());
    for (const char* name : {"a_000.png", "a_001.png", "a_002.png"})
        screenshot(QStringLiteral("Games/Alpha/DosBox/") + QLatin1String(name), {64, 48});
    show(QStringLiteral("Alpha"));
    // Without this wiring the menu entries do nothing when triggered.
    WireInfoPaneActions(pane, state, &pane, shell);
    QListWidget* pictures = list("fileImages");
    ASSERT_EQ(pictures->currentRow(), 2);

    // Answering No keeps all three screenshots.
    prompter.answer = false;
    pane.findChild<QAction*>(QStringLiteral("mnuPic_2"))->trigger();
    EXPECT_EQ(pictures->count(), 3);
    prompter.answer = true;
    pane.findChild<QAction*>(QStringLiteral("mnuPic_2"))->trigger();
    // Each trigger asked once, the refused one included.
    EXPECT_EQ(prompter.asked.size(), 2);
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Games/Alpha/DosBox/a_002.png"))));
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("xdg/Trash/files/a_002.png"))));
    ASSERT_EQ(pictures->count(), 2);
    // After deleting the last screenshot, the new last one, row 1, becomes current.
    EXPECT_EQ(pictures->currentRow(), 1);
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
