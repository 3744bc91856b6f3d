// The side bar's radio groups: which attribute the spine text and the lower
// text show and which one a search looks in, and which of the three the
// groups set.
#include "controls/command_ids.h"
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"
#include "ui/hold_wind.h"
#include "ui/input_row.h"
#include "ui/side_bar.h"

namespace ui {

namespace win = platform::win;

void CHoldWind::choose_attribute(int value) {
    // A right click on an entry searches in that attribute, whatever the
    // groups set now.
    const bool right_click = value < 0;
    const bool search = right_click || m_text_choices.text_kind() == 2;
    if (right_click) value += controls::kRightClickOffset;

    if (!search) {
        if (m_text_choices.text_kind() == 1)
            m_text_choices.set_lower_attribute(value);
        else
            m_text_choices.set_spine_attribute(value);
        m_side_bar->show_attribute(value);
        const int column = m_atr_bar->edit_column();
        if (column != kNoEditColumn) begin_attr_edit(m_mouse.current_index(), column);
        redraw_all();
        return;
    }
    m_text_choices.set_search_attribute(value);
    // A right click only searches: the entry shown chosen stays the one the
    // spines or lower texts use.
    if (!right_click) m_side_bar->show_attribute(value);
    if (!win::is_window(m_hwnd)) return;
    win::WindowDrawing drawing(m_hwnd);
    if (!m_input_row->is_open())
        open_input_row(m_text_choices.search_text(), kPurposeSearch, drawing.canvas());
    else
        m_input_row->focus_editor();
}

void CHoldWind::choose_text_kind(int kind) {
    if (kind < 0 || kind > 2) return;
    close_input_row();
    m_text_choices.set_text_kind(kind);
    m_side_bar->show_attribute(m_text_choices.chosen_attribute());
    if (!win::is_window(m_hwnd)) return;
    win::WindowDrawing drawing(m_hwnd);
    if (kind == 2)
        open_input_row(m_text_choices.search_text(), kPurposeSearch, drawing.canvas());
    else
        redraw_all(drawing.canvas());
}

}  // namespace ui
