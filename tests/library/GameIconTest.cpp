/*
 * Checks the icon helpers: extracting icons from a Windows program, and saving a picture as a
 * game's 32x32 Icon.jpg laid on white, with failure reasons in either language. It also checks the
 * picture arithmetic for fitting screenshots into a frame, for zoom presets and for the icon crop
 * square. The icon tests read a prebuilt program and language files from build-time directories;
 * the geometry tests need no files.
 */
#include "core/FileHelpers.h"
#include "core/UiTextLoader.h"
#include "library/GameIcon.h"
#include "library/IconToPicture.h"
#include "library/PictureGeometry.h"
#include "support/TestFolder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The program's folder comes from a build-time macro.
QString IconProgram()
{
    return QStringLiteral(KELVORUNDA_ICON_PROGRAMS_DIR "/icons-x86_64.exe");
}

// Each icon index is read in its large (32-pixel) and small (16-pixel) form, and the exact centre
// colour is checked. An opaque corner shows the icon was laid on white; index 3 does not exist and
// must yield a null picture with a reason.
TEST(IconToPicture, EachIconOfAProgramInBothFormsOnWhite)
{
    ASSERT_TRUE(QFile::exists(IconProgram())) << "the icon programs are built with the mingw-w64 binutils";
    const struct {
        int index;
        bool large;
        int size;
        QRgb centre;
    } cases[] = {
        {0, true, 32, qRgb(255, 0, 0)}, {0, false, 16, qRgb(255, 128, 0)}, {1, true, 32, qRgb(0, 160, 0)},
        {1, false, 16, qRgb(0, 80, 0)}, {2, true, 32, qRgb(0, 0, 255)},    {2, false, 16, qRgb(0, 0, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "icon " << c.index << (c.large ? " large" : " small"));
        QString why;
        const QImage image = IconToPicture(IconProgram(), c.index, c.large, &why).toImage();
        ASSERT_EQ(image.size(), QSize(c.size, c.size)) << why.toStdString();
        EXPECT_EQ(image.pixel(c.size / 2, c.size / 2), c.centre);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
    }
    QString why;
    EXPECT_TRUE(IconToPicture(IconProgram(), 3, true, &why).isNull());
    EXPECT_FALSE(why.isEmpty());
}

TEST(SaveGameIcon, LaysThePictureOnWhiteAt32x32AndReplacesAnyIconJpg)
{
    TestFolder home;
    home.write(QStringLiteral("Game/dosbox/ICON.JPG"), "old");
    // A transparent picture with an opaque blue middle, four times the icon's size.
    QImage source(128, 128, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    for (int y = 32; y < 96; ++y)
        for (int x = 32; x < 96; ++x)
            source.setPixel(x, y, qRgb(0, 0, 255));

    const UiTextTable english = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/English/language.dat"));
    const UiTextTable korean = LoadLanguageFile(QStringLiteral(KELVORUNDA_DATA_DIR "/Korean/language.dat"));
    QString why;
    const Picture icon = SaveGameIcon(Picture::fromImage(source), home.path(QStringLiteral("Game")), english, &why);
    ASSERT_FALSE(icon.isNull()) << why.toStdString();
    EXPECT_EQ(icon.width(), 32);
    const Picture saved = Picture::load(home.path(QStringLiteral("Game/dosbox/ICON.JPG")));
    ASSERT_EQ(saved.width(), 32);
    ASSERT_EQ(saved.height(), 32);
    const QImage image = saved.toImage();
    EXPECT_GT(qBlue(image.pixel(16, 16)), 220);
    EXPECT_LT(qRed(image.pixel(16, 16)), 40);
    EXPECT_GT(qRed(image.pixel(1, 1)), 230); // white where the picture was transparent
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("Game/dosbox/Icon.jpg"))));

    // No DosBox folder, or no picture: nothing is written and the reason is told, in the
    // edition's language.
    home.makeFolder(QStringLiteral("Bare"));
    // The reason text quotes the missing DosBox path in native separators.
    const QString dosbox = QDir::toNativeSeparators(home.path(QStringLiteral("Bare/DosBox")));
    const struct {
        Picture picture;
        const UiTextTable& texts;
        QString why;
    } cases[] = {
        {Picture::fromImage(source), english, dosbox + QStringLiteral(" is no folder")},
        {Picture(), english, QStringLiteral("there is no picture")},
        {Picture::fromImage(source), korean, dosbox + QString::fromUtf8("은(는) 폴더가 아닙니다")},
        {Picture(), korean, QString::fromUtf8("그림이 없습니다")},
    };
    for (const auto& c : cases) {
        // Clearing the reason each round keeps an earlier message from passing the next check.
        why.clear();
        EXPECT_TRUE(SaveGameIcon(c.picture, home.path(QStringLiteral("Bare")), c.texts, &why).isNull());
        EXPECT_EQ(why, c.why);
    }
    // A failed save must not create the DosBox folder.
    EXPECT_FALSE(FolderExists(home.path(QStringLiteral("Bare/DosBox"))));
}

// With a 320x240 frame, pictures as wide as 4:3 or wider fill a width of 318, and narrower ones
// fill a height of 238. For example, 240x200 is narrower, so its width is 240*238/200 = 285.6,
// which rounds to 286; an exact half rounds to the even neighbour.
TEST(PictureGeometry, ScreenshotsFitTheFrameHalvesToEven)
{
    const QSize frame(320, 240);
    const struct {
        QSize picture, shown;
    } cases[] = {
        {{640, 480}, {318, 238}}, // 4:3 counts as wider: 238.5 rounds to 238
        {{480, 640}, {178, 238}}, // 178.5 rounds to 178
        {{320, 200}, {318, 199}}, // 198.75
        {{320, 240}, {318, 238}}, {{1000, 10}, {318, 3}},   {{10, 1000}, {2, 238}},
        {{200, 150}, {318, 238}}, {{240, 200}, {286, 238}}, // 285.6
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitScreenshot(c.picture, frame), c.shown) << c.picture.width() << " x " << c.picture.height();
}

// Original ignores the shown size and returns the original; FourThree sets the height to three
// quarters of the width (320 gives 240). Double and Half scale the current shown size, with odd
// halves rounded to even.
TEST(PictureGeometry, ZoomPresetsStartFromTheShownSize)
{
    const QSize original(320, 200);
    QSize shown = ZoomedSize(IconZoom::Original, QSize(17, 3), original);
    EXPECT_EQ(shown, QSize(320, 200));
    shown = ZoomedSize(IconZoom::FourThree, shown, original);
    EXPECT_EQ(shown, QSize(320, 240));
    shown = ZoomedSize(IconZoom::Double, shown, original);
    EXPECT_EQ(shown, QSize(640, 480));
    shown = ZoomedSize(IconZoom::Half, shown, original);
    EXPECT_EQ(shown, QSize(320, 240));
    EXPECT_EQ(ZoomedSize(IconZoom::Half, QSize(5, 3), original), QSize(2, 2)); // 2.5 and 1.5, to even
    // Doubling stops once a side passes 2048 pixels.
    EXPECT_EQ(ZoomedSize(IconZoom::Double, QSize(2048, 1536), original), QSize(4096, 3072));
    EXPECT_EQ(ZoomedSize(IconZoom::Double, QSize(4096, 3072), original), QSize(4096, 3072));
}

// The crop is a 32-pixel square with the point 16 pixels in from its left and top edges, so x 100
// gives left 84 and right 115. A point at the origin gives negative coordinates, with no clamping.
TEST(PictureGeometry, TheCropIsCentredOnThePoint)
{
    const QRect crop = IconCropRect(QPoint(100, 50));
    EXPECT_EQ(crop.left(), 84);
    EXPECT_EQ(crop.right(), 115);
    EXPECT_EQ(crop.top(), 34);
    EXPECT_EQ(crop.bottom(), 65);
    EXPECT_EQ(IconCropRect(QPoint(0, 0)), QRect(-16, -16, 32, 32));
}

} // namespace
