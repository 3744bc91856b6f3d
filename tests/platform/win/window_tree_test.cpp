// Creating and destroying windows, the tree queries and properties.
#include "headless_fixture.h"

namespace win_testing {
namespace {

using WindowTree = HeadlessTest;

TEST_F(WindowTree, CreationFailsForBadArguments) {
    const Window f = frame();
    const Window gone = frame();
    destroy_window(gone);
    // Each row has one thing wrong. For a popup the last argument is its owner rather than its
    // parent, and a destroyed window is refused in either role.
    struct Case {
        const char* what;
        const char* window_class;
        Style style;
        Window parent;
    } cases[] = {
        {"unknown class", "nothing", Style::visible, Window::none},
        {"child without parent", "probe", Style::child, Window::none},
        {"parent that is gone", "probe", Style::child, gone},
        {"owner that is gone", "probe", Style::popup, gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(create_window(c.window_class, "", c.style, {0, 0, 10, 10}, c.parent), Window::none);
    }
    // The name "probe" is already registered by now, as the windows created above show, and a
    // second registration must not replace the first.
    EXPECT_FALSE(register_class("probe", probe));
    EXPECT_FALSE(register_class("", probe));
    // With a live parent, the same class and rectangle succeed, so the failures above come from
    // the argument that was varied.
    EXPECT_NE(create_window("probe", "", Style::child, {0, 0, 10, 10}, f), Window::none);
}

TEST_F(WindowTree, CreateSendsCreateThenSizeAndKeepsTheGivenPlace) {
    const Window f = frame({100, 100, 300, 250});
    const Window c = child(f, {10, 20, 60, 40}, "child");
    std::vector<MessageId> first_two;
    // The record also holds the messages of the parent frame, so only those of the child are
    // picked out.
    for (const Received& r : received())
        if (r.window == c && first_two.size() < 2) first_two.push_back(r.id);
    EXPECT_EQ(first_two, (std::vector<MessageId>{msg::create, msg::size}));
    // Rectangles are left, top, right, bottom: 60 - 10 gives the width 50 and 40 - 20 the height
    // 20. The size message carries this client size.
    EXPECT_EQ(unpack_size(received(msg::size).back().second), (Size{50, 20}));
    EXPECT_EQ(parent(c), f);
    EXPECT_EQ(top_level(c), f);
    EXPECT_EQ(class_name(c), "probe");
    EXPECT_EQ(window_text(c), "child");
    EXPECT_EQ(window_rect(c), (Rect{10, 20, 60, 40}));
    EXPECT_EQ(client_rect(c), (Rect{0, 0, 50, 20}));
    // The child's place counts from the client area of its parent, so the offsets add up: 100 + 10
    // + 1 = 111 and 100 + 20 + 2 = 122.
    EXPECT_EQ(client_to_screen(c, {1, 2}), (Point{111, 122}));
    EXPECT_EQ(screen_to_client(c, {111, 122}), (Point{1, 2}));
    EXPECT_EQ(find_window("probe", "child"), c);
    move_window(c, {0, 0, 70, 30});
    EXPECT_EQ(unpack_size(received(msg::size).back().second), (Size{70, 30}));
}

TEST_F(WindowTree, DestroyGoesChildrenFirstAndReleasesCaptureAndFocus) {
    const Window f = frame();
    const Window a = child(f, {0, 0, 50, 50});
    const Window a1 = child(a, {0, 0, 10, 10});
    const Window b = child(f, {60, 0, 90, 50});
    // This popup is owned by a and is not its child, yet it goes when a goes, and before the child
    // a1.
    const Window popup = create_window("probe", "", Style::popup, {0, 0, 10, 10}, a);
    const Window other = frame();
    // Capture and focus sit on descendants, not on the window passed to destroy_window, so the
    // release has to work for windows that are taken down along with it.
    set_capture(a1);
    set_focus(b);
    EXPECT_TRUE(destroy_window(f));
    EXPECT_EQ(receivers(msg::destroy), (std::vector<Window>{popup, a1, a, b, f}));
    for (Window w : {f, a, a1, b, popup}) EXPECT_FALSE(is_window(w));
    EXPECT_TRUE(is_window(other));
    EXPECT_EQ(capture(), Window::none);
    EXPECT_EQ(focus(), Window::none);
    EXPECT_FALSE(destroy_window(f));
}

TEST_F(WindowTree, DestroyFromItsOwnDestroyHandlerIsHarmless) {
    const Window f = frame();
    const Window c = child(f, {0, 0, 5, 5});
    // The handler runs while c is already being destroyed. The nested call must return false and
    // must not send a second destroy message, and the parent still exists because children go
    // first.
    handle(c, msg::destroy, [&](Param, Param) -> Result {
        EXPECT_FALSE(destroy_window(c));
        EXPECT_TRUE(is_window(f));
        return 0;
    });
    destroy_window(f);
    EXPECT_EQ(receivers(msg::destroy), (std::vector<Window>{c, f}));
}

TEST_F(WindowTree, PropertiesBelongToOneWindow) {
    const Window a = frame();
    const Window b = frame();
    int object = 0, other = 0;
    // Both windows use the same key with different pointers, so a table keyed by name alone would
    // fail here.
    set_property(a, "CHoldWindClass", &object);
    set_property(b, "CHoldWindClass", &other);
    EXPECT_EQ(property(a, "CHoldWindClass"), &object);
    EXPECT_EQ(property(b, "CHoldWindClass"), &other);
    EXPECT_EQ(property(a, "CHoldPopupClass"), nullptr);
    set_property(a, "CHoldWindClass", &other);
    EXPECT_EQ(property(a, "CHoldWindClass"), &other);
    remove_property(a, "CHoldWindClass");
    EXPECT_EQ(property(a, "CHoldWindClass"), nullptr);
    // Destroying a window drops its properties, and a lookup through the dead handle gives null.
    destroy_window(b);
    EXPECT_EQ(property(b, "CHoldWindClass"), nullptr);
}

TEST(PackedParameters, PointsAndPairsKeepTheirSigns) {
    // Each coordinate travels in a 16-bit half, so the values include both signed limits, 32767
    // and -32768. Without sign extension, -1 would come back as 65535.
    const Point points[] = {{0, 0}, {-1, -1}, {32767, -32768}, {-200, 300}, {640, 480}};
    for (Point p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(unpack_point(pack_point(p)), p);
    }
    // The first argument goes into the low half and the second into the high half. A negative high
    // half must keep its sign and leave the low half untouched.
    EXPECT_EQ(high_half(pack_pair(0, -120)), -120);
    EXPECT_EQ(low_half(pack_pair(0x0008, -120)), 8);
}

}  // namespace
}  // namespace win_testing
