/*
 * Clicks through the cells of the colour strip and checks the value text each click reports, the
 * cell that becomes current and the pixels of the swatches. A click is queued by click_cell(),
 * served by run_script() and then read back through reported_texts(), which also checks the
 * message around the text. Colours hold red in the lowest byte, so the text "255.0.0" corresponds
 * to 0x0000FF. The geometry of the cells is tested separately, without a window.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <optional>
#include <string>

#include "controls/color_sel.h"
#include "controls/command_ids.h"
#include "store/colour_text.h"
#include "tests/controls/controls_fixture.h"

namespace controls_testing {
namespace {

using controls::CColorSel;
using win::Point;
using win::headless::At;

constexpr int kCell = 32;
// Room for twenty cells and a 4-pixel inset at both ends: 20 * 32 + 8 = 648. It starts at the
// owner's origin, so strip points and owner points are the same.
constexpr win::Rect kStripRect{0, 0, 20 * kCell + 8, kCell};

class ColorSelTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(selector.create_window(owner(), kStripRect));
        selector.set_kind(2);
        selector.set_swatch_style(static_cast<int>(controls::SwatchStyle::squares));
        win::show_window(selector.window(), win::Visibility::shown);
    }
    // Press and release in the middle of a cell.
    void click_cell(int cell) {
        script().click(At::client(selector.window(), {cell * kCell + 4 + kCell / 2, kCell / 2}));
    }
    std::vector<std::string> reported_texts() const {
        std::vector<std::string> texts;
        for (const Sent& s : sent()) {
            EXPECT_EQ(s.id, controls::kMsgCommand);
            EXPECT_EQ(s.first, controls::kCommandValueReport);
            // A message without a value report has no kind at all, and that fails this comparison
            // too.
            EXPECT_EQ(s.kind, 2);
            texts.push_back(s.text);
        }
        return texts;
    }
    CColorSel selector;
};

struct HitCase {
    Point at;
    int cell;
};

void PrintTo(const HitCase& c, std::ostream* out) { *out << "at " << c.at.x << ',' << c.at.y; }

// Google Test accepts letters, digits and underscores in a case name, so a minus sign is spelled
// out: (-1, 10) becomes "at_minus1_10".
std::string hit_case_name(const testing::TestParamInfo<HitCase>& info) {
    auto coordinate = [](int v) { return (v < 0 ? "minus" : "") + std::to_string(v < 0 ? -v : v); };
    return "at_" + coordinate(info.param.at.x) + "_" + coordinate(info.param.at.y);
}

class ColorSelHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(ColorSelHitTest, CellsAreAsWideAsTheStripIsHighAfterAFourPixelInset) {
    // The cell is (x - 4) / 32, with the left inset counted to cell 0: x 35 gives 0, x 36 gives 1,
    // and x 644 gives 20, which is past the last cell and so -1. The lower edge y 32 still hits, y
    // 33 does not.
    EXPECT_EQ(CColorSel::cell_at(GetParam().at, kCell), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(Points, ColorSelHitTest,
                         ::testing::Values(HitCase{{0, 0}, 0}, HitCase{{35, 10}, 0}, HitCase{{36, 10}, 1},
                                           HitCase{{19 * kCell + 3, 10}, 18}, HitCase{{20 * kCell + 3, 32}, 19},
                                           HitCase{{20 * kCell + 4, 10}, -1}, HitCase{{-1, 10}, -1},
                                           HitCase{{10, -1}, -1}, HitCase{{10, 33}, -1}),
                         hit_case_name);

struct ChoiceCase {
    const char* name;
    int cell;
    // Empty outside: the chooser is not expected and no answer is scripted. Empty inside: the
    // chooser opens and the user cancels it.
    std::optional<std::optional<win::Color>> chooser;  // the scripted answer of the colour chooser
    std::string text;
    int current_cell;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class ColorSelChoiceTest : public ColorSelTest, public ::testing::WithParamInterface<ChoiceCase> {};

// A chosen colour is written as red, green and blue in decimal: 0x123456 becomes "86.52.18". Dark
// red 0x000005 must become "5.0.0", since a bare "5" would mean a palette entry. Cancelling
// reports the old text again.
TEST_P(ColorSelChoiceTest, AClickReportsTheColourText) {
    const ChoiceCase& c = GetParam();
    selector.set_value("5");
    if (c.chooser) script().answer_colour(*c.chooser);
    click_cell(c.cell);
    run_script();
    EXPECT_EQ(reported_texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(selector.current_cell(), c.current_cell);
    const bool asked = c.cell == controls::kCellCustom;
    ASSERT_EQ(backend().log().size(), asked ? 1u : 0u);
    if (asked) {
        // The chooser has to open with the colour the custom cell held before the click, 0xF5177A.
        EXPECT_NE(backend().log()[0].find("f5177a"), std::string::npos) << backend().log()[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ColorSelChoiceTest,
    ::testing::Values(ChoiceCase{"palette_black", 0, std::nullopt, "0", 0},
                      ChoiceCase{"palette_last", 15, std::nullopt, "15", 15},
                      ChoiceCase{"custom_confirmed", controls::kCellCustom, std::optional<win::Color>(0x123456),
                                 "86.52.18", controls::kCellCustom},
                      ChoiceCase{"custom_dark_red_stays_a_colour", controls::kCellCustom,
                                 std::optional<win::Color>(0x000005), "5.0.0", controls::kCellCustom},
                      ChoiceCase{"custom_cancelled", controls::kCellCustom, std::optional<win::Color>(), "5",
                                 controls::kCellCustom},
                      ChoiceCase{"label_reports_unchanged", controls::kCellSetLabel, std::nullopt, "5", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorSelTest, PaletteZeroReadsBackAsBlack) {
    click_cell(0);
    run_script();
    ASSERT_EQ(reported_texts().size(), 1u);
    EXPECT_EQ(store::parse_colour_text(reported_texts()[0]), 0x000000);
}

TEST_F(ColorSelTest, ThePreviousColourTwiceReportsTheSameText) {
    selector.set_value("255.0.0");  // the first custom colour becomes the previous one
    // The second click must not swap the two colours back, so the same cell is clicked twice and
    // the texts are compared.
    click_cell(controls::kCellPrevious);
    click_cell(controls::kCellPrevious);
    run_script();
    const std::string previous = "122.23.245";
    EXPECT_EQ(reported_texts(), (std::vector<std::string>{previous, previous}));
    EXPECT_EQ(selector.current_cell(), controls::kCellPrevious);
}

TEST_F(ColorSelTest, PressAndReleaseOnDifferentCellsReportNothing) {
    // x 20 lies in cell 0 and x 100 in cell 3, as (100 - 4) / 32 = 3.
    script().press(At::client(selector.window(), {20, 16})).release(At::client(selector.window(), {100, 16}));
    run_script();
    EXPECT_TRUE(sent().empty());
}

TEST_F(ColorSelTest, AThreePartValueShowsInTheCustomCellOutlinedAsCurrent) {
    selector.set_value("255.0.0");
    EXPECT_EQ(selector.current_cell(), controls::kCellCustom);
    EXPECT_EQ(selector.custom_colour(), 0x0000FF);
    EXPECT_EQ(selector.previous_colour(), 0xF5177A);
    run_script();
    // Square swatches: (cell * H + 4, 4) sized H - 8, with a 3-pixel outline.
    const int left = controls::kCellCustom * kCell + 4, d = kCell - 8;
    EXPECT_EQ(owner_pixel(left + d / 2, 4 + d / 2), 0x0000FFu);  // red inside
    // One pixel in from the edge lies within the 3-pixel outline, while the centre lies well
    // inside the swatch.
    EXPECT_EQ(owner_pixel(left + 1, 4 + d / 2), 0x000000u);      // black outline: current
    const int prev_left = controls::kCellPrevious * kCell + 4;
    EXPECT_EQ(owner_pixel(prev_left + d / 2, 4 + d / 2), 0xF5177Au);
    EXPECT_NE(owner_pixel(prev_left + 1, 4 + d / 2), 0x000000u);  // not current: no black outline
}

}  // namespace
}  // namespace controls_testing
