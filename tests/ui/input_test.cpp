// Mouse input on the shelf: the attribute under a press, the hit test with
// its view origin and shelf buttons, the press filtering, shelf button
// releases, the right button, the wheel and the double click, the latter on
// the whole program driven by the headless backend.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "controls/command_ids.h"
#include "platform/shell/recording_shell.h"
#include "render/view_fit.h"
#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"
#include "tests/ui/program_run.h"
#include "ui/shelf_input.h"

namespace {

namespace win = platform::win;
using platform::win::headless::At;
using platform::win::headless::Script;
using ui_testing::ProgramRun;

// ---- the attribute under a press ------------------------------------------------

TEST(FaceColumn, ChoosesTheMarkUnderThePointOrTheText) {
    // A binder from x 0 to 70 with its marks recorded by its last drawing:
    // result circle at (35, 200) radius 10, stage box (25, 150) 20 x 20,
    // kind box (25, 100) 20 x 10, lower text strip (0, 4) 70 x 16.
    struct Case {
        const char* what;
        int type;
        int is_book;
        // Number of papers counted on the item. The stage and kind marks can be hit only when it
        // is not zero: the stage box gives its colour with 3 files and the spine text with 0,
        // while the result circle needs no count.
        long long files;
        int stage_sw;
        // The pressed point, in the same coordinates as the marks set on the item below, with y
        // growing away from the lower text.
        double x, y;
        int expected;
    } cases[] = {
        {"inside the result circle", shelf::kTypeFolder, 0, 0, 1, 35, 205, ui::kColumnResultColour},
        {"on the circle's edge", shelf::kTypeFolder, 0, 0, 1, 45, 200, ui::kColumnSpineText},
        {"stage box with counts", shelf::kTypeFolder, 0, 3, 1, 25, 150, ui::kColumnStageColour},
        {"stage box without counts", shelf::kTypeFolder, 0, 0, 1, 30, 160, ui::kColumnSpineText},
        {"stage box not shown", shelf::kTypeFolder, 0, 3, 0, 30, 160, ui::kColumnSpineText},
        {"kind box with counts", shelf::kTypeFolder, 0, 3, 1, 45, 110, ui::kColumnKindColour},
        {"lower text, edge included", shelf::kTypeFolder, 0, 3, 1, 70, 20, ui::kColumnLowerText},
        {"spine elsewhere", shelf::kTypeFolder, 0, 3, 1, 10, 250, ui::kColumnSpineText},
        {"book: no marks", shelf::kTypeFolder, 1, 3, 1, 35, 200, ui::kColumnSpineText},
        {"book: lower text", shelf::kTypeFolder, 1, 3, 1, 35, 10, ui::kColumnLowerText},
        {"bookend: no marks", shelf::kTypeChildBookend, 0, 3, 1, 35, 200, ui::kColumnSpineText},
    };
    // The points probe the borders. (45, 200) is exactly 10 from the circle's centre and misses,
    // so the radius is exclusive. The boxes include their edges: (25, 150) is the stage box's
    // first corner, (45, 110) is the kind box's far corner at 25 + 20 and 100 + 10, and (70, 20)
    // is the far corner of the lower strip.
    for (const Case& c : cases) {
        shelf::CHoldTana tana;
        writable(tana).appearance().m_stage_sw = c.stage_sw;
        // The kind mark stays switched on in every case, so only the file count, the book flag and
        // the type can hide it here.
        writable(tana).appearance().m_kind_sw = 1;
        shelf::CHoldBind item(&tana);
        item.set_type(c.type);
        if (c.type == shelf::kTypeChildBookend) item.set_link("/somewhere/");
        item.set_is_book(c.is_book);
        item.drawing().with_picture = c.is_book != 0;
        item.set_surface_paper_count(c.files);
        item.set_width(70);
        item.set_height(300);
        // The marks are set by hand in place of a drawing, and identically for books and bookends,
        // so those cases show that the marks are passed over even when their places are recorded.
        item.drawing().result_centre = {35, 200};
        item.drawing().result_radius = 10;
        item.drawing().stage_box = {25, 150, 20, 20};
        item.drawing().kind_box = {25, 100, 20, 10};
        item.drawing().lower_text_strip = {0, 4, 70, 16};
        EXPECT_EQ(ui::face_column(tana, item, c.x, c.y), c.expected) << c.what;
    }
}

TEST(PointInBar, CountsAllFourEdges) {
    // The bar is a corner followed by a width and a height, so it spans x 10 to 40 and y 20 to 60.
    // (40, 60) is the last point inside; (41, 30) and (20, 61) are one pixel out.
    const double bar[4] = {10, 20, 30, 40};
    struct Case {
        win::Point p;
        bool inside;
    } cases[] = {{{10, 20}, true}, {{40, 60}, true},  {{25, 40}, true},
                 {{9, 30}, false}, {{41, 30}, false}, {{20, 61}, false}};
    for (const Case& c : cases) EXPECT_EQ(ui::point_in_bar(bar, c.p), c.inside) << c.p.x << "," << c.p.y;
}

// ---- the whole program ----------------------------------------------------------

// A shown folder with two folders side by side on tier 0.
class InputRun {
public:
    // extra_state is appended straight after Beta's last line, so it has to begin with a section
    // header of its own, or its keys would land in Beta's section.
    explicit InputRun(const std::string& extra_state = {}) {
        shown = run.root.mkdir("shown");
        run.root.mkdir("shown/Alpha");
        run.root.mkdir("shown/Beta");
        run.root.write(
            "shown/quirelta4817.txt",
            "[attribute_Alpha_]\r\ndan=0\r\npos_x=0\r\n[attribute_Beta_]\r\ndan=0\r\npos_x=100\r\n" + extra_state);
        // shown ends in a slash: the tests append names such as "Alpha/" to it directly and
        // compare it whole with the shelf's folder.
        run.command_line = shown;
    }

    // Scripts the steps of act first, then check as one more call, then the closing of the frame,
    // so check sees the outcome of the input while the window still exists. The calls refer to
    // check and checked on this stack frame, which is sound because run() plays the script before
    // play returns.
    void play(std::function<void(Script&, ui::CHoldWind&)> act, std::function<void(ui::CHoldWind&)> check) {
        bool checked = false;
        run.act = [&](Script& s, ui::ProgramSession& session) {
            act(s, *session.wind);
            s.call([&, wind = session.wind] {
                check(*wind);
                checked = true;
            });
            s.close(session.frame);
        };
        run.run();
        // Without this, a run that ended before reaching the check would pass with none of its
        // expectations evaluated.
        EXPECT_TRUE(checked);
    }

    std::vector<std::string> shell_lines() const { return run.shell_requests; }

    ProgramRun run;
    std::string shown;
};

// Searches the folder on show at the time of the call, so an index must not be kept across
// open_folder. Gives -1 for an unknown name, which the callers below pass on to item() unchecked:
// use only names that are present.
int index_of(const ui::CHoldWind& w, const std::string& name) {
    for (int i = 0; i < w.tana().item_count(); ++i)
        if (w.tana().item(i).name() == name) return i;
    return -1;
}

// The client point of a world point at the present view.
win::Point client_of_world(const ui::CHoldWind& w, double x, double y) {
    // The shelf is drawn shifted by the view origin, so the origin is added after the world point
    // has become a screen point. hit_test takes the same origin off again.
    const platform::gfx::PointF p = render::world_to_screen(w.tana(), x, y);
    return {static_cast<int>(std::lround(p.x)) + w.view_origin().x,
            static_cast<int>(std::lround(p.y)) + w.view_origin().y};
}

// A point of a folder: fx, fy are fractions of its width and height.
win::Point client_of_item(const ui::CHoldWind& w, const std::string& name, double fx = 0.5, double fy = 0.5) {
    const shelf::CHoldBind& i = w.tana().item(index_of(w, name));
    const double pitch = w.tana().appearance().m_dan_height;
    // World y grows upwards: an item stands on the base of its tier, at dan times the tier height,
    // so an fy of 0.03 is just above its bottom and 0.97 just below its top.
    return client_of_world(w, i.pos_x() + i.width() * fx, i.dan() * pitch + i.height() * fy);
}

const shelf::ShelfButton& button(const ui::CHoldWind& w, int id) {
    // An id that the shelf lacks yields its first button, so a wrong id does not fail here but
    // makes the caller aim at another button.
    for (const shelf::ShelfButton& b : w.tana().buttons())
        if (b.id == id) return b;
    return w.tana().buttons()[0];
}

win::Point client_of_button(const ui::CHoldWind& w, int id, double fx = 0.5, double fy = 0.5) {
    const shelf::ShelfButton& b = button(w, id);
    // Buttons are placed in pixels of the shelf area, not in world units, so only the view origin
    // is added and the zoom plays no part.
    return {static_cast<int>(b.x + b.width * fx) + w.view_origin().x,
            static_cast<int>(b.y + b.height * fy) + w.view_origin().y};
}

TEST(HitTest, SubtractsTheViewOriginWithOrWithoutTheAttributeBar) {
    for (int bar : {1, 0}) {
        InputRun r;
        r.play([](Script&, ui::CHoldWind&) {},
               [bar](ui::CHoldWind& w) {
                   w.attr_bar().set_sw(bar);
                   // The view origin is read only after this redraw, which follows the change of
                   // the bar's switch. With the bar shown the shelf starts 32 pixels down, without
                   // it at 0.
                   w.redraw_all();
                   EXPECT_EQ(w.view_origin().y, bar ? 32 : 0);
                   // Just above the binder's bottom: 32 pixels off would be the board.
                   const int alpha = index_of(w, "Alpha");
                   win::Point p = client_of_item(w, "Alpha", 0.5, 0.03);
                   EXPECT_EQ(w.hit_test(p), alpha) << "bar " << bar;
                   p = client_of_item(w, "Alpha", 0.5, 0.97);
                   EXPECT_EQ(w.hit_test(p), alpha) << "bar " << bar;
                   // The client point minus the origin is where the shelf was drawn.
                   const platform::gfx::PointF area = w.client_to_shelf_area(p);
                   // With the bar shown, a client y of 100 has to become 68 in the shelf area;
                   // without it, it stays 100.
                   EXPECT_EQ(area.y, p.y - w.view_origin().y);
               });
    }
}

TEST(HitTest, ShelfButtonsCountOnlyWhileTheyHaveSomethingToDo) {
    InputRun r;
    r.play([](Script& s, ui::CHoldWind& w) { s.call([&w] { w.open_folder(w.tana().folder() + "Alpha/"); }); },
           [](ui::CHoldWind& w) {
               // Gone into a folder from the first one: that one is a step back.
               ASSERT_TRUE(w.history().can_go_back());
               const shelf::ShelfButton& back = button(w, shelf::kButtonBack);
               struct Case {
                   int id;
                   double fx, fy;
               } corners[] = {{shelf::kButtonBack, 0, 0}, {shelf::kButtonBack, 1, 1}, {shelf::kButtonBack, 0.5, 0.5}};
               // Fractions 0 and 1 aim at two opposite corners, so the button's edges have to
               // count as part of it.
               for (const Case& c : corners) {
                   const win::Point p{static_cast<int>(back.x + back.width * c.fx) + w.view_origin().x,
                                      static_cast<int>(back.y + back.height * c.fy) + w.view_origin().y};
                   // hit_test answers with item indices and button ids in one number. The check
                   // below treats a result under 10000 as no button, so button ids must stay at or
                   // above that and item indices below it.
                   EXPECT_EQ(w.hit_test(p), c.id) << c.fx << "," << c.fy;
               }
               // Nothing to go forward to, nothing to undo or redo.
               for (int id : {shelf::kButtonForward, shelf::kButtonUndo, shelf::kButtonRedo})
                   EXPECT_LT(w.hit_test(client_of_button(w, id)), 10000) << id;
               // The snapshot gives Undo something to do, so the very point that missed in the
               // loop above now hits the button.
               w.tana().undo_snapshot();
               EXPECT_EQ(w.hit_test(client_of_button(w, shelf::kButtonUndo)), shelf::kButtonUndo);
           });
}

TEST(PressFiltering, IgnoredPressesSelectNothingAndCaptureNothing) {
    enum class Before { flick_running, right_button_down, none };
    struct Case {
        const char* what;
        Before before;
        bool on_attr_bar;
        bool selected;
        bool captured;
    } cases[] = {
        {"a press during a flick only stops it", Before::flick_running, false, false, false},
        {"a press while the right button is down", Before::right_button_down, false, false, false},
        {"a press on the attribute bar", Before::none, true, false, false},
        {"a press on the item", Before::none, false, true, true},
    };
    for (const Case& c : cases) {
        InputRun r;
        bool captured = false;
        r.play(
            [&](Script& s, ui::CHoldWind& w) {
                s.call([&w, &c] {
                    // The state is set directly rather than by playing a real flick or right
                    // press, so that the left press that follows is the only input under test.
                    if (c.before == Before::flick_running) w.mouse().begin_flick();
                    if (c.before == Before::right_button_down) w.mouse().set_right_down(true);
                });
                // Client y 10 lies within the 32 pixels that the attribute bar takes at the top.
                const win::Point p = c.on_attr_bar ? win::Point{100, 10} : client_of_item(w, "Alpha");
                s.move(At::client(w.window(), p)).press(At::client(w.window(), p));
                // Capture has to be read between press and release, because after the release it
                // would be gone in the accepted case too.
                s.call([&] { captured = win::capture() == w.window(); });
                s.release(At::client(w.window(), p));
            },
            [&](ui::CHoldWind& w) {
                const shelf::CHoldBind& alpha = w.tana().item(index_of(w, "Alpha"));
                EXPECT_EQ(alpha.selected() == 1, c.selected) << c.what;
                EXPECT_EQ(captured, c.captured) << c.what;
                EXPECT_FALSE(w.mouse().left_down()) << c.what;
                // The press selected nothing, yet it did end the flick: input is ready again for
                // the next press.
                if (c.before == Before::flick_running) {
                    EXPECT_EQ(w.mouse().input_ready(), 1) << c.what;
                }
            });
    }
}

TEST(ShelfButtonRelease, RunsOnlyWhenReleasedOnThePressedButton) {
    struct Case {
        const char* what;
        // 0 stands for no button; the release then goes to the middle of Beta.
        int released_on;
        bool went_back;
    } cases[] = {
        {"released on the same button", shelf::kButtonBack, true},
        {"released on another enabled button", shelf::kButtonUndo, false},
        {"released on the shelf", 0, false},
    };
    for (const Case& c : cases) {
        InputRun r;
        r.play(
            [&](Script& s, ui::CHoldWind& w) {
                s.call([&w] {
                    w.open_folder(w.tana().folder() + "Alpha/");
                    // Taken after the folder change so that Undo is enabled on the new shelf. The
                    // second case depends on it: a release on a disabled button would prove less.
                    w.tana().undo_snapshot();
                });
                const win::Point from = client_of_button(w, shelf::kButtonBack);
                // Beta exists only in the first folder, so its point must be worked out while act
                // is still scripting, before the call that opens Alpha has been played.
                const win::Point to = c.released_on ? client_of_button(w, c.released_on) : client_of_item(w, "Beta");
                s.move(At::client(w.window(), from)).press(At::client(w.window(), from));
                s.move(At::client(w.window(), to)).release(At::client(w.window(), to));
            },
            [&](ui::CHoldWind& w) {
                EXPECT_EQ(w.tana().folder() == r.shown, c.went_back) << c.what;
                // The first folder is entry 0 of the history and Alpha entry 1, so going back
                // leaves index 0 and an ignored release leaves 1.
                EXPECT_EQ(w.history().index(), c.went_back ? 0 : 1) << c.what;
                // A release on Undo must not run it either, so when the shelf did not go back, the
                // snapshot must still be there to undo.
                EXPECT_TRUE(w.tana().undo_possible() || c.went_back) << c.what;
            });
    }
}

TEST(ShelfButtonRelease, UndoRestoresTheArrangementAndForgetsTheTargets) {
    InputRun r;
    double before = 0;
    r.play(
        [&](Script& s, ui::CHoldWind& w) {
            s.call([&w, &before] {
                shelf::CHoldBind& beta = writable(w.tana()).item(index_of(w, "Beta"));
                before = beta.pos_x();
                // The snapshot has to come before the move. Taken after it, it would hold the
                // position 200 further on, and undo would bring that back.
                w.tana().undo_snapshot();
                beta.set_pos_x(beta.pos_x() + 200);
                // Both targets are indices into the item list that undo restores, so the test
                // plants real ones to see them cleared.
                w.mouse().set_current_index(index_of(w, "Beta"));
                w.mouse().set_anchor_index(index_of(w, "Beta"));
                w.draw_shelf();
            });
            const win::Point undo = client_of_button(w, shelf::kButtonUndo);
            s.move(At::client(w.window(), undo)).click(At::client(w.window(), undo));
        },
        [&](ui::CHoldWind& w) {
            const shelf::CHoldBind& beta = w.tana().item(index_of(w, "Beta"));
            EXPECT_EQ(beta.pos_x(), before);
            EXPECT_EQ(w.mouse().current_index(), ui::kNoTarget);
            EXPECT_EQ(w.mouse().anchor_index(), ui::kNoTarget);
            EXPECT_TRUE(w.tana().redo_possible());
        });
}

TEST(RightButton, TheMenuBelongsToThePressPointAndItsItem) {
    InputRun r;
    win::Point pressed;
    r.play(
        [&](Script& s, ui::CHoldWind& w) {
            pressed = client_of_item(w, "Beta");
            const win::Point elsewhere = client_of_item(w, "Alpha");
            // Press and release fall on different items, so a menu that went by the release point
            // would report Alpha and fail the checks.
            s.move(At::client(w.window(), pressed)).press(At::client(w.window(), pressed), win::Button::right);
            s.move(At::client(w.window(), elsewhere)).release(At::client(w.window(), elsewhere), win::Button::right);
        },
        [&](ui::CHoldWind& w) {
            EXPECT_EQ(w.mouse().menu_point(), pressed);
            EXPECT_EQ(w.mouse().menu_index(), index_of(w, "Beta"));
            EXPECT_EQ(w.mouse().current_index(), index_of(w, "Beta"));
            EXPECT_FALSE(w.mouse().right_down());
        });
}

TEST(Wheel, StepsTiersOrShownTiersAndWaitsForPressesToEnd) {
    // A marker that cannot be mistaken for a number of tiers moved, which is 0 or 1 here.
    constexpr int kAnyView = -1000;
    // The view starts with two tiers shown, and Gamma on tier 4 makes the shelf reach above them,
    // so there is somewhere to scroll to.
    const std::string tiers =
        "[m_world_size]\r\nx=-30\r\ny=-30\r\nwidth=700\r\nheight=700\r\nm_disp_dan=2\r\n"
        "[attribute_Gamma_]\r\ndan=4\r\npos_x=0\r\n";
    struct Case {
        const char* what;
        int delta;
        bool ctrl;
        bool left_down;
        int disp_dan;
        int tiers_moved;  // kAnyView: the new tier count decides the view
    } cases[] = {
        {"away from the user", 120, false, false, 2, 1},
        {"Ctrl away", 120, true, false, 1, kAnyView},
        {"Ctrl towards", -120, true, false, 3, kAnyView},
        {"during a left press", 120, false, true, 2, 0},
    };
    for (const Case& c : cases) {
        InputRun r(tiers);
        // The constructor makes only Alpha and Beta; the folder for Gamma's section must exist
        // before the program starts.
        r.run.root.mkdir("shown/Gamma");
        double view_y = 0;
        r.play(
            [&](Script& s, ui::CHoldWind& w) {
                s.call([&w, &view_y, &c] {
                    // Element 1 of the world size is the view's y. It is read just before the
                    // wheel turns, so the check measures the wheel's effect alone and not what
                    // opening the folder did to the view.
                    view_y = w.tana().world_size()[1];
                    w.mouse().set_left_down(c.left_down);
                });
                // The middle flag is Ctrl. The keys are let go right after the wheel so that they
                // do not affect the later steps.
                s.hold({false, c.ctrl, false}).wheel(At::client(w.window(), {300, 300}), c.delta).hold({});
                // Ends the pretended press, since no release was scripted for it.
                s.call([&w] { w.mouse().set_left_down(false); });
            },
            [&](ui::CHoldWind& w) {
                EXPECT_EQ(w.tana().disp_dan(), c.disp_dan) << c.what;
                if (c.tiers_moved != kAnyView) {
                    // One notch away from the user raises the view by exactly one tier height.
                    // During a left press the difference must be 0.
                    EXPECT_DOUBLE_EQ(w.tana().world_size()[1] - view_y,
                                     c.tiers_moved * w.tana().appearance().m_dan_height)
                        << c.what;
                }
                // A wheel turn that took effect marks the shelf as changed; the ignored one makes
                // no claim about the flag.
                if (!c.left_down) {
                    EXPECT_EQ(w.tana().dirty(), 1) << c.what;
                }
            });
    }
}

TEST(DoubleClick, EntersFoldersWithSubfoldersOrDataAndShowsTheOthers) {
    struct Case {
        const char* what;
        const char* inside;  // made in Alpha: a folder name, or a file
        bool is_folder;
        bool entered;
    } cases[] = {
        {"only files", "note.txt", false, false},
        {"a subfolder", "Inner", true, true},
        {"a data directory", "quirelta4817", true, true},
        {"nothing", nullptr, false, false},
    };
    for (const Case& c : cases) {
        InputRun r;
        // inside is null in the last case, which leaves Alpha empty, so it is tested before it is
        // joined to the path.
        if (c.inside && c.is_folder) r.run.root.mkdir(std::string("shown/Alpha/") + c.inside);
        if (c.inside && !c.is_folder) r.run.root.write(std::string("shown/Alpha/") + c.inside, "text");
        r.play([](Script& s, ui::CHoldWind& w) { s.double_click(At::client(w.window(), client_of_item(w, "Alpha"))); },
               [&](ui::CHoldWind& w) {
                   EXPECT_EQ(w.tana().folder() == r.shown + "Alpha/", c.entered) << c.what;
                   // The first press of a double click captures the mouse on the item, and the
                   // capture must not outlive the gesture, whether the folder was entered or
                   // shown.
                   EXPECT_EQ(win::capture(), win::Window::none) << c.what;
               });
        const std::vector<std::string> lines = r.shell_lines();
        if (c.entered) {
            EXPECT_TRUE(lines.empty()) << c.what;
        } else {
            // An assertion rather than an expectation, because the next line reads the first
            // element.
            ASSERT_EQ(lines.size(), 1u) << c.what;
            EXPECT_EQ(lines[0], "explore " + r.shown + "Alpha/") << c.what;
        }
    }
}

TEST(DoubleClick, AFolderTheDesktopRefusesToShowIsTold) {
    InputRun r;
    // A lone file keeps Alpha from being entered, so the double click goes to the desktop, which
    // the script has told to refuse.
    r.run.root.write("shown/Alpha/note.txt", "text");
    // The answer is prepared before the run, because the message box appears in the middle of the
    // double click and needs an OK to close.
    r.run.answers = {controls::kCommandBoxOk};
    r.play(
        [&](Script& s, ui::CHoldWind& w) {
            s.call([&] { r.run.backend()->shell()->set_refusal("explore", "no file manager is registered"); });
            s.double_click(At::client(w.window(), client_of_item(w, "Alpha")));
        },
        [&](ui::CHoldWind& w) { EXPECT_EQ(w.tana().folder(), r.shown); });
    ASSERT_EQ(r.run.boxes.size(), 1u);
    EXPECT_EQ(r.run.boxes[0].title, "エクスプローラーで開く");
    // The rows are searched for one by one, so their order and any further rows are left open.
    const std::vector<std::string>& rows = r.run.boxes[0].rows;
    for (const std::string& row : {"【" + r.shown + "Alpha/】", std::string("を開けませんでした。"),
                                   std::string("no file manager is registered")})
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
}

TEST(DoubleClick, EmptyShelfSpaceAndTheFrameShowTheirFolders) {
    struct Case {
        const char* what;
        bool on_board;
        const char* shown_suffix;
    } cases[] = {
        {"empty tier space", false, ""},
        {"a tier board", true, "quirelta4817/face/"},
    };
    for (const Case& c : cases) {
        InputRun r;
        r.play(
            [&](Script& s, ui::CHoldWind& w) {
                const shelf::Appearance& a = w.tana().appearance();
                // The board fills the top m_dan_thick of a tier. With a tier height of 400 and a
                // thickness of 20, for example, y 390 is the middle of the board and y 200 the
                // middle of the open space.
                const double y = c.on_board ? a.m_dan_height - a.m_dan_thick / 2 : a.m_dan_height / 2;
                // World x 300 is meant to be clear of Alpha and Beta, which start at 0 and 100; a
                // hit on either would show that folder instead.
                s.double_click(At::client(w.window(), client_of_world(w, 300, y)));
            },
            [](ui::CHoldWind&) {});
        const std::vector<std::string> lines = r.shell_lines();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0], "explore " + r.shown + c.shown_suffix) << c.what;
    }
}

}  // namespace
