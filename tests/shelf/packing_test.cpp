// The packing rule: where every item of a tier ends up after a change of
// arrangement, and how long the shelf becomes.
#include <gtest/gtest.h>

#include <vector>

#include "shelf/packing.h"
#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"

namespace {

struct Placed {
    int type;
    int dan;
    double x;
    double width;
};

// Builds a shelf of the given items, in the given order, and returns packing_targets' positions,
// one for each item in that same order. When largest is given, it receives the function's return
// value.
std::vector<double> pack(const std::vector<Placed>& placed, double* largest = nullptr) {
    shelf::CHoldTana tana(nullptr);
    for (const Placed& p : placed) {
        shelf::CHoldBind item(&tana);
        item.set_type(p.type);
        item.set_dan(p.dan);
        item.set_pos_x(p.x);
        item.set_width(p.width);
        writable(tana).items().push_back(std::move(item));
    }
    writable(tana).dan_max() = 3;
    std::vector<double> targets;
    const double end = shelf::packing_targets(tana, targets);
    if (largest) *largest = end;
    return targets;
}

// An item moves only when its left neighbour on the same tier reaches into it. A folder 70 wide at
// 0 ends at 70, so the next folder starts at 70 + 5 = 75; if either neighbour is a bookend the 5
// is left out. A folder at 400 is already past 75 and keeps its gap. Targets stay in item order,
// so in the tier case the third item is pushed by the first, not by the second.
TEST(PackingTargets, KeepsFoldersFiveApartBookendsTouchingAndOnlyPushesRight) {
    constexpr int F = shelf::kTypeFolder, B = shelf::kTypeChildBookend;
    struct Case {
        const char* what;
        std::vector<Placed> items;
        std::vector<double> targets;
    } cases[] = {
        {"two folders dropped on one place", {{F, 0, 0, 70}, {F, 0, 0.1, 70}}, {0, 75}},
        {"a folder beside a bookend", {{B, 0, 0, 50}, {F, 0, 10, 70}}, {0, 50}},
        {"a bookend beside a folder", {{F, 0, 0, 70}, {B, 0, 30, 50}}, {0, 70}},
        {"gaps stay", {{F, 0, 0, 70}, {F, 0, 400, 70}}, {0, 400}},
        {"each tier on its own", {{F, 1, 0, 70}, {F, 0, 0, 70}, {F, 1, 10, 70}}, {0, 0, 75}},
        {"nothing starts left of the shelf", {{F, 0, -40, 70}}, {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(pack(c.items), c.targets) << c.what;
}

// The length is the next multiple of the pitch strictly past the end: 699.9 gives 2 * 350 = 700,
// but 700 itself goes on to 1050. An empty shelf still gets one full pitch.
TEST(ShelfLength, EndsOnTheTierPitchPastTheLongestTier) {
    EXPECT_DOUBLE_EQ(shelf::shelf_length_for(700, 350), 1050);
    EXPECT_DOUBLE_EQ(shelf::shelf_length_for(699.9, 350), 700);
    EXPECT_DOUBLE_EQ(shelf::shelf_length_for(0, 350), 350);
    double largest = 0;
    // Tier 0 ends at 345 and tier 1 at 600 + 100 = 700. The larger end is reported as it is, not
    // yet rounded up to the pitch.
    pack({{shelf::kTypeFolder, 0, 0, 345}, {shelf::kTypeFolder, 1, 600, 100}}, &largest);
    EXPECT_DOUBLE_EQ(largest, 700);
}

// Settling packs the shelf at once and marks exactly the items it moved.
TEST(Settle, PacksAtOnceAndMarksTheItemsItMoved) {
    shelf::CHoldTana tana(nullptr);
    writable(tana).dan_max() = 2;
    const double places[] = {0, 30, 400};
    for (double x : places) {
        shelf::CHoldBind item(&tana);
        item.set_type(shelf::kTypeFolder);
        item.set_dan(0);
        item.set_pos_x(x);
        item.set_width(70);
        item.set_name("f" + std::to_string(static_cast<int>(x)));
        // Comes after the other setters, so that no mark from the setup can be taken for one made
        // by settle.
        item.set_modified(false);  // as a load leaves it
        writable(tana).items().push_back(std::move(item));
    }
    std::vector<double> moved_by;
    // moved_by gets one shift for each item, zero for those that stay: the folder at 30 goes to
    // 75, a shift of 45.
    tana.settle(0, &moved_by);
    std::vector<double> now;
    std::vector<int> marked;
    for (const shelf::CHoldBind& item : tana.items()) {
        now.push_back(item.pos_x());
        marked.push_back(item.modified());
    }
    EXPECT_EQ(now, (std::vector<double>{0, 75, 400}));
    EXPECT_EQ(marked, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(moved_by, (std::vector<double>{0, 45, 0}));
    // 470 is the end of the last folder, 400 + 70. The pitch is read from the shelf's own
    // appearance, so this holds for another tier height too.
    EXPECT_DOUBLE_EQ(tana.tana_length(), shelf::shelf_length_for(470, tana.appearance().m_dan_height));
}

}  // namespace
