// The window settings in the settings file beside the executable: the one
// read at start-up, the writing of the sections, and the exit save.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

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

// Smallest frame the program opens, fits or remembers. frame_window_rect, fit_frame_to_screen and
// frame_rect_storable share these two values, so a rectangle that passes the test for saving is
// reopened by frame_window_rect with its size unchanged.
constexpr int kMinimumFrameWidth = 132;
constexpr int kMinimumFrameHeight = 38;

// Folds a hand-edited value such as 1 into kShown, because the settings menu compares the states
// with kShown exactly and would otherwise show the entry as off.
int as_show_state(int stored) { return stored != 0 ? kShown : kHidden; }

std::string permission_text(const std::string& settings_path) {
    const auto slash = settings_path.rfind('/');
    const std::string folder = settings_path.substr(0, slash + 1);
    const std::string file = settings_path.substr(slash + 1);
    return folder + "\r\n" + platform::text::to_cp932("このフォルダには次回の表示位置を記録するファイル") + "\r\n" +
           file + "\r\n" + platform::text::to_cp932("がありません。");
}

// Every key of the settings file, in the order a new file lists them: where
// it is stored, its default, the range a stored value is brought into and
// the field it fills. A damaged or hand-edited file must not leave the
// program without its pictures (a look other than the two built in) or its
// menus (a grade below the lowest hides every row).
enum class Range { any, on_off, show_state, binder_style, look, grade };
enum class Stored { always, with_frame, read_only };

struct SettingKey {
    const char* section;
    const char* key;
    int number_default;
    Range range;
    int& (*number)(WindowSettings&);
    const char* text_default = nullptr;  // a text key when set
    std::string& (*text)(WindowSettings&) = nullptr;
    Stored stored = Stored::always;
};

// A number key and a text key of the table.
constexpr SettingKey number_key(const char* section, const char* key, int value, Range range,
                                int& (*field)(WindowSettings&), Stored stored = Stored::always) {
    return {section, key, value, range, field, nullptr, nullptr, stored};
}
constexpr SettingKey text_key(const char* section, const char* key, std::string& (*field)(WindowSettings&),
                              Stored stored = Stored::always) {
    return {section, key, 0, Range::any, nullptr, "", field, stored};
}

using S = WindowSettings;
constexpr SettingKey kSettingKeys[] = {
    number_key(
        "wind_rect", "left", 0, Range::any, [](S& s) -> int& { return s.frame.left; }, Stored::with_frame),
    number_key(
        "wind_rect", "right", 640, Range::any, [](S& s) -> int& { return s.frame.right; }, Stored::with_frame),
    number_key(
        "wind_rect", "top", 0, Range::any, [](S& s) -> int& { return s.frame.top; }, Stored::with_frame),
    number_key(
        "wind_rect", "bottom", 540, Range::any, [](S& s) -> int& { return s.frame.bottom; }, Stored::with_frame),
    number_key("layout", "m_side_bar_sw", 1, Range::on_off, [](S& s) -> int& { return s.m_side_bar_sw; }),
    number_key("layout", "m_atr_bar_sw", 1, Range::on_off, [](S& s) -> int& { return s.m_atr_bar_sw; }),
    number_key("layout", "m_binder_style", 0, Range::binder_style, [](S& s) -> int& { return s.m_binder_style; }),
    number_key("layout", "m_haikei_style", 2, Range::look, [](S& s) -> int& { return s.m_haikei_style; }),
    number_key("layout", "m_pan_button_show", kShown, Range::show_state, [](S& s) -> int& { return s.shows.pan; }),
    number_key("layout", "m_zoom_button_show", kShown, Range::show_state, [](S& s) -> int& { return s.shows.zoom; }),
    number_key("layout", "m_disp_icon_on_button_show", kShown, Range::show_state,
               [](S& s) -> int& { return s.shows.disp_icon; }),
    number_key("layout", "m_rd_title_button_show", kShown, Range::show_state,
               [](S& s) -> int& { return s.shows.title; }),
    number_key("layout", "m_rd_s_title_button_show", kHidden, Range::show_state,
               [](S& s) -> int& { return s.shows.short_title; }),
    number_key("layout", "m_rd_title_button_all_show", 1, Range::any, [](S& s) -> int& { return s.shows.all; }),
    number_key("tana", "m_back_open_sw", 0, Range::on_off, [](S& s) -> int& { return s.m_back_open_sw; }),
    number_key("tana", "m_seita_touka_sw", 1, Range::on_off, [](S& s) -> int& { return s.m_seita_touka_sw; }),
    number_key("tana", "m_disp_icon_sw", 1, Range::on_off, [](S& s) -> int& { return s.m_disp_icon_sw; }),
    number_key("tana", "m_disp_image_by_icon", 0, Range::on_off, [](S& s) -> int& { return s.m_disp_image_by_icon; }),
    number_key("tana", "m_haikei_sw", 0, Range::on_off, [](S& s) -> int& { return s.m_haikei_sw; }),
    number_key("etc", "m_grade", 3, Range::grade, [](S& s) -> int& { return s.m_grade; }),
    text_key("etc", "m_homepos_dir", [](S& s) -> std::string& { return s.m_homepos_dir; }),
    // Set by whoever installs the program; the exit save keeps them as they are.
    text_key(
        "update", "server", [](S& s) -> std::string& { return s.update.server; }, Stored::read_only),
    text_key(
        "update", "public_key", [](S& s) -> std::string& { return s.update.public_key; }, Stored::read_only),
};

int in_range(int value, Range range) {
    switch (range) {
    case Range::any: return value;
    case Range::on_off: return value != 0 ? 1 : 0;
    case Range::show_state: return as_show_state(value);
    case Range::binder_style: return std::clamp(value, 0, 2);
    case Range::look: return value < 1 || value > 2 ? 1 : value;
    case Range::grade: return std::clamp(value, 0, 3);
    }
    return value;
}

}  // namespace

WindowSettings::WindowSettings() {
    for (const SettingKey& k : kSettingKeys) {
        if (k.text)
            k.text(*this) = k.text_default;
        else
            k.number(*this) = k.number_default;
    }
}

std::vector<SettingKeyInfo> setting_keys() {
    std::vector<SettingKeyInfo> keys;
    for (const SettingKey& k : kSettingKeys) {
        SettingKeyInfo info;
        info.section = k.section;
        info.key = k.key;
        info.text = k.text != nullptr;
        info.written = k.stored != Stored::read_only;
        info.with_frame = k.stored == Stored::with_frame;
        info.number_default = k.number_default;
        const int d = k.number_default;
        switch (k.range) {
        case Range::any: info.other_value = d + 7; break;
        case Range::on_off: info.other_value = d == 0 ? 1 : 0; break;
        case Range::show_state: info.other_value = d == kShown ? kHidden : kShown; break;
        case Range::binder_style: info.other_value = d == 2 ? 1 : 2; break;
        case Range::look: info.other_value = d == 1 ? 2 : 1; break;
        case Range::grade: info.other_value = d == 0 ? 1 : 0; break;
        }
        keys.push_back(info);
    }
    return keys;
}

WindowSettings read_window_settings(std::string_view exe_dir) {
    WindowSettings s;
    store::CHoldini ini(std::string(exe_dir) + std::string(shelf::kStateFileName));
    if (!ini.loaded()) return s;
    // No number reads as INT_MIN: it tells a missing frame.
    s.frame.stored = ini.read_ini_int("wind_rect", "left", INT_MIN) != INT_MIN;
    for (const SettingKey& k : kSettingKeys) {
        if (k.text) {
            ini.read_ini_string(k.section, k.key, k.text_default, k.text(s));
        } else {
            k.number(s) = in_range(ini.read_ini_int(k.section, k.key, k.number_default), k.range);
        }
    }
    // Only read: nothing may be written back from here.
    ini.set_changed(false);
    return s;
}

bool write_window_settings(const std::string& path, const WindowSettings& settings, bool with_frame,
                           std::string& error) {
    store::CHoldini ini(path);
    WindowSettings s = settings;  // the table's fields are reached through a writable record
    for (const SettingKey& k : kSettingKeys) {
        if (k.stored == Stored::read_only || (k.stored == Stored::with_frame && !with_frame)) continue;
        if (k.text)
            ini.write_ini_string(k.section, k.key, k.text(s));
        else
            ini.write_ini_real(k.section, k.key, k.number(s));
    }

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

// The size is computed from the stored edges before the origin is corrected, so a frame is moved
// and not cut: left -50 and right 600 give x 0 and width 650. Too small a frame grows to the right
// and downwards: left 100 and right 150 give width 132.
platform::win::Rect frame_window_rect(const FrameRect& stored) {
    const int x = std::max(stored.left, 0);
    const int y = std::max(stored.top, 0);
    const int width = std::max(stored.right, stored.left + kMinimumFrameWidth) - stored.left;
    const int height = std::max(stored.bottom, stored.top + kMinimumFrameHeight) - stored.top;
    return {x, y, x + width, y + height};
}

platform::win::Rect fit_frame_to_screen(const platform::win::Rect& frame, const platform::win::Rect& work) {
    // An empty work area offers nothing to fit into, so the frame is returned untouched.
    if (work.width() <= 0 || work.height() <= 0) return frame;
    // The minimum wins over a work area smaller than itself: on one 100 pixels wide, a 640 pixel
    // frame becomes 132 wide, not 100.
    const int width = std::min(frame.width(), std::max(work.width(), kMinimumFrameWidth));
    const int height = std::min(frame.height(), std::max(work.height(), kMinimumFrameHeight));
    // On a work area from 0 to 1920, a 640 pixel wide frame at 1800 moves to 1280. The lower bound
    // gives way to the frame's own left edge, so a frame starting further left is not pushed
    // right. Both bounds include work.left, which keeps the lower one from exceeding the upper, as
    // std::clamp requires, even when the frame is wider than the area.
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

// A frame reaching left of or above the origin is refused, since frame_window_rect would reopen it
// somewhere else. The save then leaves the previous rectangle in the file.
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

// The path is made relative first and its separators converted second; absolute_home_position
// undoes the two steps in reverse order. An empty home means none and must stay empty rather than
// be resolved against the program folder.
std::string stored_home_position(std::string_view home, std::string_view exe_dir) {
    if (home.empty()) return {};
    return store::to_stored_path(store::relative_path(home, exe_dir, store::PathStyle::posix));
}

// Needs the same exe_dir that the path was stored against, or a relative home leads to a different
// folder.
std::string absolute_home_position(std::string_view stored, std::string_view exe_dir) {
    if (stored.empty()) return {};
    return store::absolute_path(store::from_stored_path(stored), exe_dir, store::PathStyle::posix);
}

}  // namespace ui
