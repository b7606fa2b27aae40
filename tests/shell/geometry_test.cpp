/*
 * Checks layoutWindow() on made-up screens and window frames, with no window opened. Each
 * LayoutCase supplies the screen and frame that go in and the geometry expected out, and the
 * single parameterised test compares the results. The window is centred with its frame counted,
 * while the controls are placed inside the drawing area.
 */
#include <gtest/gtest.h>

#include "geometry.h"

namespace anzan {
namespace {

struct LayoutCase {
    const char* name;
    QRect screen;
    QMargins frame;
    // The side borders come off a 640 wide frame, but the height stays 480: margins of 3 and 3
    // leave 634 x 480.
    QSize drawingArea;
    // Includes the screen's own origin, 1920 + (1280 - 640) / 2 = 2240, and stops at 0 where
    // centring would give (600 - 640) / 2 = -20.
    QPoint windowPos;
    QPoint text1Pos;
    QPoint command1Pos;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PlacesWindowAndControls)
{
    const LayoutCase& c = GetParam();
    const WindowLayout layout = layoutWindow(c.screen, c.frame);
    EXPECT_EQ(layout.drawingArea, c.drawingArea);
    EXPECT_EQ(layout.windowPos, c.windowPos);
    EXPECT_EQ(layout.text1, QRect(c.text1Pos, QSize(105, 25)));
    EXPECT_EQ(layout.command1, QRect(c.command1Pos, QSize(41, 25)));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutTest,
    ::testing::Values(
        // Borders of 4: area 632 x 480, the box at 263.5 -> 263, the button at 373.5 -> 373.
        // The frame is 640 wide; 480 + 30 + 4 high.
        LayoutCase{"FourPixelBorders", QRect(0, 0, 1024, 768), QMargins(4, 30, 4, 4),
                   QSize(632, 480), QPoint(192, 127), QPoint(263, 450), QPoint(373, 450)},
        // openbox: area 638 x 480, the box at 266.5 -> 266; the frame at 192 and (768 - 505) / 2.
        LayoutCase{"OpenboxFrame", QRect(0, 0, 1024, 768), QMargins(1, 20, 1, 5), QSize(638, 480),
                   QPoint(192, 131), QPoint(266, 450), QPoint(376, 450)},
        LayoutCase{"NoFrame", QRect(0, 0, 1024, 768), QMargins(), QSize(640, 480),
                   QPoint(192, 144), QPoint(267, 450), QPoint(377, 450)},
        LayoutCase{"OddScreenDropsHalfPixel", QRect(0, 0, 1025, 769), QMargins(), QSize(640, 480),
                   QPoint(192, 144), QPoint(267, 450), QPoint(377, 450)},
        LayoutCase{"SecondScreenBelowPanel", QRect(1920, 32, 1280, 992), QMargins(), QSize(640, 480),
                   QPoint(2240, 288), QPoint(267, 450), QPoint(377, 450)},
        LayoutCase{"ScreenSmallerThanWindow", QRect(0, 0, 600, 400), QMargins(3, 20, 3, 3),
                   QSize(634, 480), QPoint(0, 0), QPoint(264, 450), QPoint(374, 450)}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace anzan
