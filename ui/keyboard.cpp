/*
 * Turns a key press into the action it stands for, and works out which item a move key leads to.
 * key_action asks the command table first, through key_commands, and turns to its fixed keys only
 * when no row claims the press, so a shortcut in the table hides a fixed key. For moves,
 * item_after_move compares the items' tiers and positions and answers with an index, or -1 when
 * there is nowhere to go. Nothing here changes the shelf or keeps state: selecting, scrolling and
 * drawing are left to the caller.
 */
#include "ui/keyboard.h"

#include <cmath>
#include <limits>

#include "shelf/shelf.h"
#include "ui/commands/command_list.h"

namespace ui {

namespace win = platform::win;

namespace {

// Shift counts only when neither Control nor Alt is held: a shortcut on Ctrl+S also answers to
// Ctrl+Shift+S, while one on a bare key needs Shift exactly as listed. A shortcut with no key
// matches nothing.
bool matches(const commands::Shortcut& shortcut, win::Key key, win::Modifiers held) {
    if (shortcut.key == win::Key::none || shortcut.key != key) return false;
    if (shortcut.held.control != held.control || shortcut.held.alt != held.alt) return false;
    return held.control || held.alt || shortcut.held.shift == held.shift;
}

}  // namespace

// The result keeps the table's order, which decides what run_key_commands tries first. The break
// gives a row one entry at most, even if two of its shortcuts match.
std::vector<KeyCommand> key_commands(win::Key key, win::Modifiers held) {
    std::vector<KeyCommand> found;
    for (const commands::CommandRow& row : commands::command_rows())
        for (const commands::Shortcut& shortcut : row.keys)
            if (matches(shortcut, key, held)) {
                found.push_back({row.id, shortcut.on_current_item});
                break;
            }
    return found;
}

KeyAction key_action(win::Key key, win::Modifiers held) {
    if (!key_commands(key, held).empty()) return KeyAction::command;
    const bool plain = !held.control && !held.alt;
    // With Alt alone only the left and right arrows mean something; the rest end here and never
    // reach the plain keys below.
    if (held.alt && !held.control) {
        switch (key) {
        case win::Key::left: return KeyAction::back;
        case win::Key::right: return KeyAction::forward;
        default: return KeyAction::none;
        }
    }
    // Shift is not looked at here, so Ctrl+Shift+Z is undo as well.
    if (held.control && !held.alt) {
        if (key == win::letter_key('Z')) return KeyAction::undo;
        if (key == win::letter_key('Y')) return KeyAction::redo;
        if (key == win::letter_key('F')) return KeyAction::search;
        return KeyAction::none;
    }
    // Only Control and Alt together are left to stop at this point. On Windows AltGr arrives as
    // that pair, so characters typed with it start nothing.
    if (!plain) return KeyAction::none;
    // Has to stand before the next test, which drops every other key held with Shift.
    if (key == win::function_key(10)) return held.shift ? KeyAction::context_menu : KeyAction::none;
    if (held.shift) return KeyAction::none;
    if (key == win::function_key(2)) return KeyAction::edit_title;
    switch (key) {
    case win::Key::enter: return KeyAction::open_current;
    case win::Key::left: return KeyAction::move_left;
    case win::Key::right: return KeyAction::move_right;
    case win::Key::up: return KeyAction::move_up;
    case win::Key::down: return KeyAction::move_down;
    case win::Key::home: return KeyAction::tier_first;
    case win::Key::end: return KeyAction::tier_last;
    case win::Key::page_up: return KeyAction::page_up;
    case win::Key::page_down: return KeyAction::page_down;
    case win::Key::menu: return KeyAction::context_menu;
    case win::Key::escape: return KeyAction::escape;
    default: return KeyAction::none;
    }
}

namespace {

const shelf::CHoldBind& at(const shelf::CHoldTana& shelf, int i) { return shelf.item(i); }

double centre(const shelf::CHoldBind& item) { return item.pos_x() + item.width() / 2; }

// Along a tier items go by their left edge, equal edges by their index.
bool before(const shelf::CHoldTana& shelf, int a, int b) {
    const double xa = at(shelf, a).pos_x(), xb = at(shelf, b).pos_x();
    return xa < xb || (xa == xb && a < b);
}

// The neighbour on the same tier: step -1 left, +1 right; 0 the first, 2
// the last.
int along_tier(const shelf::CHoldTana& shelf, int current, int step) {
    const int tier = at(shelf, current).dan();
    int best = -1;
    for (int i = 0; i < shelf.item_count(); ++i) {
        // For the first and the last the current item takes part, so Home on the first item
        // answers with that item itself.
        if (i == current && (step == -1 || step == 1)) continue;
        if (at(shelf, i).dan() != tier) continue;
        const bool candidate = step == -1 ? before(shelf, i, current) : step == 1 ? before(shelf, current, i) : true;
        if (!candidate) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        // Left: the last before; right: the first after; 0: the first; 2: the last.
        const bool better = (step == -1 || step == 2) ? before(shelf, best, i) : before(shelf, i, best);
        // With left edges at 10, 40 and 70 and the last one current, a step left has 10 and 40 as
        // candidates and keeps 40, the later of the two.
        if (better) best = i;
    }
    return best;
}

// The item of `tier` nearest along the tier to the x position.
int nearest_on_tier(const shelf::CHoldTana& shelf, int tier, double x) {
    int best = -1;
    double distance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < shelf.item_count(); ++i) {
        const shelf::CHoldBind& item = at(shelf, i);
        if (item.dan() != tier) continue;
        const double d = std::fabs(centre(item) - x);
        // Strictly less, so of two items equally far away the one with the lower index wins. The
        // infinite start lets the first item of the tier in.
        if (d < distance) {
            distance = d;
            best = i;
        }
    }
    return best;
}

bool tier_has_items(const shelf::CHoldTana& shelf, int tier) {
    for (const shelf::CHoldBind& item : shelf.items())
        if (item.dan() == tier) return true;
    return false;
}

// The tier holding items that a step of `tiers` in `direction` reaches: the
// farthest within the step, else the nearest beyond it; -1 when none.
int tier_after_step(const shelf::CHoldTana& shelf, int from, int direction, int tiers) {
    int within = -1;
    int beyond = -1;
    for (const shelf::CHoldBind& item : shelf.items()) {
        // Positive in the direction of the move, whichever way that is, so the tests below serve
        // both up and down.
        const int distance = (item.dan() - from) * direction;
        if (distance <= 0) continue;
        if (distance <= tiers) {
            // From tier 5 going down by 3, items on tiers 4, 3 and 0 are 1, 2 and 5 away: tier 3
            // is the farthest within the step. If only tier 0 had items, it would be taken as the
            // nearest beyond.
            if (within < 0 || distance > (within - from) * direction) within = item.dan();
        } else if (beyond < 0 || distance < (beyond - from) * direction) {
            beyond = item.dan();
        }
    }
    // Tier 0 is a real answer, so "none" has to be tested as below zero.
    return within >= 0 ? within : beyond;
}

}  // namespace

// Of the items that touch the view, takes the one on the highest tier and, on that tier, the one
// furthest left; -1 when none is in view.
int top_left_item_in_view(const shelf::CHoldTana& shelf) {
    const double pitch = shelf.appearance().m_dan_height;
    const double left = shelf.world_size()[0], bottom = shelf.world_size()[1];
    const double right = left + shelf.world_size()[2], top = bottom + shelf.world_size()[3];
    int best = -1;
    for (int i = 0; i < shelf.item_count(); ++i) {
        const shelf::CHoldBind& item = at(shelf, i);
        const double y = item.dan() * pitch;
        // Tests the item's whole rectangle, so one that shows only partly, or just meets the edge,
        // counts as in view.
        if (item.pos_x() + item.width() < left || item.pos_x() > right || y + item.height() < bottom || y > top)
            continue;
        if (best < 0 || item.dan() > at(shelf, best).dan() ||
            (item.dan() == at(shelf, best).dan() && before(shelf, i, best)))
            best = i;
    }
    return best;
}

int item_after_move(const shelf::CHoldTana& shelf, int current, KeyAction move, int tiers, int first) {
    if (shelf.item_count() == 0) return -1;
    // Without a current item the direction does not matter: the first key press only picks a
    // starting item, `first` if valid and otherwise index 0.
    if (!shelf.valid_index(current)) return shelf.valid_index(first) ? first : 0;
    const shelf::CHoldBind& item = at(shelf, current);
    int tier = -1;
    switch (move) {
    case KeyAction::move_left: return along_tier(shelf, current, -1);
    case KeyAction::move_right: return along_tier(shelf, current, 1);
    case KeyAction::tier_first: return along_tier(shelf, current, 0);
    case KeyAction::tier_last: return along_tier(shelf, current, 2);
    case KeyAction::move_up: tier = tier_after_step(shelf, item.dan(), 1, 1); break;
    case KeyAction::move_down: tier = tier_after_step(shelf, item.dan(), -1, 1); break;
    // The step is at least one tier, so a page key still moves when the count passed in is 0.
    case KeyAction::page_up: tier = tier_after_step(shelf, item.dan(), 1, std::max(tiers, 1)); break;
    case KeyAction::page_down: tier = tier_after_step(shelf, item.dan(), -1, std::max(tiers, 1)); break;
    default: return -1;
    }
    if (tier < 0 || !tier_has_items(shelf, tier)) return -1;
    // Aims from the current item's centre: an item at 100 and 40 wide aims at 120, and of centres
    // 90 and 145 the second is nearer, 25 against 30. The position is not remembered, so up and
    // then down may end on another item.
    return nearest_on_tier(shelf, tier, centre(item));
}

}  // namespace ui
