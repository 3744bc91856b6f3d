// Surfaces with a device scale: logical sizes and points outside, device
// pixels inside; pixel operations between surfaces of one scale or two; and
// drawing that uses every device pixel, so that texts and lines are sharp.
#include <gtest/gtest.h>

#include <cmath>

#include "pixels.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/image_encoder.h"
#include "platform/gfx/surface.h"
#include "platform/text/codec.h"

namespace {

using namespace platform::gfx;

constexpr Color kRed = make_color(255, 0, 0);
constexpr Color kBlue = make_color(0, 0, 255);

// The device pixel (x, y) of a surface's rows, as a colour.
Color device_pixel(const Surface& s, int x, int y) {
    const Surface::Rows rows = s.rows();
    const std::uint32_t p = rows.data[static_cast<std::size_t>(y) * rows.stride_pixels + x];
    return make_color((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

TEST(DeviceScale, SizesAreLogicalAndRowsAreDevicePixels) {
    Surface s(10, 6, 2);
    EXPECT_EQ(s.scale(), 2);
    EXPECT_EQ(s.width(), 10);
    EXPECT_EQ(s.height(), 6);
    EXPECT_EQ(s.rows().width, 20);
    EXPECT_EQ(s.rows().height, 12);
    ASSERT_TRUE(s.resize(7, 5));
    EXPECT_EQ(s.width(), 7);
    EXPECT_EQ(s.allocated_width(), 10);
    EXPECT_EQ(s.rows().width, 14);
    // A point writes all its device pixels and reads as itself.
    s.set_pixel(3, 2, kRed);
    EXPECT_EQ(s.pixel(3, 2), kRed);
    for (const auto& [x, y] : {std::pair{6, 4}, {7, 4}, {6, 5}, {7, 5}}) EXPECT_EQ(device_pixel(s, x, y), kRed);
    EXPECT_EQ(device_pixel(s, 8, 4), black);
    EXPECT_EQ(s.clone().scale(), 2);
}

TEST(DeviceScale, NewSurfacesTakeTheDefaultAndPicturesKeepTheirPixels) {
    Surface pixels(3, 2, 1);
    pixels.clear(kBlue);
    std::string png;
    ASSERT_TRUE(encode_image(pixels, ImageFormat::png, 90, png).ok);
    Surface::set_default_scale(2);
    Surface drawn(4, 4);
    const std::optional<Image> picture = Image::decode_memory(png);
    const std::optional<Image> smaller = picture ? std::optional<Image>(picture->scaled(2, 1)) : std::nullopt;
    Surface::set_default_scale(1);
    EXPECT_EQ(drawn.scale(), 2);
    EXPECT_EQ(Surface(4, 4).scale(), 1);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels().scale(), 1);
    EXPECT_EQ(picture->width(), 3);
    ASSERT_TRUE(smaller);
    EXPECT_EQ(smaller->pixels().scale(), 1);
}

// Copies and raster operations between surfaces of the same scale move
// device pixels as they are; between scales each takes the nearest pixel.
TEST(DeviceScale, CopiesKeepTheDevicePixelsOrTakeTheNearest) {
    Surface fine(4, 4, 2);
    fine.clear(white);
    Canvas(fine).fill_rect(RectF(0, 0, 0.5, 4), kRed);  // the left device column only
    Surface same(4, 4, 2);
    same.copy_from(fine, {0, 0, 2, 4}, 1, 0);
    EXPECT_EQ(device_pixel(same, 2, 3), kRed);
    EXPECT_EQ(device_pixel(same, 3, 3), white);

    Surface coarse(4, 4, 1);
    coarse.clear(white);
    coarse.set_pixel(1, 1, kBlue);
    Surface up(4, 4, 2);
    up.clear(black);
    Canvas(up).copy_surface(coarse);
    for (const auto& [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}}) EXPECT_EQ(device_pixel(up, x, y), kBlue);
    EXPECT_EQ(device_pixel(up, 4, 2), white);

    // AND with a coarse mask and inversion act on the device pixels.
    Surface target(4, 4, 2);
    target.clear(make_color(255, 255, 255));
    Canvas raster(target);
    raster.raster(coarse, RasterOp::and_source);
    EXPECT_EQ(device_pixel(target, 3, 3), kBlue);
    EXPECT_EQ(device_pixel(target, 4, 3), white);
    raster.invert_rect({0, 0, 1, 1});
    EXPECT_EQ(device_pixel(target, 1, 1), black);
    EXPECT_EQ(device_pixel(target, 2, 1), white);
}

// A one-pixel line at scale 2 covers two device pixels with full colour and
// no half-tone beside them; a text has about twice its edge pixels.
TEST(DeviceScale, LinesAndTextsUseEveryDevicePixel) {
    Surface s(20, 20, 2);
    s.clear(white);
    Canvas canvas(s);
    canvas.draw_line({5, 2}, {5, 17}, black);
    for (int x = 8; x <= 13; ++x) {
        const Color expected = x == 10 || x == 11 ? black : white;
        EXPECT_EQ(device_pixel(s, x, 20), expected) << x;
    }

    Font font;
    font.face = platform::text::to_cp932("ＭＳ Ｐゴシック");
    font.height = 16;
    const std::string text = platform::text::to_cp932("日本語 Ag");
    // Pixels that are neither the background nor the ink: the edges.
    auto edge_pixels = [](const Surface& surface) {
        const Surface::Rows rows = surface.rows();
        int count = 0;
        for (int y = 0; y < rows.height; ++y)
            for (int x = 0; x < rows.width; ++x) {
                const std::uint32_t p = rows.data[static_cast<std::size_t>(y) * rows.stride_pixels + x] & 0xFF;
                if (p > 40 && p < 215) ++count;
            }
        return count;
    };
    Surface one(120, 24, 1), two(120, 24, 2);
    for (Surface* target : {&one, &two}) {
        target->clear(white);
        Canvas(*target).draw_text(text, font, 2, 2, black);
    }
    // Edges are lines: twice the resolution gives about twice the edge
    // pixels, not four times (a picture scaled up would have them all
    // blurred into four times as many).
    const double ratio = static_cast<double>(edge_pixels(two)) / edge_pixels(one);
    EXPECT_GT(ratio, 1.4);
    EXPECT_LT(ratio, 3.0);
    // The text stands in the same logical place.
    EXPECT_NEAR(gfx_testing::ink_box(one, white).x, gfx_testing::ink_box(two, white).x, 1);
    EXPECT_NEAR(gfx_testing::ink_box(one, white).width, gfx_testing::ink_box(two, white).width, 2);
}

}  // namespace
