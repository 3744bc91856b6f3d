/*
 * Checks the off-screen bitmap behind the drawing code: its rounding of sizes, its reuse of
 * memory, its clearing and its copying. The bitmap has a current size and an allocated size, which
 * differ only after a resize with the keep flag. The tests resize first, because that call creates
 * the pixels, and then read single pixels to see which colour survived.
 */
#include "render/vmem.h"

#include <gtest/gtest.h>

namespace {

using render::CHoldVmem;
using render::kVmemKeep;
using render::kVmemNoClear;

struct ResizeCase {
    const char* what;
    double width, height;
    int want_width, want_height;
};

// GoogleTest finds this overload by argument type and prints the label instead of the raw bytes of
// the struct when a case fails.
void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.what; }

class VmemRounding : public testing::TestWithParam<ResizeCase> {};

// 2.5 must become 3, which tells rounding half up from rounding half to even. Negative sizes end
// at 0, and the resize still reports success with 1.
TEST_P(VmemRounding, RoundsHalfUpAndNeverBelowZero) {
    const ResizeCase& c = GetParam();
    CHoldVmem v;
    ASSERT_EQ(render::vmem_resize(v, c.width, c.height, 0, render::kVmemBlack), 1);
    EXPECT_EQ(v.width(), c.want_width);
    EXPECT_EQ(v.height(), c.want_height);
    EXPECT_EQ(v.allocated_width(), c.want_width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, VmemRounding,
                         testing::Values(ResizeCase{"below half", 10.4, 3.49, 10, 3},
                                         ResizeCase{"half", 10.5, 2.5, 11, 3},
                                         ResizeCase{"negative", -3.7, -0.2, 0, 0}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so the blanks of the labels are replaced.
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST(Vmem, NegativeColourClearsWhite) {
    CHoldVmem v;
    render::vmem_resize(v, 4, 4, 0, -1);
    EXPECT_EQ(v.surface().pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(v.surface().pixel(3, 3), 0xFFFFFFu);
}

// The 10x8 request fits into 40x30, so the allocation stays and only the current size shrinks.
// Without kVmemNoClear the new area is still filled, up to its last pixel (9, 7).
TEST(Vmem, KeepFlagReusesLargerAllocationAndClearsTheNewSize) {
    CHoldVmem v;
    render::vmem_resize(v, 40, 30, 0, render::kVmemRed);
    render::vmem_resize(v, 10, 8, kVmemKeep, render::kVmemGreen);
    EXPECT_EQ(v.width(), 10);
    EXPECT_EQ(v.height(), 8);
    EXPECT_EQ(v.allocated_width(), 40);
    EXPECT_EQ(v.allocated_height(), 30);
    EXPECT_EQ(v.surface().pixel(0, 0), static_cast<unsigned>(render::kVmemGreen));
    EXPECT_EQ(v.surface().pixel(9, 7), static_cast<unsigned>(render::kVmemGreen));

    // The next larger request without the flag allocates exactly.
    render::vmem_resize(v, 50, 20, 0, render::kVmemBlack);
    EXPECT_EQ(v.allocated_width(), 50);
    EXPECT_EQ(v.allocated_height(), 20);
}

// Red from the first call must remain: with both flags and a large enough allocation the green is
// ignored.
TEST(Vmem, KeepWithoutClearLeavesThePixels) {
    CHoldVmem v;
    render::vmem_resize(v, 20, 20, 0, render::kVmemRed);
    render::vmem_resize(v, 10, 10, kVmemKeep | kVmemNoClear, render::kVmemGreen);
    EXPECT_EQ(v.surface().pixel(5, 5), static_cast<unsigned>(render::kVmemRed));
}

// Both dimensions must fit for reuse. 12x6 has a smaller area than 10x10 but is too wide, so a new
// bitmap is made, and it is cleared despite kVmemNoClear because it has no earlier pixels to keep.
TEST(Vmem, KeepFlagWithTooSmallAllocationMakesANewClearedOne) {
    CHoldVmem v;
    render::vmem_resize(v, 10, 10, 0, render::kVmemRed);
    render::vmem_resize(v, 12, 6, kVmemKeep | kVmemNoClear, render::kVmemGreen);
    EXPECT_EQ(v.allocated_width(), 12);
    EXPECT_EQ(v.allocated_height(), 6);
    EXPECT_EQ(v.surface().pixel(11, 5), static_cast<unsigned>(render::kVmemGreen));
}

TEST(Vmem, CanvasFollowsResizes) {
    CHoldVmem v;
    render::vmem_resize(v, 4, 4, 0, render::kVmemBlack);
    // Uses the canvas once while the bitmap is 4x4. The later fill at (20, 20) lies outside that
    // size, so it shows up only if the canvas draws on the new bitmap.
    v.canvas().fill_rect({0, 0, 4, 4}, 0x123456);
    render::vmem_resize(v, 30, 30, 0, render::kVmemBlack);
    v.canvas().fill_rect({20, 20, 5, 5}, 0x654321);
    EXPECT_EQ(v.surface().pixel(22, 22), 0x654321u);
}

TEST(Vmem, ClearWhiteClearsTheCurrentSize) {
    CHoldVmem v;
    render::vmem_resize(v, 6, 6, 0, render::kVmemBlack);
    render::vmem_clear_white(v);
    EXPECT_EQ(v.surface().pixel(5, 5), 0xFFFFFFu);
}

TEST(Vmem, CopyNeedsASourceAndTakesItsSizeAndPixels) {
    CHoldVmem destination;
    EXPECT_EQ(render::vmem_copy(destination, nullptr), 0);

    CHoldVmem source;
    render::vmem_resize(source, 7, 5, 0, render::kVmemBlack);
    source.surface().set_pixel(6, 4, 0xABCDEF);
    // The destination starts larger and red, so the size 7x5 and the black pixel at (0, 0) can
    // come only from the source.
    render::vmem_resize(destination, 100, 100, 0, render::kVmemRed);
    ASSERT_EQ(render::vmem_copy(destination, &source), 1);
    EXPECT_EQ(destination.width(), 7);
    EXPECT_EQ(destination.height(), 5);
    EXPECT_EQ(destination.surface().pixel(6, 4), 0xABCDEFu);
    EXPECT_EQ(destination.surface().pixel(0, 0), 0u);
}

}  // namespace
