// The two icon windows on real widgets under the offscreen platform: what they show, the
// keys and mouse of the crop window, and the one save that the game list takes at once.
#include "core/BuiltInTexts.h"
#include "core/UiTextIds.h"
#include "core/UiTextLoader.h"
#include "library/AppState.h"
#include "support/WindowTestHelpers.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolder.h"
#include "ui/IconWindows.h"
#include "ui/frmIcon.h"
#include "ui/frmIconEXE.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct IconWindowsTest : ::testing::Test {
    TestFolder home;
    AppState state;
    ScriptedPrompter prompter;

    IconWindowsTest()
    {
        state.prompter = &prompter;
        state.paths = AppPaths(home.root());
        state.gUiText = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
        state.gGamesFolder = home.makeFolder(QStringLiteral("Games"));
        home.makeFolder(QStringLiteral("Games/Game/DosBox"));
        GameRecord record;
        record.Folder = QStringLiteral("Game");
        std::vector<GameEntry> entries;
        entries.emplace_back(record, Picture::filled(32, 32, qRgb(0, 0, 0)));
        state.gGameRecords.reset(GameLibrary(std::move(entries)));
    }

    QImage savedIcon() const { return Picture::load(home.path(QStringLiteral("Games/Game/DosBox/Icon.jpg"))).toImage(); }
    QRgb listIconCentre() const { return state.gGameRecords.at(0).icon().toImage().pixel(16, 16); }
};

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 && std::abs(qBlue(a) - qBlue(b)) < 40;
}

TEST_F(IconWindowsTest, IconFromExeShowsAProgramsIconsAndSavesTheClickedOne)
{
    QFile::copy(QStringLiteral(KELVORUNDA_ICON_PROGRAMS_DIR "/icons-x86_64.exe"),
                home.path(QStringLiteral("Games/Game/three.exe")));
    home.write(QStringLiteral("Games/Game/readme.txt"), "not listed");
    home.makeFolder(QStringLiteral("Games/Game/Sub"));
    frmIconEXE window(state, QStringLiteral("Game"));
    EXPECT_EQ(window.windowTitle(), state.gUiText.text(kTextIconFromExe));
    auto* files = window.findChild<QListWidget*>(QStringLiteral("File1"));
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->currentItem()->text(), QStringLiteral("three.exe"));
    for (int box = 0; box < frmIconEXE::kBoxes; ++box)
        EXPECT_EQ(window.icon(box).isNull(), box >= 3) << box;
    auto* dirs = window.findChild<QListWidget*>(QStringLiteral("Dir1"));
    ASSERT_EQ(dirs->count(), 4); // the game folder, its parent, DosBox, Sub

    // An empty box asks nothing; No keeps everything; Yes saves and closes.
    window.show();
    QTest::mouseClick(window.findChild<QLabel*>(QStringLiteral("Picture1_5")), Qt::LeftButton);
    EXPECT_TRUE(prompter.asked.isEmpty());
    prompter.answer = false;
    QTest::mouseClick(window.findChild<QLabel*>(QStringLiteral("Picture1_1")), Qt::LeftButton);
    EXPECT_EQ(prompter.asked.size(), 1);
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Games/Game/DosBox/Icon.jpg"))));
    EXPECT_TRUE(window.isVisible());
    prompter.answer = true;
    QTest::mouseClick(window.findChild<QLabel*>(QStringLiteral("Picture1_1")), Qt::LeftButton);
    EXPECT_EQ(prompter.asked.last(), state.gUiText.text(kTextSaveIconQuestion) + QStringLiteral("\r\n\r\n")
                                         + state.gUiText.text(kTextSaveIconReplaces));
    const QImage saved = savedIcon();
    ASSERT_EQ(saved.size(), QSize(32, 32));
    EXPECT_TRUE(Near(saved.pixel(16, 16), qRgb(0, 160, 0)));
    EXPECT_TRUE(Near(listIconCentre(), qRgb(0, 160, 0)));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The list cache took it in the program folder.
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("Gamelist.lst"))));
    EXPECT_TRUE(QFile::exists(home.path(QStringLiteral("IconList.bmp"))));

    // A folder without such files empties every box.
    window.openFolder(home.path(QStringLiteral("Games/Game/Sub")));
    EXPECT_EQ(files->count(), 0);
    for (int box = 0; box < frmIconEXE::kBoxes; ++box)
        EXPECT_TRUE(window.icon(box).isNull()) << box;
}

// A 320 x 200 screenshot whose every pixel tells its place: red is x, green is y.
Picture PlaceScreenshot()
{
    QImage image(320, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            image.setPixel(x, y, qRgb(x % 256, y, 0));
    return Picture::fromImage(image);
}

TEST_F(IconWindowsTest, CropWindowZoomsFollowsTheMouseAndTheKeysAndSaves)
{
    frmIcon window(state, QStringLiteral("Game"), PlaceScreenshot());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.shownSize(), QSize(320, 200));
    auto* picture = window.findChild<QLabel*>(QStringLiteral("Picture1"));
    EXPECT_EQ(picture->size(), QSize(320, 200));
    window.zoom(IconZoom::FourThree);
    EXPECT_EQ(window.shownSize(), QSize(320, 240));
    window.zoom(IconZoom::Double);
    EXPECT_EQ(window.shownSize(), QSize(640, 480));
    window.zoom(IconZoom::Half);
    EXPECT_EQ(window.shownSize(), QSize(320, 240));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdDefault")), Qt::LeftButton);
    EXPECT_EQ(window.shownSize(), QSize(320, 200));

    // The mouse at (100, 50): the preview holds pixels 84-115 across and 34-65 down.
    QTest::mouseMove(picture, QPoint(100, 50));
    EXPECT_EQ(window.cropPoint(), QPoint(100, 50));
    const QImage preview = window.preview().toImage();
    ASSERT_EQ(preview.size(), QSize(32, 32));
    EXPECT_EQ(preview.pixel(0, 0), qRgb(84, 34, 0));
    EXPECT_EQ(preview.pixel(31, 31), qRgb(115, 65, 0));

    // Arrows move the crop point; with Shift they size the window and the picture with it.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&window, Qt::Key_Left);
    EXPECT_EQ(window.cropPoint(), QPoint(97, 50));
    const QSize before = window.size();
    QTest::keyClick(&window, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(window.size(), before - QSize(1, 0));
    EXPECT_EQ(window.shownSize(), QSize(319, 200));
    QTest::keyClick(&window, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(window.shownSize(), QSize(319, 205));
    EXPECT_EQ(window.cropPoint(), QPoint(97, 50));

    // However small the window gets, the picture keeps a pixel.
    window.resize(5, 5);
    EXPECT_EQ(window.shownSize(), QSize(1, 1));
    window.zoom(IconZoom::Original);

    // Enter asks; Yes saves the preview, and the list's icon follows.
    window.setCropPoint(QPoint(200, 100));
    QTest::keyClick(&window, Qt::Key_Return);
    ASSERT_EQ(prompter.asked.size(), 1);
    const QImage saved = savedIcon();
    ASSERT_EQ(saved.size(), QSize(32, 32));
    EXPECT_TRUE(Near(saved.pixel(16, 16), qRgb(200, 100, 0)));
    EXPECT_TRUE(Near(listIconCentre(), qRgb(200, 100, 0)));
}

TEST_F(IconWindowsTest, TheCropWindowsKeysSizeItWithinBounds)
{
    const QString shot = home.path(QStringLiteral("Games/Game/DosBox/shot.png"));
    ASSERT_TRUE(PlaceScreenshot().toImage().save(shot, "PNG"));
    QSize smallest;
    QSize shownSmallest;
    QSize largest;
    QSize screen;
    QSize beyondGrown;
    QSize beyondShrunk;
    bool shownThroughout = true;
    WhenModal([&](QWidget* modal) {
        auto* window = qobject_cast<frmIcon*>(modal);
        ASSERT_NE(window, nullptr);
        screen = window->screen()->availableGeometry().size();
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(window, Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier);
            QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
            shownThroughout = shownThroughout && window->isVisible() && QApplication::activeModalWidget() == window;
        }
        smallest = window->size();
        shownSmallest = window->shownSize();
        for (int i = 0; i < 130; ++i) {
            QTest::keyClick(window, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
            QTest::keyClick(window, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        }
        largest = window->size();
        // Beyond the bounds by a zoom preset, the keys size it back but never further out.
        window->zoom(IconZoom::Double);
        window->zoom(IconZoom::Double);
        const QSize zoomed = window->size();
        QTest::keyClick(window, Qt::Key_Right, Qt::ShiftModifier);
        beyondGrown = window->size() - zoomed;
        QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier);
        beyondShrunk = window->size() - zoomed;
        window->reject();
    });
    ShowIconCropWindow(state, QStringLiteral("Game"), shot, nullptr);
    EXPECT_TRUE(shownThroughout);
    // Still a window with its buttons and a picture as large as the preview's cut.
    EXPECT_GE(smallest.width(), 133);
    EXPECT_GE(shownSmallest.width(), 32);
    EXPECT_GE(shownSmallest.height(), 32);
    // No larger than the screen (the screenshot doubled is smaller here).
    ASSERT_TRUE(screen.isValid());
    EXPECT_LE(largest.width(), screen.width() + 4);
    EXPECT_LE(largest.height(), screen.height() + 40);
    EXPECT_GT(largest.width(), 640);
    EXPECT_EQ(beyondGrown, QSize(0, 0));
    EXPECT_EQ(beyondShrunk, QSize(-1, 0));
}

TEST_F(IconWindowsTest, FailedLoadsAndSavesAreReported)
{
    const QString bad = home.write(QStringLiteral("Games/Game/DosBox/shot.png"), "no picture");
    ShowIconCropWindow(state, QStringLiteral("Game"), bad, nullptr);
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told[0].startsWith(state.gUiText.text(kTextPictureNotRead, QString())));
    // The reason is told in the edition's language.
    EXPECT_TRUE(prompter.told[0].endsWith(QStringLiteral("it is no JPEG, PNG, GIF, BMP or ICO picture")))
        << prompter.told[0].toStdString();
    const UiTextTable english = state.gUiText;
    state.gUiText = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    ShowIconCropWindow(state, QStringLiteral("Game"), bad, nullptr);
    ASSERT_EQ(prompter.told.size(), 2);
    EXPECT_EQ(prompter.told[1],
              state.gUiText.text(kTextPictureNotRead, QString::fromUtf8("JPEG, PNG, GIF, BMP, ICO 그림이 아닙니다")));
    state.gUiText = english;
    prompter.told.removeLast();

    // No DosBox folder to save into.
    QDir(home.path(QStringLiteral("Games/Game/DosBox"))).removeRecursively();
    EXPECT_FALSE(AskAndSaveGameIcon(state, QStringLiteral("Game"), Picture::filled(40, 40, qRgb(1, 2, 3))));
    ASSERT_EQ(prompter.told.size(), 2);
    EXPECT_TRUE(prompter.told[1].startsWith(state.gUiText.text(kTextIconNotSaved, QString())));
    // An empty picture, or a folder that is no single name, asks nothing.
    EXPECT_FALSE(AskAndSaveGameIcon(state, QStringLiteral("Game"), Picture()));
    EXPECT_FALSE(AskAndSaveGameIcon(state, QStringLiteral("../Game"), Picture::filled(4, 4, 0)));
    EXPECT_EQ(prompter.asked.size(), 1);
}

TEST_F(IconWindowsTest, WithoutAProgramFolderNothingIsAskedOrSaved)
{
    // The list cache of an unknown program folder would be a file in the root of the drive.
    state.paths = AppPaths();
    EXPECT_FALSE(AskAndSaveGameIcon(state, QStringLiteral("Game"), Picture::filled(40, 40, qRgb(1, 2, 3))));
    EXPECT_TRUE(prompter.asked.isEmpty());
    const QString notWritten = BuiltInText(BuiltIn::IconNotWritten, state.gUiText).arg(QStringLiteral("Gamelist.lst"));
    EXPECT_EQ(prompter.told, QStringList{state.gUiText.text(kTextIconNotSaved, notWritten)});
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Games/Game/DosBox/Icon.jpg"))));
    EXPECT_TRUE(Near(listIconCentre(), qRgb(0, 0, 0)));
}

} // namespace
