/*
 * Checks how text is split into lines, which font it gets and where its pixels land. Splitting and
 * font choice are tested on return values alone; the drawing tests paint onto a white 200x200
 * surface and measure the box around whatever is no longer white. The item tests add a shelf view
 * on top of that surface, so their positions pass through the world-to-pixel mapping first. Limits
 * on the boxes are mostly a pixel or more wider than the computed cell, since glyphs do not fill
 * their cells exactly.
 */
#include "render/text_drawing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/text/codec.h"
#include "render/vmem.h"
#include "shelf/shelf.h"
#include "tests/support/case_names.h"
#include "tests/support/shelf_access.h"

namespace {

using platform::gfx::Color;
using platform::gfx::Rect;
using platform::gfx::Surface;
using render::CHoldVmem;

constexpr Color kWhite = 0xFFFFFF;

// Bounding box of the pixels that are not white inside the columns
// [from_x, to_x) (the whole height).
Rect ink_between(const Surface& s, int from_x, int to_x) {
    // The start values are inverted so that the first inked pixel replaces all four; right stays
    // -1 when no pixel differs from white.
    int left = s.width(), top = s.height(), right = -1, bottom = -1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = std::max(0, from_x); x < std::min(s.width(), to_x); ++x)
            if (s.pixel(x, y) != kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    // The edges are inclusive, hence the + 1: ink in columns 5 to 7 gives a width of 3.
    return {left, top, right - left + 1, bottom - top + 1};
}
Rect ink(const Surface& s) { return ink_between(s, 0, s.width()); }

std::string sjis(const char* utf8) { return platform::text::to_cp932(utf8); }

class TextSurface : public testing::Test {
protected:
    // Runs before each test, and white matters because the ink helpers count every other colour as
    // text.
    void SetUp() override { render::vmem_resize(v, 200, 200, 0, render::kVmemWhite); }
    CHoldVmem v;
};

// ---- count_text_lines -----------------------------------------------------

struct LinesCase {
    const char* name;
    std::string text;
    // The longest line is counted in bytes, not characters: 0x83 0x5F followed by "_x" is three
    // characters but gives 4.
    int lines, longest;
};

// GoogleTest finds this by argument type and prints the case name in failure messages instead of
// the raw text bytes.
void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }

class CountTextLines : public testing::TestWithParam<LinesCase> {};

TEST_P(CountTextLines, SplitsAtEveryDoubleUnderscore) {
    // No case expects -1, so a call that leaves the value unwritten fails.
    int longest = -1;
    EXPECT_EQ(render::count_text_lines(GetParam().text, &longest), GetParam().lines);
    EXPECT_EQ(longest, GetParam().longest);
}

INSTANTIATE_TEST_SUITE_P(Texts, CountTextLines,
                         testing::Values(LinesCase{"one_line", "abc", 1, 3},
                                         LinesCase{"break_at_the_end", "a__bcd__", 3, 3}, LinesCase{"empty", "", 1, 0},
                                         LinesCase{"three_underscores", "ab___c", 2, 2},
                                         LinesCase{"four_underscores", "a____b", 3, 1},
                                         // 0x83 0x5F is one character: its second byte is no underscore.
                                         LinesCase{"second_byte_and_one_underscore", "\x83\x5F_x", 1, 4},
                                         LinesCase{"second_byte_and_a_break", "\x83\x5F__x", 2, 2}),
                         testing_support::CaseName());

// ---- fonts ----------------------------------------------------------------

TEST(FontDescription, DefaultsHeightAndFace) {
    // A height of 0.4 would cut down to 0; the result must be at least 1.
    const auto defaults = render::make_font_description(0.4);
    EXPECT_EQ(defaults.height, 1);
    EXPECT_EQ(defaults.weight, 400);
    EXPECT_EQ(defaults.face, sjis("ＭＳ Ｐ明朝"));

    platform::gfx::Font given;
    given.weight = 700;
    given.face = "";
    // The height comes from the first argument and is cut, not rounded, from 12.9 to 12, while the
    // weight is taken over from the given font.
    const auto from_given = render::make_font_description(12.9, {}, &given);
    EXPECT_EQ(from_given.height, 12);
    EXPECT_EQ(from_given.weight, 700);
    EXPECT_EQ(from_given.face, sjis("ＭＳ Ｐ明朝"));

    EXPECT_EQ(render::make_font_description(20, "arial", &given).face, "arial");
}

// ---- drawing --------------------------------------------------------------

// The colours a text was drawn with: only the text and the paper without
// anti-aliasing, shades in between with it.
TEST_F(TextSurface, AaSwitchChoosesCrispOrSmoothText) {
    for (int aa : {0, 1}) {
        SCOPED_TRACE(aa);
        // Both passes share one surface, so the crisp text must be wiped before the smooth text's
        // colours are collected.
        render::vmem_clear_white(v);
        render::draw_text(v.canvas(), sjis("漢字テスト"), render::kGothicFace, aa, 10, 10, 30, 0);
        std::set<Color> colours;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) colours.insert(v.surface().pixel(x, y));
        if (aa == 0)
            EXPECT_EQ(colours, (std::set<Color>{0, kWhite}));
        else
            EXPECT_GT(colours.size(), 2u);
    }
}

TEST_F(TextSurface, GdiTextSitsAtTheRoundedTopLeftWithOptionalBackground) {
    // 20.5 rounds up to column 21 and 30.4 down to row 30, so the neighbours at column 20 and row
    // 29 have to stay white.
    render::draw_text_gdi(v.canvas(), "HH", 0, "arial", 20.5, 30.4, 20, 0x00FF00);
    // The cell behind the text is filled from the rounded point on.
    EXPECT_EQ(v.surface().pixel(21, 30), 0x00FF00u);
    EXPECT_EQ(v.surface().pixel(20, 30), kWhite);
    EXPECT_EQ(v.surface().pixel(21, 29), kWhite);

    render::vmem_clear_white(v);
    render::draw_text_gdi(v.canvas(), "HH", 0, "arial", 20.5, 30.4, 20);
    const Rect box = ink(v.surface());
    EXPECT_GE(box.x, 21);
    EXPECT_GE(box.y, 30);
    // The cell covers rows 30 to 50 for a height of 20; one more pixel is allowed.
    EXPECT_LE(box.y + box.height, 51);
    EXPECT_EQ(v.surface().pixel(21, 30), kWhite);  // transparent: no background
}

// Here x is the right edge of the column: a 30 pixel wide column at x = 100 takes up about 70 to
// 100, with one pixel of slack on either side.
TEST_F(TextSurface, VerticalFaceRunsDownLeftOfXInBothModes) {
    for (int aa : {0, 1}) {
        SCOPED_TRACE(aa);
        render::vmem_clear_white(v);
        render::draw_text(v.canvas(), sjis("縦書き"), render::kVerticalGothicFace, aa, 100, 20, 30, 0);
        const Rect box = ink(v.surface());
        ASSERT_FALSE(box.empty());
        EXPECT_GE(box.x, 100 - 31);
        EXPECT_LE(box.x + box.width, 101);
        EXPECT_GT(box.height, 60);  // three characters downwards
        EXPECT_GE(box.y, 20);
    }
}

// ---- item texts -----------------------------------------------------------

// A shelf whose view maps world units 1:1 to the 200x200 surface: world y
// grows upwards, so world y = 200 - pixel row.
class ItemText : public TextSurface {
protected:
    void SetUp() override {
        // The override replaces the base version, so without this call the surface would have no
        // size and no white paper.
        TextSurface::SetUp();
        writable(tana).world_size()[0] = 0;
        writable(tana).world_size()[1] = 0;
        writable(tana).world_size()[2] = 200;
        writable(tana).world_size()[3] = 200;
        tana.set_zoom(1);
        writable(tana).view_pixel_width() = 200;
        writable(tana).view_pixel_height() = 200;
    }
    // x, y and height are world units, and y is the top edge of the text: y = 180 starts at pixel
    // row 20.
    void draw(const std::string& text, bool vertical, double x, double y, double height) {
        render::draw_item_text(item, tana, vertical, 0, x, y, height, v.canvas(), text, 0);
    }
    shelf::CHoldTana tana;
    shelf::CHoldBind item;
};

TEST_F(ItemText, VerticalColumnsAreCentredOnXFirstOnTheRight) {
    const std::string two = sjis("あい__うえ");
    draw(two, true, 100, 180, 20);
    // First column x + 2 .. x + 22, second x - 20 .. x: both hold ink.
    EXPECT_FALSE(ink_between(v.surface(), 103, 125).empty());
    EXPECT_FALSE(ink_between(v.surface(), 78, 99).empty());
    const Rect all = ink(v.surface());
    // The two columns span 80 to 122, so 77 and 123 enclose them with a little slack.
    EXPECT_GE(all.x, 100 - 23);
    EXPECT_LE(all.x + all.width, 100 + 23);
    EXPECT_GE(all.y, 20);  // the top at world y 180

    // With the second line empty only the right column is drawn.
    render::vmem_clear_white(v);
    // The trailing break still counts as a column. Were the text laid out as a single column, it
    // would be centred at about 90 to 110 and leave ink to the left of 100.
    draw(sjis("あい__"), true, 100, 180, 20);
    EXPECT_TRUE(ink_between(v.surface(), 0, 100).empty());
    EXPECT_FALSE(ink_between(v.surface(), 101, 200).empty());
}

TEST_F(ItemText, HorizontalLinesGoDownOnePitchApart) {
    draw("HH__HH", false, 50, 150, 20);
    // Line one fills rows 50..70, line two starts 22 rows lower.
    const Rect all = ink(v.surface());
    EXPECT_GE(all.y, 50);
    // Ink below row 82 can only come from the second line, as the first ends at about 70; the
    // second line's cell ends at 92, which sets the limit below.
    EXPECT_GT(all.y + all.height, 72 + 10);
    EXPECT_LE(all.y + all.height, 72 + 21);

    render::vmem_clear_white(v);
    draw("HH__", false, 50, 150, 20);
    EXPECT_LE(ink(v.surface()).y + ink(v.surface()).height, 71);
}

TEST_F(ItemText, GlideOffsetAndZoomMoveAndScaleTheText) {
    // The glide is added in world units, before the zoom: (10 + 30) * 2 = 80. Added as pixels
    // after the zoom it would give 10 * 2 + 30 = 50 and miss the box.
    item.drawing().glide_x = 30;
    item.drawing().glide_y = -20;  // 20 units lower
    tana.set_zoom(2);
    // The view height and world origin are written after set_zoom, so these values hold whatever
    // the zoom call does to them.
    writable(tana).view_pixel_height() = 200;
    writable(tana).world_size()[1] = 100;  // pixel row = (100 - y) * 2 + 200
    draw("H", false, 10, 190, 10);
    const Rect box = ink(v.surface());
    // Top-left at world (40, 170): pixels (80, 60), 20 pixels high.
    EXPECT_GE(box.x, 80);
    EXPECT_LE(box.x, 84);
    EXPECT_GE(box.y, 60);
    // More than 10 pixels of ink shows that the text height is zoomed as well, not just its
    // position.
    EXPECT_GT(box.height, 10);
    EXPECT_LE(box.y + box.height, 81);
}

TEST_F(ItemText, EmptyTextDrawsNothing) {
    draw("", true, 100, 180, 20);
    EXPECT_TRUE(ink(v.surface()).empty());
}

}  // namespace
