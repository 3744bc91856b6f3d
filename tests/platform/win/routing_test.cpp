// Which window gets mouse, key, wheel and drop input, and in which
// coordinates: the window under the pointer, the capture, the focus.
#include "headless_fixture.h"

namespace win_testing {
namespace {

using headless::At;

// frame at (100,100)-(300,250); a at (10,10)-(110,60) in it; b at
// (50,20)-(90,40) in a, so b's origin is the screen point (160,130).
class Routing : public HeadlessTest {
protected:
    // The base set-up comes first, and the windows are built from the outside in because each
    // child needs its parent's handle.
    void SetUp() override {
        HeadlessTest::SetUp();
        f = frame();
        a = child(f, {10, 10, 110, 60}, "a");
        b = child(a, {50, 20, 90, 40}, "b");
    }
    // A letter outside the three, such as '-', gives Window::none, so the test checks for '-'
    // before it looks a letter up.
    Window by_name(char name) const { return name == 'f' ? f : name == 'a' ? a : name == 'b' ? b : Window::none; }
    Window f{}, a{}, b{};
};

// The press is given in screen coordinates, the expected point in client coordinates of the window
// named by expected. In rows where nobody gets the press, client is not compared.
struct PressCase {
    const char* what;
    Point screen;
    char capture;   // '-' none
    char hidden;    // '-' none
    char disabled;  // '-' none
    char expected;  // '-' nobody
    Point client;
};

// The client point is the screen point less the receiver's origin: for the grandchild (165,135) -
// (160,130) = (5,5), and with b hidden, a's origin (110,110) makes it (55,25). Under capture it
// can be negative: (105,105) - (160,130) = (-55,-25).
TEST_F(Routing, PressGoesToTheDeepestWindowOrTheCapture) {
    const PressCase cases[] = {
        {"frame itself", {105, 105}, '-', '-', '-', 'f', {5, 5}},
        {"child", {115, 115}, '-', '-', '-', 'a', {5, 5}},
        {"grandchild", {165, 135}, '-', '-', '-', 'b', {5, 5}},
        {"hidden grandchild lets its parent get it", {165, 135}, '-', 'b', '-', 'a', {55, 25}},
        {"capture takes points outside, relative to it", {105, 105}, 'b', '-', '-', 'b', {-55, -25}},
        {"capture takes points off every window", {20, 20}, 'a', '-', '-', 'a', {-90, -90}},
        {"nothing under the point", {20, 20}, '-', '-', '-', '-', {}},
        {"disabled parent blocks its children", {165, 135}, '-', '-', 'a', '-', {}},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one set of windows, so whatever an earlier row hid, disabled or captured
        // is put back before this row makes its own changes.
        show_window(a, Visibility::shown);
        show_window(b, Visibility::shown);
        enable_window(a, true);
        release_capture();
        if (c.hidden != '-') show_window(by_name(c.hidden), Visibility::hidden);
        if (c.disabled != '-') enable_window(by_name(c.disabled), false);
        if (c.capture != '-') set_capture(by_name(c.capture));
        // The state changes above may send messages too; clearing the record here leaves just what
        // the press causes.
        m_received.clear();
        script().press(At::screen(c.screen));
        pump();
        const auto presses = received(msg::left_press);
        if (c.expected == '-') {
            EXPECT_TRUE(presses.empty());
            continue;
        }
        // Exactly one window may get the press, and the assertion also keeps presses[0] from
        // indexing an empty list.
        ASSERT_EQ(presses.size(), 1u);
        EXPECT_EQ(presses[0].window, by_name(c.expected));
        EXPECT_EQ(unpack_point(presses[0].second), c.client);
        EXPECT_NE(presses[0].first & mouse_flag::left, 0);
    }
}

// The first set_capture takes the capture from no window, so the single notice comes from the
// second: the old holder a gets it, with the new holder b in the second parameter.
TEST_F(Routing, CaptureMovesWithNotice) {
    set_capture(a);
    set_capture(b);
    ASSERT_EQ(received(msg::capture_lost).size(), 1u);
    EXPECT_EQ(received(msg::capture_lost)[0].window, a);
    EXPECT_EQ(param_window(received(msg::capture_lost)[0].second), b);
    EXPECT_EQ(capture(), b);
}

TEST_F(Routing, KeysAndTextGoToTheFocusWindow) {
    set_focus(a);
    set_focus(b);
    // Window a gains the focus and then loses it to b, hence one loss and two gains in that order.
    EXPECT_EQ(receivers(msg::focus_lost), (std::vector<Window>{a}));
    EXPECT_EQ(receivers(msg::focus_gained), (std::vector<Window>{a, b}));
    std::string typed;
    // The text comes as a pointer to a string, so the handler copies it into typed; appending
    // gives the same result whether it comes in one message or in several.
    handle(b, msg::character, [&](Param first, Param) -> Result {
        typed += *param_pointer<const std::string>(first);
        return 0;
    });
    // Returning 0 keeps the keys from the default procedure, which would hand them on to a and f
    // and lengthen the list of key_up receivers checked below.
    handle(b, msg::key_down, [](Param, Param) -> Result { return 0; });
    handle(b, msg::key_up, [](Param, Param) -> Result { return 0; });
    script().key(Key::f1).text("x\x82\xa0").end();
    run_loop();
    ASSERT_EQ(received(msg::key_down).size(), 1u);
    EXPECT_EQ(received(msg::key_down)[0].window, b);
    EXPECT_EQ(received(msg::key_down)[0].first, static_cast<Param>(function_key(1)));
    EXPECT_EQ(receivers(msg::key_up), (std::vector<Window>{b}));
    // The bytes above 0x7F must arrive exactly as scripted.
    EXPECT_EQ(typed, "x\x82\xa0");
}

// A child that leaves a key to its default procedure hands it to its
// parent, up to the top-level, as the wheel goes.
TEST_F(Routing, KeysAChildLeavesGoUpToItsParents) {
    // No window has a key handler here, so the default procedure does the climbing, for the press
    // and the release alike.
    set_focus(b);
    script().key(function_key(5)).end();
    run_loop();
    EXPECT_EQ(receivers(msg::key_down), (std::vector<Window>{b, a, f}));
    EXPECT_EQ(receivers(msg::key_up), (std::vector<Window>{b, a, f}));
}

TEST_F(Routing, KeysWithoutFocusGoToTheTopmostShownWindow) {
    // Created after f, this frame would be the topmost; hidden, it is passed over and f gets the
    // key.
    const Window hidden_top = frame();
    show_window(hidden_top, Visibility::hidden);
    script().key(Key::escape).end();
    run_loop();
    EXPECT_EQ(receivers(msg::key_down), (std::vector<Window>{f}));
}

TEST_F(Routing, ModifiersHeldReachKeyStateAndMouseFlags) {
    // Each flag starts as the opposite of what is expected, so the checks fail if the handler
    // never runs.
    bool shift_seen = false, control_seen = true;
    handle(a, msg::left_press, [&](Param, Param) -> Result {
        shift_seen = is_key_held(Key::shift);
        control_seen = is_key_held(Key::control);
        return 0;
    });
    // The modifiers must be held before the press is scripted, since both the key state and the
    // mouse flags are taken from them.
    script().hold({.shift = true}).press(At::client(a, {1, 1})).end();
    run_loop();
    EXPECT_TRUE(shift_seen);
    EXPECT_FALSE(control_seen);
    ASSERT_EQ(received(msg::left_press).size(), 1u);
    EXPECT_NE(received(msg::left_press)[0].first & mouse_flag::shift, 0);
    EXPECT_EQ(received(msg::left_press)[0].first & mouse_flag::control, 0);
}

TEST_F(Routing, WheelOfAChildReachesItsParentWithSignedDelta) {
    std::vector<int> deltas;
    handle(f, msg::wheel, [&](Param first, Param second) -> Result {
        // The delta is the signed high half of the first parameter, so -120 must not come out as a
        // large positive number.
        deltas.push_back(high_half(first));
        // Unlike a press, the wheel carries the screen point: it stays (165,135) while the message
        // climbs from b to f.
        EXPECT_EQ(unpack_point(second), (Point{165, 135}));
        return 0;
    });
    script().wheel(At::screen({165, 135}), -120).wheel(At::screen({165, 135}), 240).end();
    run_loop();
    EXPECT_EQ(receivers(msg::wheel), (std::vector<Window>{b, a, f, b, a, f}));
    EXPECT_EQ(deltas, (std::vector<int>{-120, 240}));
}

TEST_F(Routing, DroppedFilesGoToTheWindowThatAcceptsThem) {
    // The drop lands over b, but f alone accepts files, so b and a see no message at all and f
    // gets the point in its own coordinates: (165,135) - (100,100) = (65,35).
    accept_files(f);
    std::vector<std::string> paths;
    Point at, client;
    handle(f, msg::files_dropped, [&](Param first, Param second) -> Result {
        const auto* files = param_pointer<const DroppedFiles>(first);
        paths = files->paths;
        at = files->screen;
        client = unpack_point(second);
        return 0;
    });
    script().drop_files(At::screen({165, 135}), {"/tmp/one", "/tmp/two"}).end();
    run_loop();
    EXPECT_EQ(paths, (std::vector<std::string>{"/tmp/one", "/tmp/two"}));
    EXPECT_EQ(at, (Point{165, 135}));
    EXPECT_EQ(client, (Point{65, 35}));
    EXPECT_EQ(receivers(msg::files_dropped), (std::vector<Window>{f}));
}

// No handler answers the close message, so the default procedure destroys f, and its descendant b
// goes with it.
TEST_F(Routing, CloseRequestDestroysByDefault) {
    script().close(f).end();
    run_loop();
    EXPECT_EQ(receivers(msg::close), (std::vector<Window>{f}));
    EXPECT_FALSE(is_window(f));
    EXPECT_FALSE(is_window(b));
}

// The headless script reports double clicks itself; a backend that does not
// leaves the detection to the layer.
class NoDoubleClicks : public headless::HeadlessBackend {
public:
    bool reports_double_clicks() const override { return false; }
};

// One row: the messages in expected must come in exactly this order.
struct DoubleCase {
    const char* what;
    bool backend_reports;
    const char* window_class;
    double pause;  // seconds between the two clicks (layer detection only)
    std::vector<MessageId> expected;
};

// This test has no fixture, so each row installs its own backend and shuts it down again.
TEST(DoubleClick, ReportedOrDetectedAndOnlyForClassesThatWantThem) {
    const DoubleCase cases[] = {
        {"reported", true, "probe", 0, {msg::left_press, msg::left_release, msg::left_double_click, msg::left_release}},
        {"reported to a class without",
         true,
         "probe_presses",
         0,
         {msg::left_press, msg::left_release, msg::left_press, msg::left_release}},
        {"detected",
         false,
         "probe",
         0.2,
         {msg::left_press, msg::left_release, msg::left_double_click, msg::left_release}},
        {"too slow", false, "probe", 0.6, {msg::left_press, msg::left_release, msg::left_press, msg::left_release}},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MessageId> got;
        auto recorder = [&](Window w, MessageId id, Param a, Param b) -> Result {
            // The range test relies on the mouse button ids lying together between these two;
            // every message still goes on to the default procedure.
            if (id >= msg::left_press && id <= msg::right_double_click) got.push_back(id);
            return default_procedure(w, id, a, b);
        };
        headless::HeadlessBackend* backend =
            c.backend_reports
                ? &headless::install()
                : static_cast<headless::HeadlessBackend*>(&install_backend(std::make_unique<NoDoubleClicks>()));
        register_class("probe", recorder);
        register_class("probe_presses", recorder, ClassOptions{0xFFFFFF, Cursor::arrow, DoubleClicks::as_presses});
        const Window w = create_window(c.window_class, "", Style::visible, {0, 0, 50, 50});
        const At at = At::client(w, {10, 10});
        // The pauses of 0.2 and 0.6 seconds lie on either side of the layer's limit for a double
        // click, and both clicks hit the same point.
        if (c.backend_reports)
            backend->script().double_click(at);
        else
            backend->script().click(at).advance_clock(c.pause).click(at);
        backend->script().end();
        run_loop();
        EXPECT_EQ(got, c.expected);
        // Shutting down while got still exists matters, because the recorder holds it by
        // reference.
        shutdown();
    }
}

}  // namespace
}  // namespace win_testing
