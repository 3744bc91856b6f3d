// The context menus by target kind: what the right button (or a file drop)
// offers on a folder, on each kind of bookend, on the shelf, on the
// background and for dropped files. Each kind has one function that gives
// its title and its rows as a table; fill_menu puts them into a popup, which
// leaves out the rows above its operation grade.
//
// Rows come with the commands that carry them out (ui/commands/); a kind
// whose commands are still to come has an empty table.
#pragma once

#include <span>

namespace controls {
class CHoldPopup;
}
namespace shelf {
class CHoldTana;
}

namespace ui::menus {

enum class TargetKind {
    none,  // a shelf button or nothing: no menu
    folder,
    parent_bookend,
    plain_bookend,
    jump_bookend,
    launch_bookend,
    shelf,
    background,
    dropped,
};

// The kind of the context menu target (a hit code, or kMenuDropped).
TargetKind target_kind(const shelf::CHoldTana& shelf, int menu_index);

struct MenuRow {
    int id;               // a command, or controls::kRowSeparator / kRowText
    const char* text;     // UTF-8
    int grade = 0;        // lowest operation grade that is offered the row
    int x_offset = 0;     // in half text heights
    double advance = 1;   // 1 a new row, 0 on the row before
};

struct Menu {
    const char* title = "";  // UTF-8
    std::span<const MenuRow> rows;
};

Menu folder_menu();
Menu parent_bookend_menu();
Menu plain_bookend_menu();
Menu jump_bookend_menu();
Menu launch_bookend_menu();
Menu shelf_menu();
Menu background_menu();
Menu dropped_menu();
// The menu of a kind; none has no title and no rows.
Menu menu_for(TargetKind kind);

// Clears the popup and adds the title row and the rows (in CP932).
void fill_menu(controls::CHoldPopup& popup, const Menu& menu);

}  // namespace ui::menus
