/*
 * Finds popups through a property on their windows and reads their rows. Separator rows divide a
 * popup: the part before the first gives the title, the part up to the second the message. Row
 * texts are compared and joined as CP932, and only row_list converts them for printing. To choose
 * a row, find its index by text and then ask for a point that the popup's own hit test assigns to
 * it.
 */
#include "tools/drive/popup_view.h"

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "tools/drive/output_text.h"

namespace drive {

namespace win = platform::win;

namespace {

constexpr std::string_view kPopupProperty = "CHoldPopupClass";
using controls::kRowSeparator;
using controls::kRowText;

// Null for a window without the property, and for a popup that is not shown or whose window is not
// visible. The cast relies on the property holding a CHoldPopup pointer.
controls::CHoldPopup* popup_of(win::Window window) {
    auto* popup = static_cast<controls::CHoldPopup*>(win::property(window, kPopupProperty));
    return popup && popup->shown() && win::is_visible(window) ? popup : nullptr;
}

// Without a separator from here on, the result is the row count, so callers can use it directly as
// a loop end.
int first_separator(const controls::CHoldPopup& popup, int from) {
    for (int i = from; i < popup.row_count(); ++i)
        if (popup.row(i).id == kRowSeparator) return i;
    return popup.row_count();
}

}  // namespace

std::vector<controls::CHoldPopup*> shown_popups() {
    std::vector<controls::CHoldPopup*> found;
    for (win::Window w : win::top_level_windows())
        if (controls::CHoldPopup* popup = popup_of(w)) found.push_back(popup);
    return found;
}

controls::CHoldPopup* topmost_popup() {
    // When the capture is held by a window that is not a shown popup, the list decides.
    if (controls::CHoldPopup* popup = popup_of(win::capture())) return popup;
    std::vector<controls::CHoldPopup*> shown = shown_popups();
    return shown.empty() ? nullptr : shown.back();
}

std::string popup_title(const controls::CHoldPopup& popup) {
    std::string title;
    const int end = first_separator(popup, 0);
    for (int i = 0; i < end; ++i) {
        const controls::PopupRow& row = popup.row(i);
        if (row.text.empty()) continue;
        if (!title.empty()) title += "__";
        title += row.text;
    }
    return title;
}

std::string popup_message(const controls::CHoldPopup& popup) {
    std::string message;
    // With no separator, begin is one past the row count and end is the row count, so the loop
    // does not run and the message is empty.
    const int begin = first_separator(popup, 0) + 1;
    const int end = first_separator(popup, begin);
    for (int i = begin; i < end; ++i) {
        const controls::PopupRow& row = popup.row(i);
        if (row.id != kRowText || row.text.empty()) continue;
        if (!message.empty()) message += "\r\n";
        message += row.text;
    }
    return message;
}

int find_row_by_text(const controls::CHoldPopup& popup, std::string_view utf8) {
    const std::string wanted = platform::text::to_cp932(utf8);
    int other = -1;
    // An id above 0 marks a command and wins at once; the first other match is only kept as a
    // fallback. A title with the same text as a later command therefore does not hide it.
    for (int i = 0; i < popup.row_count(); ++i) {
        const controls::PopupRow& row = popup.row(i);
        if (row.text != wanted) continue;
        if (row.id > 0) return i;
        if (other < 0) other = i;
    }
    return other;
}

bool point_on_row(const controls::CHoldPopup& popup, int index, win::Point& out) {
    if (index < 0 || index >= popup.row_count()) return false;
    const controls::PopupRow& row = popup.row(index);
    const int h = popup.text_height();
    // Offsets count half text heights and positions whole ones: with h 16, offset 2 and position
    // 1.5, left is 16, top is 24 and the preferred point is (32, 36).
    const int left = h * row.x_offset / 2;
    const int top = static_cast<int>(h * row.position);
    // Over the marker and the start of the text, in the middle of the row
    // first; the row's band is searched when a neighbour covers that point.
    const win::Point preferred{left + h, top + 4 + h / 2};
    if (popup.hit_row(preferred) == index) {
        out = preferred;
        return true;
    }
    // Searches downwards and from left to right, so the first hit is the highest one; out stays
    // untouched when nothing hits.
    for (int y = top; y <= top + 2 * h; ++y) {
        for (int x = left; x <= popup.width(); ++x) {
            if (popup.hit_row({x, y}) == index) {
                out = {x, y};
                return true;
            }
        }
    }
    return false;
}

std::string row_list(const controls::CHoldPopup& popup) {
    std::string list;
    for (int i = 0; i < popup.row_count(); ++i) {
        const controls::PopupRow& row = popup.row(i);
        // Separators are left out, so a place in this list is not the row index.
        if (row.id == kRowSeparator) continue;
        if (!list.empty()) list += ", ";
        list += std::to_string(row.id) + ":" + printable(row.text);
    }
    return list;
}

}  // namespace drive
