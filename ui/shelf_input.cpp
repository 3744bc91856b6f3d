// Mouse input on the shelf: point conversions, the hit test, the press
// filtering, the release on shelf buttons, the right button and the wheel.
// What a press, a drag and a release do to the items is in
// ui/selection_drag.cpp.
#include "ui/shelf_input.h"

#include <cmath>

#include "controls/hold_popup.h"
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"
#include "render/view_fit.h"
#include "shelf/shelf.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

int face_column(const shelf::CHoldTana& shelf, const shelf::CHoldBind& item, double x, double y) {
    const shelf::ItemDrawing& d = item.drawing();
    // World boxes are (left, bottom, width, height), edges included.
    auto inside = [x, y](const shelf::DrawBox& b) {
        return x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height;
    };
    if (item.item_class() == shelf::kClassFolder && !d.with_picture) {
        const double dx = x - d.result_centre.x;
        const double dy = y - d.result_centre.y;
        if (dx * dx + dy * dy < d.result_radius * d.result_radius) return kColumnResultColour;
        const bool counted = item.surface_paper_count() != 0 || item.surface_dir_count() != 0;
        if (counted && shelf.appearance().m_stage_sw != 0 && inside(d.stage_box)) return kColumnStageColour;
        if (counted && shelf.appearance().m_kind_sw >= 1 && inside(d.kind_box)) return kColumnKindColour;
    }
    return inside(d.lower_text_strip) ? kColumnLowerText : kColumnSpineText;
}

bool point_in_bar(const double rect[4], win::Point point) {
    return point.x >= rect[0] && point.x <= rect[0] + rect[2] && point.y >= rect[1] && point.y <= rect[1] + rect[3];
}

// ---- conversions and the hit test ------------------------------------------

platform::gfx::PointF CHoldWind::client_to_shelf_area(win::Point client) const {
    return {static_cast<double>(client.x - m_view_origin.x), static_cast<double>(client.y - m_view_origin.y)};
}

WorldPoint CHoldWind::shelf_area_to_world(platform::gfx::PointF area) const {
    const platform::gfx::PointF world = render::screen_to_world(*m_tana, area.x, area.y);
    return {world.x, world.y};
}

WorldPoint CHoldWind::client_to_world(win::Point client) const {
    return shelf_area_to_world(client_to_shelf_area(client));
}

int CHoldWind::hit_test(win::Point client) const {
    const platform::gfx::PointF area = client_to_shelf_area(client);
    // The buttons count by the state they stand for now, not by the last
    // drawing, so a button can never be hit while it has nothing to do.
    for (const shelf::ShelfButton& b : m_tana->buttons()) {
        const bool enabled = shelf_button_enabled(b.id);
        if (enabled && area.x >= b.x && area.x <= b.x + b.width && area.y >= b.y && area.y <= b.y + b.height)
            return b.id;
    }
    const WorldPoint world = shelf_area_to_world(area);
    return m_tana->hit_item(world.x, world.y);
}

// ---- left button -------------------------------------------------------------

void CHoldWind::handle_left_press(win::Point client, win::Param flags) {
    if (m_mouse.flick_running()) {
        // A running flick scroll sees this and stops; the press does nothing else.
        m_mouse.stop_flick();
        m_mouse.set_left_down(false);
        return;
    }
    if (m_side_bar->bar().covers(client) || m_atr_bar->bar().covers(client)) return;
    if (m_mouse.right_down()) return;
    m_keyboard_current = false;

    PressKeys keys;
    keys.ctrl = (flags & win::mouse_flag::control) != 0 || win::is_key_held(win::Key::control);
    keys.shift = (flags & win::mouse_flag::shift) != 0 || win::is_key_held(win::Key::shift);
    m_mouse.begin_left_press(keys, client_to_world(client), hit_test(client));
    // Items and empty tier space go on to the selection; buttons, boards and
    // the outside change nothing more.
    const int hit = m_mouse.press_index();
    if ((hit >= 0 && hit <= kShelfButtonCodes) || hit == shelf::kHitShelf) on_left_press(client, keys);

    if (win::is_window(m_hwnd)) {
        win::WindowDrawing drawing(m_hwnd);
        draw_atr_bar(drawing.canvas());
    }
    m_atr_bar->focus_editor();
    m_mouse.note_press_point(client);
    win::set_capture(m_hwnd);
}

void CHoldWind::handle_mouse_move(win::Point client) {
    if (m_mouse.left_down() && m_mouse.press_index() <= kShelfButtonCodes) on_mouse_move(client);
}

void CHoldWind::handle_left_release(win::Point client) { on_left_release(client); }

void CHoldWind::release_on_shelf_button(win::Point client) {
    const int button = m_mouse.press_index();
    if (button <= kShelfButtonCodes) return;
    if (hit_test(client) != button) return;
    run_shelf_button(button);
}

void CHoldWind::run_shelf_button(int button) {
    if (!shelf_button_enabled(button)) return;
    switch (button) {
    case shelf::kButtonBack: go_back(); return;
    case shelf::kButtonForward: go_forward(); return;
    case shelf::kButtonUndo:
    case shelf::kButtonRedo:
        if (button == shelf::kButtonUndo)
            m_tana->undo();
        else
            m_tana->redo();
        m_mouse.forget_targets();
        close_input_row();
        m_tana->arrange();
        draw_shelf();
        return;
    default: return;
    }
}

// ---- right button and wheel ------------------------------------------------

void CHoldWind::handle_right_press(win::Point client) {
    if (m_mouse.left_down()) return;
    if (m_popup && m_popup->shown()) m_popup->hide();
    m_mouse.begin_right_press(client, hit_test(client));
}

void CHoldWind::handle_right_release(win::Point) {
    if (m_mouse.left_down() || !m_mouse.right_down()) return;
    m_mouse.release_buttons();
    win::release_capture();
    // The menu belongs to the press point, wherever the mouse went since.
    open_context_menu(win::client_to_screen(m_hwnd, m_mouse.menu_point()));
}

void CHoldWind::handle_wheel(int delta, bool ctrl) {
    if (m_mouse.left_down() || m_mouse.right_down()) return;
    if (ctrl) {
        m_tana->show_tiers(m_tana->disp_dan() + (delta > 0 ? -1 : 1));
    } else if (win::is_window(m_hwnd)) {
        win::WindowDrawing drawing(m_hwnd);
        scroll_tiers(drawing.canvas(), delta > 0 ? 1 : -1);
    }
    draw_shelf();
}

}  // namespace ui
