/*
 * Exercises the undo history of a shelf's arrangement. The caller takes undo_snapshot before
 * changing items; undo then restores position, tier and selection, and redo returns to the state
 * that undo left. Items are matched by identity and not by index, because arranging reorders the
 * records between snapshot and undo. The tests place items by hand through writable(), so the
 * positions compared are plain numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"

namespace {

using shelf::CHoldBind;
using shelf::CHoldTana;

// Appends without arranging, so the record order is that of the calls until arrange() sorts it.
void add_folder(CHoldTana& t, const std::string& name, int dan, double x) {
    CHoldBind item(&t);
    item.set_name(name);
    item.set_dan(dan);
    item.set_pos_x(x);
    writable(t).items().push_back(std::move(item));
}

// Looks up by name because an index stops being valid after a sort. The exception for an unknown
// name fails the test at once.
const CHoldBind& find(const CHoldTana& t, const std::string& name) {
    for (const CHoldBind& item : t.items())
        if (item.name() == name) return item;
    throw std::runtime_error("no item " + name);
}

struct Buttons {
    bool undo;
    bool redo;
    bool operator==(const Buttons&) const = default;
};

// Refreshes the buttons before reading them, and checks on the way that buttons 2 (undo) and 3
// (redo) agree with the shelf's own flags.
Buttons buttons(CHoldTana& t) {
    t.update_undo_buttons();
    EXPECT_EQ(t.buttons()[2].enabled, t.undo_enabled());
    EXPECT_EQ(t.buttons()[3].enabled, t.redo_enabled());
    return {t.undo_enabled() == 1, t.redo_enabled() == 1};
}

std::ostream& operator<<(std::ostream& os, const Buttons& b) { return os << "undo=" << b.undo << " redo=" << b.redo; }

TEST(Undo, ButtonsFollowTheAppearance) {
    CHoldTana t;
    writable(t).appearance().m_undo_width = 60;
    writable(t).appearance().m_undo_height = 20;
    t.update_undo_buttons();
    EXPECT_EQ(t.buttons()[2].id, shelf::kButtonUndo);
    // Each button starts one button width after the previous: 24 + 2 * 60 = 144 for undo, 204 for
    // redo.
    EXPECT_EQ(t.buttons()[2].x, 24 + 2 * 60);
    EXPECT_EQ(t.buttons()[3].x, 24 + 3 * 60);
    EXPECT_EQ(t.buttons()[3].height, 20);
}

TEST(Undo, FreshShelfHasBothButtonsDisabled) {
    CHoldTana t;
    add_folder(t, "a", 0, 0);
    EXPECT_EQ(buttons(t), (Buttons{false, false}));
    // With no history both calls must leave the items alone.
    t.undo();
    t.redo();
    EXPECT_EQ(t.items()[0].pos_x(), 0);
}

TEST(Undo, UndoAndRedoOneMove) {
    CHoldTana t;
    add_folder(t, "a", 0, 100);
    writable(t).items()[0].set_selected(1);
    t.undo_snapshot();
    EXPECT_EQ(buttons(t), (Buttons{true, false}));

    writable(t).items()[0].set_pos_x(500);
    writable(t).items()[0].set_dan(2);
    writable(t).items()[0].set_selected(0);
    t.undo();
    EXPECT_EQ(t.items()[0].pos_x(), 100);
    EXPECT_EQ(t.items()[0].dan(), 0);
    EXPECT_EQ(t.items()[0].selected(), 1);
    EXPECT_EQ(t.items()[0].modified(), 0);  // the arrangement afterwards decides
    EXPECT_EQ(buttons(t), (Buttons{false, true}));

    // No snapshot was taken of the moved state, so undo itself has to record it for this step.
    t.redo();
    EXPECT_EQ(t.items()[0].pos_x(), 500);
    EXPECT_EQ(t.items()[0].dan(), 2);
    EXPECT_EQ(t.items()[0].selected(), 0);
    EXPECT_EQ(buttons(t), (Buttons{true, false}));
}

TEST(Undo, AtMostFourStepsBackAfterFiveSnapshots) {
    CHoldTana t;
    add_folder(t, "a", 0, 0);
    for (int step = 1; step <= 5; ++step) {
        t.undo_snapshot();
        writable(t).items()[0].set_pos_x(step * 100);  // the move after each snapshot
    }
    std::vector<double> seen;
    // Six rounds are more than the history can serve, so a step too many would show up in the
    // list.
    for (int i = 0; i < 6; ++i) {
        if (!t.undo_possible()) break;
        t.undo();
        seen.push_back(t.items()[0].pos_x());
    }
    // The snapshots held 0, 100, 200, 300 and 400. The oldest has been dropped, so the start
    // position 0 can no longer be reached.
    EXPECT_EQ(seen, (std::vector<double>{400, 300, 200, 100}));
    EXPECT_EQ(buttons(t), (Buttons{false, true}));
}

TEST(Undo, UndoTwiceThenRedoTwice) {
    CHoldTana t;
    add_folder(t, "a", 0, 0);
    t.undo_snapshot();
    writable(t).items()[0].set_pos_x(100);
    t.undo_snapshot();
    writable(t).items()[0].set_pos_x(200);
    t.undo();
    EXPECT_EQ(t.items()[0].pos_x(), 100);
    t.undo();
    EXPECT_EQ(t.items()[0].pos_x(), 0);
    EXPECT_FALSE(t.undo_possible());
    t.redo();
    EXPECT_EQ(t.items()[0].pos_x(), 100);
    t.redo();
    EXPECT_EQ(t.items()[0].pos_x(), 200);
    EXPECT_FALSE(t.redo_possible());
}

// An item the snapshot does not know is neither removed nor moved by undo.
TEST(Undo, ItemAddedAfterTheSnapshotStays) {
    CHoldTana t;
    add_folder(t, "old", 0, 0);
    t.undo_snapshot();
    writable(t).items()[0].set_pos_x(300);
    add_folder(t, "new", 1, 700);
    t.undo();
    EXPECT_EQ(find(t, "old").pos_x(), 0);
    EXPECT_EQ(find(t, "new").pos_x(), 700);
    EXPECT_EQ(find(t, "new").dan(), 1);
}

TEST(Undo, SortingBetweenSnapshotAndUndoRestoresEveryItem) {
    CHoldTana t;
    add_folder(t, "a", 0, 0);
    add_folder(t, "b", 0, 100);
    add_folder(t, "c", 1, 0);
    // Sorts before the snapshot, so that it records the order c, a, b: the higher tier comes
    // first, then the position.
    t.arrange();
    t.undo_snapshot();
    // Swap a and b and move c down, then sort: the records change places.
    writable(t).items()[1].set_pos_x(400);  // a (after c on tier 1)
    writable(t).items()[0].set_dan(0);      // c
    writable(t).items()[0].set_pos_x(200);
    t.arrange();
    // Confirms that the records really moved; otherwise a restore by index would pass too.
    ASSERT_EQ(t.items()[0].name(), "b");
    t.undo();
    EXPECT_EQ(find(t, "a").pos_x(), 0);
    EXPECT_EQ(find(t, "b").pos_x(), 100);
    EXPECT_EQ(find(t, "c").dan(), 1);
    EXPECT_EQ(find(t, "c").pos_x(), 0);
}

}  // namespace
