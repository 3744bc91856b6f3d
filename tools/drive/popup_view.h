// The program's popups as the user sees them: which are shown, what their
// title and message say, and where to point to choose a row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

namespace controls {
class CHoldPopup;
}

namespace drive {

// Every shown popup (menus and boxes), bottom of the screen first.
std::vector<controls::CHoldPopup*> shown_popups();
// The popup the user deals with: the one holding the mouse capture, else
// the top-most shown one; null when none is shown.
controls::CHoldPopup* topmost_popup();
// CP932: the rows above the first separator joined with "__" (the form in
// which a box's title is given).
std::string popup_title(const controls::CHoldPopup& popup);
// CP932: the non-empty plain text rows between the first and the second
// separator, joined with CR LF.
std::string popup_message(const controls::CHoldPopup& popup);
// The row whose text is `utf8` (a command row before other rows); -1 none.
int find_row_by_text(const controls::CHoldPopup& popup, std::string_view utf8);
// A client point of the popup on the row; false when no point hits it.
bool point_on_row(const controls::CHoldPopup& popup, int index, platform::win::Point& out);
// "ID:TEXT" of every row, for messages.
std::string row_list(const controls::CHoldPopup& popup);

}  // namespace drive
