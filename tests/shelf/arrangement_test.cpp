/*
 * Exercises how a shelf orders, packs, selects and hit-tests its items, how tiers are inserted and
 * removed, and how a new folder gets its place. Tests describe items as Spec values, and add_item
 * puts them straight into the item array, so nothing is sorted, sized or packed until a test calls
 * sort_items, arrange or a command. Sorting moves items within the array, so tests find them again
 * by title or compare the whole order. Items start with their modified flag cleared, which lets a
 * test tell what a command changed. Where the shelf asks its window something, a ScriptedWindow
 * records the message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "shelf/shelf.h"
#include "tests/shelf/scripted_window.h"
#include "tests/support/shelf_access.h"
#include "tests/support/temp_folder.h"

namespace {

using shelf::CHoldBind;
using shelf::CHoldTana;
using shelf_testing::cp932;
using shelf_testing::ScriptedWindow;

// The last three share one item type and differ only in their link: none for plain, a folder path
// for jump, and a path behind "[kidou]" for launch.
enum class Kind { folder, parent, plain, jump, launch };

// The defaults let a test leave out what it doesn't care about. For bookends the width has no
// lasting effect, because sorting replaces it with the size of their kind.
struct Spec {
    Kind kind;
    int dan;
    double x;
    double width = 70;
    std::string title = {};
    std::string code = {};
};

// Builds the item completely before moving it into the shelf's array, and returns a reference to
// the stored element. Use that reference only until the next item is added, since growing the
// array may move its elements.
CHoldBind& add_item(CHoldTana& t, const Spec& s) {
    CHoldBind item(&t);
    item.set_dan(s.dan);
    item.set_pos_x(s.x);
    item.set_width(s.width);
    item.set_title(s.title);
    // The name starts equal to the title. Tests that need to tell the two apart change one of them
    // afterwards.
    item.set_name(s.title);
    item.set_bunrui_code(s.code);
    switch (s.kind) {
    case Kind::folder: item.set_type(shelf::kTypeFolder); break;
    case Kind::parent: item.set_type(shelf::kTypeParentBookend); break;
    case Kind::plain: item.set_type(shelf::kTypeChildBookend); break;
    case Kind::jump:
        item.set_type(shelf::kTypeChildBookend);
        item.set_link("/elsewhere/");
        break;
    case Kind::launch:
        item.set_type(shelf::kTypeChildBookend);
        item.set_link("[kidou]/elsewhere/a.txt");
        break;
    }
    // Must follow the last setter, so that a flag seen later comes from the operation under test
    // and not from this setup.
    item.set_modified(false);  // as a load leaves it
    writable(t).items().push_back(std::move(item));
    return writable(t).items().back();
}

void add_items(CHoldTana& t, const std::vector<Spec>& specs) {
    for (const Spec& s : specs) add_item(t, s);
}

std::vector<std::string> titles(const CHoldTana& t) {
    std::vector<std::string> out;
    for (const CHoldBind& item : t.items()) out.push_back(item.title());
    return out;
}

std::vector<double> positions(const CHoldTana& t) {
    std::vector<double> out;
    for (const CHoldBind& item : t.items()) out.push_back(item.pos_x());
    return out;
}

// Gives the first item with the title, or -1. Callers use the result directly as an index, so the
// title must be on the shelf and should be unique there.
int index_of(const CHoldTana& t, const std::string& title) {
    for (int i = 0; i < t.item_count(); ++i)
        if (t.item(i).title() == title) return i;
    return -1;
}

// ---- canonical order ------------------------------------------------------

TEST(SortItems, OrdersByTierDescendingThenPositionKeepingTies) {
    CHoldTana t;
    add_items(t, {{Kind::folder, 0, 300, 70, "a"},
                  {Kind::folder, 2, 50, 70, "b"},
                  {Kind::folder, 0, 100, 70, "c"},
                  {Kind::folder, 2, 10, 70, "d"},
                  {Kind::folder, 0, 100, 70, "e"},  // ties with "c": keeps array order
                  {Kind::folder, 1, 0, 70, "f"}});
    // The argument is the index of an item to follow through the sort. "a" starts at 0 and ends
    // last, at 5, because it lies furthest right on the lowest tier.
    const int tracked = t.sort_items(0);
    EXPECT_EQ(titles(t), (std::vector<std::string>{"d", "b", "f", "c", "e", "a"}));
    EXPECT_EQ(tracked, 5);
    // The tier count is the highest used tier plus one, here 2 + 1.
    EXPECT_EQ(t.dan_max(), 3);
    // With -1 there is no item to follow, and -1 comes back.
    EXPECT_EQ(t.sort_items(-1), -1);
}

TEST(SortItems, ClampsTiersAndMarksOnlyClampedItems) {
    struct Case {
        int stored;
        int expected;
        int modified;
    };
    // Tiers are limited to 0 to 100. 250 becomes 100 and -3 becomes 0, both flagged as modified;
    // the limits themselves pass unchanged and unflagged.
    const Case cases[] = {{250, 100, 1}, {-3, 0, 1}, {100, 100, 0}, {0, 0, 0}, {7, 7, 0}};
    for (const Case& c : cases) {
        CHoldTana t;
        add_item(t, {Kind::folder, c.stored, 0});
        t.sort_items(-1);
        EXPECT_EQ(t.items()[0].dan(), c.expected) << c.stored;
        EXPECT_EQ(t.items()[0].modified(), c.modified) << c.stored;
        EXPECT_EQ(t.dan_max(), c.expected + 1) << c.stored;
    }
}

// The items are given a width of 1 to show which sizes are replaced: bookends take both sizes from
// the appearance, while a folder keeps its width and takes only the height. The rising positions
// keep the array order, so index i matches row i after sorting.
TEST(SortItems, SizesImagelessBookendsByKind) {
    CHoldTana t;
    add_items(t, {{Kind::parent, 0, 0, 1},
                  {Kind::plain, 0, 10, 1},
                  {Kind::jump, 0, 20, 1},
                  {Kind::launch, 0, 30, 1},
                  {Kind::folder, 0, 40, 1}});
    t.sort_items(-1);
    const shelf::Appearance& a = t.appearance();
    const double expected[][2] = {{a.m_bookend_width, a.m_bookend_height},
                                  {a.m_bookend_width, a.m_bookend_height},
                                  {a.m_stargate_width, a.m_stargate_height},
                                  {a.m_kidou_width, a.m_kidou_height},
                                  {1, a.m_binder_height}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.items()[i].width(), expected[i][0]) << i;
        EXPECT_EQ(t.items()[i].height(), expected[i][1]) << i;
    }
}

// NaN compares false with everything, which breaks the consistent order a comparison sort relies
// on. Once replaced by 0 the item has a definite place, here before the one at 50, and is flagged
// because its stored position changed.
TEST(SortItems, UnreadablePositionBecomesZero) {
    CHoldTana t;
    add_item(t, {Kind::folder, 0, 50, 70, "a"});
    add_item(t, {Kind::folder, 0, std::nan(""), 70, "b"});
    t.sort_items(-1);
    EXPECT_EQ(titles(t), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(t.items()[0].pos_x(), 0);
    EXPECT_EQ(t.items()[0].modified(), 1);
}

TEST(SwapItems, FollowsTheTrackedIndex) {
    CHoldTana t;
    add_items(t, {{Kind::folder, 0, 0, 70, "a"}, {Kind::folder, 0, 0, 70, "b"}, {Kind::folder, 0, 0, 70, "c"}});
    // The third argument is a tracked index and the result is where that item is afterwards.
    // Swapping 0 and 2 moves the tracked item from 0 to 2.
    EXPECT_EQ(t.swap_items(0, 2, 0), 2);
    EXPECT_EQ(t.swap_items(0, 2, 0), 2);
    // The tracked item at 2 takes no part in this swap, so its index stays 2.
    EXPECT_EQ(t.swap_items(0, 1, 2), 2);
    EXPECT_EQ(titles(t), (std::vector<std::string>{"b", "a", "c"}));
    // 9 lies outside the three items, and the tracked index comes back unchanged.
    EXPECT_EQ(t.swap_items(0, 9, 0), 0);
}

// ---- packing --------------------------------------------------------------

TEST(Arrange, PacksEachTierWithTheFolderGap) {
    // Only two neighbouring folders get a gap of 5: 0 + 70 + 5 = 75, then 75 + 80 + 5 = 160. A
    // bookend touches both neighbours, so a folder of 70 and a bookend of 50 put the next folder
    // at 120. Items are pushed right only as far as needed, so one at 500 stays there, while a
    // start below 0 is raised to 0.
    struct Case {
        const char* what;
        std::vector<Spec> items;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"three folders at 0",
         {{Kind::folder, 0, 0, 70}, {Kind::folder, 0, 0, 80}, {Kind::folder, 0, 0, 90}},
         {0, 75, 160}},
        {"folder then bookend: no gap",
         {{Kind::folder, 0, 0, 70}, {Kind::plain, 0, 0}, {Kind::folder, 0, 0, 70}},
         {0, 70, 120}},
        {"negative start and free space kept", {{Kind::folder, 0, -40, 70}, {Kind::folder, 0, 500, 70}}, {0, 500}},
        {"tiers are packed apart",
         {{Kind::folder, 1, 0, 70}, {Kind::folder, 1, 0, 70}, {Kind::folder, 0, 0, 70}},
         {0, 75, 0}},
    };
    for (const Case& c : cases) {
        CHoldTana t;
        add_items(t, c.items);
        t.arrange();
        EXPECT_EQ(positions(t), c.expected) << c.what;
    }
}

TEST(Arrange, MarksOnlyPushedItems) {
    CHoldTana t;
    // The second folder overlaps the first and moves from 10 to 75. The third already has room at
    // 400, so it keeps its position and stays unflagged.
    add_items(t, {{Kind::folder, 0, 0, 70}, {Kind::folder, 0, 10, 70}, {Kind::folder, 0, 400, 70}});
    t.arrange();
    EXPECT_EQ(t.items()[0].modified(), 0);
    EXPECT_EQ(t.items()[1].modified(), 1);
    EXPECT_EQ(t.items()[2].modified(), 0);
}

TEST(Arrange, ShelfLengthFromTheLongestTier) {
    // The length grows in steps of 350 and goes one step beyond the last full one: an end of 699
    // gives 700, but an end of exactly 700 gives 1050. The item starts at 0, so its width is the
    // end of its tier.
    struct Case {
        double end;
        double length;
    };
    for (const Case& c : {Case{700, 1050}, Case{699, 700}, Case{0.5, 350}, Case{1, 350}}) {
        CHoldTana t;
        add_item(t, {Kind::folder, 1, 0, c.end});
        add_item(t, {Kind::folder, 0, 0, 10});
        t.arrange();
        EXPECT_EQ(t.tana_length(), c.length) << c.end;
    }
    // Even without items the shelf keeps one tier and one step of length.
    CHoldTana empty;
    empty.arrange();
    EXPECT_EQ(empty.tana_length(), 350);
    EXPECT_EQ(empty.dan_max(), 1);
}

// ---- tier table -----------------------------------------------------------

TEST(TierAt, CountsFromTheBoardBelow) {
    struct Case {
        double y;
        int minimum;
        int tier;
    };
    // The results match floor((y + 25) / 350), since a tier begins with the board of 25 below it:
    // 324 + 25 = 349 is still tier 0, and 325 + 25 = 350 is tier 1. The minimum is applied
    // afterwards, so -200 gives tier -1 only where the minimum allows it.
    const Case cases[] = {{0, 0, 0},    {324, 0, 0},    {325, 0, 1}, {-25, 0, 0},
                          {-200, 0, 0}, {-200, -5, -1}, {10, 2, 2},  {700, 0, 2}};
    CHoldTana t;
    for (const Case& c : cases) EXPECT_EQ(t.tier_at(c.y, c.minimum), c.tier) << c.y;
}

TEST(InsertTier, MovesItemsAndNamesUp) {
    CHoldTana t;
    add_items(t, {{Kind::folder, 0, 0, 70, "low"}, {Kind::folder, 1, 0, 70, "high"}});
    // Items added directly don't raise the tier count. Sorting sets it to 2, from which the
    // insertion below makes 3.
    t.sort_items(-1);
    writable(t).dan()[0].name = "zero";
    writable(t).dan()[1].name = "one";
    ASSERT_EQ(t.insert_tier(1), CHoldTana::TierChange::done);
    EXPECT_EQ(t.dan_max(), 3);
    EXPECT_EQ(t.items()[index_of(t, "high")].dan(), 2);
    EXPECT_EQ(t.items()[index_of(t, "high")].modified(), 1);
    EXPECT_EQ(t.items()[index_of(t, "low")].dan(), 0);
    EXPECT_EQ(t.items()[index_of(t, "low")].modified(), 0);
    EXPECT_EQ(t.dan()[0].name, "zero");
    EXPECT_EQ(t.dan()[0].modified, 0);
    // The new tier has no name but is flagged, as entry 1 previously held "one" and its stored
    // name has to change. Entry 0 lies below the insertion and stays untouched.
    EXPECT_EQ(t.dan()[1].name, "");
    EXPECT_EQ(t.dan()[1].modified, 1);
    EXPECT_EQ(t.dan()[2].name, "one");
    EXPECT_EQ(t.dan()[2].modified, 1);
}

TEST(InsertTier, EmptyTiersAtTheTopGoAtTheNextArrangement) {
    CHoldTana t;
    add_item(t, {Kind::folder, 0, 0});
    // After this there is one tier, so inserting at 1 adds an empty tier on top. The next
    // arrange() counts tiers from the items again, and both empty ones disappear.
    t.arrange();
    ASSERT_EQ(t.insert_tier(1), CHoldTana::TierChange::done);
    ASSERT_EQ(t.insert_tier(1), CHoldTana::TierChange::done);
    EXPECT_EQ(t.dan_max(), 3);
    t.arrange();
    EXPECT_EQ(t.dan_max(), 1);
}

TEST(InsertTier, RefusedWhenTheTableIsFull) {
    CHoldTana t;
    add_item(t, {Kind::folder, 3, 0});
    // The count is set by hand and must not be followed by a sort or arrange here, which would
    // bring it back to 4, the highest used tier plus one.
    writable(t).dan_max() = shelf::kTierTableSize;
    writable(t).dan()[511].name = "last";
    // Pushing the names up would drop the last entry, so a full table is refused before an item or
    // a name is changed.
    EXPECT_EQ(t.insert_tier(0), CHoldTana::TierChange::refused);
    EXPECT_EQ(t.dan_max(), shelf::kTierTableSize);
    EXPECT_EQ(t.items()[0].dan(), 3);
    EXPECT_EQ(t.items()[0].modified(), 0);
    EXPECT_EQ(t.dan()[511].name, "last");
    EXPECT_EQ(t.dan()[0].modified, 0);
    EXPECT_EQ(t.insert_tier(-1), CHoldTana::TierChange::refused);
}

TEST(DeleteTier, RefusesTheOnlyTierAndOccupiedTiers) {
    ScriptedWindow w;
    CHoldTana t(&w);
    // The only tier is refused silently, while an occupied tier below is refused with a message to
    // the user. The two results let a caller tell these cases apart.
    EXPECT_EQ(t.delete_tier(0), CHoldTana::TierChange::refused);
    EXPECT_TRUE(w.asked.empty());

    add_items(t, {{Kind::folder, 0, 0}, {Kind::folder, 1, 0}});
    // Needed for the tier count to reach 2; otherwise the next call would again meet the refusal
    // for the only tier.
    t.sort_items(-1);
    writable(t).dan()[1].name = "kept";
    EXPECT_EQ(t.delete_tier(1), CHoldTana::TierChange::occupied);
    ASSERT_EQ(w.asked.size(), 1u);
    EXPECT_EQ(w.text_utf8(0), "この段には何か乗っています。\r\n空にしてください。");
    EXPECT_EQ(w.asked[0].title, cp932("ご苦労様です"));
    EXPECT_EQ(t.dan_max(), 2);
    EXPECT_EQ(t.dan()[1].name, "kept");
    EXPECT_EQ(t.dan()[1].modified, 0);
}

// Tier 1 is empty between two used ones. Removing it moves "high" from tier 2 to 1 and the name
// "two" along with it, without asking the user. What lies below the removed tier is neither
// changed nor flagged.
TEST(DeleteTier, EmptyTierMovesTheTiersAboveDown) {
    ScriptedWindow w;
    CHoldTana t(&w);
    add_items(t, {{Kind::folder, 0, 0, 70, "low"}, {Kind::folder, 2, 0, 70, "high"}});
    t.sort_items(-1);
    writable(t).dan()[0].name = "zero";
    writable(t).dan()[1].name = "one";
    writable(t).dan()[2].name = "two";
    ASSERT_EQ(t.delete_tier(1), CHoldTana::TierChange::done);
    EXPECT_TRUE(w.asked.empty());
    EXPECT_EQ(t.dan_max(), 2);
    EXPECT_EQ(t.items()[index_of(t, "high")].dan(), 1);
    EXPECT_EQ(t.items()[index_of(t, "high")].modified(), 1);
    EXPECT_EQ(t.items()[index_of(t, "low")].modified(), 0);
    EXPECT_EQ(t.dan()[0].name, "zero");
    EXPECT_EQ(t.dan()[1].name, "two");
    EXPECT_EQ(t.dan()[1].modified, 1);
    // The old last entry is cleared and flagged so saving clears its name.
    EXPECT_EQ(t.dan()[2].name, "");
    EXPECT_EQ(t.dan()[2].modified, 1);
}

TEST(RenameTier, SetsNameAndFlag) {
    CHoldTana t;
    t.rename_tier(2, "shelf two");
    EXPECT_EQ(t.dan()[2].name, "shelf two");
    EXPECT_EQ(t.dan()[2].modified, 1);
    // The table size is one past the last valid index, so this call must return without touching
    // the table.
    t.rename_tier(shelf::kTierTableSize, "none");  // outside the table: nothing
}

// ---- arrangement commands -------------------------------------------------

TEST(GatherRight, ClosesTheRunUpToTheDivider) {
    CHoldTana t;
    add_items(t, {{Kind::folder, 0, 100, 70, "anchor"},
                  {Kind::folder, 0, 400, 70, "a"},
                  {Kind::launch, 0, 600, 50, "b"},
                  {Kind::plain, 0, 900, 50, "divider"},
                  {Kind::folder, 0, 1200, 70, "beyond"}});
    // The run to the right of the anchor is closed up: 100 + 70 + 5 = 175 for the folder, then 175
    // + 70 = 245 for the launch item, which gets no gap. A launch item belongs to the run, but the
    // plain bookend ends it, so the divider and what lies beyond stay in place. The result is the
    // anchor's index.
    const int index = t.gather_right(0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(positions(t), (std::vector<double>{100, 175, 245, 900, 1200}));
    EXPECT_EQ(t.items()[1].modified(), 1);
    EXPECT_EQ(t.items()[3].modified(), 0);
    EXPECT_EQ(t.items()[4].modified(), 0);
}

TEST(PushRightToEnd, EndsAtTheDividerOrTheShelfEnd) {
    CHoldTana t;
    add_items(t, {{Kind::folder, 0, 0, 70, "anchor"},
                  {Kind::folder, 0, 100, 70, "a"},
                  {Kind::folder, 0, 200, 80, "b"},
                  {Kind::folder, 0, 300, 90, "c"},
                  {Kind::plain, 0, 1000, 50, "divider"},
                  {Kind::folder, 0, 1100, 70, "d"}});
    // Sets the shelf length and the bookend sizes that the pushes below work with. The last item
    // ends at 1170, which gives a length of 1400.
    t.arrange();
    t.push_right_to_end(0);
    // The run is packed from the divider leftwards: 1000 - 90 = 910, 910 - 5 - 80 = 825, 825 - 5 -
    // 70 = 750. The divider itself needs no gap, and the anchor stays at 0.
    EXPECT_EQ(positions(t), (std::vector<double>{0, 750, 825, 910, 1000, 1100}));

    // The last item of a run that reaches the tier end ends at the shelf end.
    const int divider = index_of(t, "divider");
    // No divider follows "d", so it is pushed against the end of the shelf, to 1400 - 70 = 1330.
    t.push_right_to_end(divider);
    EXPECT_EQ(t.item(index_of(t, "d")).pos_x(), t.tana_length() - 70);
}

// A direction of +1 sorts upwards and -1 downwards. The run starts again at 100, where its first
// item was, and each place follows from the width of the item before it: downwards the wide "pear"
// puts "fig" at 100 + 120 + 5 = 225.
TEST(SortRight, OrdersTheRunByTitleAndPacksItWhereItBegan) {
    struct Case {
        int direction;
        std::vector<std::string> expected_names;
        std::vector<double> expected_positions;
    };
    // "apple" and "apple2" carry the same title and keep their order; the
    // wide "pear" must not inherit a narrow neighbour's place.
    const Case cases[] = {{-1, {"anchor", "pear", "fig", "apple", "apple2", "end"}, {0, 100, 225, 300, 375, 600}},
                          {+1, {"anchor", "apple", "apple2", "fig", "pear", "end"}, {0, 100, 175, 250, 325, 600}}};
    for (const Case& c : cases) {
        CHoldTana t;
        add_items(t, {{Kind::folder, 0, 0, 70, "anchor"},
                      {Kind::folder, 0, 100, 70, "fig"},
                      {Kind::folder, 0, 180, 70, "apple"},
                      {Kind::folder, 0, 300, 120, "pear"},
                      {Kind::folder, 0, 460, 70, "apple2"},
                      {Kind::plain, 0, 600, 50, "end"}});
        // Gives two items the same title while their names still differ, which is why the result
        // is compared by name. It has to happen before the sort, while index 4 is still that item.
        writable(t).items()[4].set_title("apple");
        t.sort_right(0, c.direction);
        std::vector<std::string> names;
        for (const CHoldBind& item : t.items()) names.push_back(item.name());
        EXPECT_EQ(names, c.expected_names) << c.direction;
        EXPECT_EQ(positions(t), c.expected_positions) << c.direction;
        // Settling afterwards keeps the packed run as it is.
        t.settle(0);
        EXPECT_EQ(positions(t), c.expected_positions) << c.direction;
    }
}

TEST(SortRight, UsesTheWindowsSpineTextAttribute) {
    // The selector decides which attribute the sort compares, here the code instead of the title.
    // The window is declared before the shelf that receives its address, so it is destroyed after
    // it.
    struct CodeWindow : ScriptedWindow {
        int spine_text_selector() override { return shelf::kSelectCode; }
    } w;
    CHoldTana t(&w);
    add_items(t, {{Kind::folder, 0, 0, 70, "anchor"},
                  {Kind::folder, 0, 100, 70, "a", "30"},
                  {Kind::folder, 0, 200, 70, "b", "10"},
                  {Kind::folder, 0, 300, 70, "c", "20"}});
    t.sort_right(0, +1);
    // Ordered by the codes 10, 20 and 30. By title the run would have stayed a, b, c.
    EXPECT_EQ(titles(t), (std::vector<std::string>{"anchor", "b", "c", "a"}));
    EXPECT_EQ(t.items()[1].modified(), 1);
}

TEST(GatherSameCode, BringsMatchingItemsBehindTheItem) {
    CHoldTana t;
    add_items(t, {{Kind::folder, 1, 500, 70, "far", "A1"},
                  {Kind::plain, 1, 800, 50, "divider same code", "A1"},
                  {Kind::folder, 0, 100, 70, "anchor", "A1"},
                  {Kind::folder, 0, 200, 70, "own run", "A1"},
                  {Kind::plain, 0, 300, 50, "stop"},
                  {Kind::jump, 0, 400, 60, "jump", "A1"},
                  {Kind::folder, 0, 600, 70, "other code", "A2"},
                  {Kind::folder, 0, 700, 70, "case differs", "a1"}});
    // Matching items are put at the anchor's position plus 0.1, 0.2 and so on, which places them
    // right behind the anchor and before its own run at the next sort. The command itself doesn't
    // pack them. "jump" has to move although it is on the same tier, because the bookend "stop"
    // cuts it off from the anchor's run.
    t.gather_same_code(index_of(t, "anchor"));
    auto item = [&](const char* title) -> const CHoldBind& { return t.item(index_of(t, title)); };
    EXPECT_EQ(item("far").dan(), 0);
    EXPECT_DOUBLE_EQ(item("far").pos_x(), 100.1);
    EXPECT_DOUBLE_EQ(item("jump").pos_x(), 100.2);
    EXPECT_EQ(item("far").modified(), 1);
    EXPECT_EQ(item("own run").pos_x(), 200);
    // A divider stays where it is even if its code matches.
    EXPECT_EQ(item("divider same code").pos_x(), 800);
    EXPECT_EQ(item("other code").pos_x(), 600);
    // Codes are compared with case, so "a1" doesn't match "A1".
    EXPECT_EQ(item("case differs").pos_x(), 700);
}

// Both items have an empty code. These must not count as equal, or each item without a code would
// be pulled to the anchor.
TEST(GatherSameCode, NothingWithoutCode) {
    CHoldTana t;
    add_items(t, {{Kind::folder, 0, 100, 70, "anchor"}, {Kind::folder, 1, 500, 70, "far"}});
    t.gather_same_code(0);
    EXPECT_EQ(t.items()[0].pos_x(), 100);
    EXPECT_EQ(t.items()[0].modified(), 0);
    EXPECT_EQ(t.items()[1].modified(), 0);
}

TEST(ReturnToCode, MovesSelectedItemsBehindTheirDivider) {
    CHoldTana t;
    add_items(t, {{Kind::plain, 2, 300, 50, "divider B", "B"},
                  {Kind::plain, 1, 100, 50, "divider A", "A"},
                  {Kind::folder, 0, 0, 70, "clicked", "A"},
                  {Kind::folder, 0, 100, 70, "selected", "B"},
                  {Kind::folder, 0, 200, 70, "unselected", "A"},
                  {Kind::folder, 0, 300, 70, "no divider", "C"}});
    writable(t).items()[3].set_selected(1);
    writable(t).items()[5].set_selected(1);
    // The clicked item goes along with the selected ones even though it isn't selected itself.
    // Each lands on the tier of the bookend with its code, just behind it. The offset counts on
    // across different dividers, so the first item gets 100 + 0.1 and the second 300 + 0.2.
    t.return_to_code(2);
    auto item = [&](const char* title) -> const CHoldBind& { return t.item(index_of(t, title)); };
    EXPECT_EQ(item("clicked").dan(), 1);
    EXPECT_EQ(item("selected").dan(), 2);
    EXPECT_DOUBLE_EQ(item("clicked").pos_x(), 100.1);
    EXPECT_DOUBLE_EQ(item("selected").pos_x(), 300.2);
    EXPECT_EQ(item("unselected").dan(), 0);
    EXPECT_EQ(item("unselected").modified(), 0);
    // No bookend carries the code "C", so this selected item keeps its place and its flag stays
    // clear.
    EXPECT_EQ(item("no divider").pos_x(), 300);
    EXPECT_EQ(item("no divider").modified(), 0);
}

// ---- selection ------------------------------------------------------------

TEST(Selection, RunTierAndFolders) {
    CHoldTana t;
    add_items(t, {{Kind::folder, 1, 0, 70, "upper"},
                  {Kind::folder, 0, 0, 70, "anchor"},
                  {Kind::launch, 0, 100, 50, "a"},
                  {Kind::parent, 0, 200, 50, "end"},
                  {Kind::folder, 0, 300, 70, "b"}});
    auto selected = [&] {
        std::vector<int> out;
        for (const CHoldBind& item : t.items()) out.push_back(item.selected());
        return out;
    };
    // Selects what stands to the right of the item up to the next bookend, here only "a". The item
    // itself, the parent bookend and what lies beyond it are left out.
    t.select_right(1);
    EXPECT_EQ(selected(), (std::vector<int>{0, 0, 1, 0, 0}));
    // Takes the whole tier, bookends included.
    t.select_tier(0);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 1, 1, 1}));
    // Works across tiers and also clears what isn't a folder: the launch item and the bookend lose
    // the selection they had from the call before.
    t.select_all_folders();
    EXPECT_EQ(selected(), (std::vector<int>{1, 1, 0, 0, 1}));
}

// ---- attribute texts ------------------------------------------------------

TEST(AttributeText, BySelectorAndKind) {
    CHoldTana t;
    // The reference is used only up to the next add_item call, which may move the stored items.
    CHoldBind& folder = add_item(t, {Kind::folder, 0, 0, 70, "Title"});
    folder.set_name("folder");
    folder.set_comment("memo");
    folder.set_mamager("Sato");
    folder.set_date_from("2024/01/02");
    folder.set_date_to("2024/03/04");
    folder.set_bunrui_code("0100");
    folder.set_surface_paper_count(2);
    folder.set_surface_paper_size(3500);
    folder.set_surface_dir_count(1);
    add_item(t, {Kind::jump, 0, 100, 60, "jump"});
    add_item(t, {Kind::launch, 0, 200, 50, "launch"});
    add_item(t, {Kind::plain, 0, 300, 50, "plain"});
    add_item(t, {Kind::parent, 0, 400, 50, "parent"});

    struct Case {
        int index;
        int selector;
        std::optional<std::string> expected;
    };
    // Sizes are split in steps of 1000, not 1024: 3500 bytes read as 3K 500B. The numbers behind
    // f= and d= are the paper count and the directory count set above.
    const std::string size_line = "   0G   0M   3K 500B __" + cp932("　　") + "f=    2  d=    1";
    // An empty text and no text are different results: a folder without a link gives "", while an
    // attribute that the kind doesn't have gives nullopt. For the name, jump and launch items show
    // their link, and plain and parent bookends have none. An unknown selector or an index past
    // the five items also gives nullopt.
    const Case cases[] = {
        {0, shelf::kSelectName, "folder"},
        {0, shelf::kSelectTitle, "Title"},
        {0, shelf::kSelectComment, "memo"},
        {0, shelf::kSelectManager, "Sato"},
        {0, shelf::kSelectDateFrom, "2024/01/02"},
        {0, shelf::kSelectDateTo, "2024/03/04"},
        {0, shelf::kSelectCode, "0100"},
        {0, shelf::kSelectSurfaceSize, size_line},
        {0, shelf::kSelectLink, ""},
        {1, shelf::kSelectName, "/elsewhere/"},
        {1, shelf::kSelectSurfaceSize, std::nullopt},
        {2, shelf::kSelectName, "[kidou]/elsewhere/a.txt"},
        {2, shelf::kSelectDeepSize, std::nullopt},
        {3, shelf::kSelectName, std::nullopt},
        {3, shelf::kSelectTitle, "plain"},
        {4, shelf::kSelectName, std::nullopt},
        {0, 10, std::nullopt},
        {9, shelf::kSelectTitle, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.attribute_text(c.index, c.selector), c.expected) << c.index << "/" << c.selector;
}

TEST(AttributeText, ShortSelectorsAreCutToTheirField) {
    CHoldTana t;
    CHoldBind& folder = add_item(t, {Kind::folder, 0, 0});
    folder.set_bunrui_code(std::string(40, 'x'));
    folder.set_title(std::string(1100, 'y'));
    // The cuts are one character below 32 and 1024: 40 characters of code come back as 31, and
    // 1100 of title as 1023.
    EXPECT_EQ(t.attribute_text(0, shelf::kSelectCode)->size(), 31u);
    EXPECT_EQ(t.attribute_text(0, shelf::kSelectTitle)->size(), 1023u);
}

// ---- hit test -------------------------------------------------------------

TEST(HitItem, ShelfBoardsAndItems) {
    CHoldTana t;
    add_item(t, {Kind::folder, 0, 0, 70});  // 70 x 300 on tier 0
    t.arrange();
    // The cases to the right of the shelf depend on this length: 360 lies on the side board, which
    // spans 350 to 380, and 381 lies past it.
    ASSERT_EQ(t.tana_length(), 350);
    struct Case {
        double x, y;
        int expected;
    };
    // The folder covers 0 to 70 across and 0 to 300 up. The point at 310 is above it but still
    // below the board, which starts at 325, so it hits the shelf. At 351 the only tier is over and
    // the point is outside.
    const Case cases[] = {
        {10, 100, 0},
        {100, 100, shelf::kHitShelf},
        {10, 310, shelf::kHitShelf},
        {10, 330, shelf::kHitFrame},  // the board at the top of the band
        {-10, 10, shelf::kHitFrame},  // side board
        {360, 10, shelf::kHitFrame},
        {-31, 10, shelf::kHitOutside},
        {381, 10, shelf::kHitOutside},
        {10, 351, shelf::kHitOutside},
    };
    for (const Case& c : cases) EXPECT_EQ(t.hit_item(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(HitShelf, EnabledButtonsInViewPixelsComeFirst) {
    CHoldTana t;
    add_item(t, {Kind::folder, 0, 0, 70});
    t.arrange();
    struct Case {
        double view_x, view_y;
        int expected;
    };
    // Buttons 40 x 30 from x = 24: back, forward, UNDO, REDO; only UNDO enabled.
    writable(t).buttons()[2].enabled = 1;
    // The third button spans 24 + 2 * 40 = 104 to 144 across and 0 to 30 down. The world point
    // (10, 100) passed with each case lies on item 0, so a result of 0 means that no enabled
    // button was hit and the test went on to the items.
    const Case cases[] = {{24 + 80 + 1, 1, shelf::kButtonUndo},
                          {24 + 120 - 0.5, 29.5, shelf::kButtonUndo},
                          {24 + 1, 1, 0},     // back: disabled, the item below
                          {24 + 121, 1, 0},   // REDO: disabled
                          {24 + 81, 31, 0}};  // below the buttons
    for (const Case& c : cases) {
        EXPECT_EQ(t.hit_shelf(c.view_x, c.view_y, 10, 100), c.expected) << c.view_x << "," << c.view_y;
    }
    EXPECT_EQ(t.buttons()[0].label, cp932("戻る"));
    EXPECT_EQ(t.buttons()[1].label, cp932("進む"));
    EXPECT_EQ(t.buttons()[3].id, shelf::kButtonRedo);
}

TEST(ScreenToWorld, YGrowsUpwards) {
    CHoldTana t;
    writable(t).world_size()[0] = -30;
    writable(t).world_size()[1] = -30;
    t.set_zoom(0.5);
    t.set_pan(10, t.pan_y());
    // The two calls set one axis each and pass the other's current value through, so the second
    // must keep the 10 set by the first.
    t.set_pan(t.pan_x(), 0);
    writable(t).view_pixel_height() = 400;
    double x = 0, y = 0;
    t.screen_to_world(100, 400, x, y);
    // Pixels are divided by the zoom and added to the pan and the world's origin: 100 / 0.5 = 200,
    // so x is 10 - 30 + 200 = 180. Height is measured from the bottom edge of the view, so pixel
    // row 400 of 400 is the origin at -30.
    EXPECT_DOUBLE_EQ(x, 10 - 30 + 200);
    EXPECT_DOUBLE_EQ(y, -30);
    t.screen_to_world(0, 0, x, y);
    // The top row is 400 pixels above the bottom edge, or 800 world units at this zoom.
    EXPECT_DOUBLE_EQ(y, -30 + 800);
}

// ---- new folder -----------------------------------------------------------

TEST(NewFolderAt, CreatesTheFolderAndPlacesIt) {
    testing_support::TempFolder tmp;
    // The state file already has an entry for a folder named "fresh", though no such folder exists
    // yet. The new item is expected to take its title from that entry.
    tmp.write("quirelta4817.txt", "[attribute_fresh_]\r\ntitle=Stale title\r\n");
    tmp.mkdir("taken");
    tmp.write("a file", "x");
    CHoldTana t;
    writable(t).folder() = tmp.path();
    writable(t).list_folder() = tmp.path();
    const std::string state_before = tmp.read("quirelta4817.txt");

    const int index = t.new_folder_at("fresh", 120, 400);
    // A failed creation gives -1, which must not reach item() as an index.
    ASSERT_GE(index, 0);
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "fresh"));
    const CHoldBind& item = t.item(index);
    EXPECT_EQ(item.name(), "fresh");
    EXPECT_EQ(item.title(), "Stale title");
    // The height of 400 falls on tier 1, which begins at 325, while the horizontal position is
    // taken as given.
    EXPECT_EQ(item.dan(), 1);
    EXPECT_EQ(item.pos_x(), 120);
    EXPECT_EQ(item.modified(), 1);
    EXPECT_EQ(item.surface_paper_count(), 0);
    EXPECT_EQ(item.deep_paper_size(), 0);
    // Creating the folder leaves the state file as it was. The new place exists only in memory,
    // and the modified flag marks it for saving.
    EXPECT_EQ(tmp.read("quirelta4817.txt"), state_before);

    // A name that is already taken by a folder or a file, an empty name, and names that lead out
    // of the folder or into another one are refused. Refusal must leave nothing behind: no "sub"
    // folder on disk and no further item on the shelf.
    for (const char* refused : {"taken", "a file", "", "..", "sub/dir"})
        EXPECT_EQ(t.new_folder_at(refused, 0, 0), -1) << refused;
    EXPECT_FALSE(std::filesystem::exists(tmp / "sub"));
    EXPECT_EQ(t.item_count(), 1);
}

}  // namespace
