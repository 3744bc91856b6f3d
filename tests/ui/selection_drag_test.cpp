// Selecting, dragging, resizing and placing items, and dragging and flicking
// the view: the geometry on its own, then the whole program on the headless
// backend driven with the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "render/view_fit.h"
#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"
#include "tests/ui/program_run.h"
#include "ui/selection_drag.h"

namespace {

namespace win = platform::win;
using platform::win::headless::At;
using platform::win::headless::Script;
using ui_testing::ProgramRun;
namespace drag = ui::drag;

// ---- geometry ------------------------------------------------------------------

TEST(HandleAt, FindsEachHandleWithinFourPixelsOfWhereItIsDrawnAndNothingBetween) {
    // A 90 x 300 item at zoom 1: handles are drawn on its edges and corners
    // and reach 4 units.
    struct Case {
        double px, py;
        drag::Handle expected;
    } cases[] = {
        {86, 150, drag::Handle::width},  {89.9, 153.9, drag::Handle::width}, {45, 296, drag::Handle::height},
        {49, 300, drag::Handle::height}, {86, 296, drag::Handle::both},      {90, 300, drag::Handle::both},
        {4, 4, drag::Handle::natural},   {0, 0.5, drag::Handle::natural},    {45, 150, drag::Handle::none},
        {82, 150, drag::Handle::none},   {86, 140, drag::Handle::none},      {5, 4, drag::Handle::none},
    };
    for (const Case& c : cases) EXPECT_EQ(drag::handle_at(90, 300, c.px, c.py, 4), c.expected) << c.px << "," << c.py;
}

TEST(NaturalSize, IsAThirdOfThePictureFittedToTheTierHeightFirst) {
    // Spine pictures are held at most 900 pixels on their long side.
    struct Case {
        double pw, ph, w, h;
    } cases[] = {
        {900, 450, 300, 150},  // a 1200 x 600 picture as held
        {225, 900, 75, 300},   // a 300 x 1200 picture as held
        {300, 600, 100, 200},  // small enough as it is
        {1800, 300, 300, 50},  // too wide: the width limits it
    };
    for (const Case& c : cases) {
        const drag::Size s = drag::natural_size(c.pw, c.ph, 300);
        EXPECT_DOUBLE_EQ(s.width, c.w) << c.pw << "x" << c.ph;
        EXPECT_DOUBLE_EQ(s.height, c.h) << c.pw << "x" << c.ph;
    }
}

TEST(ProportionalSize, FollowsThePointersFartherSideAndRefusesSizesBeyondTheLimit) {
    // Filled by the calls below. Where a result is read the call is asserted first, since a
    // refused size gives nothing to compare.
    drag::Size s;
    // A 100 x 200 item; the pointer right of its diagonal: the width follows.
    ASSERT_TRUE(drag::proportional_size(100, 200, 120, 100, 300, s));
    // At height 100 the diagonal of a 100 x 200 item is at x 50. The pointer at 120 is right of
    // it, so the width becomes 120 and the height 120 * 200 / 100 = 240.
    EXPECT_DOUBLE_EQ(s.width, 120);
    EXPECT_DOUBLE_EQ(s.height, 240);
    // Above it: the height follows.
    ASSERT_TRUE(drag::proportional_size(100, 200, 60, 200, 300, s));
    // At height 200 the diagonal is at x 100 and the pointer at 60 lies left of it, so the height
    // of 200 leads and the width is derived from it.
    EXPECT_DOUBLE_EQ(s.width, 100);
    EXPECT_DOUBLE_EQ(s.height, 200);
    EXPECT_TRUE(drag::proportional_size(100, 200, 150, 300, 300, s));   // exactly the limit
    // 160 wide gives 320 high, over the limit of 300. The size is refused and not cut down to the
    // limit.
    EXPECT_FALSE(drag::proportional_size(100, 200, 160, 320, 300, s));  // beyond it
    EXPECT_FALSE(drag::proportional_size(0, 200, 160, 100, 300, s));    // no width to keep
}

TEST(BackgroundStep, StepsOnlyBeyondHalfATier) {
    // Half of the 350 pitch is 175. A distance of exactly 175 does not step, 176 does, and the
    // sign is that of press minus pointer: 500 - 324 = 176 gives 1.
    struct Case {
        double press_y, pointer_y;
        int step;
    } cases[] = {{500, 325, 0}, {500, 324, 1}, {500, 675, 0}, {500, 676, -1}, {500, 500, 0}};
    for (const Case& c : cases) EXPECT_EQ(drag::background_step(c.press_y, c.pointer_y, 350), c.step);
}

TEST(SlowedSpeed, LosesTheFrictionOncePerWholeMillisecond) {
    // 0.2 seconds are 200 milliseconds, so the speed is multiplied by 1 - 0.002 two hundred times.
    EXPECT_NEAR(drag::slowed_speed(500, 0.2, 0.002), 500 * std::pow(0.998, 200), 1e-9);
    // The time is rounded to the nearest millisecond: 1.6 counts as 2, and 0.4 below counts as 0
    // and leaves the speed as it was.
    EXPECT_NEAR(drag::slowed_speed(500, 0.0016, 0.002), 500 * 0.998 * 0.998, 1e-9);
    EXPECT_DOUBLE_EQ(drag::slowed_speed(500, 0.0004, 0.002), 500);
}

TEST(SnappedViewY, TakesTheNearestTierWithinTheShelf) {
    struct Case {
        double view_y;
        double snapped;
    } cases[] = {{-5, -5}, {100, -5}, {200, 345}, {345, 345}, {-400, -5}, {5000, 1395}};
    // Six tiers, two shown: the view starts at tier 4 at most.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(drag::snapped_view_y(c.view_y, 5, 350, 6, 2), c.snapped) << c.view_y;
}

// ---- the program under the mouse ----------------------------------------------

// A shown folder with subfolders at given tiers and places.
struct Folder {
    const char* name;
    int dan;
    double x;
};

// A temporary shown folder with its stored state, and one run of the program on it. The
// constructor writes the files, play() runs the program to its end, and state_file() then tells
// what it left behind.
class ShelfRun {
public:
    explicit ShelfRun(const std::vector<Folder>& folders, const std::string& view = {}) {
        shown = run.root.mkdir("shown");
        // "view" is appended straight into the [m_world_size] section, so it has to consist of
        // whole key lines, each ended by CR LF; otherwise it would run into the first attribute
        // section.
        std::string state = "[m_world_size]\r\nm_disp_dan=2\r\n" + view;
        for (const Folder& f : folders) {
            run.root.mkdir(std::string("shown/") + f.name);
            // Each folder gets its tier and place from the state file, so the program starts with
            // exactly the layout the test lists.
            state += std::string("[attribute_") + f.name + "_]\r\ndan=" + std::to_string(f.dan) +
                     "\r\npos_x=" + std::to_string(f.x) + "\r\n";
        }
        run.root.write("shown/quirelta4817.txt", state);
        run.command_line = shown;
    }

    // Runs the program: `act` queues the user's steps, `check` runs after them.
    void play(std::function<void(Script&, ui::CHoldWind&)> act, std::function<void(ui::CHoldWind&)> check) {
        // Set only when the check has really run. Without it a run that ended early would skip all
        // expectations in "check" and still pass.
        bool checked = false;
        run.act = [&](Script& s, ui::ProgramSession& session) {
            act(s, *session.wind);
            // Queued behind the test's own steps, so the program ends by itself once they have
            // been played.
            s.close(session.frame);
        };
        // Checked once the loop ended: a flick serves the steps queued
        // behind its release while it runs.
        run.after = [&](ui::ProgramSession& session) {
            check(*session.wind);
            checked = true;
        };
        run.run();
        EXPECT_TRUE(checked);
    }

    // Reads the file as it is now: before play() that is the text the constructor wrote,
    // afterwards what the program left.
    std::string state_file() const { return run.root.read("shown/quirelta4817.txt"); }

    ProgramRun run;
    std::string shown;
};

// A key's value in a section of a key file's text (CR LF lines).
std::string state_value(const std::string& text, const std::string& section, const std::string& key) {
    // An absent section or key gives an empty string, so a comparison with a stored value such as
    // "1" fails instead of throwing.
    const auto start = text.find("[" + section + "]");
    if (start == std::string::npos) return {};
    // The section ends where the next line starts with "[", or at the end of the text for the last
    // one.
    const auto end = text.find("\n[", start + 1);
    const std::string body = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The line break in front keeps a short key from matching the tail of a longer one: "x" must
    // not be found inside "pos_x=".
    const auto at = body.find("\n" + key + "=");
    if (at == std::string::npos) return {};
    // Skips the line break, the key and the "=". For "\ndan=1" that is 3 + 2 = 5 characters, which
    // lands on the "1".
    const auto value = at + key.size() + 2;
    return body.substr(value, body.find_first_of("\r\n", value) - value);
}

int index_of(const ui::CHoldWind& w, const std::string& name) {
    for (int i = 0; i < w.tana().item_count(); ++i)
        if (w.tana().item(i).name() == name) return i;
    return -1;
}

const shelf::CHoldBind& item(const ui::CHoldWind& w, const std::string& name) {
    return w.tana().item(index_of(w, name));
}

std::set<std::string> selected_names(const ui::CHoldWind& w) {
    std::set<std::string> names;
    for (const shelf::CHoldBind& i : w.tana().items())
        if (i.selected() && i.type() == shelf::kTypeFolder) names.insert(i.name());
    return names;
}

// The client point of a world point at the present view.
At at_world(const ui::CHoldWind& w, double x, double y) {
    const platform::gfx::PointF p = render::world_to_screen(w.tana(), x, y);
    return At::client(w.window(), {static_cast<int>(std::lround(p.x)) + w.view_origin().x,
                                   static_cast<int>(std::lround(p.y)) + w.view_origin().y});
}

// The middle of a folder as it stands now.
At at_item(const ui::CHoldWind& w, const std::string& name) {
    const shelf::CHoldBind& i = item(w, name);
    const double pitch = w.tana().appearance().m_dan_height;
    return at_world(w, i.pos_x() + i.width() / 2, i.dan() * pitch + i.height() / 2);
}

At at_undo_button(const ui::CHoldWind& w) {
    for (const shelf::ShelfButton& b : w.tana().buttons()) {
        if (b.id != shelf::kButtonUndo) continue;
        return At::client(w.window(), {static_cast<int>(b.x + b.width / 2) + w.view_origin().x,
                                       static_cast<int>(b.y + b.height / 2) + w.view_origin().y});
    }
    return At::client(w.window(), {0, 0});
}

// Presses, moves in equal steps and releases, with the pointer brought to the start first. Both
// points have to belong to the same window, as the moves take the window from "from".
void drag_between(Script& s, const At& from, const At& to, int steps = 4) {
    s.move(from).press(from);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target in whole
        // pixels; the steps before it may be rounded.
        s.move(At::client(from.window, {from.point.x + (to.point.x - from.point.x) * i / steps,
                                        from.point.y + (to.point.y - from.point.y) * i / steps}));
    }
    s.release(to);
}

// The folders are 70 wide and stand 100 apart. The gaps of 30 exceed the 5 that packing asks for,
// so a pack on its own moves none of them.
const std::vector<Folder> kFourOnATier = {{"A", 0, 0}, {"B", 0, 100}, {"C", 0, 200}, {"D", 0, 300}};

struct PressCase {
    const char* what;
    std::set<std::string> before;  // selected before the press
    const char* anchor;            // anchor item before the press, or none
    const char* pressed;           // none: empty shelf space right of D
    bool ctrl, shift;
    std::set<std::string> after;
};

TEST(Press, SelectsAsTheKeysSay) {
    const PressCase cases[] = {
        {"plain on an unselected item", {"A", "C"}, nullptr, "B", false, false, {"B"}},
        {"plain on the selected item keeps it", {"B"}, nullptr, "B", false, false, {"B"}},
        {"Ctrl adds", {"A"}, nullptr, "C", true, false, {"A", "C"}},
        {"Ctrl removes", {"A", "C"}, nullptr, "C", true, false, {"A"}},
        {"Shift selects the range from the anchor", {"A"}, "B", "D", false, true, {"B", "C", "D"}},
        {"Shift without an anchor starts at the tier's first item", {}, nullptr, "C", false, true, {"A", "B", "C"}},
        {"Ctrl and Shift change nothing", {"A"}, nullptr, "C", true, true, {"A"}},
        {"plain on empty shelf clears", {"A", "B"}, nullptr, nullptr, false, false, {}},
        {"Shift on empty shelf changes nothing", {"A", "B"}, nullptr, nullptr, false, true, {"A", "B"}},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShelfRun shelf(kFourOnATier);
        shelf.play(
            [&](Script& s, ui::CHoldWind& w) {
                for (shelf::CHoldBind& i : writable(w.tana()).items()) i.set_selected(c.before.count(i.name()) ? 1 : 0);
                w.mouse().set_anchor_index(c.anchor ? index_of(w, c.anchor) : -1);
                const At at = c.pressed ? at_item(w, c.pressed) : at_world(w, 600, 100);
                win::Modifiers keys;
                keys.control = c.ctrl;
                keys.shift = c.shift;
                s.hold(keys).move(at).click(at).hold({});
            },
            [&](ui::CHoldWind& w) {
                EXPECT_EQ(selected_names(w), c.after);
                // A click moves nothing.
                for (const Folder& f : kFourOnATier) {
                    EXPECT_EQ(item(w, f.name).dan(), f.dan);
                    EXPECT_DOUBLE_EQ(item(w, f.name).pos_x(), f.x);
                    EXPECT_EQ(item(w, f.name).drawing().glide_y, 0);
                }
                if (!c.pressed && !c.shift) {
                    EXPECT_EQ(w.mouse().current_index(), ui::kEmptyShelfClicked);
                }
            });
    }
}

TEST(Press, GathersTheSelectionAtThePressedItemAndUndoRestoresIt) {
    ShelfRun shelf({{"A", 0, 0}, {"B", 0, 400}, {"C", 1, 100}});
    shelf.play(
        [&](Script& s, ui::CHoldWind& w) {
            for (shelf::CHoldBind& i : writable(w.tana()).items()) i.set_selected(1);
            s.move(at_item(w, "B")).click(at_item(w, "B"));
            s.call([&w] {
                // In array order (the higher tier first) from B's place.
                EXPECT_EQ(item(w, "C").dan(), 0);
                EXPECT_DOUBLE_EQ(item(w, "C").pos_x(), 400);
                EXPECT_DOUBLE_EQ(item(w, "A").pos_x(), 475);
                EXPECT_DOUBLE_EQ(item(w, "B").pos_x(), 550);
                EXPECT_TRUE(w.tana().undo_possible());
            });
            s.move(at_undo_button(w)).click(at_undo_button(w));
        },
        [&](ui::CHoldWind& w) {
            EXPECT_EQ(item(w, "C").dan(), 1);
            EXPECT_DOUBLE_EQ(item(w, "C").pos_x(), 100);
            EXPECT_DOUBLE_EQ(item(w, "A").pos_x(), 0);
            EXPECT_DOUBLE_EQ(item(w, "B").pos_x(), 400);
        });
}

TEST(Press, AClickWithoutMovingTakesNoSnapshotAndLeavesTheItemResting) {
    ShelfRun shelf(kFourOnATier);
    const std::string stored = shelf.state_file();
    shelf.play([&](Script& s, ui::CHoldWind& w) { s.move(at_item(w, "C")).click(at_item(w, "C")); },
               [&](ui::CHoldWind& w) {
                   EXPECT_FALSE(w.tana().undo_possible());
                   EXPECT_EQ(selected_names(w), std::set<std::string>{"C"});
                   EXPECT_DOUBLE_EQ(item(w, "C").pos_x(), 200);
                   EXPECT_EQ(item(w, "C").drawing().glide_x, 0);
                   EXPECT_EQ(item(w, "C").drawing().glide_y, 0);
               });
    // Nothing changed that closing would have to write.
    EXPECT_EQ(shelf.state_file(), stored);
}

TEST(Drag, LiftsTheSelectionAndDropsItOnTheTierUnderThePointer) {
    ShelfRun shelf(kFourOnATier);
    shelf.play(
        [&](Script& s, ui::CHoldWind& w) {
            const At from = at_item(w, "B");
            // Over the pointer's tier boundary (the board is 5 thick), 30
            // units to the right.
            const At to = at_world(w, 100 + 35 + 30, 360);
            s.move(from).press(from).move(to);
            s.call([&w] {
                const shelf::CHoldBind& b = item(w, "B");
                EXPECT_EQ(b.dan(), 0);
                EXPECT_NEAR(b.drawing().glide_x, 30, 1.5);
                EXPECT_DOUBLE_EQ(b.drawing().glide_y, 350 + 10);  // on the next tier, lifted
            });
            s.release(to);
        },
        [&](ui::CHoldWind& w) {
            const shelf::CHoldBind& b = item(w, "B");
            EXPECT_EQ(b.dan(), 1);
            EXPECT_NEAR(b.pos_x(), 130, 1.5);
            EXPECT_EQ(b.drawing().glide_x, 0);
            EXPECT_EQ(b.drawing().glide_y, 0);
            EXPECT_TRUE(w.tana().undo_possible());
        });
    EXPECT_EQ(state_value(shelf.state_file(), "attribute_B_", "dan"), "1");
}

TEST(Drag, AStraightLiftToAnotherTierIsSaved) {
    ShelfRun shelf(kFourOnATier);
    shelf.play(
        [&](Script& s, ui::CHoldWind& w) {
            const At from = at_item(w, "D");
            drag_between(s, from, At::client(w.window(), {from.point.x, from.point.y - 300}));
        },
        [&](ui::CHoldWind& w) {
            EXPECT_EQ(item(w, "D").dan(), 1);
            EXPECT_DOUBLE_EQ(item(w, "D").pos_x(), 300);
        });
    EXPECT_EQ(state_value(shelf.state_file(), "attribute_D_", "dan"), "1");
}

TEST(Drag, TwoFoldersDroppedSideBySideEndFiveApart) {
    ShelfRun shelf(kFourOnATier);
    shelf.play(
        [&](Script& s, ui::CHoldWind& w) {
            // D dropped half over C.
            drag_between(s, at_item(w, "D"), at_world(w, 200 + 35 + 35, 150));
        },
        [&](ui::CHoldWind& w) {
            EXPECT_DOUBLE_EQ(item(w, "C").pos_x(), 200);
            EXPECT_DOUBLE_EQ(item(w, "D").pos_x(), 275);
            // D now ends at 345: the shelf is one pitch long.
            EXPECT_DOUBLE_EQ(w.tana().tana_length(), 350);
        });
}

// A selected 70 x 200 book: a folder drawn from its spine picture of 900 x
// 450 pixels.
void make_book(ui::CHoldWind& w, const std::string& name) {
    shelf::CHoldBind& b = writable(w.tana()).item(index_of(w, name));
    b.set_height(200);
    b.set_is_book(1);
    b.set_spine_surface(std::make_unique<platform::gfx::Surface>(900, 450));
    b.set_selected(1);
    w.draw_shelf();
}

// One grab of a handle and the size the book must have afterwards. A refused size is written as
// the starting 70 x 200.
struct ResizeCase {
    const char* what;
    drag::Handle handle;
    double to_x, to_y;  // drag target relative to the item's lower-left corner (world)
    double width, height;
};

TEST(Resize, HandlesSizeTheSelectedBookWithinTheTier) {
    // B is a 70 x 200 book at x 100 on tier 0; the limit is 300.
    const ResizeCase cases[] = {
        {"width below the limit", drag::Handle::width, 299, 100, 299, 200},
        {"width at the limit is refused", drag::Handle::width, 300, 100, 70, 200},
        {"height at the limit", drag::Handle::height, 35, 300, 70, 300},
        {"height below", drag::Handle::height, 35, 120, 70, 120},
        {"height beyond the limit is refused", drag::Handle::height, 35, 301, 70, 200},
        {"both, keeping the proportion", drag::Handle::both, 35, 50, 35, 100},
        {"natural size", drag::Handle::natural, 0, 0, 300, 150},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShelfRun shelf(kFourOnATier);
        shelf.play(
            [&](Script& s, ui::CHoldWind& w) {
                make_book(w, "B");
                const shelf::CHoldBind& b = item(w, "B");
                const double f = drag::handle_reach(w.tana());
                // Where each handle is, by drag mode; the natural-size one last.
                // Just inside the edges the squares are drawn on.
                const double in = f / 4;
                const double spots[5][2] = {{0, 0},
                                            {b.width() - in, b.height() / 2},
                                            {b.width() / 2, b.height() - in},
                                            {b.width() - in, b.height() - in},
                                            {in, in}};
                const double* spot = spots[static_cast<int>(c.handle)];
                const At at = at_world(w, 100 + spot[0], spot[1]);
                s.move(at).press(at);
                s.call([&w, &c] {
                    const int mode = c.handle == drag::Handle::natural ? 0 : static_cast<int>(c.handle);
                    EXPECT_EQ(static_cast<int>(w.mouse().drag_mode()), mode);
                    // The pointer exactly where the case wants the grabbed handle.
                    if (mode != 0)
                        drag::resize_step(w, 100 + c.to_x - w.mouse().grip_offset().x,
                                          c.to_y - w.mouse().grip_offset().y);
                });
                s.release(at);
            },
            [&](ui::CHoldWind& w) {
                EXPECT_NEAR(item(w, "B").width(), c.width, 1e-9);
                EXPECT_NEAR(item(w, "B").height(), c.height, 1e-9);
            });
    }
}

// ---- dragging and flicking the view ----------------------------------------------

// A view that starts at x 0 on a long shelf of six tiers.
const std::vector<Folder> kLongShelf = {{"A", 0, 0}, {"B", 0, 3000}, {"C", 5, 0}};

struct FlickResult {
    double dragged = 0;     // how far the pointer dragged the view
    double after_drag = 0;  // view x when released (pan included)
    double final_x = 0;
    std::set<std::string> selected;
};

// Drags the empty shelf 100 units to the left, waits, releases; optionally
// presses on A straight after the release.
FlickResult flick_left(double wait_seconds, bool press_after) {
    FlickResult r;
    ShelfRun shelf(kLongShelf);
    shelf.play(
        [&](Script& s, ui::CHoldWind& w) {
            const At from = at_world(w, 500, 150);
            const At to = at_world(w, 400, 150);
            s.move(from).press(from);
            for (int i = 1; i <= 4; ++i) s.move(at_world(w, 500 - 25 * i, 150));
            s.advance_clock(wait_seconds);
            s.call([&r, &w] {
                r.after_drag = w.tana().world_size()[0] + w.tana().pan_x();
                r.dragged = w.tana().pan_x();
            });
            s.release(to);
            if (press_after) s.move(at_item(w, "A")).click(at_item(w, "A"));
        },
        [&](ui::CHoldWind& w) {
            r.final_x = w.tana().world_size()[0];
            r.selected = selected_names(w);
            EXPECT_EQ(w.mouse().input_ready(), -1);
            EXPECT_EQ(w.tana().pan_x(), 0);
        });
    return r;
}

TEST(Flick, AQuickHorizontalReleaseKeepsTheViewGlidingUntilFrictionStopsIt) {
    const FlickResult quick = flick_left(0.15, false);
    EXPECT_NEAR(quick.dragged, 100, 2);
    // At 500 units a second the view glides on for a good way.
    EXPECT_GT(quick.final_x - quick.after_drag, 200);
    EXPECT_LT(quick.final_x - quick.after_drag, 600);

    const FlickResult slow = flick_left(0.55, false);
    // Equal to the last digit: after a slow release the view stays where it was dropped.
    EXPECT_DOUBLE_EQ(slow.final_x, slow.after_drag);
}

TEST(Flick, APressStopsTheGlideAndSelectsNothing) {
    const FlickResult quick = flick_left(0.15, false);
    const FlickResult stopped = flick_left(0.15, true);
    // Each glide is measured from its own release. Less than a quarter of the free glide shows
    // that the press cut it short.
    EXPECT_LT(stopped.final_x - stopped.after_drag, (quick.final_x - quick.after_drag) / 4);
    // The click was aimed at A, yet A is not selected: a press that stops the glide is used up by
    // that.
    EXPECT_TRUE(stopped.selected.empty());
}

struct VerticalCase {
    const char* what;
    double dy;        // pointer movement in world units (up is positive)
    double wait;      // seconds before the release
    int tiers_moved;  // of the view, up is positive
};

TEST(Flick, AQuickVerticalReleaseScrollsOneTierAndSnaps) {
    const VerticalCase cases[] = {
        {"quick upwards: the view goes a tier down", 100, 0.05, -1},
        {"quick downwards: a tier up", -100, 0.05, 1},
        {"slow: nothing", 100, 0.55, 0},
        {"a stepped drag does not flick again", 200, 0.05, -1},
    };
    for (const VerticalCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShelfRun shelf(kLongShelf, "y=695\r\nx=0\r\n");  // the view starts at tier 2
        double start_y = 0;
        shelf.play(
            [&](Script& s, ui::CHoldWind& w) {
                start_y = w.tana().world_size()[1];
                const double y0 = start_y + 150;
                const At from = at_world(w, 500, y0);
                s.move(from).press(from);
                for (int i = 1; i <= 4; ++i) s.move(at_world(w, 500, y0 + c.dy * i / 4));
                s.advance_clock(c.wait);
                s.release(at_world(w, 500, y0 + c.dy));
            },
            [&](ui::CHoldWind& w) {
                const double moved = w.tana().world_size()[1] - start_y;
                EXPECT_DOUBLE_EQ(moved, c.tiers_moved * 350.0);
                EXPECT_EQ(w.tana().pan_y(), 0);
            });
    }
}

}  // namespace
