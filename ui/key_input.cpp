// The keyboard on the shelf: each key runs the command the menus, the side
// bar or the shelf buttons run for the same thing (ui/keyboard.h).
#include <algorithm>
#include <array>
#include <cmath>

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"
#include "render/view_fit.h"
#include "shelf/shelf.h"
#include "ui/context_menus.h"
#include "ui/hold_wind.h"
#include "ui/keyboard.h"

namespace ui {

namespace win = platform::win;

void CHoldWind::handle_key_down(win::Key key) {
    if (!win::is_window(m_hwnd)) return;
    // The mouse is busy: a press, a drag or a flick scroll is going on.
    if (m_mouse.left_down() || m_mouse.right_down() || m_mouse.flick_running()) return;
    // While the popup is up, keys do nothing on the shelf.
    if (m_popup && m_popup->shown()) return;
    const win::Modifiers held = win::modifiers_held();
    const KeyAction action = key_action(key, held);
    switch (action) {
    case KeyAction::none: return;
    // The list is fetched again because key_action tells only that some command has this key, and
    // several may share it.
    case KeyAction::command: run_key_commands(key_commands(key, held)); return;
    case KeyAction::back: run_shelf_button(shelf::kButtonBack); return;
    case KeyAction::forward: run_shelf_button(shelf::kButtonForward); return;
    case KeyAction::undo: run_shelf_button(shelf::kButtonUndo); return;
    case KeyAction::redo: run_shelf_button(shelf::kButtonRedo); return;
    case KeyAction::open_current: open_current_item(); return;
    case KeyAction::move_left:
    case KeyAction::move_right:
    case KeyAction::move_up:
    case KeyAction::move_down:
    case KeyAction::tier_first:
    case KeyAction::tier_last:
    case KeyAction::page_up:
    case KeyAction::page_down: move_current(action); return;
    case KeyAction::edit_title: edit_current_title(); return;
    case KeyAction::search: open_search_row(); return;
    case KeyAction::context_menu: open_current_menu(); return;
    case KeyAction::escape: escape_key(); return;
    }
}

// The current index belongs to the mouse state and is there after clicks too. This gives it only
// while the keyboard mark is on and the index still names an item, else -1.
int CHoldWind::keyboard_current() const {
    return m_keyboard_current && m_tana->valid_index(m_mouse.current_index()) ? m_mouse.current_index() : -1;
}

bool CHoldWind::shelf_button_enabled(int button) const {
    switch (button) {
    case shelf::kButtonBack: return m_history.can_go_back();
    case shelf::kButtonForward: return m_history.can_go_forward();
    case shelf::kButtonUndo: return m_tana->undo_possible();
    case shelf::kButtonRedo: return m_tana->redo_possible();
    default: return false;
    }
}

void CHoldWind::move_current(KeyAction move) {
    const int current = m_mouse.current_index();
    // The number of tiers on display is the page step, and the top-left item in view is where a
    // move starts when there is no current item.
    const int next = item_after_move(*m_tana, current, move, m_tana->disp_dan(), top_left_item_in_view(*m_tana));
    if (!m_tana->valid_index(next)) {
        // Nowhere to go: the current item shows at least where it is.
        if (m_tana->valid_index(current) && !m_keyboard_current) {
            m_keyboard_current = true;
            draw_shelf();
        }
        return;
    }
    // The editor belonged to the item left; an open input row stays.
    end_attr_edit();
    // As a click on the item: it alone is selected.
    m_tana->clear_selection();
    m_tana->select_item(next, true);
    // Mouse and keyboard share this one current item, so a click carries on from where the keys
    // stopped and the other way round.
    m_mouse.set_current_index(next);
    m_mouse.set_anchor_index(next);
    m_keyboard_current = true;
    // This only moves the view; the draw after it makes both the selection and the new view
    // visible.
    bring_into_view(next);
    draw_shelf();
}

void CHoldWind::bring_into_view(int index) {
    shelf::CHoldTana& tana = *m_tana;
    if (!tana.valid_index(index)) return;
    // The view is fitted before world_size is read, so the sums below work on the fitted values.
    render::fit_view(tana, false);
    const shelf::CHoldBind& item = tana.item(index);
    const shelf::Appearance& a = tana.appearance();
    const double pitch = a.m_dan_height;
    // A copy holding left, bottom, width and height. Changes to it take effect only through
    // set_view_origin at the end.
    std::array<double, 4> view = tana.world_size();
    // Vertically by whole tiers, as the tier scroll moves.
    const int lowest = static_cast<int>(std::trunc((view[1] + a.m_dan_thick) / pitch + 0.5));
    const int highest = lowest + std::max(tana.disp_dan(), 1) - 1;
    int bottom_tier = lowest;
    if (item.dan() < lowest) bottom_tier = item.dan();
    // An item above the view lands on its top tier: with 2 tiers shown and the item on tier 4, the
    // bottom tier becomes 4 - 2 + 1 = 3. An item below the view lands on the bottom tier.
    if (item.dan() > highest) bottom_tier = item.dan() - std::max(tana.disp_dan(), 1) + 1;
    // Done even when the item's tier was already in view, so a view between tiers snaps to a whole
    // one. With pitch 300, thickness 20 and bottom space 10, tier 1 gives 270, and the rounding
    // above reads that back as tier 1.
    view[1] = bottom_tier * pitch - a.m_dan_thick - a.m_bottom_aki;
    // Horizontally with a margin of a tenth of the view.
    const double margin = view[2] / 10;
    if (item.pos_x() < view[0])
        view[0] = item.pos_x() - margin;
    else if (item.pos_x() + item.width() > view[0] + view[2])
        view[0] = item.pos_x() + item.width() + margin - view[2];
    // For a view 500 wide and an item from 100 to 1000, the branch above gives 550, which hides
    // the left edge; this sets 50, so the item's start is what shows.
    if (item.pos_x() < view[0]) view[0] = item.pos_x() - margin;  // an item wider than the view
    tana.set_view_origin(render::clamped_view_x(tana, view[0]), view[1]);
}

// Gives the centre in client coordinates for the view as it stands, so bring_into_view has to come
// first if the item may be out of sight. The index must be valid. World y goes up, hence the
// top-left corner is the tier's bottom plus the item's height.
win::Point CHoldWind::item_client_centre(int index) const {
    const shelf::CHoldBind& item = m_tana->item(index);
    const double pitch = m_tana->appearance().m_dan_height;
    const platform::gfx::PointF top_left =
        render::world_to_screen(*m_tana, item.pos_x(), item.dan() * pitch + item.height());
    const platform::gfx::PointF size = render::world_to_screen(*m_tana, item.width(), item.height(), true);
    return {static_cast<int>(top_left.x + size.x / 2) + m_view_origin.x,
            static_cast<int>(top_left.y + size.y / 2) + m_view_origin.y};
}

void CHoldWind::open_current_item() {
    const int current = m_mouse.current_index();
    if (!m_tana->valid_index(current)) return;
    // The double click's handler is reused with the current item set as the pressed one, so Enter
    // and a double click open an item the same way.
    m_mouse.set_press_index(current);
    handle_double_click();
}

void CHoldWind::open_current_menu() {
    if (m_input_row->is_open()) return;
    const int current = m_mouse.current_index();
    win::Point at;
    int target = shelf::kHitShelf;
    if (m_tana->valid_index(current)) {
        // The view moves before the centre is taken, or the menu would open where the item used to
        // be.
        bring_into_view(current);
        draw_shelf();
        at = item_client_centre(current);
        target = current;
    } else {
        // The shelf's own menu in the middle of the view.
        at = {m_view_origin.x + static_cast<int>(m_tana->view_pixel_width() / 2),
              m_view_origin.y + static_cast<int>(m_tana->view_pixel_height() / 2)};
    }
    // Stands in for a right click at that point, so the menu's commands find their target as they
    // do with the mouse. The buttons are released at once; otherwise handle_key_down would take
    // the mouse as busy and ignore later keys.
    m_mouse.begin_right_press(at, target);
    m_mouse.release_buttons();
    if (target >= 0) m_keyboard_current = true;
    open_context_menu(win::client_to_screen(m_hwnd, at));
}

void CHoldWind::run_key_commands(const std::vector<KeyCommand>& found) {
    // Tried in table order, and at most one command runs. An item command that does not apply
    // passes the key on to the next, so one key can act on the current item or, failing that, on
    // the shelf.
    for (const KeyCommand& command : found) {
        if (!command.on_current_item) {
            run_command(command.id, 0);
            return;
        }
        if (run_for_current_item(command.id)) return;
    }
}

// False means that nothing was run or changed, and run_key_commands goes on to the next command.
bool CHoldWind::run_for_current_item(int command) {
    const int current = m_mouse.current_index();
    if (!m_tana->valid_index(current) || m_input_row->is_open()) return false;
    // Only a row the item's own menu offers at this grade.
    const menus::TargetKind kind = menus::target_kind(*m_tana, current);
    const std::vector<menus::MenuRow> rows = menus::menu_rows(kind, menu_context(kind));
    const bool offered = std::any_of(rows.begin(), rows.end(), [&](const menus::MenuRow& row) {
        return row.id == command && row.grade <= current_grade();
    });
    if (!offered) return false;
    const win::Point at = item_client_centre(current);
    // The command takes its target from the right press, as if picked from the item's menu, so the
    // press is set up before run_command.
    m_mouse.begin_right_press(at, current);
    m_mouse.release_buttons();
    run_command(command, 0);
    return true;
}

void CHoldWind::edit_current_title() {
    const int current = m_mouse.current_index();
    // The title is edited in the attribute bar, so without a visible bar the key does nothing.
    if (!m_tana->valid_index(current) || !m_atr_bar->shown()) return;
    close_input_row();
    bring_into_view(current);
    draw_shelf();
    begin_attr_edit(current, kColumnSpineText);
    // draw_shelf ran before the edit began, so the bar is drawn once more before the editor gets
    // the focus.
    win::WindowDrawing drawing(m_hwnd);
    draw_atr_bar(drawing.canvas());
    m_atr_bar->focus_editor();
    m_atr_bar->select_editor_text();
}

void CHoldWind::open_search_row() {
    if (m_input_row->is_open()) {
        // A row open for search gets the focus with its whole text selected. A row open for
        // another purpose is left alone, and the key does nothing.
        if (m_input_row->purpose() == kPurposeSearch) m_input_row->focus_editor();
        return;
    }
    win::WindowDrawing drawing(m_hwnd);
    open_input_row(m_text_choices.search_text(), kPurposeSearch, drawing.canvas());
}

// Each press undoes one thing only: first the open input row, then the attribute edit, then the
// keyboard mark.
void CHoldWind::escape_key() {
    if (m_input_row->is_open()) {
        // Goes the way of the NO button, so both close the row alike.
        handle_input_row(controls::kCommandInputNo, 0);
        return;
    }
    if (m_atr_bar->edit_column() != kNoEditColumn) {
        end_attr_edit();
        redraw_all();
        return;
    }
    if (m_keyboard_current) {
        // Only the mark goes; the current index and the selection stay, and the next move starts
        // from the same item.
        m_keyboard_current = false;
        draw_shelf();
    }
}

}  // namespace ui
