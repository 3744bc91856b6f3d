/*
 * Checks the pixel store that the drawing code works on: its logical size against its allocated
 * size, reading and writing of single pixels, copying, cloning and identity. The resize tests fill
 * a surface first and then use the old colour to tell whether the allocation was kept or replaced.
 * The copy tests give neighbouring pixels different colours, so that a shift or a wrong copying
 * order shows.
 */
#include "platform/gfx/surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "pixels.h"

namespace {

using namespace platform::gfx;
using gfx_testing::solid;

TEST(Surface, NewSurfaceIsOpaqueBlackOfItsSize) {
    Surface s(5, 3);
    EXPECT_EQ(s.width(), 5);
    EXPECT_EQ(s.height(), 3);
    EXPECT_EQ(s.pixel(4, 2), black);
    EXPECT_EQ(s.alpha(4, 2), 255);
}

// The expected allocation is separate from the asked size, because a surface may keep more memory
// than it shows. keeps_pixels tells whether the old content survives.
struct ResizeCase {
    const char* name;
    int width, height;
    Allocation allocation;
    int expect_alloc_w, expect_alloc_h;
    bool keeps_pixels;
};

void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.name; }

class SurfaceResize : public ::testing::TestWithParam<ResizeCase> {};

// Each case starts from 40 x 30 in one colour; a replaced allocation shows as black at (0, 0).
TEST_P(SurfaceResize, AllocationFollowsThePolicy) {
    const ResizeCase& c = GetParam();
    Surface s(40, 30);
    s.clear(make_color(1, 2, 3));
    ASSERT_TRUE(s.resize(c.width, c.height, c.allocation));
    EXPECT_EQ(s.width(), c.width);
    EXPECT_EQ(s.height(), c.height);
    EXPECT_EQ(s.allocated_width(), c.expect_alloc_w);
    EXPECT_EQ(s.allocated_height(), c.expect_alloc_h);
    EXPECT_EQ(s.pixel(0, 0), c.keeps_pixels ? make_color(1, 2, 3) : black);
}

// With keep_larger, one side that does not fit is enough for a new allocation of just the asked
// size: 50 x 8 gives 50 x 8, not 50 x 30, and the old pixels are lost.
INSTANTIATE_TEST_SUITE_P(Cases, SurfaceResize,
                         ::testing::Values(ResizeCase{"smaller_kept", 10, 8, Allocation::keep_larger, 40, 30, true},
                                           ResizeCase{"same_kept", 40, 30, Allocation::keep_larger, 40, 30, true},
                                           ResizeCase{"wider_grows", 50, 8, Allocation::keep_larger, 50, 8, false},
                                           ResizeCase{"smaller_exact", 10, 8, Allocation::exact, 10, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Surface, ShrunkSurfaceReadsOnlyItsLogicalArea) {
    Surface s(20, 20);
    s.clear(white);
    s.resize(5, 5);
    // This clear must stop at the 5 x 5 logical area; the white beyond it is looked for after
    // growing back.
    s.clear(make_color(9, 9, 9));
    EXPECT_EQ(s.pixel(5, 0), 0u);  // outside the logical size
    s.resize(20, 20);              // back within the allocation: old pixels show again
    EXPECT_EQ(s.pixel(4, 4), make_color(9, 9, 9));
    EXPECT_EQ(s.pixel(5, 5), white);
}

TEST(Surface, RefusesSizesBeyondTheLimit) {
    Surface s(4, 4);
    // A refused size does not leave the old 4 x 4 surface in place: it becomes invalid with width
    // 0, and stays usable for a later resize.
    EXPECT_FALSE(s.resize(40000, 10, Allocation::exact));
    EXPECT_FALSE(s.valid());
    EXPECT_EQ(s.width(), 0);
    EXPECT_TRUE(s.resize(4, 4));
    EXPECT_TRUE(s.valid());
}

TEST(Surface, PixelKeepsColourAndAlpha) {
    Surface s(2, 2);
    s.set_pixel(1, 1, make_color(200, 100, 50), 128);
    EXPECT_EQ(s.alpha(1, 1), 128);
    const Color c = s.pixel(1, 1);
    // At half alpha the colour may come back slightly rounded, hence the tolerance of 2; opaque
    // pixels are compared exactly.
    EXPECT_NEAR(red_of(c), 200, 2);
    EXPECT_NEAR(green_of(c), 100, 2);
    EXPECT_NEAR(blue_of(c), 50, 2);
}

TEST(Surface, CopyFromIsClippedToBothSurfaces) {
    Surface src = solid(4, 4, make_color(255, 0, 0));
    src.set_pixel(0, 0, make_color(0, 255, 0));
    Surface dst = solid(6, 6, white);
    // Source rectangle hanging over the source's left/top edge and a
    // destination past the right edge.
    dst.copy_from(src, {-1, -1, 3, 3}, 4, 0);
    EXPECT_EQ(dst.pixel(5, 1), make_color(0, 255, 0));  // source (0,0) lands one step in
    EXPECT_EQ(dst.pixel(4, 0), white);                  // the part outside the source
    EXPECT_EQ(dst.pixel(3, 1), white);
}

TEST(Surface, CopyWithinOneSurfaceOverlapping) {
    Surface s(1, 4);
    for (int y = 0; y < 4; ++y) s.set_pixel(0, y, make_color(y * 10, 0, 0));
    // The rows hold 0, 10, 20, 30 and must become 0, 0, 10, 20. Copying from the top without care
    // would read row 1 after overwriting it and spread 0 over all of them.
    s.copy_from(s, {0, 0, 1, 3}, 0, 1);  // shift down by one row
    EXPECT_EQ(s.pixel(0, 1), make_color(0, 0, 0));
    EXPECT_EQ(s.pixel(0, 2), make_color(10, 0, 0));
    EXPECT_EQ(s.pixel(0, 3), make_color(20, 0, 0));
}

TEST(Surface, CloneIsIndependent) {
    Surface s = solid(3, 3, white);
    Surface c = s.clone();
    s.clear(black);
    EXPECT_EQ(c.pixel(2, 2), white);
    EXPECT_EQ(c.width(), 3);
}

}  // namespace

namespace {

// Caches keep what they made from a surface by its id: a surface made
// where another one was must not pass for it.
TEST(Surface, IdsAreNeverGivenTwice) {
    std::uint64_t first = 0;
    {
        // The first surface is freed before one of equal size is made, so the second may get the
        // same address; an id derived from the address could then repeat.
        auto gone = std::make_unique<Surface>(8, 8);
        first = gone->id();
    }
    auto later = std::make_unique<Surface>(8, 8);
    EXPECT_NE(later->id(), first);
    EXPECT_NE(later->clone().id(), later->id());
    const std::uint64_t id = later->id();
    // A move hands over the id along with the pixels, while a clone has pixels of its own and so
    // needs a new id.
    Surface moved = std::move(*later);
    EXPECT_EQ(moved.id(), id) << "the pixels keep their id";
}

}  // namespace
