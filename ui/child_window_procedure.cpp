// The procedure of the child window that covers the frame: paint and size,
// the mouse, the commands (through the command table), the radio groups,
// the settings entry and the window-to-window transfer. Each message is
// unpacked here and handed to a named handler.
#include "platform/win/messages.h"
#include "platform/win/window_system.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

win::Result CHoldWind::window_procedure(win::Window window, win::MessageId id, win::Param first, win::Param second) {
    switch (id) {
    case win::msg::size: handle_size(); return win::default_procedure(window, id, first, second);
    case win::msg::paint: handle_paint(*win::param_pointer<platform::gfx::Canvas>(first)); return 0;
    case win::msg::mouse_move: handle_mouse_move(win::unpack_point(second)); return 0;
    case win::msg::create:
    case win::msg::erase:
    case win::msg::files_dropped: return 0;
    case win::msg::left_press: handle_left_press(win::unpack_point(second), first); return 0;
    case win::msg::left_release: handle_left_release(win::unpack_point(second)); return 0;
    case win::msg::left_double_click: handle_double_click(); return 0;
    case win::msg::right_press: handle_right_press(win::unpack_point(second)); return 0;
    case win::msg::right_release: handle_right_release(win::unpack_point(second)); return 0;
    case win::msg::key_down: handle_key_down(static_cast<win::Key>(first)); return 0;
    case win::msg::key_up: return 0;
    case win::msg::wheel: {
        const int flags = win::low_half(first);
        handle_wheel(win::high_half(first),
                     (flags & win::mouse_flag::control) != 0 || win::is_key_held(win::Key::control));
        return 0;
    }
    case wind_msg::command: run_command(static_cast<int>(first), second); return 0;
    case wind_msg::title_group:
    case wind_msg::short_title_group: choose_attribute(static_cast<int>(first)); return 0;
    case wind_msg::text_kind_group: choose_text_kind(static_cast<int>(first)); return 0;
    case wind_msg::input_row: handle_input_row(first, second); return 0;
    case wind_msg::input_row_ok: m_input_row->press_enter(); return 0;
    case wind_msg::settings_entry:
        m_mouse.release_buttons();
        open_settings_menu();
        return 0;
    case wind_msg::transfer: return on_transfer(first, second);
    case wind_msg::disk_changed: handle_disk_changed(); return 0;
    case wind_msg::pictures_ready: handle_pictures_ready(); return 0;
    default: return win::default_procedure(window, id, first, second);
    }
}

void CHoldWind::handle_size() {
    redraw_all();
    m_setting_changed = 1;
}

void CHoldWind::handle_paint(platform::gfx::Canvas& dc) {
    // The flag is up only while redraw_all draws on the message's canvas, so code reached from
    // there can tell a paint from other redraws.
    m_painting = 1;
    redraw_all(dc);
    m_painting = 0;
}

void CHoldWind::run_command(int command, win::Param second) {
    // A command that arrives once the window is gone is dropped before any handler can touch it.
    if (!win::is_window(m_hwnd)) return;
    m_commands.run(*this, {command, second});
}

}  // namespace ui
