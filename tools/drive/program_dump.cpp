#include "tools/drive/program_dump.h"

#include "controls/color_sel.h"
#include "controls/d4_button.h"
#include "controls/hold_edit_box.h"
#include "controls/hold_popup.h"
#include "controls/p_button.h"
#include "controls/r_button.h"
#include "controls/t_button.h"
#include "platform/win/window_system.h"
#include "shelf/shelf.h"
#include "shelf/shelf_dump.h"
#include "tools/drive/output_text.h"
#include "tools/drive/popup_view.h"
#include "ui/hold_wind.h"

namespace drive {

namespace win = platform::win;

namespace {

// The comma goes before every number but the first, which is recognised by the text still being
// empty.
std::string joined(std::initializer_list<double> values) {
    std::string text;
    for (double v : values) {
        if (!text.empty()) text += ',';
        text += number(v);
    }
    return text;
}

// An item that is not drawn gives an empty value, which a reader can tell from a rectangle at 0,0.
// Otherwise the box is moved by the view origin and keeps its size: a box at 10,20 with origin
// 100,50 is given at 110,70.
std::string screen_field(const ui::CHoldWind& wind, const shelf::CHoldBind& item) {
    if (!item.drawing().drawn) return "";
    const shelf::DrawBox& s = item.drawing().screen;
    const win::Point origin = wind.view_origin();
    return joined({s.x + origin.x, s.y + origin.y, s.width, s.height});
}

// The model dump with the drawn rectangle added to every item line; item
// lines come in index order.
std::string shelf_lines(const ui::CHoldWind& wind) {
    const shelf::CHoldTana& tana = wind.tana();
    const std::string dump = shelf::dump_shelf(tana);
    std::string out;
    int item = 0;
    std::size_t begin = 0;
    while (begin < dump.size()) {
        std::size_t end = dump.find('\n', begin);
        if (end == std::string::npos) end = dump.size();
        out.append(dump, begin, end - begin);
        if (dump.compare(begin, 5, "item\t") == 0 && tana.valid_index(item)) {
            out += "\tscreen=" + screen_field(wind, tana.item(item));
            ++item;
        }
        out += '\n';
        begin = end + 1;
    }
    return out;
}

// Takes any control type that has window(); a control that is not shown leaves no entry at all.
template <typename Control>
void add_if_shown(std::string& list, const ui::CHoldWind& w, const char* name, const Control& control) {
    if (!win::is_shown(control.window())) return;
    const win::Rect r = win::window_rect(control.window());
    // The rectangle is taken as relative to the control's parent, so the corner goes through
    // screen coordinates: a control at 5,5 in a bar whose client area starts at 0,40 of the main
    // window is given at 5,45.
    const win::Point at =
        win::screen_to_client(w.window(), win::client_to_screen(win::parent(control.window()), {r.left, r.top}));
    // Entries are parted by spaces, not tabs, because the whole list is the value of one field; an
    // entry looks like pan:5,45,32,32.
    if (!list.empty()) list += ' ';
    list += std::string(name) + ":" + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
            std::to_string(r.width()) + "," + std::to_string(r.height());
}

// The controls the user can see, by the main window's names for them, with
// their rectangles in client pixels.
std::string shown_controls(const ui::CHoldWind& w) {
    std::string list;
    const ui::SideBar& side = w.side_bar();
    const ui::InputRow& input = w.input_row();
    add_if_shown(list, w, "side_bar_button", side.side_bar_button());
    add_if_shown(list, w, "atr_bar_button", side.atr_bar_button());
    add_if_shown(list, w, "pan", side.pan_button());
    add_if_shown(list, w, "zoom", side.zoom_button());
    add_if_shown(list, w, "disp_icon", side.disp_icon_button());
    add_if_shown(list, w, "title_radio", side.title_radio());
    add_if_shown(list, w, "s_title_radio", side.s_title_radio());
    add_if_shown(list, w, "text_kind_radio", side.text_kind_radio());
    add_if_shown(list, w, "setting_radio", side.setting_radio());
    add_if_shown(list, w, "input_label", input.label());
    add_if_shown(list, w, "input_edit", input.edit_box());
    add_if_shown(list, w, "input_ok", input.ok_button());
    add_if_shown(list, w, "input_no", input.no_button());
    add_if_shown(list, w, "attr_edit", w.attr_bar().attr_edit_box());
    add_if_shown(list, w, "color_sel", w.attr_bar().color_sel());
    return list;
}

std::string window_line(const ui::CHoldWind& wind) {
    const shelf::CHoldTana& tana = wind.tana();
    const win::Point origin = wind.view_origin();
    const win::Window child = wind.window();
    std::string line = "window";
    line += "\tfolder=" + printable(tana.folder());
    line += "\tcurrent=" + std::to_string(wind.mouse().current_index());
    line += "\tmenu_index=" + std::to_string(wind.mouse().menu_index());
    line += "\tinput_row=" + std::to_string(wind.input_row().sw());
    line += "\tgrade=" + std::to_string(wind.current_grade());
    line +=
        "\tview=" + joined({tana.world_size()[0], tana.world_size()[1], tana.world_size()[2], tana.world_size()[3]});
    line += "\tzoom=" + number(tana.zoom());
    line += "\torigin=" + std::to_string(origin.x) + "," + std::to_string(origin.y);
    line += "\thistory=" + std::to_string(wind.history().index()) + "," + std::to_string(wind.history().count());
    line += "\tskin=" + std::to_string(wind.haikei_style());
    line += "\tbars=" + std::to_string(wind.side_bar().bar().sw()) + "," + std::to_string(wind.attr_bar().bar().sw());
    line += "\tclient=" + std::to_string(win::client_rect(child).width()) + "," +
            std::to_string(win::client_rect(child).height());
    line += "\tgdiout=" + std::to_string(wind.gdiout());
    line += "\thome=" + printable(tana.homepos_dir());
    line += "\tcontrols=" + shown_controls(wind);
    const controls::CColorSel& colours = wind.attr_bar().color_sel();
    line += "\tcolour_sel=" + std::to_string(colours.kind()) + "," + std::to_string(colours.swatch_style()) + "," +
            printable(colours.colour_text());
    line += "\tattr_name=" + printable(wind.attr_bar().name_label()) + " " + printable(wind.attr_bar().name_text());
    // What the user sees in the two editors (the control's own text).
    line += "\tinput_text=" + printable(win::edit_text(wind.input_row().edit_box().edit_window()));
    line += "\tattr_text=" + printable(win::edit_text(wind.attr_bar().attr_edit_box().edit_window()));
    return line + '\n';
}

}  // namespace

// Only the main window's own popup, and only while it is not movable, counts as a menu. The test
// compares addresses, so it needs a reference to the popup itself, not to a copy.
bool is_box(const ui::CHoldWind& wind, const controls::CHoldPopup& popup) {
    return popup.movable() || &popup != wind.popup();
}

std::string popup_line(const ui::CHoldWind& wind, const controls::CHoldPopup& popup) {
    const win::Rect r = win::window_rect(popup.window());
    const win::Point at = win::screen_to_client(wind.window(), {r.left, r.top});
    std::string line = "popup";
    line += "\ttitle=" + printable(popup_title(popup));
    line += std::string("\tkind=") + (is_box(wind, popup) ? "box" : "menu");
    line += "\trect=" + std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(r.width()) + "," +
            std::to_string(r.height());
    line += "\ttext_height=" + std::to_string(popup.text_height());
    const controls::CHoldPopup::Room room = popup.row_room();
    line += "\troom=" + std::to_string(room.right) + "," + std::to_string(room.bottom);
    std::string on, off;
    for (int i = 0; i < popup.row_count(); ++i) {
        const controls::PopupRow& row = popup.row(i);
        line += "\trow=" + std::to_string(row.id) + ":" + printable(row.text);
        // The markers of command rows, as the popup paints them.
        if (row.id <= 0 || row.marker < -0.1) continue;
        std::string& list = row.marker >= 0.6 ? on : off;
        list += (list.empty() ? "" : ",") + std::to_string(row.id);
    }
    return line + "\ton=" + on + "\toff=" + off + '\n';
}

// Every part ends its own lines, so the parts are joined without a separator. Popups follow in the
// order of shown_popups, which puts the top-most one last.
std::string dump_program(const ui::CHoldWind& wind) {
    std::string out = shelf_lines(wind);
    out += window_line(wind);
    for (const controls::CHoldPopup* popup : shown_popups()) out += popup_line(wind, *popup);
    return out;
}

}  // namespace drive
