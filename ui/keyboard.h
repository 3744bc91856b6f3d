// The keyboard of the shelf: which key does what, and where the arrow keys
// take the current item. Each action runs the command the menus, the side
// bar or the shelf buttons run for it (ui/key_input.cpp). The keys of
// commands are in their rows of the command list:
//
//   F5 reload              Alt+Up, BackSpace  the upper folder
//   Ctrl+plus / minus      fewer / more tiers shown
//   Delete                 the delete command of the current item's menu
//   F1                     the simple help (the settings menu's row)
//
// and the shelf's own keys here:
//
//   Alt+Left / Alt+Right   back, forward
//   Enter                  the current item, as its double click
//   arrows                 the current item along the tier, between tiers
//   Home / End             the tier's first and last item
//   Page Up / Page Down    the current item by the tiers shown
//   Ctrl+Z / Ctrl+Y        undo, redo
//   F2                     the current item's spine text (the title) edited
//   Ctrl+F                 the search row
//   Shift+F10, Menu        the current item's context menu at it
//   Escape                 the input row or the attribute editor closes
// Menus and boxes take their own keys while they are shown (controls/
// hold_popup.h).
#pragma once

#include <vector>

#include "platform/win/types.h"

namespace shelf {
class CHoldTana;
}

namespace ui {

enum class KeyAction {
    none,
    command,  // the commands of key_commands
    back,
    forward,
    open_current,
    move_left,
    move_right,
    move_up,
    move_down,
    tier_first,
    tier_last,
    page_up,
    page_down,
    undo,
    redo,
    edit_title,
    search,
    context_menu,
    escape,
};

KeyAction key_action(platform::win::Key key, platform::win::Modifiers held);

// A command a key runs; one for the current item runs only where that
// item's menu offers it.
struct KeyCommand {
    int id = 0;
    bool on_current_item = false;
    friend bool operator==(const KeyCommand&, const KeyCommand&) = default;
};

// The commands a key runs, in the command list's order: the first that can
// run does. Shift counts only for keys without Ctrl or Alt ("+" may need
// Shift on its keyboard).
std::vector<KeyCommand> key_commands(platform::win::Key key, platform::win::Modifiers held);

// Where a movement takes the current item on the shelf (an item index), or
// -1 when there is no item to go to. From no current item every movement
// starts at `first` (the view's top-left item). Up and down go to the
// nearest tier above or below that holds an item, to its item nearest
// along the tier; a page goes `tiers` tiers, stopping at the highest or
// lowest tier that holds an item.
int item_after_move(const shelf::CHoldTana& shelf, int current, KeyAction move, int tiers, int first);

// The view's top-left item: on the highest tier in view, the leftmost
// item reaching into the view; -1 when none is in view.
int top_left_item_in_view(const shelf::CHoldTana& shelf);

}  // namespace ui
