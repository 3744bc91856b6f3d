/*
 * Checks the arithmetic that fits a shelf into its window: view size and zoom, the limits on
 * sideways movement, the conversions between world and screen, and the test for visible
 * rectangles. The fixture fills in one shelf; a test then writes its own values through
 * writable(tana), calls a render function on that shelf and compares the result or the changed
 * state. World y grows upward and screen y downward, so the stored view y is the bottom edge of
 * the view. The visible corner is the view position plus the pan.
 */
#include "render/view_fit.h"

#include <gtest/gtest.h>

#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"

namespace {

// A shelf with tiers 350 high, boards 25 thick, shown in an 800x600 view.
class ViewFit : public testing::Test {
protected:
    void SetUp() override {
        writable(tana).appearance().m_dan_height = 350;
        writable(tana).appearance().m_dan_thick = 25;
        writable(tana).appearance().m_side_thick = 30;
        writable(tana).appearance().m_top_aki = 0;
        writable(tana).appearance().m_bottom_aki = 0;
        writable(tana).dan_max() = 3;
        writable(tana).view_pixel_width() = 800;
        writable(tana).view_pixel_height() = 600;
        writable(tana).tana_length() = 2000;
    }
    // The four numbers are x, y, width and height in this order. The references point into the
    // shelf itself, so a test both sets and reads the view through them.
    double& view_x() { return writable(tana).world_size()[0]; }
    double& view_y() { return writable(tana).world_size()[1]; }
    double& view_w() { return writable(tana).world_size()[2]; }
    double& view_h() { return writable(tana).world_size()[3]; }
    shelf::CHoldTana tana;
};

TEST_F(ViewFit, TierCountIsLimitedAndSizesTheView) {
    struct Case {
        int disp_dan, want_dan;
    };
    // A request of 0 is raised to 1, and with dan_max at 3 a request of 10 comes down to 7. Two
    // tiers give a height of 725, a width of 725 * 800 / 600 = 966.67 and a zoom of 600 / 725 =
    // 0.83.
    for (const Case c : {Case{0, 1}, Case{2, 2}, Case{10, 7}}) {
        SCOPED_TRACE(c.disp_dan);
        writable(tana).disp_dan() = c.disp_dan;
        render::fit_view(tana, false);
        EXPECT_EQ(tana.disp_dan(), c.want_dan);
        const double height = c.want_dan * 350 + 25;
        EXPECT_DOUBLE_EQ(view_h(), height);
        EXPECT_DOUBLE_EQ(view_w(), height * 800 / 600);
        EXPECT_DOUBLE_EQ(tana.zoom(), 600 / height);
    }
}

TEST_F(ViewFit, MarginsAddToTheViewHeight) {
    writable(tana).appearance().m_top_aki = 10;
    writable(tana).appearance().m_bottom_aki = 15;
    writable(tana).disp_dan() = 2;
    // 325 is where one tier aligns without margins (350 - 25), so the move to 310 comes from the
    // bottom margin of 15 alone.
    view_y() = 325;
    render::fit_view(tana, false);
    EXPECT_DOUBLE_EQ(view_h(), 2 * 350 + 25 + 25);
    // n = trunc((325 + 25) / 350 + 0.5) = 1: y = 350 - 25 - 15.
    EXPECT_DOUBLE_EQ(view_y(), 310);
}

TEST_F(ViewFit, FullFitAlignsViewYToTheTiersFastDoesNot) {
    struct Case {
        double y, want;
    };
    // The nearest tier is n = trunc((y + 25) / 350 + 0.5) and the result n * 350 - 25. So 100
    // gives 0.86, n = 0 and -25, while 200 gives 1.14, n = 1 and 325.
    for (const Case c : {Case{100, -25}, Case{200, 325}, Case{-25, -25}, Case{520, 675}}) {
        SCOPED_TRACE(c.y);
        view_y() = c.y;
        render::fit_view(tana, false);
        EXPECT_DOUBLE_EQ(view_y(), c.want);
        // The full fit has just moved y, so the fast one needs the start value again.
        view_y() = c.y;
        render::fit_view(tana, true);
        EXPECT_DOUBLE_EQ(view_y(), c.y);
    }
}

TEST_F(ViewFit, WithoutPixelHeightWidthAndZoomStay) {
    writable(tana).view_pixel_height() = 0;
    // 123 and 0.5 are marks that a fit would overwrite, so finding them again proves that both
    // were left alone.
    view_w() = 123;
    tana.set_zoom(0.5);
    render::fit_view(tana, false);
    EXPECT_DOUBLE_EQ(view_w(), 123);
    EXPECT_DOUBLE_EQ(tana.zoom(), 0.5);
}

struct ClampCase {
    const char* name;
    double side_thick;
    double view_x;
    render::ViewClamp want_result;
    double want_x;
};

void PrintTo(const ClampCase& c, std::ostream* out) { *out << c.name; }

// The parameter comes in through WithParamInterface because ViewFit already derives from
// testing::Test, and TestWithParam would bring in that base a second time.
class ClampView : public ViewFit, public testing::WithParamInterface<ClampCase> {};

// View width 500 in every case; shelf length 2000.
TEST_P(ClampView, KeepsTheViewOnTheShelf) {
    const ClampCase& c = GetParam();
    writable(tana).appearance().m_side_thick = c.side_thick;
    view_w() = 500;
    view_x() = c.view_x;
    EXPECT_EQ(render::clamp_view_x(tana), c.want_result);
    EXPECT_DOUBLE_EQ(view_x(), c.want_x);

    // The same limits on the panned view move only the pan.
    view_x() = 0;
    // With view x at 0 the pan alone is the visible position, so the same numbers hold for it.
    tana.set_pan(c.view_x, tana.pan_y());
    EXPECT_EQ(render::clamp_pan_x(tana), c.want_result);
    EXPECT_DOUBLE_EQ(tana.pan_x(), c.want_x);
    EXPECT_DOUBLE_EQ(view_x(), 0);
}

// With thick sides the view may leave the shelf by its full width, from -500 to 2000. Thin sides
// move the limits inward by 16 less their thickness: 0 gives -484 and 1984, 10 gives -494. The
// names become parts of test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClampView,
    testing::Values(ClampCase{"inside", 30, 100, render::ViewClamp::inside, 100},
                    ClampCase{"at_end_thick_sides", 30, 2000, render::ViewClamp::inside, 2000},
                    ClampCase{"past_end_thick_sides", 30, 2001, render::ViewClamp::limited, 2000},
                    ClampCase{"past_end_no_sides", 0, 1990, render::ViewClamp::limited, 1984},
                    ClampCase{"past_start_thick_sides", 30, -600, render::ViewClamp::limited, -500},
                    ClampCase{"past_start_no_sides", 0, -490, render::ViewClamp::limited, -484},
                    ClampCase{"past_start_thin_sides", 10, -600, render::ViewClamp::limited, -494}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewFit, WorldAndScreenConvertBothWays) {
    view_x() = 100;
    view_y() = 50;
    tana.set_pan(10, tana.pan_y());
    tana.set_pan(tana.pan_x(), -5);
    tana.set_zoom(2);
    // The visible corner is (100 + 10, 50 - 5) = (110, 45).
    const auto p = render::world_to_screen(tana, 160, 95);
    EXPECT_DOUBLE_EQ(p.x, 100);                  // (160 - 110) * 2
    EXPECT_DOUBLE_EQ(p.y, (45 - 95) * 2 + 600);  // 500
    const auto back = render::screen_to_world(tana, p.x, p.y);
    EXPECT_DOUBLE_EQ(back.x, 160);
    EXPECT_DOUBLE_EQ(back.y, 95);

    // The last argument marks the numbers as a size: only the zoom applies, without corner or flip
    // of y, so 4 becomes 8.
    const auto size = render::world_to_screen(tana, 3, 4, true);
    EXPECT_DOUBLE_EQ(size.x, 6);
    EXPECT_DOUBLE_EQ(size.y, 8);
    const auto world_size = render::screen_to_world(tana, 6, 8, true);
    EXPECT_DOUBLE_EQ(world_size.x, 3);
    EXPECT_DOUBLE_EQ(world_size.y, 4);

    // A zoom of 0 cannot be divided by; one pixel then counts as a huge but finite distance.
    tana.set_zoom(0);
    const auto far = render::screen_to_world(tana, 1, 0, true);
    EXPECT_DOUBLE_EQ(far.x, 1e20);
}

struct VisibleCase {
    const char* name;
    double left, top, width, height;
    int want;
};

void PrintTo(const VisibleCase& c, std::ostream* out) { *out << c.name; }

class RectVisible : public ViewFit, public testing::WithParamInterface<VisibleCase> {};

// The panned view spans x 100..300 and y 50..150.
TEST_P(RectVisible, OnlyRectanglesEntirelyOutsideAreHidden) {
    view_x() = 90;
    view_y() = 45;
    tana.set_pan(10, tana.pan_y());
    tana.set_pan(tana.pan_x(), 5);
    view_w() = 200;
    view_h() = 100;
    const VisibleCase& c = GetParam();
    EXPECT_EQ(render::rect_visible(tana, c.left, c.top, c.width, c.height), c.want);
}

// A rectangle reaches from top down to top - height. At 160 it ends at 150 and still touches the
// view, at 161 it ends at 151 and is hidden. Shared edges count as visible on the four sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectVisible,
    testing::Values(VisibleCase{"inside", 150, 100, 10, 10, 1}, VisibleCase{"covering", 0, 500, 1000, 1000, 1},
                    VisibleCase{"touching_right", 300, 100, 10, 10, 1}, VisibleCase{"right", 300.5, 100, 10, 10, 0},
                    VisibleCase{"touching_left", 90, 100, 10, 10, 1}, VisibleCase{"left", 89, 100, 10, 10, 0},
                    VisibleCase{"touching_top", 150, 160, 10, 10, 1}, VisibleCase{"above", 150, 161, 10, 10, 0},
                    VisibleCase{"touching_bottom", 150, 50, 10, 10, 1}, VisibleCase{"below", 150, 49.9, 10, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
