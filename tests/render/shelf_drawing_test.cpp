#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <cmath>

#include "tests/render/small_shelf.h"
#include "tests/support/shelf_access.h"

namespace {

using namespace render_testing;

std::string rgb(gfx::Color c) {
    return std::to_string(gfx::red_of(c)) + "." + std::to_string(gfx::green_of(c)) + "." +
           std::to_string(gfx::blue_of(c));
}

bool near(gfx::Color a, gfx::Color b, int tolerance) {
    return std::abs(gfx::red_of(a) - gfx::red_of(b)) <= tolerance &&
           std::abs(gfx::green_of(a) - gfx::green_of(b)) <= tolerance &&
           std::abs(gfx::blue_of(a) - gfx::blue_of(b)) <= tolerance;
}

// Four tiers, 810 pixels high: tier i's back board covers py
// 610 - 200 i .. 800 - 200 i.
struct GradedShelf : SmallShelf {
    GradedShelf(int see_through) {
        shelf::Appearance& a = writable(shelf).appearance();
        a.m_gradation = 1;
        const double bottom[3] = {16, 32, 64}, top[3] = {64, 128, 255};
        for (int k = 0; k < 3; ++k) {
            a.m_bottom_rgb[k] = bottom[k];
            a.m_top_rgb[k] = top[k];
        }
        a.m_bottom_color = static_cast<int>(gfx::make_color(16, 32, 64));
        a.m_top_color = static_cast<int>(gfx::make_color(64, 128, 255));
        shelf.set_seita_touka_sw(see_through);
        writable(shelf).dan_max() = 4;
        writable(shelf).disp_dan() = 4;
        writable(shelf).view_pixel_height() = 810;
        writable(shelf).world_size()[3] = 810;
    }
};

TEST(ShelfDrawing, BackBoardsGradeFromTheBottomColourTowardsTheTopColour) {
    struct Case {
        int tier;
        gfx::Color opaque;
    };
    const Case cases[] = {
        {0, gfx::make_color(16, 32, 64)},
        {1, gfx::make_color(28, 56, 112)},
        {2, gfx::make_color(40, 80, 160)},
        {3, gfx::make_color(52, 104, 207)},
    };
    GradedShelf opaque(0), see_through(1);
    const gfx::Surface& solid_view = opaque.draw();
    const gfx::Surface& blended_view = see_through.draw();
    for (const Case& c : cases) {
        SCOPED_TRACE("tier " + std::to_string(c.tier));
        const int py = 700 - 200 * c.tier;
        EXPECT_EQ(rgb(solid_view.pixel(200, py)), rgb(c.opaque));
        // Semi-transparent boards let half of the background through.
        const gfx::Color half = gfx::make_color((gfx::red_of(c.opaque) + gfx::red_of(kBackColour)) / 2,
                                                (gfx::green_of(c.opaque) + gfx::green_of(kBackColour)) / 2,
                                                (gfx::blue_of(c.opaque) + gfx::blue_of(kBackColour)) / 2);
        EXPECT_TRUE(near(blended_view.pixel(200, py), half, 2)) << rgb(blended_view.pixel(200, py));
    }
}

TEST(ShelfDrawing, OpenBackShowsTheBackgroundBetweenTheBoards) {
    constexpr gfx::Color picture = gfx::make_color(10, 130, 60);
    struct Case {
        int back_open;
        int background_picture;
        gfx::Color expected;
    };
    const Case cases[] = {
        {0, 0, kBoardColour},
        {1, 0, kBackColour},
        {1, 1, picture},
        {0, 1, kBoardColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("open " + std::to_string(c.back_open) + " picture " + std::to_string(c.background_picture));
        SmallShelf s;
        s.shelf.set_back_open_sw(c.back_open);
        s.shelf.set_haikei_sw(c.background_picture);
        s.pictures.background = solid(800, 600, picture);
        s.pictures.background->image_flag = 1;
        const gfx::Surface& view = s.draw();
        EXPECT_EQ(rgb(view.pixel(200, 300)), rgb(c.expected));   // inside tier 0
        EXPECT_EQ(rgb(view.pixel(200, 100)), rgb(c.expected));   // inside tier 1
        EXPECT_EQ(rgb(view.pixel(200, 205)), rgb(kTileColour));  // the board between them
    }
}

TEST(ShelfDrawing, BoardsAndSideBoardsStandWhereTheTiersEnd) {
    struct Case {
        const char* what;
        int px, py;
        gfx::Color expected;
    };
    const Case cases[] = {
        {"board above tier 1", 200, 5, kTileColour},        {"back of tier 1", 200, 195, kBoardColour},
        {"board above tier 0", 200, 205, kTileColour},      {"back of tier 0", 200, 215, kBoardColour},
        {"back of tier 0, bottom", 200, 399, kBoardColour}, {"lowest board", 200, 405, kTileColour},
        {"left side board", 15, 300, kSideColour},          {"left side of the lowest board", 15, 405, kSideColour},
        {"right side board", 325, 100, kSideColour},        {"left of the shelf", 5, 300, kBackColour},
        {"right of the shelf", 335, 300, kBackColour},
    };
    SmallShelf s;
    const gfx::Surface& view = s.draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rgb(view.pixel(c.px, c.py)), rgb(c.expected));
    }
}

TEST(ShelfDrawing, AViewFarBeyondTheShelfIsDrawnWithoutWalkingThere) {
    // The tile and column loops start at the view: a view a hundred million
    // tiers to the right (or not a number) must not walk every tile on the
    // way, and still shows what stands there.
    struct Case {
        const char* what;
        double x;
        gfx::Color back_board;    // at (200, 300), tier 0
        gfx::Color lowest_board;  // at (200, 405)
    };
    const Case cases[] = {
        {"far inside the shelf", 1e12, kBoardColour, kTileColour},
        {"far left of the shelf", -1e12, kBackColour, kBackColour},
        {"not a number", std::nan(""), kBoardColour, kBackColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallShelf s;
        writable(s.shelf).tana_length() = 1e13;
        writable(s.shelf).world_size()[0] = c.x;
        const gfx::Surface& view = s.draw();
        EXPECT_EQ(rgb(view.pixel(200, 300)), rgb(c.back_board));
        EXPECT_EQ(rgb(view.pixel(200, 405)), rgb(c.lowest_board));
    }
}

TEST(ShelfDrawing, ViewShowsTheAskedTiersWithinLimitsKeepingItsTop) {
    struct Case {
        int tiers;
        int shown;
        int expected;
    };
    const Case cases[] = {{2, 0, 1}, {3, 10, 7}, {3, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shown) + " of " + std::to_string(c.tiers));
        SmallShelf s;
        writable(s.shelf).dan_max() = c.tiers;
        writable(s.shelf).disp_dan() = c.shown;
        writable(s.shelf).world_size()[1] = 1000;  // far above: the full frame brings it down
        s.draw();
        EXPECT_EQ(s.shelf.disp_dan(), c.expected);
        EXPECT_DOUBLE_EQ(s.shelf.world_size()[3], c.expected * 200 + 10);
        if (c.expected <= c.tiers) {
            EXPECT_LE(s.shelf.world_size()[1], (c.tiers - c.expected) * 200 - 10);
        }
    }
    // A fast frame keeps the top edge where it was.
    SmallShelf s;
    writable(s.shelf).dan_max() = 6;
    writable(s.shelf).disp_dan() = 3;
    writable(s.shelf).world_size()[1] = 390;  // top edge at 390 + 410 = 800
    render::render_shelf(s.shelf, s.pictures, s.state, render::FrameKind::fast);
    EXPECT_DOUBLE_EQ(s.shelf.world_size()[1] + s.shelf.world_size()[3], 800);
}

TEST(ShelfDrawing, ShelfButtonsShowOnlyWhatCanBeDone) {
    struct Case {
        int history_index;
        int history_count;
        bool undo_step;
        std::array<int, 4> shown;  // back, forward, UNDO, REDO
    };
    const Case cases[] = {
        {0, 1, false, {0, 0, 0, 0}},
        {1, 2, false, {1, 0, 0, 0}},
        {0, 2, false, {0, 1, 0, 0}},
        {1, 3, true, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("history " + std::to_string(c.history_index) + "/" + std::to_string(c.history_count));
        SmallShelf s;
        s.add(shelf::kTypeFolder, 150, 40, 80);
        if (c.undo_step) {
            s.shelf.undo_snapshot();
            s.item(0).set_pos_x(200);
            s.shelf.undo_snapshot();
        }
        s.state.history_index = c.history_index;
        s.state.history_count = c.history_count;
        const gfx::Surface& view = s.draw();
        for (int b = 0; b < 4; ++b) {
            const shelf::ShelfButton& button = s.shelf.buttons()[static_cast<std::size_t>(b)];
            EXPECT_EQ(button.enabled, c.shown[static_cast<std::size_t>(b)]) << button.id;
            // Bottom-left corner of the button, clear of its label.
            const int px = static_cast<int>(button.x) + 2;
            const int py = static_cast<int>(button.y + button.height) - 3;
            EXPECT_EQ(view.pixel(px, py) == kButtonColour, c.shown[static_cast<std::size_t>(b)] == 1) << button.id;
        }
        EXPECT_EQ(s.shelf.undo_enabled(), c.shown[2]);
        EXPECT_EQ(s.shelf.redo_enabled(), c.shown[3]);
    }
}

constexpr gfx::Color kTierTextColour = gfx::make_color(255, 0, 0);
constexpr gfx::Color kLetterColour = gfx::make_color(0, 255, 0);

// A shelf whose tier labels and column letters have colours of their own,
// under buttons 80 x 20.
struct LabelledShelf : SmallShelf {
    LabelledShelf() {
        shelf::Appearance& a = writable(shelf).appearance();
        a.m_tana_text_color = static_cast<int>(kTierTextColour);
        a.m_tana_block_color = static_cast<int>(kLetterColour);
        a.m_undo_width = 80;
        a.m_undo_height = 20;
    }
    // Rows (first, one past the last) within [from, to) holding the colour.
    static std::pair<int, int> rows_of(const gfx::Surface& view, gfx::Color colour, int from, int to) {
        int first = to, end = from;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < view.width(); ++x)
                if (view.pixel(x, y) == colour) {
                    first = std::min(first, y);
                    end = y + 1;
                }
        return {first, end};
    }
    // Pixels of the colour within rows [from, to) (all rows by default).
    static int count(const gfx::Surface& view, gfx::Color colour, int from = 0, int to = -1) {
        int n = 0;
        for (int y = from; y < (to < 0 ? view.height() : to); ++y)
            for (int x = 0; x < view.width(); ++x) n += view.pixel(x, y) == colour;
        return n;
    }
};

// The top tier's number and name lie where the shelf buttons stand: the
// buttons stay, the label moves right of them and shows whole.
TEST(ShelfDrawing, TierLabelStepsAsideForTheShelfButtons) {
    struct Case {
        const char* what;
        int history_index;
        int history_count;
        bool undo_step;
    };
    const Case cases[] = {
        {"no button", 0, 1, false},
        {"back", 1, 2, false},
        {"back, forward and UNDO", 1, 3, true},
    };
    int whole = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelledShelf s;
        writable(s.shelf).tana_length() = 2000;  // no side board in the view to cover the moved label
        writable(s.shelf).dan()[1].name = "Top";
        s.add(shelf::kTypeFolder, 150, 40, 80);
        if (c.undo_step) {
            s.shelf.undo_snapshot();
            s.item(0).set_pos_x(200);
            s.shelf.undo_snapshot();
        }
        s.state.history_index = c.history_index;
        s.state.history_count = c.history_count;
        const gfx::Surface& view = s.draw();
        // Tier 2's label on the board at the top of the view, rows 0..25.
        const int shown = LabelledShelf::count(view, kTierTextColour, 0, 25);
        if (whole == 0) whole = shown;
        EXPECT_GT(shown, 0);
        EXPECT_EQ(shown, whole) << "part of the label lies under a button";
        for (std::size_t b = 0; b < s.shelf.buttons().size(); ++b)
            EXPECT_EQ(s.shelf.buttons()[b].x, 24 + 80 * static_cast<double>(b)) << "the buttons stay in their row";
    }
}

// A thin board holds no line for the tier number and name: the column
// letters stand below that line, so neither the sticky number (the view
// scrolled right) nor a long name runs into a letter; thick boards keep
// their letters just below the board as before.
TEST(ShelfDrawing, ColumnLettersStandBelowTheTierLabels) {
    struct Case {
        const char* what;
        double board;
        double view_x;
        const char* name;
    };
    const Case cases[] = {
        {"thin board, sticky number over column B", 10, 270, ""},
        {"thin board, long name reaching column A", 10, -20, "Budget plans"},
        {"thick board, sticky number over column B", 30, 270, ""},
        {"thick board, long name reaching column A", 30, -20, "Budget plans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelledShelf s;
        writable(s.shelf).appearance().m_dan_thick = c.board;
        writable(s.shelf).tana_length() = 2000;
        writable(s.shelf).world_size()[0] = c.view_x;
        writable(s.shelf).dan()[0].name = c.name;
        const gfx::Surface& view = s.draw();
        // Tier 1's label and the letters around the board above tier 0 (py 200).
        const auto [label_first, label_end] = s.rows_of(view, kTierTextColour, 150, 300);
        const auto [letters_first, letters_end] = s.rows_of(view, kLetterColour, 150, 300);
        ASSERT_LT(label_first, label_end);
        ASSERT_LT(letters_first, letters_end);
        EXPECT_LE(label_end, letters_first) << "labels on rows " << label_first << ".." << label_end
                                            << ", letters on rows " << letters_first << ".." << letters_end;
    }
}

// The mark and alarm badges hang below the tier's number and name, on a
// thin board as on a thick one.
TEST(ShelfDrawing, BadgesHangBelowTheTierLabel) {
    constexpr gfx::Color kMark = gfx::make_color(255, 255, 0);
    constexpr gfx::Color kAlarm = gfx::make_color(255, 128, 0);
    for (const double board : {10.0, 30.0}) {
        SCOPED_TRACE("board " + std::to_string(board));
        LabelledShelf s;
        writable(s.shelf).appearance().m_dan_thick = board;
        writable(s.shelf).tana_length() = 2000;
        writable(s.shelf).world_size()[0] = -20;
        writable(s.shelf).dan()[0].name = "Budget plans for the year";
        for (const double x : {0.0, 60.0}) {
            const int i = s.add(shelf::kTypeChildBookend, x, 50, 150);
            s.item(i).set_mark_sw(1);
            s.item(i).set_alarm("2030/01/01#10:00");
        }
        const gfx::Surface& view = s.draw();
        // Tier 1's label on the board above tier 0 (py 200) and the badges below it.
        const auto [label_first, label_end] = s.rows_of(view, kTierTextColour, 150, 300);
        ASSERT_LT(label_first, label_end);
        for (const gfx::Color badge : {kMark, kAlarm}) {
            const auto [badge_first, badge_end] = s.rows_of(view, badge, 150, 300);
            ASSERT_LT(badge_first, badge_end);
            EXPECT_LE(label_end, badge_first) << "label on rows " << label_first << ".." << label_end
                                              << ", badge on rows " << badge_first << ".." << badge_end;
        }
    }
}

// A letter row at the top of the view goes down below the shelf buttons.
TEST(ShelfDrawing, ColumnLettersStepBelowTheShelfButtons) {
    int whole = 0;
    for (const int history_index : {0, 1}) {
        SCOPED_TRACE(history_index == 0 ? "no button" : "back button");
        LabelledShelf s;
        writable(s.shelf).appearance().m_undo_height = 40;
        // One tier, 210 pixels high: the board above tier 0 is the view's top.
        writable(s.shelf).dan_max() = 1;
        writable(s.shelf).disp_dan() = 1;
        writable(s.shelf).view_pixel_height() = 210;
        writable(s.shelf).world_size()[0] = -70;  // column A's letter at px 170.., under the back button
        s.state.history_index = history_index;
        s.state.history_count = 2;
        const gfx::Surface& view = s.draw();
        const int shown = LabelledShelf::count(view, kLetterColour);
        if (whole == 0) whole = shown;
        EXPECT_GT(shown, 0);
        EXPECT_EQ(shown, whole) << "part of a letter lies under a button";
    }
}

TEST(ShelfDrawing, FileCounterShowsOnlyWithPlainFiles) {
    for (int files : {0, 7}) {
        SmallShelf s;
        writable(s.shelf).file_count() = static_cast<std::uint64_t>(files);
        const gfx::Surface& view = s.draw();
        // The counter's white bar rises from the bottom of its box (0..24 x 0..30).
        EXPECT_EQ(view.pixel(20, 28) == gfx::white, files > 0) << files;
    }
}

}  // namespace

namespace {

// The item the keyboard made current carries a bright frame just outside
// its picture; without the keyboard (or off the view) nothing is added.
TEST(ShelfDrawing, TheKeyboardsCurrentItemIsFramed) {
    for (const bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "reached by keyboard" : "not reached by keyboard");
        SmallShelf s;
        const int index = s.add(shelf::kTypeFolder, 100, 40, 80);
        s.state.keyboard_current = keyboard ? index : -1;
        const gfx::Surface& view = s.draw();
        const shelf::DrawBox& box = s.item(index).drawing().screen;
        // 2 pixels left of the item, halfway up: inside the bright band.
        const int px = static_cast<int>(std::floor(box.x)) - 2;
        const int py = static_cast<int>(box.y + box.height / 2);
        EXPECT_EQ(near(view.pixel(px, py), gfx::make_color(255, 196, 40), 24), keyboard) << rgb(view.pixel(px, py));
    }
}

}  // namespace

namespace {

// Pixels that differ between two frames, with the first one.
std::string frame_differences(const gfx::Surface& a, const gfx::Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
    int n = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0)
                first = " first at " + std::to_string(x) + "," + std::to_string(y);
    return n == 0 ? "" : std::to_string(n) + " pixels differ" + first;
}

}  // namespace

// The background is drawn only where the back boards leave it to be seen:
// every look of the shelf must show what drawing it all in full shows.
TEST(ShelfDrawing, TheBackgroundLeftOutUnderTheBackBoardsIsNeverSeen) {
    struct Case {
        const char* what;
        int back_open, see_through, picture;
        double view_x, pixel_height;
    };
    const Case cases[] = {
        {"opaque back boards over a picture", 0, 0, 1, -20, 410},
        {"opaque back boards over the back colour", 0, 0, 0, -20, 410},
        {"the view between pixels", 0, 0, 1, -20.37, 397},
        {"the shelf's end in view", 0, 0, 1, 180.5, 389},
        {"see-through back boards", 0, 1, 1, -20.37, 397},
        {"no back boards", 1, 0, 1, -20.37, 397},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallShelf shelves[2];
        for (SmallShelf& s : shelves) {
            s.shelf.set_back_open_sw(c.back_open);
            s.shelf.set_seita_touka_sw(c.see_through);
            s.shelf.set_haikei_sw(c.picture);
            s.pictures.background = solid(300, 200, gfx::black);
            s.pictures.background->canvas().fill_gradient({0, 0, 300, 200}, gfx::make_color(250, 20, 20),
                                                          gfx::make_color(20, 20, 250),
                                                          gfx::GradientDirection::horizontal);
            s.pictures.background->image_flag = 1;
            // Board tiles whose every pixel tells where it came from.
            auto tile = solid(8, 64, gfx::black);
            tile->canvas().fill_gradient({0, 0, 8, 64}, gfx::make_color(250, 250, 0), gfx::make_color(0, 90, 0),
                                         gfx::GradientDirection::vertical);
            tile->canvas().fill_rect({0, 0, 2, 64}, gfx::make_color(90, 0, 90));
            s.pictures.fixed[static_cast<std::size_t>(render::ShelfPicture::tana_ita)] = std::move(tile);
            writable(s.shelf).world_size()[0] = c.view_x;
            writable(s.shelf).view_pixel_height() = c.pixel_height;
            s.add(shelf::kTypeFolder, 40, 70, 150);
        }
        shelves[1].state.no_shortcuts = true;
        EXPECT_EQ(frame_differences(shelves[0].draw(), shelves[1].draw()), "");
        // Moved by a fraction of a pixel.
        for (SmallShelf& s : shelves) writable(s.shelf).world_size()[0] += 0.6;
        EXPECT_EQ(frame_differences(shelves[0].draw(), shelves[1].draw()), "") << "moved";
    }
}
