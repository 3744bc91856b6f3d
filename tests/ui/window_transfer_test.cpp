// The window-to-window transfer: two program windows side by side in one
// headless run, a selection dragged from the left one onto the right one,
// the cases in which the release stays a plain release, and the lines a
// receiver refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/peer_link.h"
#include "platform/win/peer_socket.h"
#include "render/view_fit.h"
#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"
#include "tests/ui/program_run.h"
#include "ui/window_transfer.h"

namespace {

namespace win = platform::win;
using platform::win::headless::At;
using platform::win::headless::Script;
using ui_testing::ProgramRun;

// Some tests below send this message over a connection themselves, with the step number as the
// first parameter.
constexpr int kTransfer = ui::wind_msg::transfer;
// The left window stands where the settings put a first frame; the right
// one beside it.
constexpr win::Rect kRightFrame = {640, 0, 1280, 540};

// One item in the form shared by the folder's bookend list and the transfer: tier 0 and x 500 come
// first. The same text is saved in the first folder and sent by hand to a receiver.
const char* const kDividerLine =
    "0, 500, 50,250,\"\",\"Divider\",10,20,30,5,\"00300\",\"\",\"11111111-2222-3333-4444-555555555555\",1,"
    "\"memo\",\"\",0,\"Sato\",\"2024/01/02\",\"2024/03/04\"";

// Holds the two folders and the run that shows them. The first has A and B on tier 0, C on tier 1,
// a parent bookend and one divider; the second has only X. The files must be complete before play
// starts the program, so the constructor writes them.
class TwoShelves {
public:
    TwoShelves() {
        first = run.root.mkdir("first");
        second = run.root.mkdir("second");
        run.root.mkdir("first/A");
        run.root.mkdir("first/B");
        run.root.mkdir("first/C");
        run.root.mkdir("second/X");
        run.root.write("first/quirelta4817.txt",
                       "[m_world_size]\r\nm_disp_dan=2\r\n[attribute_A_]\r\ndan=0\r\npos_x=100\r\n"
                       "[attribute_B_]\r\ndan=0\r\npos_x=200\r\n[attribute_C_]\r\ndan=1\r\npos_x=0\r\n");
        // The parent bookend of the folder and its list of child bookends are in this inner file;
        // the tier and x of A, B and C are in the outer one.
        run.root.write(
            "first/quirelta4817/quirelta4817.txt",
            std::string("[attribute]\r\ntitle=first\r\ntype=1\r\ndan=0\r\npos_x=0\r\nbookend_sub_version=2\r\n"
                        "bookend_sub_max=1\r\nbookend_sub_000=") +
                kDividerLine + "\r\n");
        run.root.write("second/quirelta4817.txt",
                       "[m_world_size]\r\nm_disp_dan=2\r\n[attribute_X_]\r\ndan=0\r\npos_x=0\r\n");
        // The first folder opens through the command line and the second as an additional window,
        // which gives the left and right window of each test.
        run.command_line = first;
        run.more_windows = {{second, kRightFrame}};
    }

    // `act` queues the user's steps with both windows; `check` runs after them.
    void play(std::function<void(Script&, ui::CHoldWind&, ui::CHoldWind&)> act,
              std::function<void(ui::CHoldWind&, ui::CHoldWind&)> check) {
        // Set only once the check has run, so a program that ends early cannot make the test pass
        // unchecked.
        bool checked = false;
        run.act = [&](Script& s, ui::ProgramSession& session) {
            ASSERT_EQ(session.more.size(), 1u);
            act(s, *session.wind, *session.more.front().wind);
            // The close is queued behind the steps of act, so it ends the run only after they have
            // been played.
            s.close(session.frame);
        };
        run.after = [&](ui::ProgramSession& session) {
            check(*session.wind, *session.more.front().wind);
            checked = true;
        };
        run.run();
        EXPECT_TRUE(checked);
    }

    ProgramRun run;
    std::string first;
    std::string second;
};

// ---- where things are ----------------------------------------------------------------

int index_of(const ui::CHoldWind& w, const std::string& title) {
    // Gives the first item with the title, or -1 if there is none.
    for (int i = 0; i < w.tana().item_count(); ++i)
        if (w.tana().item(i).title() == title) return i;
    return -1;
}

// The title must be on the shelf, because the index is passed on without a check.
const shelf::CHoldBind& item(const ui::CHoldWind& w, const std::string& title) {
    return w.tana().item(index_of(w, title));
}

// The window hands out its shelf for reading only; the test access opens it for changes such as
// selecting items before a drag.
shelf::CHoldBind& item(ui::CHoldWind& w, const std::string& title) {
    return writable(w.tana()).item(index_of(w, title));
}

// The screen point of a world point of a window's shelf at its present view.
win::Point screen_of(const ui::CHoldWind& w, double x, double y) {
    // The conversion goes from world to view, adds the view's origin to reach client coordinates
    // and then goes to the screen. Rounding to whole pixels loses any fraction, so converting back
    // may not give exactly x and y.
    const platform::gfx::PointF p = render::world_to_screen(w.tana(), x, y);
    return win::client_to_screen(w.window(), {static_cast<int>(std::lround(p.x)) + w.view_origin().x,
                                              static_cast<int>(std::lround(p.y)) + w.view_origin().y});
}

win::Point middle_of(const ui::CHoldWind& w, const std::string& title) {
    const shelf::CHoldBind& i = item(w, title);
    // An item's x is its left edge, and tier n begins at n times the tier height, so half the
    // width and half the height lead to the middle.
    return screen_of(w, i.pos_x() + i.width() / 2, i.dan() * w.tana().appearance().m_dan_height + i.height() / 2);
}

// The movement comes in four parts, so that the window sees a drag and not a jump. Multiplying
// before dividing keeps the last part exact: from 100 to 110 the stops are 102, 105, 107 and 110.
void drag(Script& s, win::Point from, win::Point to) {
    s.move(At::screen(from)).press(At::screen(from));
    for (int i = 1; i <= 4; ++i)
        s.move(At::screen({from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4}));
    s.release(At::screen(to));
}

// The comparison operator lets whole lists of places be compared at once, before and after a drag.
struct Place {
    int dan;
    double pos_x;
    friend bool operator==(const Place&, const Place&) = default;
};

std::vector<Place> places(const ui::CHoldWind& w) {
    std::vector<Place> out;
    for (const shelf::CHoldBind& i : w.tana().items()) out.push_back({i.dan(), i.pos_x()});
    return out;
}

// The pointers lead into the shelf's own items and hold only while that list is unchanged. Folders
// and the parent bookend have other types, so on the right shelf this list shows just what
// arrived.
std::vector<const shelf::CHoldBind*> children(const ui::CHoldWind& w) {
    std::vector<const shelf::CHoldBind*> out;
    for (const shelf::CHoldBind& i : w.tana().items())
        if (i.type() == shelf::kTypeChildBookend) out.push_back(&i);
    return out;
}

// ---- the transfer ------------------------------------------------------------------------

TEST(WindowTransfer, ItemsArriveAsBookendsAtTheDropPointAndTheSourceKeepsThem) {
    TwoShelves shelves;
    std::vector<Place> before;
    std::string divider_guid;
    double drop_x = 0;
    shelves.play(
        [&](Script& s, ui::CHoldWind& a, ui::CHoldWind& b) {
            // Places and guid are noted while the steps are being queued, before the drag is
            // played, so they describe the untouched source.
            before = places(a);
            divider_guid = item(a, "Divider").guid();
            // A, B, the divider and the parent bookend are selected; A is pressed.
            for (const char* title : {"A", "B", "Divider", "first"}) item(a, title).set_selected(1);
            // World height 100 lies on the lowest tier, which is why the arrivals are expected on
            // tier 0.
            const win::Point to = screen_of(b, 400, 100);
            // The expected x is calculated back from the whole-pixel screen point and not taken as
            // 400, since the receiver gets only that point. This is what allows the tight
            // tolerance further down.
            drop_x = b.client_to_world(win::screen_to_client(b.window(), to)).x;
            drag(s, middle_of(a, "A"), to);
        },
        [&](ui::CHoldWind& a, ui::CHoldWind& b) {
            EXPECT_EQ(places(a), before) << "the source's items moved";
            EXPECT_EQ(children(a).size(), 1u);
            EXPECT_EQ(a.mouse().transfer_state(), 0);

            // In the order of the source's array: the divider (tier 0, x 500)
            // follows A and B; the parent bookend stays home.
            const auto arrived = children(b);
            ASSERT_EQ(arrived.size(), 3u);
            // A folder arrives as a link to its full path with a closing slash; the divider had no
            // link and gets none.
            const std::string expected_links[] = {shelves.first + "A/", shelves.first + "B/", ""};
            const char* expected_titles[] = {"A", "B", "Divider"};
            // Each arrival starts where the one before it ends, so the widths add up: the second
            // stands at the drop point plus the width of A.
            double x = drop_x;
            for (std::size_t k = 0; k < arrived.size(); ++k) {
                SCOPED_TRACE(expected_titles[k]);
                const shelf::CHoldBind& got = *arrived[k];
                EXPECT_EQ(got.title(), expected_titles[k]);
                EXPECT_EQ(got.link(), expected_links[k]);
                // The first two came from folders and become bookends that jump to them; the
                // divider stays a plain one.
                EXPECT_EQ(got.item_class(), k < 2 ? shelf::kClassJumpBookend : shelf::kClassPlainBookend);
                EXPECT_EQ(got.dan(), 0);
                EXPECT_NEAR(got.pos_x(), x, 1e-9) << "side by side from the drop point";
                x += got.width();
                // 36 characters is the length of a guid written with hyphens.
                EXPECT_EQ(got.guid().size(), 36u);
                // The original stays in the first window, so the copy needs a guid of its own.
                EXPECT_NE(got.guid(), divider_guid);
                EXPECT_TRUE(got.selected());
                EXPECT_TRUE(got.modified());
                EXPECT_EQ(got.name(), "quirelta4817");
            }
            EXPECT_NE(arrived[0]->guid(), arrived[1]->guid());
            const shelf::CHoldBind& divider = *arrived[2];
            const shelf::CHoldBind& original = item(a, "Divider");
            EXPECT_EQ(divider.comment(), "memo");
            EXPECT_EQ(divider.mamager(), "Sato");
            EXPECT_EQ(divider.date_from(), "2024/01/02");
            EXPECT_EQ(divider.date_to(), "2024/03/04");
            EXPECT_EQ(divider.bunrui_code(), "00300");
            // The line gives the colour as 10, 20, 30. The first part is in the lowest byte, so
            // 30, 20, 10 reads as 1E, 14, 0A in hexadecimal.
            EXPECT_EQ(divider.box_color(), 0x1E140A);
            EXPECT_EQ(divider.text_color(), original.text_color());
            EXPECT_EQ(divider.mark_sw(), 1);
            EXPECT_FALSE(item(b, "X").selected());
        });
    // Closing saved the arrivals with the second folder, and the first
    // folder's bookend list as it was.
    const std::string saved = shelves.run.root.read("second/quirelta4817/quirelta4817.txt");
    EXPECT_NE(saved.find("bookend_sub_max=3"), std::string::npos) << saved;
    // In the file the link is written with backslashes, although the item in memory has forward
    // slashes.
    EXPECT_NE(saved.find("first\\A\\"), std::string::npos) << saved;
    const std::string source = shelves.run.root.read("first/quirelta4817/quirelta4817.txt");
    EXPECT_NE(source.find("bookend_sub_max=1"), std::string::npos) << source;
}

// One way for a transfer to be turned down, together with the step that restores the normal state.
struct DeclineCase {
    const char* what;
    // Makes the right window decline, or puts something over it; returns
    // what must be undone afterwards.
    std::function<std::function<void()>(ProgramRun&, ui::CHoldWind& b)> arrange;
};

TEST(WindowTransfer, AReleaseOverAWindowThatDoesNotTakeTheItemsIsAPlainRelease) {
    const DeclineCase cases[] = {
        {"the other window is transferring itself",
         [](ProgramRun&, ui::CHoldWind& b) -> std::function<void()> {
             // A transfer state other than 0 marks the window as busy with a transfer; undoing
             // sets it back to 0 before the program closes.
             b.mouse().set_transfer_state(-1);
             return [&b] { b.mouse().set_transfer_state(0); };
         }},
        {"a window that is no program window covers it",
         [](ProgramRun&, ui::CHoldWind& b) -> std::function<void()> {
             win::register_class("transfer_test_other", win::default_procedure);
             // The cover has exactly the rectangle of the right frame, so the release point falls
             // on it and not on the program window underneath.
             const win::Window other = win::create_window("transfer_test_other", "other", win::Style::visible,
                                                          win::window_rect(b.frame_window()));
             return [other] { win::destroy_window(other); };
         }},
        {"a program window that does not answer within a second",
         [](ProgramRun& run, ui::CHoldWind& b) -> std::function<void()> {
             // A socket that takes connections and never reads them, published
             // for the right window.
             auto silent = std::make_shared<int>(platform::win::peer::listen_at(
                 platform::win::peer::socket_folder(run.root / "peers") + "silent.sock"));
             // Replaces the window's published address with the silent socket. A connection is
             // then accepted but no answer comes, so the sender has to give up by itself. The
             // shared pointer keeps the descriptor's number available to the undo step, which
             // closes it.
             run.backend()->publish_address(b.frame_window(),
                                            platform::win::peer::socket_folder(run.root / "peers") + "silent.sock");
             return [silent] { platform::win::peer::close_descriptor(*silent); };
         }},
    };
    for (const DeclineCase& c : cases) {
        SCOPED_TRACE(c.what);
        TwoShelves shelves;
        // Declared outside play, because the queued call uses it after the function that queues
        // the steps has returned.
        std::function<void()> undo;
        shelves.play(
            [&](Script& s, ui::CHoldWind& a, ui::CHoldWind& b) {
                // The arrangement takes effect at once, while the steps are only being queued, so
                // it is in place before the drag starts.
                undo = c.arrange(shelves.run, b);
                // B lifted onto the upper tier, released over the right window.
                drag(s, middle_of(a, "B"), screen_of(b, 400, 400));
                // Queued after the release and ahead of the close that play adds, so the right
                // window is back to normal when it shuts down.
                s.call([&] { undo(); });
            },
            [&](ui::CHoldWind& a, ui::CHoldWind& b) {
                EXPECT_EQ(item(a, "B").dan(), 1) << "dropped as a plain release";
                EXPECT_EQ(children(b).size(), 0u);
                EXPECT_EQ(a.mouse().transfer_state(), 0);
            });
    }
}

// ---- what a receiver takes --------------------------------------------------------------

TEST(WindowTransfer, AReceiverRefusesDamagedLinesAndMoreThanAThousand) {
    TwoShelves shelves;
    // The answers are collected during the run and compared afterwards, when the shelf's final
    // contents can be checked along with them.
    std::vector<win::Result> damaged_answers;
    int taken = 0;
    win::Result opening = 0, surplus = 0;
    shelves.play(
        [&](Script& s, ui::CHoldWind&, ui::CHoldWind& b) {
            // Connecting has to wait until the program is running, so the whole exchange is one
            // queued call.
            s.call([&] {
                const std::optional<win::PeerWindow> peer = win::peer_at(win::client_to_screen(b.window(), {300, 200}));
                ASSERT_TRUE(peer);
                auto link = win::PeerConnection::open(*peer);
                ASSERT_TRUE(link);
                // Step 1 opens the transfer. No answer counts as -1, which keeps silence apart
                // from a refusal, whose answer is 0.
                opening = link->send(kTransfer, 1, 0, {}, 1.0).value_or(-1);
                // Each item line travels with the drop point, packed into a single parameter in
                // screen coordinates.
                const win::Param at = win::pack_point(win::client_to_screen(b.window(), {300, 200}));
                // The four lines are empty, broken by a zero character, two lines in one, and
                // ended by a line break. The length of 14 is given because the text would
                // otherwise stop at the zero character after 9.
                const std::string damaged[] = {"", std::string("0, 10, 50\0,250", 14), "0, 10, 50,250\r\n0, 20",
                                               "0, 10, 50,250\n"};
                for (const std::string& line : damaged)
                    damaged_answers.push_back(link->send(kTransfer, 3, at, line, 5.0).value_or(-1));
                // A line that is taken answers 1, so adding up the answers counts the items. With
                // four of the thousand places used up by damaged lines, 996 are taken and the last
                // four are refused.
                for (int i = 0; i < ui::kTransferLineLimit; ++i)
                    taken += static_cast<int>(link->send(kTransfer, 3, at, kDividerLine, 5.0).value_or(0));
                surplus = link->send(kTransfer, 3, at, kDividerLine, 5.0).value_or(-1);
                // Step 4 comes last, after the items, on the same connection.
                link->send(kTransfer, 4, 0, {}, 5.0);
            });
        },
        [&](ui::CHoldWind&, ui::CHoldWind& b) {
            EXPECT_EQ(opening, ui::transfer::kTaken);
            EXPECT_EQ(damaged_answers, (std::vector<win::Result>{0, 0, 0, 0}));
            // Damaged lines count towards the limit too: the last ones of the
            // thousand are refused with the surplus.
            EXPECT_EQ(taken, ui::kTransferLineLimit - 4);
            EXPECT_EQ(surplus, 0);
            EXPECT_EQ(static_cast<int>(children(b).size()), ui::kTransferLineLimit - 4);
        });
    // The text after the check is built only when it fails, so the first box is asked for only
    // when there is one.
    EXPECT_TRUE(shelves.run.boxes.empty()) << shelves.run.boxes.front().title;
}

// Items come only after a step 1 the receiver took on the same
// connection: a connection that begins with step 3 brings nothing.
TEST(WindowTransfer, AnItemWithoutAnOpeningIsRefused) {
    TwoShelves shelves;
    // Starts at -1, so the test also fails if the queued call does not get as far as sending.
    win::Result unopened = -1;
    shelves.play(
        [&](Script& s, ui::CHoldWind&, ui::CHoldWind& b) {
            s.call([&] {
                const std::optional<win::PeerWindow> peer = win::peer_at(win::client_to_screen(b.window(), {300, 200}));
                ASSERT_TRUE(peer);
                auto link = win::PeerConnection::open(*peer);
                ASSERT_TRUE(link);
                const win::Param at = win::pack_point(win::client_to_screen(b.window(), {300, 200}));
                // Here a missing answer counts as 0, the same as a refusal: the test asks only
                // that the item is not taken.
                unopened = link->send(kTransfer, 3, at, kDividerLine, 1.0).value_or(0);
                auto again = win::PeerConnection::open(*peer);
                ASSERT_TRUE(again);
                // A second connection sends just the last step, again without an opening; the
                // shelf must still be without new bookends afterwards.
                again->send(kTransfer, 4, 0, {}, 1.0);
            });
        },
        [&](ui::CHoldWind&, ui::CHoldWind& b) {
            EXPECT_EQ(unopened, 0);
            EXPECT_TRUE(children(b).empty());
        });
}

}  // namespace
