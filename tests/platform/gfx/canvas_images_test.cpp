/*
 * Draws tiny surfaces of a few plain colours onto a second one and reads pixels back, so that each
 * expectation can be worked out by hand. The first tests go through stretching, alpha, a colour
 * key and plain copying. The Raster cases then combine colour bits one operation at a time, and
 * the last tests chain such operations and hold them to a clip.
 */
#include <gtest/gtest.h>

#include "pixels.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/surface.h"

namespace {

using namespace platform::gfx;
using gfx_testing::colours_of;
using gfx_testing::ink_box;
using gfx_testing::solid;

constexpr Color red = make_color(255, 0, 0);
constexpr Color green = make_color(0, 255, 0);

Surface checker() {
    Surface s(2, 2);
    s.set_pixel(0, 0, black);
    s.set_pixel(1, 0, white);
    s.set_pixel(0, 1, white);
    s.set_pixel(1, 1, black);
    return s;
}

TEST(CanvasImages, NearestStretchKeepsHardEdges) {
    const Surface src = checker();
    Surface dst = solid(4, 4, red);
    Canvas c(dst);
    c.draw_surface(src, {0, 0, 4, 4}, Sampling::nearest);
    // Each source pixel becomes a 2 by 2 block, so halving a target coordinate gives its source
    // pixel: (2, 1) comes from (1, 0), an odd sum, and is white.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.pixel(x, y), ((x / 2 + y / 2) % 2 == 0) ? black : white) << x << "," << y;
}

TEST(CanvasImages, SmoothStretchBlendsNeighbours) {
    const Surface src = checker();
    Surface dst = solid(8, 8, red);
    Canvas c(dst);
    c.draw_surface(src, {0, 0, 8, 8}, Sampling::smooth);
    EXPECT_GT(colours_of(dst).size(), 2u);
    EXPECT_EQ(colours_of(dst).count(red), 0u);  // covers the whole destination
}

TEST(CanvasImages, PartOfASourceStretched) {
    Surface src = solid(4, 4, white);
    src.set_pixel(3, 3, green);
    Surface dst = solid(6, 6, red);
    Canvas c(dst);
    // Only the green corner pixel is taken; it grows to cover 1 to 3 both ways, with (2, 2) in its
    // middle.
    c.draw_surface(src, Rect{3, 3, 1, 1}, {1, 1, 3, 3});
    EXPECT_EQ(ink_box(dst, red), (Rect{1, 1, 3, 3}));
    EXPECT_EQ(dst.pixel(2, 2), green);
}

TEST(CanvasImages, SourceRectBeyondTheSourceShrinksTheDestination) {
    Surface src = solid(2, 2, green);
    Surface dst = solid(8, 8, red);
    Canvas c(dst);
    // The scale stays 8 / 4 = 2 when the source is cut to the 2 by 2 pixels it has, so they cover
    // 4 by 4 and are not stretched over all 8.
    c.draw_surface(src, Rect{0, 0, 4, 4}, {0, 0, 8, 8});  // only the left-top half exists
    EXPECT_EQ(ink_box(dst, red), (Rect{0, 0, 4, 4}));
}

TEST(CanvasImages, AlphaFactorHalfOverWhite) {
    Surface src = solid(2, 2, black);
    Surface dst = solid(2, 2, white);
    Canvas c(dst);
    // Black at half strength over white gives 255 * 0.5 = 127.5, hence 128 with room for rounding.
    c.draw_surface(src, {0, 0, 2, 2}, Sampling::nearest, 0.5);
    EXPECT_NEAR(red_of(dst.pixel(0, 0)), 128, 2);
    EXPECT_NEAR(blue_of(dst.pixel(1, 1)), 128, 2);
}

TEST(CanvasImages, ImageWithTransparencyBlends) {
    Surface pixels(1, 1);
    pixels.set_pixel(0, 0, red, 0);
    const Image image = Image::from_surface(pixels);
    EXPECT_TRUE(image.has_alpha());
    Surface dst = solid(2, 2, white);
    Canvas c(dst);
    c.draw_image(image, {0, 0, 2, 2});
    EXPECT_EQ(dst.pixel(1, 1), white);
}

TEST(CanvasImages, KeyedBlitLeavesOutTheKeyColour) {
    Surface src = solid(2, 1, green);
    src.set_pixel(1, 0, make_color(255, 0, 255));
    Surface dst = solid(4, 2, white);
    Canvas c(dst);
    // Each source pixel is two columns wide in the target: 0 and 1 turn green, 2 and 3 match the
    // key and stay white.
    c.draw_surface_keyed(src, {0, 0, 2, 1}, {0, 0, 4, 2}, make_color(255, 0, 255));
    EXPECT_EQ(dst.pixel(1, 1), green);
    EXPECT_EQ(dst.pixel(2, 0), white);
    EXPECT_EQ(dst.pixel(3, 1), white);
}

TEST(CanvasImages, CopySurfaceReplacesPixelsAtTheOffset) {
    Surface src = solid(3, 2, green);
    src.set_pixel(0, 0, red, 0);  // transparent: copied as it is, not blended
    Surface dst = solid(5, 5, white);
    Canvas c(dst);
    c.copy_surface(src, 1, 2);
    EXPECT_EQ(dst.alpha(1, 2), 0);
    EXPECT_EQ(dst.pixel(3, 3), green);
    EXPECT_EQ(ink_box(dst, white), (Rect{1, 2, 3, 2}));
    // The same with a clip goes another way and must agree inside the clip.
    Surface clipped = solid(5, 5, white);
    Canvas cc(clipped);
    // The copy spans columns 1 to 3; the clip ends after column 2, so column 3 must stay white.
    cc.push_clip({0, 0, 3, 5});
    cc.copy_surface(src, 1, 2);
    EXPECT_EQ(clipped.alpha(1, 2), 0);
    EXPECT_EQ(clipped.pixel(2, 3), green);
    EXPECT_EQ(clipped.pixel(3, 3), white);
}

struct RasterCase {
    const char* name;
    RasterOp op;
    Color dest, source, expected;
};

void PrintTo(const RasterCase& c, std::ostream* out) { *out << c.name; }

class Raster : public ::testing::TestWithParam<RasterCase> {};

TEST_P(Raster, CombinesColourBits) {
    const RasterCase& r = GetParam();
    Surface dst = solid(3, 3, r.dest);
    Surface src = solid(3, 3, r.source);
    Canvas c(dst);
    // The rectangle picks the source part and 1, 1 is where it lands: pixels 1 to 2 both ways are
    // combined, row and column 0 are not.
    c.raster(src, {0, 0, 2, 2}, 1, 1, r.op);
    EXPECT_EQ(dst.pixel(2, 2), r.expected);
    EXPECT_EQ(dst.alpha(2, 2), 255);
    EXPECT_EQ(dst.pixel(0, 0), r.dest);  // outside the rectangle
}

// The results are plain bit arithmetic per channel: 0xF0 and 0x3C give 0x30, and 0x00FF0F inverted
// is 0xFF00F0. The labels become test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ops, Raster,
    ::testing::Values(RasterCase{"and_black_mask", RasterOp::and_source, 0x123456, black, black},
                      RasterCase{"and_white_mask", RasterOp::and_source, 0x123456, white, 0x123456},
                      RasterCase{"and_bits", RasterOp::and_source, 0xF0F0F0, 0x3C3C3C, 0x303030},
                      RasterCase{"or_black", RasterOp::or_source, 0x123456, black, 0x123456},
                      RasterCase{"or_bits", RasterOp::or_source, 0xF00F00, 0x0F00F0, 0xFF0FF0},
                      RasterCase{"copy", RasterOp::copy, white, 0x123456, 0x123456},
                      RasterCase{"copy_inverted", RasterOp::copy_inverted, white, 0x00FF0F, 0xFF00F0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasRaster, MaskComposesThePressedPictureInsideTheRegion) {
    // up picture red, down picture green, mask black on the left column.
    Surface composed = solid(2, 1, red);
    Surface down = solid(2, 1, green);
    Surface mask = solid(2, 1, white);
    mask.set_pixel(0, 0, black);
    Surface work(2, 1);
    Canvas cc(composed), wc(work);
    // The and with the mask blackens the left pixel and keeps the right one red. The inverted mask
    // is white on the left, so the and with the down picture leaves green there and black on the
    // right. Black adds nothing in the final or, which joins the two halves: green, red.
    cc.raster(mask, RasterOp::and_source);
    wc.raster(mask, RasterOp::copy_inverted);
    wc.raster(down, RasterOp::and_source);
    cc.raster(work, RasterOp::or_source);
    EXPECT_EQ(composed.pixel(0, 0), green);
    EXPECT_EQ(composed.pixel(1, 0), red);
}

TEST(CanvasRaster, InvertAndRasterKeepToTheClip) {
    Surface s = solid(4, 4, black);
    Canvas c(s);
    c.push_clip({0, 0, 2, 4});
    c.invert_rect({0, 0, 4, 4});
    EXPECT_EQ(s.pixel(1, 3), white);
    EXPECT_EQ(s.pixel(2, 0), black);
    // Column 0 is white by now and an or with red leaves it so; column 3 is still black and would
    // turn red if the clip were ignored.
    c.raster(solid(4, 4, red), RasterOp::or_source);
    EXPECT_EQ(s.pixel(0, 0), white);
    EXPECT_EQ(s.pixel(3, 0), black);
}

}  // namespace
