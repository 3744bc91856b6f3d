// The procedure of the child window that covers the frame: paint and size,
// the mouse, the commands of the bars' controls, the radio groups, the
// settings entry and the window-to-window transfer. Each message is unpacked
// here and handed to a named handler.
#include "controls/command_ids.h"
#include "controls/p_button.h"
#include "platform/text/codec.h"
#include "platform/win/messages.h"
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

win::Result CHoldWind::window_procedure(win::Window window, win::MessageId id, win::Param first,
                                        win::Param second) {
    switch (id) {
    case win::msg::size:
        handle_size();
        return win::default_procedure(window, id, first, second);
    case win::msg::paint:
        handle_paint(*win::param_pointer<platform::gfx::Canvas>(first));
        return 0;
    case win::msg::mouse_move:
        handle_mouse_move(win::unpack_point(second));
        return 0;
    case win::msg::create:
    case win::msg::erase:
    case win::msg::files_dropped:
        return 0;
    case win::msg::left_press:
        handle_left_press(win::unpack_point(second), first);
        return 0;
    case win::msg::left_release:
        handle_left_release(win::unpack_point(second));
        return 0;
    case win::msg::left_double_click:
        handle_double_click();
        return 0;
    case win::msg::right_press:
        handle_right_press(win::unpack_point(second));
        return 0;
    case win::msg::right_release:
        handle_right_release(win::unpack_point(second));
        return 0;
    case win::msg::wheel: {
        const int flags = win::low_half(first);
        handle_wheel(win::high_half(first), (flags & win::mouse_flag::control) != 0 ||
                                                win::is_key_held(win::Key::control));
        return 0;
    }
    case wind_msg::command:
        run_command(static_cast<int>(first), second);
        return 0;
    case wind_msg::settings_entry:
        m_lbutton_down = m_drag_clock_started = m_rbutton_down = 0;
        m_ctrl_at_press = m_shift_at_press = 0;
        open_settings_menu();
        return 0;
    case wind_msg::transfer:
        return on_transfer(first, second);
    default:
        return win::default_procedure(window, id, first, second);
    }
}

void CHoldWind::handle_size() {
    redraw_all();
    m_setting_changed = 1;
}

void CHoldWind::handle_paint(platform::gfx::Canvas& dc) {
    m_painting = 1;
    redraw_all(dc);
    m_painting = 0;
}

void CHoldWind::run_command(int command, win::Param) {
    if (!win::is_window(m_hwnd)) return;
    switch (command) {
    case wind_cmd::pan_up:
    case wind_cmd::pan_down: {
        {
            win::WindowDrawing drawing(m_hwnd);
            scroll_tiers(drawing.canvas(), command == wind_cmd::pan_up ? 1 : -1);
        }
        draw_shelf();
        return;
    }
    case wind_cmd::pan_right:
    case wind_cmd::pan_left: {
        {
            win::WindowDrawing drawing(m_hwnd);
            scroll_page(drawing.canvas(), command == wind_cmd::pan_right ? 1 : -1);
        }
        draw_shelf();
        return;
    }
    case wind_cmd::zoom_out:
    case wind_cmd::zoom_in:
        m_tana->m_disp_dan += command == wind_cmd::zoom_out ? 1 : -1;
        m_tana->m_dirty = 1;
        draw_shelf();
        return;
    case wind_cmd::atr_bar:
        m_atr_bar.sw = m_atr_bar_button->state();
        m_setting_changed = 1;
        redraw_all();
        return;
    case wind_cmd::side_bar:
        m_side_bar.sw = m_side_bar_button->state();
        m_setting_changed = 1;
        redraw_all();
        return;
    case wind_cmd::disp_icon:
        m_tana->m_disp_icon_sw = m_disp_icon_button->state();
        m_setting_changed = 1;
        redraw_all();
        return;
    case wind_cmd::enter_folder:
    case wind_cmd::enter_folder_new_window:
    case wind_cmd::enter_jump:
    case wind_cmd::enter_jump_new_window:
    case wind_cmd::upper_folder:
    case wind_cmd::jump_elsewhere:
        run_navigation_command(command);
        draw_shelf();
        return;
    default:
        return;  // a command no handler knows does nothing
    }
}

void CHoldWind::open_settings_menu() {
    shelf::MessageBoxRequest note;
    note.title = platform::text::to_cp932("設定");
    note.text = platform::text::to_cp932("設定メニューはまだありません。");
    message_box(note);
}

}  // namespace ui
