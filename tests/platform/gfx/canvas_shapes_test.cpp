/*
 * Draws one shape or a few on a plain surface and checks which pixels changed, by the bounding box
 * of everything unlike the background, by the set of colours present or by single pixels.
 * Rectangles, ellipses, lines, polygons and gradients come first, then blending and the clip
 * stack. The last test keeps one canvas while its surface is resized and moved, which relies on
 * the canvas following the surface and not a buffer it once had.
 */
#include <gtest/gtest.h>

#include "pixels.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/surface.h"

namespace {

using namespace platform::gfx;
using gfx_testing::colours_of;
using gfx_testing::ink_box;
using gfx_testing::solid;

constexpr Color red = make_color(255, 0, 0);
constexpr Color blue = make_color(0, 0, 255);

TEST(CanvasShapes, FillRectCoversExactlyItsPixels) {
    Surface s = solid(10, 10, white);
    Canvas c(s);
    c.fill_rect({2, 3, 4, 5}, red);
    EXPECT_EQ(ink_box(s, white), (Rect{2, 3, 4, 5}));
    // Exactly two colours means that no edge pixel was blended, although antialiasing was not
    // turned off.
    EXPECT_EQ(colours_of(s), (std::set<Color>{white, red}));
}

class FramePen : public ::testing::TestWithParam<int> {};

TEST_P(FramePen, FrameIsPenWidthWideInsideTheRectangle) {
    const int pen = GetParam();
    Surface s = solid(20, 20, white);
    Canvas c(s);
    c.frame_rect({2, 2, 16, 16}, red, pen);
    EXPECT_EQ(ink_box(s, white), (Rect{2, 2, 16, 16}));
    // The rectangle covers 2 to 17 both ways. With a pen of 3 the left band is 2 to 4 and the
    // right one 15 to 17, so 5 and 14 are the first white pixels inside.
    for (int i = 0; i < pen; ++i) {
        EXPECT_EQ(s.pixel(2 + i, 10), red) << "left band " << i;
        EXPECT_EQ(s.pixel(17 - i, 10), red) << "right band " << i;
        EXPECT_EQ(s.pixel(10, 2 + i), red) << "top band " << i;
        EXPECT_EQ(s.pixel(10, 17 - i), red) << "bottom band " << i;
    }
    EXPECT_EQ(s.pixel(2 + pen, 10), white);
    EXPECT_EQ(s.pixel(17 - pen, 10), white);
    EXPECT_EQ(s.pixel(10, 10), white);
}

INSTANTIATE_TEST_SUITE_P(Widths, FramePen, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "pen_" + std::to_string(info.param); });

TEST(CanvasShapes, EllipseFillsCentreNotCorners) {
    Surface s = solid(20, 20, white);
    Canvas c(s);
    c.fill_ellipse({0, 0, 20, 20}, blue);
    EXPECT_EQ(s.pixel(10, 10), blue);
    EXPECT_EQ(s.pixel(0, 0), white);
    EXPECT_EQ(s.pixel(19, 19), white);
    c.frame_ellipse({0, 0, 20, 20}, red, 2);
    EXPECT_EQ(s.pixel(10, 10), blue);  // outline leaves the inside alone
    EXPECT_EQ(s.pixel(10, 1), red);
    EXPECT_EQ(s.pixel(1, 10), red);
}

TEST(CanvasShapes, AntialiasOffLeavesOnlyTheTwoColours) {
    Surface s = solid(30, 30, white);
    Canvas c(s);
    c.set_antialias(Antialias::off);
    // The fractional edges cut through pixels, which would give mixed tones with smoothing on; the
    // second surface shows that the same ellipse does so by default.
    c.fill_ellipse({3.3, 2.7, 21.5, 17.2}, blue);
    c.draw_line({0, 0}, {29, 17}, blue, 1.5);
    EXPECT_EQ(colours_of(s), (std::set<Color>{white, blue}));
    Surface smooth = solid(30, 30, white);
    Canvas sc(smooth);
    sc.fill_ellipse({3.3, 2.7, 21.5, 17.2}, blue);
    EXPECT_GT(colours_of(smooth).size(), 2u);
}

TEST(CanvasShapes, LineRunsThroughThePixelsItNames) {
    Surface s = solid(10, 10, white);
    Canvas c(s);
    c.set_antialias(Antialias::off);
    // Both end pixels belong to the line: 1 to 8 is 8 pixels wide, not 7.
    c.draw_line({1, 5}, {8, 5}, red);
    EXPECT_EQ(ink_box(s, white), (Rect{1, 5, 8, 1}));
}

TEST(CanvasShapes, PolygonAndRoundedRect) {
    Surface s = solid(20, 20, white);
    Canvas c(s);
    const PointF triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    // The slanted side runs where x + y = 20, so (2, 2) lies inside and (17, 17) beyond it.
    c.fill_polygon(triangle, red);
    EXPECT_EQ(s.pixel(2, 2), red);
    EXPECT_EQ(s.pixel(17, 17), white);
    Surface r = solid(20, 20, white);
    Canvas rc(r);
    rc.fill_rounded_rect({0, 0, 20, 20}, 6, blue);
    EXPECT_EQ(r.pixel(10, 10), blue);
    EXPECT_EQ(r.pixel(0, 0), white);  // corner cut
    EXPECT_EQ(r.pixel(10, 0), blue);  // straight edge kept
}

TEST(CanvasShapes, VerticalGradientRunsFromTopColourToBottomColour) {
    Surface s = solid(4, 101, white);
    Canvas c(s);
    // Colours are taken at pixel centres: row 50 of 101 is at 50.5 / 101 = 0.5, giving red 100 and
    // green 50, while row 0 gives 200 * 0.5 / 101, about 1, and not 0.
    c.fill_gradient({0, 0, 4, 101}, make_color(0, 0, 0), make_color(200, 100, 0), GradientDirection::vertical);
    EXPECT_NEAR(red_of(s.pixel(1, 0)), 1, 2);
    EXPECT_NEAR(red_of(s.pixel(1, 100)), 199, 2);
    EXPECT_NEAR(red_of(s.pixel(1, 50)), 100, 3);
    EXPECT_NEAR(green_of(s.pixel(1, 50)), 50, 3);
}

TEST(CanvasShapes, AlphaBlendsOverWhatIsThere) {
    Surface s = solid(4, 4, white);
    Canvas c(s);
    c.fill_rect({0, 0, 4, 4}, black, 0.5);
    EXPECT_NEAR(red_of(s.pixel(1, 1)), 128, 2);
    EXPECT_EQ(s.alpha(1, 1), 255);
}

TEST(CanvasShapes, ClipLimitsDrawingUntilPopped) {
    Surface s = solid(10, 10, white);
    Canvas c(s);
    c.push_clip({0, 0, 5, 10});
    c.push_clip({0, 0, 10, 3});  // intersects with the first
    c.fill_rect({0, 0, 10, 10}, red);
    EXPECT_EQ(ink_box(s, white), (Rect{0, 0, 5, 3}));
    // Popping brings back the first clip alone, so blue reaches row 9 but still stops before
    // column 5.
    c.pop_clip();
    c.fill_rect({0, 0, 10, 10}, blue);
    EXPECT_EQ(s.pixel(4, 9), blue);
    EXPECT_EQ(s.pixel(5, 0), white);
    c.pop_clip();
    c.fill_rect({9, 9, 1, 1}, red);
    EXPECT_EQ(s.pixel(9, 9), red);
}

TEST(CanvasShapes, CanvasFollowsItsSurfaceThroughResizesAndMoves) {
    Surface s = solid(4, 4, white);
    Canvas c(s);
    // The clip is larger than the 4 by 4 surface and must be kept as given: cut down to that size,
    // it would stop the fill at (25, 15) after the resize.
    c.push_clip({0, 0, 30, 30});
    s.resize(30, 20);  // a new buffer
    s.clear(white);
    c.fill_rect({25, 15, 2, 2}, red);
    EXPECT_EQ(s.pixel(26, 16), red);
    s.resize(10, 10);  // the same buffer, smaller
    c.fill_rect({0, 0, 30, 30}, blue);
    EXPECT_EQ(s.pixel(9, 9), blue);
    s.resize(30, 20);
    EXPECT_EQ(s.pixel(26, 16), red);  // outside the small size: untouched
    Surface moved = std::move(s);
    // The canvas was made on s, yet it has to draw into the surface that now holds the pixels.
    c.copy_surface(solid(2, 2, black), 0, 0);
    EXPECT_EQ(moved.pixel(1, 1), black);
}

}  // namespace
