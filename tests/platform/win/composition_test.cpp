// Children composed into their top-level image: placement, clipping to every
// parent, z-order, hiding, moving, painting on idle and outside paint.
#include "headless_fixture.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/win/window_drawing.h"

namespace win_testing {
namespace {

// Builds small trees of one-coloured windows inside a white 200 by 150 top-level window and reads
// pixels back from the composed image. A class per colour makes a pixel tell which window supplied
// it; the colour values hold red in the lowest byte and blue in the third. The tests change the
// tree or draw, let pending paints run where they matter, and then take a new image.
constexpr Color white = 0xFFFFFF;
constexpr Color red = 0x0000FF;
constexpr Color blue = 0xFF0000;
constexpr Color green = 0x00FF00;

class Composition : public HeadlessTest {
protected:
    // The base SetUp comes first: top is of class "probe", which is not registered here.
    void SetUp() override {
        HeadlessTest::SetUp();
        register_class("red", probe, ClassOptions{red});
        register_class("blue", probe, ClassOptions{blue});
        register_class("green", probe, ClassOptions{green});
        top = create_window("probe", "", Style::visible, {0, 0, 200, 150});
    }
    Window make(const char* colour, Rect rect, Window parent) {
        return create_window(colour, "", Style::child | Style::visible, rect, parent);
    }
    // Takes a new image on each call, so it shows the windows as the last change left them.
    Color at(int x, int y) { return window_image(top).pixel(x, y); }
    Window top{};
};

struct PixelCase {
    Point point;
    Color expected;
};

TEST_F(Composition, ChildrenAreClippedToEveryParent) {
    const Window r = make("red", {20, 20, 120, 80}, top);
    // The rectangle counts from red's corner, so blue spans 100..200 by 50..110 in top. Red ends
    // at 120 and 80, which leaves 100..120 by 50..80 visible: (119, 79) is its last pixel and (99,
    // 60) is still red.
    make("blue", {80, 30, 180, 90}, r);  // reaches past red's right and bottom edges
    const PixelCase cases[] = {
        {{10, 10}, white},  {{50, 50}, red},    {{110, 60}, blue}, {{119, 79}, blue},
        {{130, 60}, white}, {{110, 85}, white}, {{99, 60}, red},
    };
    const gfx::Surface image = window_image(top);
    ASSERT_EQ(image.width(), 200);
    ASSERT_EQ(image.height(), 150);
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(image.pixel(c.point.x, c.point.y), c.expected);
    }
}

TEST_F(Composition, ZOrderHidingAndMovingChangeTheImage) {
    const Window r = make("red", {10, 10, 60, 60}, top);
    const Window g = make("green", {40, 40, 90, 90}, top);
    EXPECT_EQ(at(50, 50), green);  // later siblings lie above
    bring_to_top(r);
    EXPECT_EQ(at(50, 50), red);
    show_window(r, Visibility::hidden);
    EXPECT_EQ(at(50, 50), green);
    EXPECT_EQ(at(20, 20), white);
    move_window(g, {100, 100, 150, 150});
    // Red is still hidden, so nothing covers top here once green has left.
    EXPECT_EQ(at(50, 50), white);
    EXPECT_EQ(at(120, 120), green);
    EXPECT_EQ(window_image(top).width(), 200);
}

TEST_F(Composition, PaintRunsOnceWhenIdleForAllInvalidations) {
    const Window w = make("red", {0, 0, 100, 100}, top);
    int paints = 0;
    Rect last_dirty;
    handle(w, msg::paint, [&](Param first, Param second) -> Result {
        ++paints;
        last_dirty = *param_pointer<const Rect>(second);
        param_pointer<gfx::Canvas>(first)->fill_rect(gfx::RectF(0, 0, 100, 100), blue);
        return 0;
    });
    // Runs the new window's first paint, so that the count below holds just the two invalidations.
    pump();
    paints = 0;
    invalidate(w, Rect{0, 0, 10, 10});
    invalidate(w, Rect{50, 50, 60, 70});
    script().end();
    run_loop();
    EXPECT_EQ(paints, 1);
    // One rectangle enclosing both: {0, 0, 10, 10} and {50, 50, 60, 70} give {0, 0, 60, 70}.
    EXPECT_EQ(last_dirty, (Rect{0, 0, 60, 70}));
    EXPECT_EQ(at(5, 5), blue);
}

TEST_F(Composition, DrawingOutsidePaintIsPresented) {
    const Window w = make("red", {0, 0, 100, 100}, top);
    // The first paint is done before the count is taken; otherwise its own present could pass for
    // the drawing's.
    pump();
    const int presented = backend().present_count(top);
    {
        WindowDrawing drawing(w);
        ASSERT_TRUE(drawing.valid());
        drawing.canvas().fill_rect(gfx::RectF(0, 0, 10, 10), green);
    }
    EXPECT_GT(backend().present_count(top), presented);
    EXPECT_EQ(at(5, 5), green);
    EXPECT_EQ(at(50, 50), red);
    destroy_window(w);
    WindowDrawing gone(w);
    EXPECT_FALSE(gone.valid());
    gone.canvas().fill_rect(gfx::RectF(0, 0, 10, 10), green);  // harmless
}

TEST_F(Composition, PopupIsATopLevelImageOfItsOwn) {
    const Window child_of_top = make("red", {0, 0, 50, 50}, top);
    // The popup's rectangle is in screen coordinates, though its owner is a child window:
    // window_at finds it at (310, 310).
    const Window popup = create_window("green", "", Style::popup | Style::visible, {300, 300, 340, 320}, child_of_top);
    EXPECT_TRUE(is_top_level(popup));
    EXPECT_EQ(parent(popup), child_of_top);
    EXPECT_EQ(at(10, 10), red);
    const gfx::Surface image = window_image(popup);
    EXPECT_EQ(image.width(), 40);
    EXPECT_EQ(image.pixel(5, 5), green);
    EXPECT_EQ(window_at({310, 310}), popup);
    // Reaches the popup in two steps: top takes its child along, and the child owns the popup.
    destroy_window(top);
    EXPECT_FALSE(is_window(popup));  // owned popups go with their owner
}

}  // namespace
}  // namespace win_testing
