// The context menus by target kind: what the right button (or a file drop)
// offers on a folder, on each kind of bookend, on the shelf, on the
// background and for dropped files. Each kind has one function that gives
// its title and rows; what a row shows may depend on the target (a book or
// not), the switches it marks and the keys held while the menu is built.
// fill_menu puts them into a popup, which leaves out the rows above its
// operation grade.
#pragma once

#include <string>
#include <vector>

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

// What a menu's rows depend on besides its target kind.
struct MenuContext {
    int grade = 0;                             // the user's operation grade
    bool book_type = false;                    // the folder (or the jump target) is shown as a book
    bool ctrl_and_alt = false;                 // both held while the menu is built
    int back_open_sw = 0;                      // the shelf has no back board
    int seita_touka_sw = 0;                    // the back board is semi-transparent
    int haikei_sw = 0;                         // the background picture is shown
    bool dropped_image_on_item = false;        // an image dropped on a bookend
    bool dropped_image_on_background = false;  // an image dropped beside the shelf
};

struct MenuRow {
    int id = 0;          // a command, or controls::kRowTitle / kRowSeparator / kRowText
    std::string text;    // UTF-8
    int grade = 0;       // lowest operation grade that is offered the row
    double advance = 1;  // 1 a new row, 0 on the row before (placed by x_offset)
    int x_offset = 0;    // in half text heights
    int colour = -1;     // -1: the popup's own colour
    double marker = -1;  // -1: no state marker
};

// The title row first, then the rows of the kind; none has no rows.
std::vector<MenuRow> menu_rows(TargetKind kind, const MenuContext& context);

// Clears the popup and adds the rows (in CP932).
void fill_menu(controls::CHoldPopup& popup, const std::vector<MenuRow>& rows);

}  // namespace ui::menus
