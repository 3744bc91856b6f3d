// Opening the settings menu from the side bar's settings entry, and the
// site the menu's help, manual and update rows hand to services/.
#include "controls/hold_popup.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "ui/hold_wind.h"
#include "ui/message_boxes.h"

namespace ui {

namespace win = platform::win;

void CHoldWind::open_settings_menu() {
    m_side_bar->clear_settings_entry();
    if (m_input_row->is_open() || !m_popup) return;
    if (m_popup->shown()) m_popup->hide();
    // Halfway between the cursor and the frame's centre, so that the menu
    // stays inside the frame when the cursor is in the side bar.
    const win::Point cursor = win::cursor_position();
    const win::Rect frame = win::window_rect(m_frame_hwnd);
    const int x = ((frame.left + frame.right) / 2 + cursor.x) / 2;
    const int y = ((frame.top + frame.bottom) / 2 + cursor.y) / 2;
    show_settings_menu(x, y);
}

menus::SettingsMenuContext CHoldWind::settings_menu_context() const {
    using platform::text::to_utf8;
    menus::SettingsMenuContext c;
    c.binder_style = m_tana->binder_style();
    c.haikei_style = m_settings.m_haikei_style;
    c.shows = m_side_bar->show_states();
    c.disp_icon_sw = m_tana->disp_icon_sw();
    c.disp_image_by_icon = m_tana->disp_image_by_icon();
    c.gdiout = m_gdiout;
    c.grade = current_grade();
    c.exe_dir = to_utf8(m_exe_dir);
    c.shown_folder = to_utf8(m_tana->folder());
    c.home_position = to_utf8(m_tana->homepos_dir());
    return c;
}

void CHoldWind::show_settings_menu(int x, int y) {
    if (!m_popup) return;
    menus::fill_menu(*m_popup, menus::settings_menu_rows(settings_menu_context()));
    m_popup->show(1, x, y);
}

TaskSite CHoldWind::task_site() const {
    TaskSite site;
    site.owner = m_hwnd;
    site.look = box_look();
    site.exe_dir = m_exe_dir;
    site.temp_dir = m_temp_dir;
    site.update_server = m_settings.update.server;
    site.update_public_key = m_settings.update.public_key;
    return site;
}

}  // namespace ui
