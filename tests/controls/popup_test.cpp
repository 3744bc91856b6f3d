/*
 * Checks the popup that serves as menu and message box. Tests add rows, queue pointer and key
 * steps in the backend's script, then call run_menu or run_box, which serves the script in a
 * nested loop and returns the chosen row's id, or 0 when a menu closes without a choice. State
 * inside the loop is sampled by script().call steps, since the test itself waits for the return.
 * Other tests use show alone to check size, placement and painting. A choice also reaches the
 * owner as one message, except for a title row or a popup whose message is 0.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <sstream>
#include <string>
#include <vector>

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "platform/text/codec.h"
#include "render/text_drawing.h"
#include "tests/controls/controls_fixture.h"

namespace controls_testing {
namespace {

using controls::CHoldPopup;
using controls::kRowSeparator;
using controls::kRowText;
using controls::kRowTitle;
using win::Button;
using win::Point;
using win::headless::At;

// The pixel sums in these tests build on this height: each byte of a row's text counts for half of
// it, 12.
constexpr int kH = 24;  // text height at construction
// Position 0 stays empty above the first row, so the row at position 1 has its middle at 4 + 24 +
// 12 = 40 and the one at position 2 at 64.
constexpr int kMarginY = 4;

// Client y of the middle of the row at a position.
int row_y(double position) { return kMarginY + static_cast<int>(kH * position) + kH / 2; }

std::vector<int> row_ids(const CHoldPopup& popup) {
    std::vector<int> ids;
    for (int i = 0; i < popup.row_count(); ++i) ids.push_back(popup.row(i).id);
    return ids;
}

class PopupTest : public ControlsTest {
protected:
    // The popup needs the owner window, so the base SetUp runs first; a failed assertion here
    // keeps the test body from running.
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(popup.create_window(owner()));
    }
    // title, "open" 10005, "enter" 10009 at positions 1, 2, 3.
    void build_menu() {
        // The third argument is the marker state (-1 for none), the fourth an offset in half text
        // heights, the fifth the step down from the row before (0 stays on the same row) and the
        // sixth the lowest grade that gets the row.
        popup.clear();
        popup.add(kRowTitle, -1, -1, 0, 1, 0, "menu");
        popup.add(10005, -1, -1, 0, 1, 0, "open");
        popup.add(10009, -1, -1, 0, 1, 0, "enter");
    }
    CHoldPopup popup{controls::kMsgCommand};
};

// --- grade filter -----------------------------------------------------------------------

struct GradeCase {
    int grade;
    std::vector<int> ids;
    int width;
    int height;
};

// googletest finds PrintTo by argument-dependent lookup and uses it to print the case in failure
// messages.
void PrintTo(const GradeCase& c, std::ostream* out) { *out << "grade " << c.grade; }

// The parameter interface is mixed in beside PopupTest, which already derives from testing::Test;
// TestWithParam would bring that base in a second time.
class PopupGradeTest : public PopupTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(PopupGradeTest, RowsAboveTheGradeAreNotAddedAndDoNotSizeThePopup) {
    const GradeCase& c = GetParam();
    // The grade has to be set before the rows are added, since add itself refuses a row above it
    // and returns a negative index.
    popup.set_grade(c.grade);
    popup.clear();
    // Full-width letters: the sizes follow the byte counts alone.
    popup.add(kRowTitle, -1, -1, 0, 1, 0, platform::text::to_cp932("メニュー"));
    popup.add(10005, -1, -1, 0, 1, 0, "open");
    // With 20 + 5 = 25 half heights this is the widest row at grade 2: 24 + 300 + 16 + 4 = 344.
    // Sharing the row of "open", it adds nothing to the height.
    const int pro = popup.add(10010, -1, -1, 20, 0, 2, "other");  // same row, +20
    popup.add(kRowSeparator, -1, -1, 0, 1, 1, "----------");
    // At grade 3 the 40 bytes give a width of 24 + 480 + 20 = 524, and the row at position 4 a
    // height of 24 * 5 + 12 = 132.
    const int admin = popup.add(10051, -1, -1, 0, 1, 3, std::string(40, 'x'));
    EXPECT_EQ(row_ids(popup), c.ids);
    EXPECT_EQ(pro < 0, c.grade < 2);
    EXPECT_EQ(admin < 0, c.grade < 3);
    popup.show(1, 300, 300);
    EXPECT_EQ(popup.width(), c.width);
    EXPECT_EQ(popup.height(), c.height);
}

// Widths: h + h * (bytes + offset) / 2 + 16 + 4; heights: h * (last position + 1) + 8 + 4
// (the frame's room).
INSTANTIATE_TEST_SUITE_P(Grades, PopupGradeTest,
                         ::testing::Values(GradeCase{0, {kRowTitle, 10005}, 140, 84},
                                           GradeCase{1, {kRowTitle, 10005, kRowSeparator}, 164, 108},
                                           GradeCase{2, {kRowTitle, 10005, 10010, kRowSeparator}, 344, 108},
                                           GradeCase{3, {kRowTitle, 10005, 10010, kRowSeparator, 10051}, 524, 132}),
                         testing_support::PrintedName());

// Half-width letters wider than half a text height ("m", "W") would pass
// the edge of the size from the byte count: the popup reaches past the text
// as drawn, for command, title and text rows alike.
TEST_F(PopupTest, AWideHalfWidthTextWidensThePopupToHoldIt) {
    const std::string wide = "alarm(yyyy/mm/dd#hh:mm#h  h WWWW mmmm)";
    // 38 bytes give 24 + 456 + 16 = 496, the edge that the byte count alone would allow.
    const int by_bytes = kH + kH * static_cast<int>(wide.size()) / 2 + 16;
    const double drawn = render::text_width(wide, render::kGothicFace, kH);
    const int ids[] = {10032, kRowTitle, kRowText};
    for (int id : ids) {
        popup.clear();
        popup.add(id, -1, -1, 0, 1, 0, wide);
        popup.show(1, 300, 300);
        // A command's text starts after its marker, at 14 + 8 + 12 = 34; title and text rows start
        // at 24 + 8 = 32.
        const int text_x = id == 10032 ? static_cast<int>(0.6 * kH + 0.5) + 8 + kH / 2 : kH + 8;
        // Confirms the premise: if the drawn text fitted the size from the byte count, the next
        // check would pass without any widening.
        EXPECT_GT(text_x + drawn, by_bytes) << id;
        EXPECT_GE(popup.width(), text_x + drawn + 8) << id;
        popup.show(0, 0, 0);
    }
}

// --- choosing in the nested loop ------------------------------------------------------------

struct ChooseCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold just
    // letters, digits and underscores.
    const char* name;
    Button button;
    double position;
    int chosen;
};

void PrintTo(const ChooseCase& c, std::ostream* out) { *out << c.name; }

class PopupChooseTest : public PopupTest, public ::testing::WithParamInterface<ChooseCase> {};

TEST_P(PopupChooseTest, ReleasingOverARowChoosesItAndClosesTheMenu) {
    const ChooseCase& c = GetParam();
    build_menu();
    const Point over{60, row_y(c.position)};
    script().call([] {});  // the popup window exists before the script names it
    script().move(At::client(popup.window(), over));
    if (c.button == Button::right) {
        // The right press highlights the default row (none); the pointer
        // then goes over the row with the button held.
        script().press(At::client(popup.window(), over), Button::right);
        script().move(At::client(popup.window(), over));
        script().release(At::client(popup.window(), over), Button::right);
    } else {
        script().click(At::client(popup.window(), over));
    }
    // The steps are queued beforehand because run_menu returns only once the menu has closed.
    EXPECT_EQ(popup.run_menu(300, 300), c.chosen);
    EXPECT_FALSE(popup.shown());
    EXPECT_FALSE(win::is_visible(popup.window()));
    // A popup that closed but kept the capture would go on taking the pointer input meant for
    // other windows.
    EXPECT_NE(win::capture(), popup.window());
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].id, controls::kMsgCommand);
    EXPECT_EQ(sent()[0].first, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Rows, PopupChooseTest,
                         ::testing::Values(ChooseCase{"left_second", Button::left, 2, 10005},
                                           ChooseCase{"left_third", Button::left, 3, 10009},
                                           ChooseCase{"right_release", Button::right, 3, 10009}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, ChoosingATitleRowSendsNothingAndASeparatorSendsItsNegativeId) {
    popup.clear();
    popup.add(kRowTitle, -1, -1, 0, 1, 0, "menu");
    popup.add(kRowSeparator, -1, -1, 0, 1, 0, "----------");
    script().click(At::client(popup.window(), {60, row_y(1)}));
    EXPECT_EQ(popup.run_menu(300, 300), kRowTitle);
    // Checked between the two runs, so the single message counted at the end must come from the
    // separator.
    EXPECT_TRUE(sent().empty());
    // The rows are not built again: they outlast the closing of the menu.
    script().click(At::client(popup.window(), {60, row_y(2)}));
    EXPECT_EQ(popup.run_menu(300, 300), kRowSeparator);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].first, kRowSeparator);
}

// --- clicks beside the rows --------------------------------------------------------------------

struct OutsideCase {
    const char* name;
    bool sticky;
    int default_id;  // 0: none
    int chosen;
    bool still_shown;
};

void PrintTo(const OutsideCase& c, std::ostream* out) { *out << c.name; }

class PopupOutsideTest : public PopupTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(PopupOutsideTest, AClickBesideTheRows) {
    const OutsideCase& c = GetParam();
    build_menu();
    popup.show(1, 300, 300);
    popup.set_sticky(c.sticky);
    // find_row does more than search: the row it finds becomes the default, which a click beside
    // the rows then reports.
    if (c.default_id) popup.find_row(c.default_id);
    bool shown_after_click = false;
    // The popup stands at 300, 300 and is 24 * 4 + 12 = 108 high, so it ends far above y = 600.
    script().click(At::screen({700, 600}));  // on the owner, far from the popup
    // Sampled inside the loop, because after run_menu the popup is closed in the sticky case too.
    script().call([&] { shown_after_click = popup.shown(); });
    script().call([&] {
        // A sticky menu is still open here and no later step would close it, so the script hides
        // it and run_menu can return 0.
        if (popup.shown()) popup.hide();
    });
    const int chosen = popup.run_menu(300, 300);
    EXPECT_EQ(shown_after_click, c.still_shown);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(sent().size(), c.chosen ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Menus, PopupOutsideTest,
                         ::testing::Values(OutsideCase{"plain_cancels", false, 0, 0, false},
                                           OutsideCase{"default_row_reported", false, 10009, 10009, false},
                                           OutsideCase{"sticky_stays_open", true, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- capacity ---------------------------------------------------------------------------------

TEST_F(PopupTest, AFullPopupTakesNoFurtherRowsAndStillWorks) {
    // add returns the new row's index, which on an empty popup counts up from 0. The row past the
    // limit gets -1 and must leave no trace in the count, the search or the snapshot text.
    for (int i = 0; i < controls::kPopupRowLimit; ++i) ASSERT_EQ(popup.add(10200 + i, -1, -1, 0, 1, 0, "row"), i);
    EXPECT_EQ(popup.add(10999, -1, -1, 0, 1, 0, "one too many"), -1);
    EXPECT_EQ(popup.row_count(), controls::kPopupRowLimit);
    EXPECT_EQ(popup.find_row(10999), -1);
    std::istringstream lines(popup.snapshot_text());
    int count = 0;
    for (std::string line; std::getline(lines, line);) ++count;
    EXPECT_EQ(count, controls::kPopupRowLimit);
    popup.show(1, 300, 300);
    // Each row steps down by 1 from position 1, so the last stands at position kPopupRowLimit;
    // with the empty position 0 that makes one height more than there are rows.
    EXPECT_EQ(popup.height(), kH * (controls::kPopupRowLimit + 1) + 2 * kMarginY + 4);
}

struct TextCase {
    const char* name;
    std::string text;
    // Counted in bytes, not characters.
    std::size_t kept;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class PopupTextTest : public PopupTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PopupTextTest, LongTextsAreCutOnACharacterBoundary) {
    const TextCase& c = GetParam();
    const int index = popup.add(10005, -1, -1, 0, 1, 0, c.text);
    ASSERT_EQ(index, 0);
    EXPECT_EQ(popup.row(0).text, c.text.substr(0, c.kept));
    // set_row_text makes the same cut as add and still reports success.
    ASSERT_TRUE(popup.set_row_text(0, c.text));
    EXPECT_EQ(popup.row(0).text.size(), c.kept);
}

std::string kanji(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "\x8a\xbf";  // a double-byte character
    return out;
}

// The limit is 511 bytes. 300 pairs stop at 510, since byte 511 would be the first half of a
// character; with one single byte in front, 1 + 2 * 255 = 511 fills it.
INSTANTIATE_TEST_SUITE_P(Texts, PopupTextTest,
                         ::testing::Values(TextCase{"short", "open", 4},
                                           TextCase{"single_bytes", std::string(600, 'a'), 511},
                                           TextCase{"double_bytes_even", kanji(300), 510},
                                           TextCase{"double_bytes_after_one", "a" + kanji(300), 511}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- placement ----------------------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    int rows;
    int row_bytes;
    Point screen;
    Point expected_top_left;  // screen; x or y of -1: the right or bottom rule
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class PopupPlaceTest : public PopupTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PopupPlaceTest, ThePopupStaysInsideTheOwner) {
    const PlaceCase& c = GetParam();
    for (int i = 0; i < c.rows; ++i) popup.add(10200 + i, -1, -1, 0, 1, 0, std::string(c.row_bytes, 'x'));
    popup.show(1, c.screen.x, c.screen.y);
    const win::Rect at = win::window_rect(popup.window());
    // The popup keeps one text height away from the owner's edges: with three rows it is 108 high,
    // so the bottom rule puts its top at 640 - 24 - 108 = 508.
    const int right_rule = kFrameRect.right - kH - popup.width();
    const int bottom_rule = kFrameRect.bottom - kH - popup.height();
    EXPECT_EQ(at.left, c.expected_top_left.x < 0 ? right_rule : c.expected_top_left.x);
    EXPECT_EQ(at.top, c.expected_top_left.y < 0 ? bottom_rule : c.expected_top_left.y);
    EXPECT_EQ(at.width(), popup.width());
    EXPECT_EQ(at.height(), popup.height());
    // The capture brings the popup pointer input from outside its own window, which the clicks
    // beside the rows depend on.
    EXPECT_EQ(win::capture(), popup.window());
}

// In the last case the limits conflict: 40 rows are 24 * 41 + 12 = 996 high, and the bottom rule
// would give a top of 640 - 24 - 996 = -380. The limit at the owner's top and left, 100 + 24 =
// 124, wins.
INSTANTIATE_TEST_SUITE_P(Places, PopupPlaceTest,
                         ::testing::Values(PlaceCase{"at_the_point", 3, 4, {300, 300}, {300, 300}},
                                           PlaceCase{"near_the_corner", 3, 4, {730, 630}, {-1, -1}},
                                           PlaceCase{"left_of_the_owner", 3, 4, {50, 50}, {100 + kH, 100 + kH}},
                                           PlaceCase{
                                               "larger_than_the_owner", 40, 80, {500, 500}, {100 + kH, 100 + kH}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- boxes --------------------------------------------------------------------------------------

struct DragCase {
    const char* name;
    double press_position;  // row pressed (1 title, 3 command)
    Point moved;            // expected window movement
};

void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class PopupDragTest : public PopupTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PopupDragTest, ABoxIsDraggedByItsTitleButNotByACommand) {
    const DragCase& c = GetParam();
    popup.set_message(0);
    popup.clear();
    popup.add(kRowTitle, -1, -1, 0, 1, 0, "box");
    popup.add(kRowText, -1, -1, 0, 1, 0, "question");
    popup.add(controls::kCommandBoxOk, -1, -1, 0, 1, 0, "OK");
    // Shown ahead of run_box to learn where it stands; run_box gets the same point, so the
    // movement can be measured against this rectangle.
    popup.show(1, 300, 300);
    const win::Rect before = win::window_rect(popup.window());
    const Point press = {before.left + 20, before.top + row_y(c.press_position)};
    win::Rect during;
    // Released beside the rows, so that a press on the command chooses nothing.
    const Point away{press.x + 30, press.y + 200};
    script().press(At::screen(press));
    // The two moves lie 10, 100 and 30, 200 from the press. A drag that added them up would end at
    // 40, 300 instead of the expected 30, 200.
    script().move(At::screen({press.x + 10, press.y + 100}));
    script().move(At::screen(away));
    script().release(At::screen(away));
    // Measured after the release but inside the loop, before the click that closes the box.
    script().call([&] { during = win::window_rect(popup.window()); });
    // Then choose the command wherever the box now is.
    script().call([&] {
        // The position is read when this step runs: a title drag has moved the box by then, and a
        // point worked out earlier would miss the OK row.
        const win::Rect now = win::window_rect(popup.window());
        script().click(At::screen({now.left + 40, now.top + row_y(3)}));
    });
    EXPECT_EQ(popup.run_box(300, 300), controls::kCommandBoxOk);
    EXPECT_EQ(during.left - before.left, c.moved.x);
    EXPECT_EQ(during.top - before.top, c.moved.y);
    EXPECT_TRUE(sent().empty());  // a box with message 0 sends nothing
    EXPECT_FALSE(popup.shown());
}

INSTANTIATE_TEST_SUITE_P(Presses, PopupDragTest,
                         ::testing::Values(DragCase{"title_drags", 1, {30, 200}},
                                           DragCase{"command_does_not", 3, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, ABoxReleasedBesideItsRowsReportsItsDefaultRow) {
    popup.set_message(0);
    popup.add(kRowTitle, -1, -1, 0, 1, 0, "box");
    popup.add(controls::kCommandBoxOk, -1, -1, 0, 1, 0, "OK");
    popup.add(controls::kCommandBoxCancel, -1, -1, 0, 1, 0, "CANCEL");
    // CANCEL is not the first command, so this answer cannot be mistaken for the one Enter gives
    // without a highlight.
    script().call([&] { popup.find_row(controls::kCommandBoxCancel); });
    // This point is outside the owner as well, whose far corner is 740, 640.
    script().press(At::screen({900, 900}), Button::right).release(At::screen({900, 900}), Button::right);
    EXPECT_EQ(popup.run_box(300, 300), controls::kCommandBoxCancel);
}

// --- keys ------------------------------------------------------------------------------------------

// The keys of a menu: Down and Up move over the command rows (wrapping,
// skipping the title), Enter chooses, Escape closes without a choice.
TEST_F(PopupTest, KeysHighlightChooseAndCloseAMenu) {
    struct KeyCase {
        const char* what;
        std::vector<win::Key> keys;
        int chosen;
    };
    // Three downs go to 10005, to 10009 and round to 10005. Enter without a highlight leaves the
    // menu open, so that case needs the Escape for run_menu to return.
    const KeyCase cases[] = {
        {"down enter: the first command", {win::Key::down, win::Key::enter}, 10005},
        {"down down enter: the second", {win::Key::down, win::Key::down, win::Key::enter}, 10009},
        {"up wraps to the last", {win::Key::up, win::Key::enter}, 10009},
        {"down thrice wraps past the title", {win::Key::down, win::Key::down, win::Key::down, win::Key::enter}, 10005},
        {"escape closes", {win::Key::down, win::Key::escape}, 0},
        {"enter without a highlight does nothing", {win::Key::enter, win::Key::escape}, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        build_menu();
        for (win::Key key : c.keys) script().key(key);
        EXPECT_EQ(popup.run_menu(300, 300), c.chosen);
        EXPECT_FALSE(popup.shown());
    }
}

// A box answers Enter with its highlighted row, else its first command,
// and Escape with its cancel row, else its only button; it has the
// keyboard while shown and gives it back.
TEST_F(PopupTest, KeysAnswerABox) {
    struct BoxCase {
        const char* what;
        bool with_cancel;
        std::vector<win::Key> keys;
        int answer;
    };
    const BoxCase cases[] = {
        {"enter: the first command", true, {win::Key::enter}, controls::kCommandBoxOk},
        {"right enter: the next one", true, {win::Key::right, win::Key::enter}, controls::kCommandBoxCancel},
        {"escape: the cancel row", true, {win::Key::escape}, controls::kCommandBoxCancel},
        {"escape of a message: its button", false, {win::Key::escape}, controls::kCommandBoxOk},
    };
    // Holds the keyboard before each box, so the test can see the box take the focus and hand it
    // back to this same window.
    const win::Window editor =
        win::create_window(win::edit_class, "", win::Style::child | win::Style::visible, {0, 0, 50, 20}, owner());
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        popup.set_message(0);
        popup.clear();
        popup.add(kRowTitle, -1, -1, 0, 1, 0, "box");
        popup.add(kRowText, -1, -1, 0, 1, 0, "text");
        popup.add(controls::kCommandBoxOk, -1, -1, 2, 1, 0, "OK");
        // Step 0 puts CANCEL on the row of OK, at offset 22 against 2, so Right leads from one to
        // the other.
        if (c.with_cancel) popup.add(controls::kCommandBoxCancel, -1, -1, 22, 0, 0, "CANCEL");
        win::set_focus(editor);
        win::Window focus_while_shown = win::Window::none;
        // Queued ahead of the keys, because the answer closes the box and the focus goes back
        // before run_box returns.
        script().call([&] { focus_while_shown = win::focus(); });
        for (win::Key key : c.keys) script().key(key);
        EXPECT_EQ(popup.run_box(300, 300), c.answer);
        EXPECT_EQ(focus_while_shown, popup.window());
        EXPECT_EQ(win::focus(), editor);
    }
}

// --- painting -------------------------------------------------------------------------------------

struct MarkerCase {
    const char* name;
    // Values below -0.1 mean no state; 0 is off, 1 is on, and 0.3 stands for a state in between.
    double marker;
    bool highlighted;
    gfx::Color fill;
};

void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.name; }

class PopupMarkerTest : public PopupTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(PopupMarkerTest, TheMarkerShowsTheStateAndTheHighlight) {
    const MarkerCase& c = GetParam();
    popup.add(kRowTitle, -1, -1, 0, 1, 0, "menu");
    popup.add(10005, -1, c.marker, 0, 1, 0, "open");
    popup.add(10009, -1, c.marker, 0, 1, 0, "enter");
    popup.show(1, 300, 300);
    if (c.highlighted) script().move(At::client(popup.window(), {60, row_y(2)}));
    run_script();
    const gfx::Surface shown = win::window_image(popup.window());
    // The square marker: side 0.6 h at x = h / 3 + margin x, centred in the row.
    const int centre_x = 16 + 7, centre_y = kMarginY + kH * 2 + kH / 2;
    // The point is 16 + 7 = 23 across, half of a side of 0.6 * 24 cut to 14, and 4 + 48 + 12 = 64
    // down.
    EXPECT_EQ(shown.pixel(centre_x, centre_y), c.fill);
    // The row below keeps its plain look.
    const gfx::Color plain = c.marker < -0.1 ? 0x6F6F6F : c.fill;
    EXPECT_EQ(shown.pixel(centre_x, centre_y + kH), plain);
    // The highlight shows in one of two ways: a marker without a state changes its fill, while one
    // with a state keeps its fill and gets a ring, looked for one pixel left of the square at x =
    // 15. Colours hold red in the lowest byte, so 0x00FFFF is red plus green, yellow.
    const bool yellow_ring = c.highlighted && c.marker >= -0.1;
    EXPECT_EQ(shown.pixel(16 - 1, centre_y) == 0x00FFFF, yellow_ring);
    EXPECT_EQ(shown.pixel(16 - 1, centre_y + kH) == 0x00FFFF, false);
}

INSTANTIATE_TEST_SUITE_P(Markers, PopupMarkerTest,
                         ::testing::Values(MarkerCase{"no_state", -1, false, 0x6F6F6F},
                                           MarkerCase{"no_state_highlighted", -1, true, 0x80FFFF},
                                           MarkerCase{"off", 0, false, 0x000000},
                                           MarkerCase{"half", 0.3, false, 0xFF80FF},
                                           MarkerCase{"on_highlighted", 1, true, 0x8080FF}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, ProgressTextGoesOnTheSnapshotNotOnTheCleanImage) {
    popup.add(kRowText, -1, -1, 0, 1, 0, "title");
    popup.add(kRowText, -1, -1, 20, 1, 0, "");
    popup.add(kRowText, -1, -1, 0, 1, 0, "");
    popup.set_title_colour(0x0000FF);
    popup.show(1, 300, 300);
    run_script();
    popup.snapshot();
    popup.text_on_snapshot(2, 5, "MMMMMMMM");
    // Counts just the pixels of exactly the title colour, from top up to but not including bottom;
    // a pixel blended with the background does not count.
    auto red_pixels = [](const gfx::Surface& s, int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < s.width(); ++x) count += s.pixel(x, y) == 0x0000FF;
        return count;
    };
    // Position 2 covers y from 52 to 75. The row with "title", at position 1, ends at 51 and stays
    // out of the count.
    const int row_top = 2 * kH + kMarginY;
    // Shows that the text was drawn at all; without this, both checks for 0 would pass on an empty
    // row.
    EXPECT_GT(red_pixels(popup.snapshot_surface().surface(), row_top, row_top + kH), 0);
    EXPECT_EQ(red_pixels(popup.drawing_surface().surface(), row_top, row_top + kH), 0);
    popup.snapshot();  // restoring the clean image removes it again
    EXPECT_EQ(red_pixels(popup.snapshot_surface().surface(), row_top, row_top + kH), 0);
}

}  // namespace
}  // namespace controls_testing
