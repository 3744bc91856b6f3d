// The first arrangement of a folder shown for the first time: folders that
// run past the view are spread over tiers in name order, top tier first.
#include <algorithm>
#include <cstdio>
#include <map>

#include "shelf_fixture.h"
#include "tests/support/shelf_access.h"

namespace {

using namespace shelf;
using shelf_testing::key_file;
using shelf_testing::ShelfFixture;

class FirstVisitLayout : public ShelfFixture {
protected:
    // `count` folders named f0000, f0001, ... (name order = number order).
    void make_folders(int count) {
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%04d", i);
            temp.mkdir(name);
        }
    }
    // The shelf with the window's default view size (573 x 508 pixels).
    void load_in_view(CHoldTana& shelf, double width = 573, double height = 508) {
        writable(shelf).view_pixel_width() = width;
        writable(shelf).view_pixel_height() = height;
        load(shelf);
    }
    static double view_right(const CHoldTana& shelf) {
        const Appearance& a = shelf.appearance();
        const double h = shelf.disp_dan() * a.m_dan_height + a.m_dan_thick + a.m_top_aki + a.m_bottom_aki;
        return shelf.world_size()[0] + h * shelf.view_pixel_width() / shelf.view_pixel_height();
    }
};

TEST_F(FirstVisitLayout, ManyFoldersFillTiersInNameOrderFromTheTop) {
    make_folders(900);
    CHoldTana shelf(&window);
    load_in_view(shelf);
    ASSERT_EQ(shelf.item_count(), 900);
    EXPECT_EQ(shelf.disp_dan(), 3);
    const double right = view_right(shelf);
    std::map<int, int> per_tier;
    // The canonical order (top tier first, left to right) is the name order.
    for (int i = 0; i < shelf.item_count(); ++i) {
        const CHoldBind& item = shelf.items()[i];
        char name[16];
        std::snprintf(name, sizeof name, "f%04d", i);
        EXPECT_EQ(item.name(), name);
        EXPECT_LE(item.pos_x() + item.width(), right) << item.name();
        ++per_tier[item.dan()];
        if (i > 0 && shelf.items()[i - 1].dan() == item.dan()) {
            EXPECT_GE(item.pos_x(), shelf.items()[i - 1].pos_x() + shelf.items()[i - 1].width() + 5) << item.name();
        }
    }
    EXPECT_EQ(per_tier.begin()->first, 0);
    EXPECT_EQ(shelf.dan_max(), static_cast<int>(per_tier.size()));
    EXPECT_GT(per_tier.size(), 3u);
    // Every tier but the last one is full: one more would not fit.
    const double step = shelf.items()[0].width() + 5;
    for (const auto& [tier, count] : per_tier) {
        if (tier > 0) {
            EXPECT_GT(count * step + shelf.items()[0].width(), right - shelf.world_size()[0] - 30) << tier;
        }
    }
    // The view's lowest tier is the third from the top: the first names show.
    const Appearance& a = shelf.appearance();
    const int lowest_shown = static_cast<int>((shelf.world_size()[1] + a.m_dan_thick) / a.m_dan_height + 0.5);
    EXPECT_EQ(lowest_shown, shelf.dan_max() - 3);
    // Shown, not stored: nothing asks for a save.
    EXPECT_FALSE(shelf.needs_save());
    EXPECT_FALSE(platform::fs::exists(state_file()));
}

TEST_F(FirstVisitLayout, MoreFoldersThanTiersWidenTheTiers) {
    // A narrow view holds three binders a tier: 400 rows for 101 tiers.
    make_folders(1200);
    CHoldTana shelf(&window);
    load_in_view(shelf, 200, 800);
    int highest = 0;
    for (const CHoldBind& item : shelf.items()) highest = std::max(highest, item.dan());
    EXPECT_LE(highest, kMaxItemTier);
    EXPECT_GT(highest, kMaxItemTier / 2);
}

// Folders that fit the view, a folder with a state file of its own and one
// with a data directory keep the loading's single tier.
TEST_F(FirstVisitLayout, LeavesFoldersThatFitOrHaveAStateAlone) {
    struct Case {
        const char* name;
        int folders;
        const char* state;  // state file content, or null
        bool data_dir;
    };
    const Case cases[] = {
        {"fits", 6, nullptr, false},
        {"state_file", 60, "[m_world_size]\r\nm_disp_dan=2\r\n", false},
        {"data_directory", 60, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder own;
        for (int i = 0; i < c.folders; ++i) own.mkdir("d" + std::to_string(100 + i));
        if (c.state) own.write("quirelta4817.txt", c.state);
        if (c.data_dir) own.mkdir("quirelta4817");
        CHoldTana shelf(&window);
        writable(shelf).view_pixel_width() = 573;
        writable(shelf).view_pixel_height() = 508;
        shelf.read_folder(own.path());
        EXPECT_EQ(shelf.disp_dan(), 2);
        for (const CHoldBind& item : shelf.items()) EXPECT_EQ(item.dan(), 0) << item.name();
    }
}

// A save after the first look writes the spread places, so that the next
// visit shows the same shelf.
TEST_F(FirstVisitLayout, ASaveKeepsTheSpreadPlaces) {
    make_folders(120);
    CHoldTana shelf(&window);
    load_in_view(shelf);
    const int tiers = shelf.dan_max();
    ASSERT_GT(tiers, 3);
    window.answers = {kAnswerOk};
    writable(shelf).dirty() = 1;
    ASSERT_EQ(shelf.write_folder(), shelf::SaveOutcome::written);
    CHoldTana again(&window);
    load_in_view(again);
    EXPECT_EQ(again.dan_max(), tiers);
    EXPECT_EQ(again.disp_dan(), 3);
    for (int i = 0; i < again.item_count(); ++i) {
        EXPECT_EQ(again.items()[i].dan(), shelf.items()[i].dan());
        EXPECT_EQ(again.items()[i].pos_x(), shelf.items()[i].pos_x());
    }
}

}  // namespace
