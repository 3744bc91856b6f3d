// The fingerprint that names kept backgrounds: nine quarter-point pixels,
// summed by rows then columns, the top byte folded into the low one.
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/color.h"
#include "platform/gfx/surface.h"
#include "ui/background_images.h"

namespace {

using platform::gfx::make_color;
using platform::gfx::Surface;

Surface filled(int width, int height, platform::gfx::Color colour) {
    Surface surface(width, height);
    surface.clear(colour);
    return surface;
}

std::string repeated(const std::string& six, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += six;
    return all;
}

TEST(BackgroundFingerprint, SumsRowsThenColumnsAndFoldsTheTopByte) {
    // Three red values of 1 in every row and column: 3 in byte 0.
    EXPECT_EQ(ui::fingerprint(filled(8, 8, make_color(1, 0, 0))), repeated("DAAAAA", 6));
    // Three blue values of 255: 0x02FD0000, plus its top byte 2.
    EXPECT_EQ(ui::fingerprint(filled(9, 9, make_color(0, 0, 255))), repeated("CAAANP", 6));

    // One pixel at the first quarter point shows in the first row's sum and
    // the first column's sum only.
    Surface one = filled(8, 8, make_color(0, 0, 0));
    one.set_pixel(2, 2, make_color(16, 0, 0));
    EXPECT_EQ(ui::fingerprint(one), "ABAAAA" + repeated("AAAAAA", 2) + "ABAAAA" + repeated("AAAAAA", 2));
}

TEST(BackgroundFingerprint, TinySurfacesHaveOne) {
    EXPECT_EQ(ui::fingerprint(filled(1, 1, make_color(1, 0, 0))).size(), 36u);
    EXPECT_EQ(ui::fingerprint(Surface(0, 0)), repeated("AAAAAA", 6));
}

}  // namespace
