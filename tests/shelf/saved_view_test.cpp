/*
 * Checks which changes to a shelf leave something to save, and whether the shelf itself or one of
 * its items carries the mark. Each case starts from the same three unmarked items, runs one change
 * and then compares the shelf's dirty flag, the items' modified flags and needs_save, which has to
 * cover both. The cases are rows of one table run by a parameterised test, so covering another
 * change takes one more row. The changes address items by index and so depend on the order in
 * which fill adds them. A separate test follows a divider's code to the item that takes it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "shelf/shelf.h"
#include "tests/support/case_names.h"
#include "tests/support/shelf_access.h"

namespace {

using shelf::CHoldBind;
using shelf::CHoldTana;

// A shelf of two folders on tier 0 with a divider before them, nothing
// marked: what a load leaves.
void fill(CHoldTana& t) {
    // The tier is not set, so the items stand on the default tier 0. ItemPlacedWhereItStands
    // counts on that: it places item 1 on tier 0 at 100, exactly where it already is.
    const auto add = [&t](int type, double x, const std::string& code) {
        CHoldBind item(&t);
        item.set_type(type);
        item.set_pos_x(x);
        item.set_width(70);
        item.set_name("n" + std::to_string(static_cast<int>(x)));
        item.set_bunrui_code(code);
        // Has to follow the other setters; a mark left over here would stop each case at its first
        // assertion.
        item.set_modified(false);
        writable(t).items().push_back(std::move(item));
    };
    // Index 0 is the divider, 1 and 2 are the folders. The divider alone has a code, so a code
    // found on a folder later can only have come from it.
    add(shelf::kTypeChildBookend, 0, "A-1");
    add(shelf::kTypeFolder, 100, "");
    add(shelf::kTypeFolder, 200, "");
}

// Asks the items themselves rather than needs_save, which cannot tell a changed item from a
// changed shelf.
bool any_item_marked(const CHoldTana& t) {
    for (const CHoldBind& item : t.items())
        if (item.modified()) return true;
    return false;
}

// What a change is to be saved as: the shelf's own values, an item, or
// nothing at all.
enum class Marks { nothing, shelf, item };

// One row of the table: the change to run on a filled shelf and the one place where its mark is
// expected.
struct ChangeCase {
    std::string name;
    std::function<void(CHoldTana&)> change;
    Marks marks;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class SavedView : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(SavedView, EachChangeMarksWhatMustBeSavedAndNothingElse) {
    const ChangeCase& c = GetParam();
    CHoldTana t(nullptr);
    fill(t);
    // Proves the starting point, so that a mark seen below can only come from the change.
    ASSERT_FALSE(t.needs_save());
    c.change(t);
    // The marks exclude each other: a change to the shelf must leave the items unmarked, and a
    // change to an item must leave the shelf's own flag clear. needs_save must be true in both
    // cases and false when nothing was marked.
    EXPECT_EQ(t.dirty(), c.marks == Marks::shelf);
    EXPECT_EQ(any_item_marked(t), c.marks == Marks::item);
    EXPECT_EQ(t.needs_save(), c.marks != Marks::nothing);
}

// GoogleTest wants the names of parameterised cases unique and made of letters, digits and
// underscores. The names below keep to that, and so should new ones.
INSTANTIATE_TEST_SUITE_P(
    Changes, SavedView,
    ::testing::Values(
        // Stored with the shelf.
        ChangeCase{"ViewMoved", [](CHoldTana& t) { t.move_view(10, 0); }, Marks::shelf},
        ChangeCase{"ViewOriginSet", [](CHoldTana& t) { t.set_view_origin(5, 6); }, Marks::shelf},
        ChangeCase{"TiersShown", [](CHoldTana& t) { t.show_tiers(3); }, Marks::shelf},
        ChangeCase{"StoragePlaceSet", [](CHoldTana& t) { t.set_storage_place("/backup/"); }, Marks::shelf},
        ChangeCase{"BackupReversed", [](CHoldTana& t) { t.set_backup_reverse(true); }, Marks::shelf},
        // Asked for but no change.
        ChangeCase{"ViewMovedByNothing", [](CHoldTana& t) { t.move_view(0, 0); }, Marks::nothing},
        ChangeCase{"ViewOriginWhereItWas",
                   [](CHoldTana& t) { t.set_view_origin(t.world_size()[0], t.world_size()[1]); }, Marks::nothing},
        ChangeCase{"StoragePlaceAsItWas", [](CHoldTana& t) { t.set_storage_place(""); }, Marks::nothing},
        // The view state that follows the window and the animations.
        ChangeCase{"Zoomed", [](CHoldTana& t) { t.set_zoom(2.5); }, Marks::nothing},
        ChangeCase{"Panned", [](CHoldTana& t) { t.set_pan(40, -8); }, Marks::nothing},
        ChangeCase{"WindowResized", [](CHoldTana& t) { t.set_view_pixels(1024, 600); }, Marks::nothing},
        ChangeCase{"ViewCorrected",
                   [](CHoldTana& t) {
                       t.correct_view({-12, -40, 900, 320});
                   },
                   Marks::nothing},
        ChangeCase{"ShownTiersClamped", [](CHoldTana& t) { t.clamp_shown_tiers(); }, Marks::nothing},
        ChangeCase{"ButtonsReset", [](CHoldTana& t) { t.reset_button_states(); }, Marks::nothing},
        // The window's display switches and the backup dialog's switches.
        ChangeCase{"BackgroundSwitched", [](CHoldTana& t) { t.set_haikei_sw(1); }, Marks::nothing},
        ChangeCase{"BinderStyleSet", [](CHoldTana& t) { t.set_binder_style(2); }, Marks::nothing},
        ChangeCase{"IconsSwitched", [](CHoldTana& t) { t.set_disp_icon_sw(1); }, Marks::nothing},
        ChangeCase{"MirrorSwitched", [](CHoldTana& t) { t.set_backup_mirror_sw(1); }, Marks::nothing},
        ChangeCase{"HomeSet", [](CHoldTana& t) { t.set_homepos_dir("/home/"); }, Marks::nothing},
        // The items' view state.
        ChangeCase{"ItemSelected", [](CHoldTana& t) { t.select_item(1, true); }, Marks::nothing},
        ChangeCase{"SelectionCleared",
                   [](CHoldTana& t) {
                       // Selects first, so that clearing has a selection to remove.
                       t.select_item(2, true);
                       t.clear_selection();
                   },
                   Marks::nothing},
        ChangeCase{"ItemGlides", [](CHoldTana& t) { t.drawing(1).glide_x = 30; }, Marks::nothing},
        ChangeCase{"HeightsFollowTiers", [](CHoldTana& t) { t.update_heights(); }, Marks::nothing},
        // The items' stored values.
        ChangeCase{"ItemPlaced", [](CHoldTana& t) { t.place_item(1, 2, 100); }, Marks::item},
        ChangeCase{"ItemPlacedWhereItStands", [](CHoldTana& t) { t.place_item(1, 0, 100); }, Marks::nothing},
        ChangeCase{"ItemRetitled", [](CHoldTana& t) { t.set_attribute_text(2, shelf::kSelectTitle, "t"); },
                   Marks::item},
        ChangeCase{"DividerCodeTaken", [](CHoldTana& t) { t.take_divider_code(2); }, Marks::item},
        ChangeCase{"ItemReplaced",
                   [](CHoldTana& t) {
                       // The arrival is moved into index 2 in place of the folder there. The mark
                       // is expected on an item, not in the shelf's own flag.
                       CHoldBind arrival(&t);
                       arrival.set_type(shelf::kTypeChildBookend);
                       t.replace_item(2, std::move(arrival));
                   },
                   Marks::item},
        ChangeCase{"MarkShown", [](CHoldTana& t) { t.set_mark(1, true); }, Marks::item},
        ChangeCase{"BookendAdded", [](CHoldTana& t) { (void)t.add_bookend(0, nullptr, 300); }, Marks::item}),
    testing_support::CaseName());

// The folder at 200 takes the code of the divider at 0, although the folder at 100 stands between
// them. That one must not pick up the code in passing.
TEST(SavedView, ADividerCodeGoesToTheItemAfterIt) {
    CHoldTana t(nullptr);
    fill(t);
    t.take_divider_code(2);
    EXPECT_EQ(t.item(2).bunrui_code(), "A-1");
    EXPECT_EQ(t.item(1).bunrui_code(), "");
}

}  // namespace
