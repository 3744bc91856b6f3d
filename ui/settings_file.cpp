// The window settings in the settings file beside the executable: the show
// states read when the windows are made, and the exit save.
#include <algorithm>
#include <string>

#include "controls/d4_button.h"
#include "controls/hold_popup.h"
#include "controls/p_button.h"
#include "controls/r_button.h"
#include "platform/fs/fs.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "store/key_file.h"
#include "store/path_helpers.h"
#include "ui/hold_wind.h"
#include "ui/settings_file.h"

namespace ui {

namespace {

constexpr int kMinimumFrameWidth = 132;
constexpr int kMinimumFrameHeight = 38;

int as_show_state(int stored) { return stored != 0 ? kShown : kHidden; }

std::string permission_text(const std::string& settings_path) {
    const auto slash = settings_path.rfind('/');
    const std::string folder = settings_path.substr(0, slash + 1);
    const std::string file = settings_path.substr(slash + 1);
    return folder + "\r\n" +
           platform::text::to_cp932("このフォルダには次回の表示位置を記録するファイル") + "\r\n" +
           file + "\r\n" + platform::text::to_cp932("がありません。");
}

}  // namespace

FrameRect read_frame_rect(std::string_view exe_dir) {
    FrameRect rect;
    store::CHoldini ini(std::string(exe_dir) + std::string(shelf::kStateFileName));
    if (!ini.loaded()) return rect;
    rect.left = ini.read_ini_int("wind_rect", "left", rect.left);
    rect.top = ini.read_ini_int("", "top", rect.top);
    rect.right = ini.read_ini_int("", "right", rect.right);
    rect.bottom = ini.read_ini_int("", "bottom", rect.bottom);
    ini.set_changed(false);
    return rect;
}

platform::win::Rect frame_window_rect(const FrameRect& stored) {
    const int x = std::max(stored.left, 0);
    const int y = std::max(stored.top, 0);
    const int width = std::max(stored.right, stored.left + kMinimumFrameWidth) - stored.left;
    const int height = std::max(stored.bottom, stored.top + kMinimumFrameHeight) - stored.top;
    return {x, y, x + width, y + height};
}

platform::win::Rect fit_frame_to_screen(const platform::win::Rect& frame, const platform::win::Rect& work) {
    if (work.width() <= 0 || work.height() <= 0) return frame;
    const int width = std::min(frame.width(), std::max(work.width(), kMinimumFrameWidth));
    const int height = std::min(frame.height(), std::max(work.height(), kMinimumFrameHeight));
    const int x = std::clamp(frame.left, std::min(work.left, frame.left), std::max(work.left, work.right - width));
    const int y = std::clamp(frame.top, std::min(work.top, frame.top), std::max(work.top, work.bottom - height));
    return {x, y, x + width, y + height};
}

bool frame_rect_storable(const platform::win::Rect& r) {
    return r.left >= 0 && r.right >= r.left + kMinimumFrameWidth && r.top >= 0 &&
           r.bottom >= r.top + kMinimumFrameHeight;
}

ShowStates read_show_states(std::string_view exe_dir) {
    ShowStates states;
    store::CHoldini ini(std::string(exe_dir) + std::string(shelf::kStateFileName));
    if (ini.loaded()) {
        states.pan = ini.read_ini_int("layout", "m_pan_button_show", states.pan);
        states.zoom = ini.read_ini_int("", "m_zoom_button_show", states.zoom);
        states.disp_icon = ini.read_ini_int("", "m_disp_icon_on_button_show", states.disp_icon);
        states.title = ini.read_ini_int("", "m_rd_title_button_show", states.title);
        states.short_title = ini.read_ini_int("", "m_rd_s_title_button_show", states.short_title);
        states.all = ini.read_ini_int("", "m_rd_title_button_all_show", states.all);
        ini.set_changed(false);
    }
    states.pan = as_show_state(states.pan);
    states.zoom = as_show_state(states.zoom);
    states.disp_icon = as_show_state(states.disp_icon);
    states.title = as_show_state(states.title);
    states.short_title = as_show_state(states.short_title);
    return states;
}

std::string CHoldWind::settings_file_path() const {
    return m_exe_dir + std::string(shelf::kStateFileName);
}

void CHoldWind::save_settings() {
    m_tana->write_folder();
    if (m_setting_changed != 1) return;

    const std::string path = settings_file_path();
    if (!platform::fs::exists(path)) {
        shelf::MessageBoxRequest question;
        question.text = permission_text(path);
        question.title = "PERMISSION (exe)";
        question.type = shelf::BoxType::two_buttons;
        question.first_label = platform::text::to_cp932("作成する");
        question.second_label = platform::text::to_cp932("キャンセル");
        if (message_box(question) != shelf::kAnswerOk) return;
    }

    store::CHoldini ini(path);
    const platform::win::Rect frame = platform::win::window_rect(m_frame_hwnd);
    if (platform::win::is_window(m_frame_hwnd) && frame_rect_storable(frame)) {
        ini.write_ini_real("wind_rect", "left", frame.left);
        ini.write_ini_real("", "right", frame.right);
        ini.write_ini_real("", "top", frame.top);
        ini.write_ini_real("", "bottom", frame.bottom);
    }
    ini.write_ini_real("layout", "m_side_bar_sw", m_side_bar.sw);
    ini.write_ini_real("", "m_atr_bar_sw", m_atr_bar.sw);
    ini.write_ini_real("", "m_binder_style", m_tana->m_binder_style);
    ini.write_ini_real("", "m_haikei_style", m_haikei_style);
    ini.write_ini_real("", "m_pan_button_show", m_pan_button->show_state());
    ini.write_ini_real("", "m_zoom_button_show", m_zoom_button->show_state());
    ini.write_ini_real("", "m_disp_icon_on_button_show", m_disp_icon_button->show_state());
    ini.write_ini_real("", "m_rd_title_button_show", m_title_radio->show_state());
    ini.write_ini_real("", "m_rd_s_title_button_show", m_s_title_radio->show_state());
    ini.write_ini_real("", "m_rd_title_button_all_show", m_rd_title_button_all_show);

    ini.write_ini_real("tana", "m_back_open_sw", m_tana->m_back_open_sw);
    ini.write_ini_real("", "m_seita_touka_sw", m_tana->m_seita_touka_sw);
    ini.write_ini_real("", "m_disp_icon_sw", m_tana->m_disp_icon_sw);
    ini.write_ini_real("", "m_disp_image_by_icon", m_tana->m_disp_image_by_icon);
    ini.write_ini_real("", "m_haikei_sw", m_tana->m_haikei_sw);

    ini.write_ini_real("etc", "m_grade", current_grade());
    ini.write_ini_string("", "m_homepos_dir", stored_home_position(m_tana->m_homepos_dir, m_exe_dir));

    if (!ini.flush()) {
        // Kept changed, so a later save tries again; the user hears why.
        shelf::MessageBoxRequest report;
        report.text = path + "\r\n" + ini.last_error();
        report.title = platform::text::to_cp932("設定ファイルを書けません");
        message_box(report);
        ini.set_changed(false);
        return;
    }
    if (!platform::fs::is_hidden(path)) platform::fs::set_hidden(path, true);
}

std::string stored_home_position(std::string_view home, std::string_view exe_dir) {
    if (home.empty()) return {};
    return store::to_stored_path(store::relative_path(home, exe_dir, store::PathStyle::posix));
}

std::string absolute_home_position(std::string_view stored, std::string_view exe_dir) {
    if (stored.empty()) return {};
    return store::absolute_path(store::from_stored_path(stored), exe_dir, store::PathStyle::posix);
}

}  // namespace ui
