// The emulator window's geometry from the remembered client corner and the game's size.
#include "platform/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

// Every case passes side frames of 8, a top frame of 31 and client corner (100, 50). The window
// corner is then 100-8=92 and 50-31=19, and 640x480 grows by 2*8 to 656 and by 31+8 to 519.
TEST(EmulatorWindowGeometry, FramesAreTakenOffAndSizesFollowTheRule)
{
    struct Case {
        const char* name;
        PlacementRule rule;
        const char* resolution;
        bool sixteenTen;
        int x, y;
        bool resize;
        int width, height;
    };
    using R = PlacementRule;
    const Case cases[] = {
        {"move only", R::MoveOnly, "640x480", false, 92, 19, false, 0, 0},
        {"kega 640x480", R::MoveAndSize, "640x480", false, 92, 19, true, 656, 519},
        {"upper-case X", R::MoveAndSize, "640X480", false, 92, 19, true, 656, 519},
        {"no size", R::MoveAndSize, "desktop", false, 92, 19, false, 0, 0},
        {"16:10 1280", R::MoveAndSizeSixteenTen, "1280x1024", true, 92, 19, true, 1296, 839},
        {"16:10 1292", R::MoveAndSizeSixteenTen, "1292x1024", true, 92, 19, true, 1308, 846},
        {"16:10 off", R::MoveAndSizeSixteenTen, "1280x1024", false, 92, 19, true, 1296, 1063},
        {"16:10 for another rule", R::MoveAndSize, "1280x1024", true, 92, 19, true, 1296, 1063},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the 16:10 rule and flag, height follows width. 1280*10/16=800 plus 39 of frame
        // gives 839. 1292 gives 807.5, and the expected 846 drops the half. Without the flag, or
        // under another rule, 1024 stays, giving 1063.
        const WindowGeometry g =
            PlaceEmulatorWindow(c.rule, 8, 31, 100, 50, QString::fromLatin1(c.resolution), c.sixteenTen);
        EXPECT_EQ(g.x, c.x);
        EXPECT_EQ(g.y, c.y);
        EXPECT_EQ(g.resize, c.resize);
        // Sizes are checked only when a resize is expected. MoveOnly, or a resolution such as
        // "desktop" that is not in WxH form, asks for none.
        if (c.resize) {
            EXPECT_EQ(g.outerWidth, c.width);
            EXPECT_EQ(g.outerHeight, c.height);
        }
    }
    // Halves go to the even number.
    EXPECT_EQ(PlaceEmulatorWindow(PlacementRule::MoveOnly, 0.5, 1.5, 100, 50, {}, false).x, 100);
    // 50-1.5=48.5 rounds down to the even 48, while 100-0.5=99.5 rounds up to 100.
    EXPECT_EQ(PlaceEmulatorWindow(PlacementRule::MoveOnly, 0.5, 1.5, 100, 50, {}, false).y, 48);
}

TEST(EmulatorWindowGeometry, TheClassTableKeepsItsOrderAndReadableRows)
{
    QStringList order, readable;
    for (const EmulatorWindowRow& row : EmulatorWindowRows()) {
        order << row.windowClass;
        if (row.readable)
            readable << row.windowClass;
    }
    EXPECT_EQ(order, (QStringList{"SDL_app", "SDLParent", "zwxwnd", "Snes9X: WndClass", "KegaClass", "NP2-MainWindow",
                                  "M88p2 WinUI", "wxWindowNR"}));
    // The order of all eight classes is fixed, and only the first five are marked readable.
    EXPECT_EQ(readable, order.mid(0, 5));
}

} // namespace
