#include <gtest/gtest.h>

#include <array>
#include <string>

#include "controls/command_ids.h"
#include "controls/d4_button.h"
#include "controls/p_button.h"
#include "controls/r_button.h"
#include "controls/t_button.h"
#include "tests/controls/controls_fixture.h"

namespace controls_testing {
namespace {

using win::Button;
using win::Point;
using win::headless::At;

constexpr gfx::Color kUp = 0x00C000;           // the pad at rest
constexpr gfx::Color kDown = 0xC00000;         // the pad pressed
// At this size a client point of the pad is also the picture pixel under it, so the points in the
// cases can be compared directly with the mask bands below.
constexpr win::Rect kPadRect{10, 10, 74, 74};  // 64 x 64, the pictures' own size

// --- the pad ------------------------------------------------------------------------------------

class PadTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        write_picture("MENU_D4_UP", 64, 64, [](int, int) { return kUp; });
        write_picture("MENU_D4_DOWN", 64, 64, [](int, int) { return kDown; });
        // Top and bottom bands, right and left bands between them.
        write_picture("MENU_D4_B_TOP", 64, 64, [](int, int y) { return y < 16 ? gfx::black : gfx::white; });
        // The side bands stop at y 16 and 48, so no pixel is black in two masks and a point
        // belongs to at most one region. The middle 32 x 32 square is white in the four masks and
        // belongs to none.
        write_picture("MENU_D4_B_RIGHT", 64, 64,
                      [](int x, int y) { return x >= 48 && y >= 16 && y < 48 ? gfx::black : gfx::white; });
        write_picture("MENU_D4_B_BOTTOM", 64, 64, [](int, int y) { return y >= 48 ? gfx::black : gfx::white; });
        write_picture("MENU_D4_B_LEFT", 64, 64,
                      [](int x, int y) { return x < 16 && y >= 16 && y < 48 ? gfx::black : gfx::white; });
    }
    // Slot i of the masks and slot i of the commands describe the same region, in the order top,
    // right, bottom, left. region_at() counts these slots from 1 and gives 0 for a point in none
    // of them.
    std::unique_ptr<controls::CD4Button> make_pad(const std::array<std::string, 4>& masks) {
        auto pad = std::make_unique<controls::CD4Button>(
            controls::kMsgCommand, skin(), "BMP_MENU_D4_UP", "BMP_MENU_D4_DOWN", masks,
            std::array<int, 4>{controls::kCommandPanTop, controls::kCommandPanRight, controls::kCommandPanBottom,
                               controls::kCommandPanLeft});
        // EXPECT is used because a Google Test ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(pad->create_window(owner()));
        win::move_window(pad->window(), kPadRect);
        return pad;
    }
};

struct PadCase {
    const char* name;
    bool four_masks;  // else only top and bottom, as the zoom pad
    Point at;         // pad client point
    int region;
    int command;  // 0: nothing sent
};

void PrintTo(const PadCase& c, std::ostream* out) { *out << c.name; }

class PadRegionTest : public PadTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadRegionTest, OnlyTheHoveredRegionLooksPressedAndAPressSendsItsCommand) {
    const PadCase& c = GetParam();
    const std::array<std::string, 4> masks =
        c.four_masks ? std::array<std::string, 4>{"BMP_MENU_D4_B_TOP", "BMP_MENU_D4_B_RIGHT", "BMP_MENU_D4_B_BOTTOM",
                                                  "BMP_MENU_D4_B_LEFT"}
                     : std::array<std::string, 4>{"BMP_MENU_D4_B_TOP", "", "BMP_MENU_D4_B_BOTTOM", ""};
    auto pad = make_pad(masks);
    std::array<gfx::Color, 5> look{};  // pixel of each region's centre while hovering, [0]: the middle
    script().move(At::client(pad->window(), c.at));
    // This step runs later, inside run_script(), and fills look through a reference. It is queued
    // before the press because the colours must show hovering alone.
    script().call([&] {
        const Point centres[5] = {{32, 32}, {32, 8}, {56, 32}, {32, 56}, {8, 32}};
        for (int i = 0; i < 5; ++i) look[i] = owner_pixel(kPadRect.left + centres[i].x, kPadRect.top + centres[i].y);
    });
    script().press(At::client(pad->window(), c.at)).release(At::client(pad->window(), c.at));
    run_script();
    EXPECT_EQ(pad->region_at(c.at), c.region);
    // Region 0 has no pressed look: with the pointer in the middle, the five samples must show the
    // picture at rest.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(look[i], i == c.region && i > 0 ? kDown : kUp) << "region " << i;
    if (c.command) {
        ASSERT_EQ(sent().size(), 1u);
        EXPECT_EQ(sent()[0].id, controls::kMsgCommand);
        EXPECT_EQ(sent()[0].first, c.command);
    } else {
        EXPECT_TRUE(sent().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Regions, PadRegionTest,
    ::testing::Values(PadCase{"top", true, {30, 5}, 1, controls::kCommandPanTop},
                      PadCase{"right", true, {60, 30}, 2, controls::kCommandPanRight},
                      PadCase{"bottom", true, {30, 60}, 3, controls::kCommandPanBottom},
                      PadCase{"left", true, {3, 30}, 4, controls::kCommandPanLeft},
                      PadCase{"middle", true, {32, 32}, 0, 0},
                      PadCase{"two_region_pad_bottom", false, {30, 60}, 3, controls::kCommandPanBottom},
                      PadCase{"two_region_pad_no_left", false, {3, 30}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PadTest, TheRegionScalesWithTheWindow) {
    auto pad = make_pad({"BMP_MENU_D4_B_TOP", "BMP_MENU_D4_B_RIGHT", "BMP_MENU_D4_B_BOTTOM", "BMP_MENU_D4_B_LEFT"});
    // The window is now 32 x 32, so its points are doubled to reach the 64 x 64 masks: (15, 3)
    // becomes (30, 6) in the top band, (30, 15) becomes (60, 30) in the right band and (15, 15)
    // becomes (30, 30) in the white middle.
    win::move_window(pad->window(), {10, 10, 42, 42});  // half the picture size
    EXPECT_EQ(pad->region_at({15, 3}), 1);
    EXPECT_EQ(pad->region_at({30, 15}), 2);
    EXPECT_EQ(pad->region_at({15, 15}), 0);
}

// --- radio entries ------------------------------------------------------------------------------

constexpr gfx::Color kEntryUp = 0x404040;
constexpr gfx::Color kEntryDown = 0x0000C0;
constexpr gfx::Color kEntryOver = 0x00C0C0;

class RadioTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        write_picture("TR_UP", 100, 20, [](int, int) { return kEntryUp; });
        write_picture("TR_DOWN", 100, 20, [](int, int) { return kEntryDown; });
        write_picture("TR_OVER", 100, 20, [](int, int) { return kEntryOver; });
        radio = std::make_unique<controls::CRButton>(0xFFFFFF, controls::kMsgTitleGroup, skin(), "BMP_TR_UP",
                                                     "BMP_TR_DOWN", "BMP_TR_OVER");
        ASSERT_TRUE(radio->create_window(owner()));
        radio->add_entry(1, "one");
        radio->add_entry(2, "two");
        radio->add_entry(3, "three");
        win::move_window(radio->window(), {20, 20, 120, 80});  // 100 x 60: three 20-pixel entries
        radio->set_selected(1);
    }
    std::unique_ptr<controls::CRButton> radio;
};

struct RadioCase {
    const char* name;
    Button button;
    Point at;
    // A right click reports the entry's value minus 1000, so the third entry gives 3 - 1000 =
    // -997, and the selection stays at 1.
    int sent_value;  // 0: nothing sent
    int selected_after;
};

void PrintTo(const RadioCase& c, std::ostream* out) { *out << c.name; }

class RadioPressTest : public RadioTest, public ::testing::WithParamInterface<RadioCase> {};

TEST_P(RadioPressTest, APressChoosesTheEntryOfItsRow) {
    const RadioCase& c = GetParam();
    // The row is y / 20 and the entry values are 1 to 3 from the top, so y 30 falls on entry 2 and
    // y 59, the last pixel line, still on entry 3.
    script().click(At::client(radio->window(), c.at), c.button);
    run_script();
    EXPECT_EQ(radio->selected(), c.selected_after);
    if (c.sent_value) {
        ASSERT_EQ(sent().size(), 1u);
        EXPECT_EQ(sent()[0].id, controls::kMsgTitleGroup);
        EXPECT_EQ(sent()[0].first, c.sent_value);
    } else {
        EXPECT_TRUE(sent().empty());
    }
    // The selected entry is drawn pressed, the others at rest.
    for (int entry = 0; entry < 3; ++entry) {
        // After the right click the third entry must be at rest again, although the pointer was
        // last over it.
        const gfx::Color expected = entry + 1 == c.selected_after ? kEntryDown : kEntryUp;
        EXPECT_EQ(owner_pixel(20 + 95, 20 + entry * 20 + 2), expected) << "entry " << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, RadioPressTest,
                         ::testing::Values(RadioCase{"second_on_its_text", Button::left, {10, 30}, 2, 2},
                                           RadioCase{"third_beside_its_text", Button::left, {95, 59}, 3, 3},
                                           RadioCase{
                                               "right_click_reports_below_zero", Button::right, {10, 50}, 3 - 1000, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RadioTest, TheEntryUnderThePointerShowsTheOverPicture) {
    script().move(At::client(radio->window(), {50, 50}));
    run_script();
    // hover() gives the value of the entry, not its index: y 50 is in the row with index 2, whose
    // value is 3.
    EXPECT_EQ(radio->hover(), 3);
    EXPECT_EQ(owner_pixel(20 + 95, 20 + 42), kEntryOver);
    EXPECT_EQ(owner_pixel(20 + 95, 20 + 2), kEntryDown);  // the selection wins over the pointer
}

// A press that opens a menu (the settings entry) hands the pointer to the
// menu: the entry must not stay lit when its release never comes.
TEST_F(RadioTest, AWindowTakingThePointerEndsTheHover) {
    // No entry has the value -1, so nothing is selected and the look of the row depends on the
    // hover alone.
    radio->set_selected(-1);
    script().move(At::client(radio->window(), {50, 50}));
    script().call([this] { win::set_capture(owner()); });
    run_script();
    EXPECT_EQ(radio->hover(), -1);
    EXPECT_EQ(owner_pixel(20 + 95, 20 + 42), kEntryUp);
}

TEST_F(RadioTest, TheListHoldsSixteenEntriesOfSixtyThreeBytes) {
    // The set-up has already added three entries, so the loop starts at 4 and fills the list
    // exactly to its limit. The refused entry after it must leave the count unchanged.
    for (int i = 4; i <= controls::kRadioEntryLimit; ++i) EXPECT_GE(radio->add_entry(i, "x"), 0);
    EXPECT_EQ(radio->add_entry(99, "too many"), -1);
    EXPECT_EQ(radio->entry_count(), controls::kRadioEntryLimit);
}

// --- picture button and label -------------------------------------------------------------------------

TEST_F(ControlsTest, APictureButtonTogglesBeforeItTellsTheOwner) {
    for (const char* name : {"MENU_SIDE_ON_UP", "MENU_SIDE_OFF_UP", "MENU_SIDE_ON_DOWN", "MENU_SIDE_OFF_DOWN"})
        write_picture(name, 32, 32, [](int, int) { return gfx::white; });
    controls::CPButton button(controls::kCommandSideBarToggle, skin(), "BMP_MENU_SIDE_ON_UP", "BMP_MENU_SIDE_OFF_UP",
                              "BMP_MENU_SIDE_ON_DOWN", "BMP_MENU_SIDE_OFF_DOWN");
    ASSERT_TRUE(button.create_window(owner()));
    win::move_window(button.window(), {10, 10, 42, 42});
    std::vector<int> states_seen;
    // The hook runs while the owner is handling the message, so it sees the state the button has
    // at that moment. The button starts at 0; seeing 1 and then 0 shows that the toggle came
    // before the message both times.
    on_sent = [&](const Sent&) { states_seen.push_back(button.state()); };
    script().click(At::client(button.window(), {16, 16})).click(At::client(button.window(), {16, 16}));
    run_script();
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0].first, controls::kCommandSideBarToggle);
    EXPECT_EQ(states_seen, (std::vector<int>{1, 0}));
}

TEST_F(ControlsTest, ALabelTakesItsWidthFromItsTextAndHeight) {
    controls::CTButton label(skin());
    ASSERT_TRUE(label.create_window(owner()));
    label.set_text("12345678");
    win::move_window(label.window(), {10, 10, 200, 34});  // 24 high
    run_script();
    (void)win::window_image(owner());
    // The label was given a width of 190 but must end up 60 wide for its eight characters at
    // height 24, with its left edge kept.
    EXPECT_EQ(win::window_rect(label.window()).width(), 60);
    EXPECT_EQ(win::window_rect(label.window()).left, 10);
}

}  // namespace
}  // namespace controls_testing
