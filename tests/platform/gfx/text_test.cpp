/*
 * Draws text on plain surfaces and judges it by the pixels it leaves: the box of the ink, the rows
 * it touches, the number of colours, or a pixel by pixel comparison of two drawings. Face names
 * and texts are converted to CP932 before they reach the font and the canvas. The tests cover the
 * mapping of faces to families, cell height, vertical and turned text, smoothing, weight and
 * underline. The last part compares prepared layouts with one-shot drawing, and kept coverage with
 * glyph by glyph drawing.
 */
#include <gtest/gtest.h>

#include "pixels.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font_map.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text_layout.h"
#include "platform/text/codec.h"
#include "tests/support/case_names.h"

namespace {

using namespace platform::gfx;
using gfx_testing::colours_of;
using gfx_testing::ink_box;
using gfx_testing::solid;

// CP932 texts: "ＭＳ Ｐゴシック", "日本語" and "日本".
const std::string gothic = platform::text::to_cp932("ＭＳ Ｐゴシック");
// Built during static initialisation, before the tests run, so to_cp932 has to work that early.
const std::string nihongo = platform::text::to_cp932("日本語");
const std::string nihon = platform::text::to_cp932("日本");

// The face is written in UTF-8 here and converted in the test; the family is the plain name that
// the lookup must return.
struct FaceCase {
    const char* name;
    const char* face_utf8;
    const char* family;
};

void PrintTo(const FaceCase& c, std::ostream* out) { *out << c.face_utf8 << " -> " << c.family; }

class FontMap : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FontMap, FaceNamesMapToInstalledFamilies) {
    EXPECT_EQ(font_family_for(platform::text::to_cp932(GetParam().face_utf8)), GetParam().family);
}

// A leading @ does not change the family, letter case is ignored, and a face without a mapping
// comes back under its own name.
INSTANTIATE_TEST_SUITE_P(Faces, FontMap,
                         ::testing::Values(FaceCase{"ms_pgothic", "ＭＳ Ｐゴシック", "IPAPGothic"},
                                           FaceCase{"vertical_ms_pgothic", "@ＭＳ Ｐゴシック", "IPAPGothic"},
                                           FaceCase{"ms_gothic", "ＭＳ ゴシック", "IPAGothic"},
                                           FaceCase{"ms_pmincho", "ＭＳ Ｐ明朝", "IPAPMincho"},
                                           FaceCase{"ms_mincho", "ＭＳ 明朝", "IPAMincho"},
                                           FaceCase{"arial", "arial", "Liberation Sans"},
                                           FaceCase{"arial_in_capitals", "ARIAL", "Liberation Sans"},
                                           FaceCase{"times_new_roman", "Times New Roman", "Liberation Serif"},
                                           FaceCase{"courier_new", "courier new", "Liberation Mono"},
                                           FaceCase{"unknown_face", "Some Unknown Face", "Some Unknown Face"}),
                         testing_support::CaseName());

struct HeightCase {
    const char* name;
    const char* face_utf8;
    double height;
};

void PrintTo(const HeightCase& c, std::ostream* out) { *out << c.face_utf8 << " at " << c.height; }

class TextHeight : public ::testing::TestWithParam<HeightCase> {};

// The bounds grow with the cell height and leave about a pixel for softened edges. At height 12
// the ink must be 7.2 to 13.6 rows tall and end by 33.2, and the measured height may be off by
// 1.1.
TEST_P(TextHeight, InkAndLineFollowTheCellHeight) {
    Font font;
    font.face = platform::text::to_cp932(GetParam().face_utf8);
    font.height = GetParam().height;
    const double h = font.height;
    Surface s = solid(400, 200, white);
    Canvas c(s);
    const std::string text = nihongo + "Ag";
    c.draw_text(text, font, 10, 20, black);
    const Rect ink = ink_box(s, white);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.height, 0.6 * h);
    EXPECT_LE(ink.height, 1.05 * h + 1);
    EXPECT_GE(ink.y, 19);                         // nothing above the top-left point
    EXPECT_LE(ink.y + ink.height, 20 + 1.1 * h);  // descenders may reach a little below
    EXPECT_NEAR(measure_text(text, font).height, h, 0.05 * h + 0.5);
}

INSTANTIATE_TEST_SUITE_P(Heights, TextHeight,
                         ::testing::Values(HeightCase{"ms_pgothic_12", "ＭＳ Ｐゴシック", 12},
                                           HeightCase{"ms_pgothic_48", "ＭＳ Ｐゴシック", 48},
                                           HeightCase{"ms_mincho_30", "ＭＳ 明朝", 30},
                                           HeightCase{"arial_30", "Arial", 30},
                                           HeightCase{"times_new_roman_20", "Times New Roman", 20}),
                         testing_support::CaseName());

// The point is the top right corner of the column. Three characters of height 24 stacked downwards
// reach at most one cell, plus a pixel for the edge, to its left: from x = 75 to 101.
TEST(Text, VerticalRunsDownLeftOfThePoint) {
    Font font;
    font.face = "@" + gothic;
    font.height = 24;
    Surface s = solid(200, 200, white);
    Canvas c(s);
    c.draw_text(nihongo, font, 100, 10, black);
    const Rect ink = ink_box(s, white);
    ASSERT_FALSE(ink.empty());
    EXPECT_GT(ink.height, 2 * ink.width);
    EXPECT_LE(ink.x + ink.width, 101);
    EXPECT_GE(ink.x, 100 - 25);
    EXPECT_GE(ink.y, 9);
    // The measured size is that of the turned text, so its height is the length of the run.
    const SizeF size = measure_text(nihongo, font);
    EXPECT_GT(size.height, 2 * size.width);
}

// The rows that drawing changed between two pictures: first and one past
// the last; first == end when nothing changed.
std::pair<int, int> changed_rows(const Surface& before, const Surface& after) {
    // These starting values mean that nothing was found: first stays at the height and end at 0,
    // which the return turns into an empty range.
    int first = after.height(), end = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                first = std::min(first, y);
                // Rows are visited from top to bottom, so the latest hit is also the lowest and no
                // maximum is needed.
                end = y + 1;
            }
    return first < end ? std::pair{first, end} : std::pair{0, 0};
}

// Small vertical Latin texts, as a zoomed-out shelf writes titles (bold, at
// a fractional point): every letter gets rows of its own, even its softened
// edge pixels, so neighbours never run into each other.
TEST(Text, SmallVerticalLettersKeepToTheirOwnRows) {
    Font font;
    font.face = "@" + gothic;
    font.weight = 700;
    for (const double height : {6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0}) {
        font.height = height;
        for (const std::string text : {"gdb", "ghostscript", "gettext"}) {
            SCOPED_TRACE(text + " at height " + std::to_string(height));
            Surface previous = solid(40, 120, white);
            int previous_end = 0;
            // The text is drawn again with one more letter each time, and the rows that differ
            // from the picture before belong to the new letter. This relies on earlier letters
            // staying where they were when the text grows.
            for (std::size_t n = 1; n <= text.size(); ++n) {
                Surface drawn = solid(40, 120, white);
                Canvas(drawn).draw_text(text.substr(0, n), font, 30.4, 10.3, black);
                const auto [first, end] = changed_rows(previous, drawn);
                ASSERT_LT(first, end) << "letter " << n << " drew nothing";
                // previous_end is one past the last row of the letter before, so equal values are
                // neighbours without a shared row: if one ends with row 15, the next may start at
                // 16.
                EXPECT_GE(first, previous_end) << "letter " << n << " reaches into the rows of the one before";
                previous_end = end;
                previous = std::move(drawn);
            }
        }
    }
}

// A plain face with escapement 2700 and an @ face without one must cover the same box. Just the
// boxes are compared, not the pixels within them.
TEST(Text, EscapementTurnsTheTextLikeTheAtFace) {
    Font at;
    at.face = "@" + gothic;
    at.height = 20;
    Font turned;
    turned.face = gothic;
    turned.height = 20;
    turned.escapement = 2700;
    Surface a = solid(100, 120, white), b = solid(100, 120, white);
    Canvas(a).draw_text(nihon, at, 50, 5, black);
    Canvas(b).draw_text(nihon, turned, 50, 5, black);
    EXPECT_EQ(ink_box(a, white), ink_box(b, white));
}

TEST(Text, AntialiasOffGivesTwoColours) {
    Font font;
    font.face = gothic;
    // The odd height and the fractional point put glyph edges between pixels, where any smoothing
    // left on would bring in further colours.
    font.height = 17.3;
    Surface s = solid(200, 40, white);
    Canvas c(s);
    c.set_antialias(Antialias::off);
    c.draw_text(nihongo + "Ag", font, 3.4, 5.6, make_color(0, 0, 200));
    EXPECT_EQ(colours_of(s), (std::set<Color>{white, make_color(0, 0, 200)}));
    // The same text with the canvas's default smoothing must give more than two colours, or the
    // check above would prove nothing.
    Surface smooth = solid(200, 40, white);
    Canvas(smooth).draw_text(nihongo + "Ag", font, 3.4, 5.6, make_color(0, 0, 200));
    EXPECT_GT(colours_of(smooth).size(), 2u);
}

TEST(Text, BoldIsHeavierAndUnderlineAddsALine) {
    Font plain;
    plain.face = "Arial";
    plain.height = 24;
    Font bold = plain;
    bold.weight = 700;
    Font underlined = plain;
    underlined.underline = true;
    // Counts each pixel that is not background, so a softened edge pixel weighs as much as full
    // ink.
    auto ink_count = [](const Font& f) {
        Surface s = solid(200, 40, white);
        Canvas(s).draw_text("mmmm", f, 2, 2, black);
        int n = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) n += s.pixel(x, y) != white;
        return n;
    };
    EXPECT_GT(ink_count(bold), ink_count(plain));
    EXPECT_GT(ink_count(underlined), ink_count(plain));
}

TEST(Text, PreparedLayoutDrawsLikeTheOneShotForm) {
    Font font;
    font.face = gothic;
    font.height = 16;
    // Text, font and smoothing are fixed here; drawing adds just the place and the colour. The
    // smoothing has to match the canvas default that the one-shot form uses.
    const TextLayout layout(nihongo, font, Antialias::on);
    Surface a = solid(120, 30, white), b = solid(120, 30, white);
    Canvas ca(a);
    ca.draw_text(layout, 4, 4, black);
    ca.draw_text(layout, 4, 4, black);  // drawn twice: the layout is reusable
    // Drawn twice as well, because softened edges get darker when they are drawn over themselves.
    Canvas(b).draw_text(nihongo, font, 4, 4, black);
    Canvas(b).draw_text(nihongo, font, 4, 4, black);
    EXPECT_EQ(ink_box(a, white), ink_box(b, white));
    EXPECT_DOUBLE_EQ(layout.size().width, measure_text(nihongo, font).width);
    // Three full-width characters of height 16 must measure more than 32.
    EXPECT_GT(layout.size().width, 2 * font.height);
}

// A text drawn again where it was drawn before composes its kept coverage;
// it must give the very pixels drawing it glyph by glyph gives. A layout
// already kept at as many other places as it keeps draws glyph by glyph.
struct KeptCase {
    const char* name;
    const char* face_utf8;
    double height;
    int weight;
    Antialias antialias;
    double x, y;
};

void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.name; }

class KeptText : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptText, DrawsTheSamePixelsAsGlyphByGlyph) {
    const KeptCase& c = GetParam();
    Font font;
    font.face = platform::text::to_cp932(c.face_utf8);
    font.height = c.height;
    font.weight = c.weight;
    if (font.vertical()) font.escapement = 2700;
    const std::string text = platform::text::to_cp932("請求書 2024 ｱｲｳ AbgQ");
    const Color ground = make_color(90, 140, 200), ink = make_color(250, 240, 10);
    // Two equal layouts that differ just in their past: one has its places used up below, the
    // other is still fresh when the comparison starts.
    const TextLayout glyphs(text, font, c.antialias), kept(text, font, c.antialias);
    Surface scratch = solid(8, 8, white);
    {
        Canvas fill(scratch);
        // This must not fall below the layout's own limit. Otherwise the first layout would also
        // draw from kept coverage, and the test would compare that route with itself and still
        // pass.
        constexpr int kPlacesKept = 1024;  // as many as a layout keeps
        // The places run from x = 0.0009 to 0.9216, all different and within one pixel. No case
        // below has a y with the fraction 0.07, so none of them meets a place kept here.
        for (int i = 1; i <= kPlacesKept; ++i) fill.draw_text(glyphs, 0.0009 * i, 0.07, ink);
    }
    const int w = 400, h = 400;
    Surface a = solid(w, h, ground), b = solid(w, h, ground);
    Canvas ca(a), cb(b);
    ca.draw_text(glyphs, c.x, c.y, ink);
    cb.draw_text(kept, c.x, c.y, ink);  // made and kept
    // The second drawing blends onto the first, so the other surface needs two drawings too before
    // the pixels can be equal.
    cb.draw_text(kept, c.x, c.y, ink);  // from what was kept, over the first
    ca.draw_text(glyphs, c.x, c.y, ink);
    // Two surfaces without any ink would be equal as well.
    ASSERT_FALSE(ink_box(a, ground).empty());
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) differing += a.pixel(x, y) != b.pixel(x, y) || a.alpha(x, y) != b.alpha(x, y);
    // One expectation on the count keeps a failure readable; checking each of the 160,000 pixels
    // on its own could print as many messages.
    EXPECT_EQ(differing, 0);
}

// The cases mix smooth and sharp drawing, both directions and fractional points. The last starts
// left of and above the surface, so kept coverage has to be clipped just as glyphs are.
INSTANTIATE_TEST_SUITE_P(
    Texts, KeptText,
    ::testing::Values(KeptCase{"horizontal_smooth", "ＭＳ Ｐゴシック", 16, 400, Antialias::on, 10.4, 20.6},
                      KeptCase{"horizontal_bold_sharp", "ＭＳ ゴシック", 13, 700, Antialias::off, 3.5, 7.25},
                      KeptCase{"vertical_small_bold", "@ＭＳ Ｐゴシック", 9, 700, Antialias::on, 200.7, 5.3},
                      KeptCase{"vertical_large", "@ＭＳ Ｐゴシック", 27, 400, Antialias::on, 300.2, 1.9},
                      KeptCase{"vertical_sharp", "@ＭＳ ゴシック", 12, 700, Antialias::off, 150.5, 30.5},
                      KeptCase{"partly_outside", "ＭＳ Ｐゴシック", 20, 700, Antialias::on, -30.3, -6.6}),
    testing_support::PrintedName());

// An empty text must be accepted even with a font left at its defaults; ink_box gives an empty box
// when no pixel differs from the background.
TEST(Text, EmptyTextDrawsNothing) {
    Surface s = solid(10, 10, white);
    Canvas(s).draw_text("", Font{}, 0, 0, black);
    EXPECT_TRUE(ink_box(s, white).empty());
}

}  // namespace
