// The window settings in the settings file beside the executable: the one
// read at start-up, the writing of the sections, and the exit save.
#include <algorithm>
#include <climits>
#include <string>

#include "platform/fs/fs.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "store/key_file.h"
#include "store/path_helpers.h"
#include "ui/hold_wind.h"
#include "ui/program_folder.h"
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
    return folder + "\r\n" + platform::text::to_cp932("このフォルダには次回の表示位置を記録するファイル") + "\r\n" +
           file + "\r\n" + platform::text::to_cp932("がありません。");
}

}  // namespace

WindowSettings read_window_settings(std::string_view exe_dir) {
    WindowSettings s;
    store::CHoldini ini(std::string(exe_dir) + std::string(shelf::kStateFileName));
    if (ini.loaded()) {
        FrameRect& r = s.frame;
        // No number reads as INT_MIN: it tells a missing frame.
        const int left = ini.read_ini_int("wind_rect", "left", INT_MIN);
        r.stored = left != INT_MIN;
        if (r.stored) r.left = left;
        r.top = ini.read_ini_int("", "top", r.top);
        r.right = ini.read_ini_int("", "right", r.right);
        r.bottom = ini.read_ini_int("", "bottom", r.bottom);

        s.m_side_bar_sw = ini.read_ini_int("layout", "m_side_bar_sw", s.m_side_bar_sw);
        s.m_atr_bar_sw = ini.read_ini_int("", "m_atr_bar_sw", s.m_atr_bar_sw);
        s.m_binder_style = ini.read_ini_int("", "m_binder_style", s.m_binder_style);
        s.m_haikei_style = ini.read_ini_int("", "m_haikei_style", s.m_haikei_style);
        ShowStates& shows = s.shows;
        shows.pan = ini.read_ini_int("", "m_pan_button_show", shows.pan);
        shows.zoom = ini.read_ini_int("", "m_zoom_button_show", shows.zoom);
        shows.disp_icon = ini.read_ini_int("", "m_disp_icon_on_button_show", shows.disp_icon);
        shows.title = ini.read_ini_int("", "m_rd_title_button_show", shows.title);
        shows.short_title = ini.read_ini_int("", "m_rd_s_title_button_show", shows.short_title);
        shows.all = ini.read_ini_int("", "m_rd_title_button_all_show", shows.all);

        s.m_disp_image_by_icon = ini.read_ini_int("tana", "m_disp_image_by_icon", s.m_disp_image_by_icon);
        s.m_disp_icon_sw = ini.read_ini_int("", "m_disp_icon_sw", s.m_disp_icon_sw);
        s.m_back_open_sw = ini.read_ini_int("", "m_back_open_sw", s.m_back_open_sw);
        s.m_haikei_sw = ini.read_ini_int("", "m_haikei_sw", s.m_haikei_sw);
        s.m_seita_touka_sw = ini.read_ini_int("", "m_seita_touka_sw", s.m_seita_touka_sw);

        s.m_grade = ini.read_ini_int("etc", "m_grade", s.m_grade);
        ini.read_ini_string("", "m_homepos_dir", "", s.m_homepos_dir);
        ini.read_ini_string("update", "server", "", s.update.server);
        ini.read_ini_string("", "public_key", "", s.update.public_key);

        // A damaged or hand-edited file must not leave the program without
        // its pictures (a look other than the two built in) or its menus (a
        // grade below the lowest hides every row): values outside their
        // ranges are brought back into them, switches are on or off.
        if (s.m_haikei_style < 1 || s.m_haikei_style > 2) s.m_haikei_style = 1;
        s.m_binder_style = std::clamp(s.m_binder_style, 0, 2);
        s.m_grade = std::clamp(s.m_grade, 0, 3);
        for (int* sw : {&s.m_side_bar_sw, &s.m_atr_bar_sw, &s.m_disp_image_by_icon, &s.m_disp_icon_sw,
                        &s.m_back_open_sw, &s.m_haikei_sw, &s.m_seita_touka_sw})
            *sw = *sw != 0 ? 1 : 0;
        // Only read: nothing may be written back from here.
        ini.set_changed(false);
    }
    ShowStates& shows = s.shows;
    for (int* state : {&shows.pan, &shows.zoom, &shows.disp_icon, &shows.title, &shows.short_title})
        *state = as_show_state(*state);
    return s;
}

bool write_window_settings(const std::string& path, const WindowSettings& s, bool with_frame, std::string& error) {
    store::CHoldini ini(path);
    if (with_frame) {
        ini.write_ini_real("wind_rect", "left", s.frame.left);
        ini.write_ini_real("", "right", s.frame.right);
        ini.write_ini_real("", "top", s.frame.top);
        ini.write_ini_real("", "bottom", s.frame.bottom);
    }
    ini.write_ini_real("layout", "m_side_bar_sw", s.m_side_bar_sw);
    ini.write_ini_real("", "m_atr_bar_sw", s.m_atr_bar_sw);
    ini.write_ini_real("", "m_binder_style", s.m_binder_style);
    ini.write_ini_real("", "m_haikei_style", s.m_haikei_style);
    ini.write_ini_real("", "m_pan_button_show", s.shows.pan);
    ini.write_ini_real("", "m_zoom_button_show", s.shows.zoom);
    ini.write_ini_real("", "m_disp_icon_on_button_show", s.shows.disp_icon);
    ini.write_ini_real("", "m_rd_title_button_show", s.shows.title);
    ini.write_ini_real("", "m_rd_s_title_button_show", s.shows.short_title);
    ini.write_ini_real("", "m_rd_title_button_all_show", s.shows.all);

    ini.write_ini_real("tana", "m_back_open_sw", s.m_back_open_sw);
    ini.write_ini_real("", "m_seita_touka_sw", s.m_seita_touka_sw);
    ini.write_ini_real("", "m_disp_icon_sw", s.m_disp_icon_sw);
    ini.write_ini_real("", "m_disp_image_by_icon", s.m_disp_image_by_icon);
    ini.write_ini_real("", "m_haikei_sw", s.m_haikei_sw);

    ini.write_ini_real("etc", "m_grade", s.m_grade);
    ini.write_ini_string("", "m_homepos_dir", s.m_homepos_dir);

    if (!ini.flush()) {
        // Kept as it was on disk; the caller tells the user why.
        error = ini.last_error();
        ini.set_changed(false);
        return false;
    }
    if (!platform::fs::is_hidden(path)) platform::fs::set_hidden(path, true);
    return true;
}

void apply_shelf_switches(const WindowSettings& settings, shelf::CHoldTana& shelf) {
    shelf.set_binder_style(settings.m_binder_style);
    shelf.set_disp_icon_sw(settings.m_disp_icon_sw == 1);
    shelf.set_disp_image_by_icon(settings.m_disp_image_by_icon == 1);
    shelf.set_back_open_sw(settings.m_back_open_sw == 1);
    shelf.set_haikei_sw(settings.m_haikei_sw == 1);
    shelf.set_seita_touka_sw(settings.m_seita_touka_sw == 1);
}

void take_shelf_switches(const shelf::CHoldTana& shelf, WindowSettings& settings) {
    settings.m_binder_style = shelf.binder_style();
    settings.m_disp_icon_sw = shelf.disp_icon_sw();
    settings.m_disp_image_by_icon = shelf.disp_image_by_icon();
    settings.m_back_open_sw = shelf.back_open_sw();
    settings.m_haikei_sw = shelf.haikei_sw();
    settings.m_seita_touka_sw = shelf.seita_touka_sw();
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

platform::win::Rect first_frame_rect(const platform::win::Rect& work, double share) {
    const FrameRect fallback;
    const platform::win::Rect plain{0, 0, fallback.right, fallback.bottom};
    if (share <= 0 || work.width() <= 0 || work.height() <= 0) return plain;
    const int width = std::min(std::max(static_cast<int>(work.width() * share), plain.width()), work.width());
    const int height = std::min(std::max(static_cast<int>(work.height() * share), plain.height()), work.height());
    const int x = work.left + (work.width() - width) / 2;
    const int y = work.top + (work.height() - height) / 2;
    return {x, y, x + width, y + height};
}

bool frame_rect_storable(const platform::win::Rect& r) {
    return r.left >= 0 && r.right >= r.left + kMinimumFrameWidth && r.top >= 0 &&
           r.bottom >= r.top + kMinimumFrameHeight;
}

std::string CHoldWind::settings_file_path() const { return m_exe_dir + std::string(shelf::kStateFileName); }

void CHoldWind::save_settings() {
    // A failure is told by the save itself; the settings are saved anyway.
    (void)m_tana->write_folder();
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
    // An installed program's folder in the configuration folder is made by
    // its first settings save.
    make_folder_path(m_exe_dir);

    m_settings = settings_to_save();
    WindowSettings& s = m_settings;
    const platform::win::Rect frame = platform::win::window_rect(m_frame_hwnd);
    const bool with_frame = platform::win::is_window(m_frame_hwnd) && frame_rect_storable(frame);
    if (with_frame) s.frame = {frame.left, frame.top, frame.right, frame.bottom};

    std::string error;
    if (!write_window_settings(path, s, with_frame, error)) {
        // Kept changed, so a later save tries again; the user hears why.
        shelf::MessageBoxRequest report;
        report.text = path + "\r\n" + error;
        report.title = platform::text::to_cp932("設定ファイルを書けません");
        message_box(report);
    }
}

WindowSettings CHoldWind::settings_to_save() const {
    WindowSettings s = m_settings;
    s.m_side_bar_sw = m_side_bar->bar().sw();
    s.m_atr_bar_sw = m_atr_bar->bar().sw();
    s.shows = m_side_bar->show_states();
    take_shelf_switches(*m_tana, s);
    s.m_grade = current_grade();
    s.m_homepos_dir = stored_home_position(m_tana->homepos_dir(), m_exe_dir);
    return s;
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
