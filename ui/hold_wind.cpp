// CHoldWind: construction, window creation, layout, the full redraw, the
// shelf drawing, the frame title, opening and reloading folders and the
// destruction; the services the shelf model asks of its window.
#include "ui/hold_wind.h"

#include <algorithm>

#include "controls/color_sel.h"
#include "controls/command_ids.h"
#include "controls/d4_button.h"
#include "controls/hold_edit_box.h"
#include "controls/hold_popup.h"
#include "controls/p_button.h"
#include "controls/r_button.h"
#include "controls/t_button.h"
#include "platform/fs/fs.h"
#include "platform/shell/shell.h"
#include "platform/sys/clock.h"
#include "platform/sys/user_value_store.h"
#include "platform/text/codec.h"
#include "platform/win/window_drawing.h"
#include "platform/win/window_system.h"
#include "render/display_settings.h"
#include "render/image_sources.h"
#include "render/shelf_drawing.h"
#include "render/shelf_pictures.h"
#include "render/view_fit.h"
#include "render/vmem.h"
#include "shelf/appearance.h"
#include "store/text_helpers.h"
#include "ui/message_boxes.h"
#include "ui/settings_file.h"

namespace ui {

namespace win = platform::win;

namespace {

constexpr std::string_view kWindowClass = "CHoldWind Class";
constexpr std::string_view kWindowText = "holdwind";
constexpr std::string_view kObjectProperty = "CHoldWindClass";
constexpr std::string_view kValueKey = "Software\\Tesvano\\quirelts4817";
constexpr std::string_view kValueName = "gdiout";
constexpr int kSideBarWidth = 67;
constexpr int kAtrBarHeight = 32;

win::Result child_class_procedure(win::Window window, win::MessageId id, win::Param first,
                                  win::Param second) {
    auto* object = static_cast<CHoldWind*>(win::property(window, kObjectProperty));
    if (!object) return win::default_procedure(window, id, first, second);
    return object->window_procedure(window, id, first, second);
}

platform::sys::UserValueStore value_store(const std::string& file) {
    return file.empty() ? platform::sys::UserValueStore() : platform::sys::UserValueStore(file);
}

std::string folder_part(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool same_path_nocase(std::string_view a, std::string_view b) {
    auto trimmed = [](std::string_view p) {
        while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
        return p;
    };
    a = trimmed(a);
    b = trimmed(b);
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

std::string cp932(std::string_view utf8) { return platform::text::to_cp932(utf8); }

}  // namespace

CHoldWind::CHoldWind(const WindEnvironment& environment)
    : m_temp_dir(environment.temp_dir),
      m_exe_dir(environment.exe_dir),
      m_user_values_file(environment.user_values_file),
      m_clock(std::make_unique<SteadyAnimationClock>()) {
    m_attr_edit_box = std::make_unique<controls::CHoldEditBox>(controls::kMsgCommand);
    m_name_edit_box = std::make_unique<controls::CHoldEditBox>(controls::kMsgCommand);
    m_input_edit_box = std::make_unique<controls::CHoldEditBox>(controls::kMsgInputRow);
    m_color_sel = std::make_unique<controls::CColorSel>();

    const render::DisplaySettings settings = render::read_display_settings(m_exe_dir);
    m_side_bar.sw = settings.m_side_bar_sw;
    m_atr_bar.sw = settings.m_atr_bar_sw;
    m_haikei_style = std::max(settings.m_haikei_style, 1);
    m_grade = settings.m_grade;

    m_tana = std::make_unique<shelf::CHoldTana>(this);
    render::apply_display_settings(settings, *m_tana);
    m_tana->m_homepos_dir = absolute_home_position(settings.m_homepos_dir, m_exe_dir);

    m_gdiout = value_store(m_user_values_file).read_int(kValueKey, kValueName, 1);

    m_tana->m_appearance.load(m_haikei_style, m_tana->m_binder_style,
                              shelf::appearance_file_path(m_exe_dir));

    m_spine_attribute = shelf::kSelectTitle;
    m_lower_attribute = shelf::kSelectManager;
    m_search_attribute = shelf::kSelectTitle;
    m_text_kind = 0;

    m_popup_back = std::make_unique<render::CHoldVmem>();
    render::load_skin_image(*m_popup_back, m_exe_dir, "BMP_POPUP_BACK", m_haikei_style);
    m_side_bar.thickness = kSideBarWidth;
    m_side_bar.base = std::make_unique<render::CHoldVmem>();
    render::load_skin_image(*m_side_bar.base, m_exe_dir, "BMP_MENU_SIDE_BASE", m_haikei_style);
    m_atr_bar.thickness = kAtrBarHeight;
    m_atr_bar.base = std::make_unique<render::CHoldVmem>();
    render::load_skin_image(*m_atr_bar.base, m_exe_dir, "BMP_MENU_TOP_BASE", m_haikei_style);
    m_color_sel->set_base_surface(m_atr_bar.base.get());

    const win::Rect screen = win::has_backend() ? win::work_area() : win::Rect{0, 0, 1920, 1080};
    m_pictures = std::make_unique<render::ShelfPictures>();
    m_pictures->load(m_exe_dir, m_haikei_style, std::max(screen.width(), 640),
                     std::max(screen.height(), 480));

    make_controls();
}

void CHoldWind::make_controls() {
    const controls::SkinRef skin{m_exe_dir, m_haikei_style};
    const int side_text = m_tana->m_appearance.m_side_menu_text_color;
    m_popup = std::make_unique<controls::CHoldPopup>(controls::kMsgCommand);
    m_side_bar_button = std::make_unique<controls::CPButton>(
        controls::kCommandSideBarToggle, skin, "BMP_MENU_SIDE_ON_UP", "BMP_MENU_SIDE_OFF_UP",
        "BMP_MENU_SIDE_ON_DOWN", "BMP_MENU_SIDE_OFF_DOWN");
    m_pan_button = std::make_unique<controls::CD4Button>(
        controls::kMsgCommand, skin, "BMP_MENU_D4_UP", "BMP_MENU_D4_DOWN",
        std::array<std::string, 4>{"BMP_MENU_D4_B_TOP", "BMP_MENU_D4_B_RIGHT", "BMP_MENU_D4_B_BOTTOM",
                                   "BMP_MENU_D4_B_LEFT"},
        std::array<int, 4>{wind_cmd::pan_up, wind_cmd::pan_right, wind_cmd::pan_down,
                           wind_cmd::pan_left});
    m_zoom_button = std::make_unique<controls::CD4Button>(
        controls::kMsgCommand, skin, "BMP_MENU_ZOOM_UP", "BMP_MENU_ZOOM_DOWN",
        std::array<std::string, 4>{"BMP_MENU_ZOOM_B_TOP", "BMP_MENU_ZOOM_B_BOTTOM", "", ""},
        std::array<int, 4>{wind_cmd::zoom_in, wind_cmd::zoom_out, 0, 0});
    m_atr_bar_button = std::make_unique<controls::CPButton>(
        controls::kCommandAttrBarToggle, skin, "BMP_MENU_TOP_ON_UP", "BMP_MENU_TOP_OFF_UP",
        "BMP_MENU_TOP_ON_DOWN", "BMP_MENU_TOP_OFF_DOWN");
    m_disp_icon_button = std::make_unique<controls::CPButton>(
        controls::kCommandIconToggle, skin, "BMP_MENU_DISP_ICON_ON_UP", "BMP_MENU_DISP_ICON_OFF_UP",
        "BMP_MENU_DISP_ICON_ON_DOWN", "BMP_MENU_DISP_ICON_OFF_DOWN");
    m_title_radio = std::make_unique<controls::CRButton>(side_text, controls::kMsgTitleGroup, skin,
                                                         "BMP_TR_UP", "BMP_TR_DOWN", "BMP_TR_OVER");
    m_s_title_radio = std::make_unique<controls::CRButton>(
        side_text, controls::kMsgShortTitleGroup, skin, "BMP_TR_UP", "BMP_TR_DOWN", "BMP_TR_OVER");
    m_text_kind_radio = std::make_unique<controls::CRButton>(
        side_text, controls::kMsgTextKindGroup, skin, "BMP_TRM_UP", "BMP_TRM_DOWN", "BMP_TRM_OVER");
    m_setting_radio = std::make_unique<controls::CRButton>(
        side_text, controls::kMsgSettingsEntry, skin, "BMP_TR_UP", "BMP_TR_DOWN", "BMP_TR_OVER");
    m_input_label = std::make_unique<controls::CTButton>(skin);
    m_input_ok_button = std::make_unique<controls::CD4Button>(
        controls::kMsgInputRowOk, skin, "BMP_MENU_OK_YES_UP", "BMP_MENU_OK_YES_DOWN",
        std::array<std::string, 4>{"BMP_MENU_OK_B", "", "", ""},
        std::array<int, 4>{controls::kCommandInputOk, 0, 0, 0});
    m_input_no_button = std::make_unique<controls::CD4Button>(
        controls::kMsgInputRow, skin, "BMP_MENU_OK_NO_UP", "BMP_MENU_OK_NO_DOWN",
        std::array<std::string, 4>{"BMP_MENU_OK_B", "", "", ""},
        std::array<int, 4>{controls::kCommandInputNo, 0, 0, 0});

    render::CHoldVmem ok_picture;
    render::load_skin_image(ok_picture, m_exe_dir, "BMP_MENU_OK_YES_UP", m_haikei_style);
    m_ok_size = {ok_picture.width(), ok_picture.height()};

    static constexpr struct {
        int value;
        const char* text;
    } kTitleEntries[] = {{1, "ﾀｲﾄﾙ"}, {2, "メモ"}, {6, "コード"}, {0, "ﾌｫﾙﾀﾞｰ"}, {3, "担当"},
                         {4, "開始日"}, {5, "終了日"}, {7, "表ｻｲｽﾞ"}, {8, "深ｻｲｽﾞ"}};
    for (const auto& entry : kTitleEntries) m_title_radio->add_entry(entry.value, cp932(entry.text));
    for (int i = 0; i < 4; ++i) m_s_title_radio->add_entry(kTitleEntries[i].value, cp932(kTitleEntries[i].text));
    m_text_kind_radio->add_entry(0, cp932("背文字"));
    m_text_kind_radio->add_entry(1, cp932("下文字"));
    m_text_kind_radio->add_entry(2, cp932("検　索"));
    m_setting_radio->add_entry(1, cp932("[設定]"));
    m_input_label->set_text(cp932("こんな感じ"));
}

CHoldWind::~CHoldWind() {
    value_store(m_user_values_file).write_int(kValueKey, kValueName, m_gdiout);
    m_progress.reset();
    m_color_sel.reset();
    m_attr_edit_box.reset();
    m_name_edit_box.reset();
    m_input_edit_box.reset();
    m_popup.reset();
    m_popup_back.reset();
    m_pan_button.reset();
    m_zoom_button.reset();
    m_title_radio.reset();
    m_s_title_radio.reset();
    m_text_kind_radio.reset();
    m_setting_radio.reset();
    m_side_bar_button.reset();
    m_atr_bar_button.reset();
    m_disp_icon_button.reset();
    m_input_label.reset();
    m_input_ok_button.reset();
    m_input_no_button.reset();
    m_side_bar.base.reset();
    m_atr_bar.base.reset();
    m_tana.reset();
    if (win::is_window(m_hwnd)) {
        win::remove_property(m_hwnd, kObjectProperty);
        win::destroy_window(m_hwnd);
    }
}

int CHoldWind::current_grade() const { return m_popup ? m_popup->grade() : m_grade; }

int CHoldWind::create_child_windows(win::Window frame, int left, int top, int right, int bottom) {
    if (win::is_window(m_hwnd)) return 1;
    m_frame_hwnd = frame;
    if (!win::is_class_registered(kWindowClass)) {
        win::ClassOptions options;
        options.double_clicks = win::DoubleClicks::reported;
        win::register_class(kWindowClass, child_class_procedure, options);
    }
    m_hwnd = win::create_window(kWindowClass, kWindowText, win::Style::child | win::Style::visible,
                                {left, top, right, bottom}, frame);
    if (!win::is_window(m_hwnd)) return 0;
    win::set_property(m_hwnd, kObjectProperty, this);
    m_tana->m_view_pixel_width = right;
    m_tana->m_view_pixel_height = bottom;

    set_frame_title();

    m_popup->create_window(m_hwnd);
    m_popup->apply_look(m_tana->m_appearance, m_popup_back.get());
    m_popup->set_grade(m_grade);

    m_side_bar_button->create_window(m_hwnd);
    m_side_bar_button->set_state(m_side_bar.sw);
    m_pan_button->create_window(m_hwnd);
    m_zoom_button->create_window(m_hwnd);
    m_atr_bar_button->create_window(m_hwnd);
    m_atr_bar_button->set_state(m_atr_bar.sw);
    m_disp_icon_button->create_window(m_hwnd);
    m_disp_icon_button->set_state(m_tana->m_disp_icon_sw);
    m_title_radio->create_window(m_hwnd);
    m_s_title_radio->create_window(m_hwnd);
    m_text_kind_radio->create_window(m_hwnd);
    m_setting_radio->create_window(m_hwnd);
    m_title_radio->set_selected(m_spine_attribute);
    m_s_title_radio->set_selected(m_spine_attribute);
    m_text_kind_radio->set_selected(m_text_kind);
    m_setting_radio->set_selected(-1);
    m_input_label->create_window(m_hwnd);
    win::move_window(m_input_label->window(), {0, -100, 32, -100 + m_ok_size.height});
    m_input_ok_button->create_window(m_hwnd);
    m_input_no_button->create_window(m_hwnd);
    m_attr_edit_box->create_window(m_hwnd, 10, -100, 40, -20);
    m_name_edit_box->create_window(m_hwnd, 10, -100, 40, -20);
    m_input_edit_box->create_window(m_hwnd, 10, -100, 40, -20);
    m_color_sel->create_window(m_hwnd, {10, -100, 40, -20});
    m_color_sel->set_text_colour(m_tana->m_appearance.m_top_menu_text_color);

    const ShowStates states = read_show_states(m_exe_dir);
    m_pan_button->set_show_state(states.pan);
    m_zoom_button->set_show_state(states.zoom);
    m_disp_icon_button->set_show_state(states.disp_icon);
    m_title_radio->set_show_state(states.title);
    m_s_title_radio->set_show_state(states.short_title);
    m_rd_title_button_all_show = states.all;
    m_setting_changed = 1;

    redraw_all();
    return 1;
}

void CHoldWind::layout() {
    const win::Rect client = win::client_rect(m_hwnd);
    const int w = client.width();
    const int h = client.height();
    m_view_origin = {0, 0};
    m_side_bar.rect[0] = w - kSideBarWidth;
    m_side_bar.rect[1] = 0;
    m_side_bar.rect[2] = kSideBarWidth;
    m_side_bar.rect[3] = h;
    m_atr_bar.rect[0] = 0;
    m_atr_bar.rect[1] = 0;
    m_atr_bar.rect[2] = w - kSideBarWidth;
    m_atr_bar.rect[3] = kAtrBarHeight;
    m_tana->m_view_pixel_width = w;
    m_tana->m_view_pixel_height = h;
    if (m_atr_bar.sw) {
        m_view_origin.y = kAtrBarHeight;
        m_tana->m_view_pixel_height = h - kAtrBarHeight;
    }
    if (m_side_bar.sw) m_tana->m_view_pixel_width = w - kSideBarWidth;
    m_tana->m_view_pixel_width = std::max(m_tana->m_view_pixel_width, 1.0);
    m_tana->m_view_pixel_height = std::max(m_tana->m_view_pixel_height, 1.0);
}

void CHoldWind::redraw_all(platform::gfx::Canvas& dc) {
    layout();
    draw_side_bar(dc);
    draw_atr_bar(dc);
    if (!m_painting) win::show_window(m_name_edit_box->window(), win::Visibility::hidden);
    draw_shelf(dc, false);
    draw_input_row(dc);
}

void CHoldWind::redraw_all() {
    if (!win::is_window(m_hwnd)) return;
    win::WindowDrawing drawing(m_hwnd);
    redraw_all(drawing.canvas());
}

render::ShelfFrameState CHoldWind::frame_state() const {
    render::ShelfFrameState state;
    state.history_index = m_history.index();
    state.history_count = m_history.count();
    state.gdiout = m_gdiout;
    state.spine_selector = m_spine_attribute;
    state.lower_selector = m_lower_attribute;
    return state;
}

void CHoldWind::draw_shelf(platform::gfx::Canvas& dc, bool fast) {
    render::render_shelf(*m_tana, *m_pictures, frame_state(),
                         fast ? render::FrameKind::fast : render::FrameKind::full);
    const render::CHoldVmem& surface = *m_pictures->shelf_surface;
    const int w = std::min(surface.width(), static_cast<int>(m_tana->m_view_pixel_width));
    const int h = std::min(surface.height(), static_cast<int>(m_tana->m_view_pixel_height));
    dc.draw_surface(surface.surface(), platform::gfx::Rect{0, 0, w, h},
                    platform::gfx::RectF(m_view_origin.x, m_view_origin.y, w, h));
    if (!m_painting) win::present_now(m_hwnd);
}

void CHoldWind::draw_shelf(bool fast) {
    if (!win::is_window(m_hwnd)) return;
    win::WindowDrawing drawing(m_hwnd);
    draw_shelf(drawing.canvas(), fast);
}

void CHoldWind::set_frame_title() {
    win::set_window_text(m_frame_hwnd, "_ " + m_tana->m_folder);
}

int CHoldWind::open_folder(std::string_view requested) {
    std::string path(requested);
    if (!platform::fs::is_folder(path)) {
        path = folder_part(path);
        if (path.empty() || !platform::fs::is_folder(path)) return 0;
    }
    if (path.back() != '/') path += '/';
    win::set_cursor(win::Cursor::wait);
    const bool ctrl = win::is_key_held(win::Key::control);
    if ((ctrl && m_ctrl_new_window == 1) || m_new_window) {
        if (!same_path_nocase(path, m_tana->m_list_folder)) start_instance(path);
    } else if (path != m_tana->m_folder) {
        record_history_step(path);
        m_current_index = m_menu_index = m_press_index = m_anchor_index = kNoTarget;
        close_input_row();
        m_tana->write_folder();
        m_tana->read_folder(path);
        end_attr_edit();
        render::clamp_view_x(*m_tana);
        set_frame_title();
    }
    win::set_cursor(win::Cursor::arrow);
    return 1;
}

void CHoldWind::reload(bool save_first) {
    m_current_index = m_menu_index = m_press_index = m_anchor_index = -1;
    for (win::Window w : {m_input_label->window(), m_input_edit_box->window(), m_input_ok_button->window(),
                          m_input_no_button->window()}) {
        win::show_window(w, win::Visibility::hidden);
    }
    m_input_bar_sw = 0;
    if (save_first) m_tana->write_folder();
    m_tana->read_folder(m_tana->m_folder);
    end_attr_edit();
}

void CHoldWind::frame_resized(int width, int height) {
    if (width <= 0 || height <= 0) return;
    win::move_window(m_hwnd, {0, 0, width, height});
    m_setting_changed = 1;
}

bool CHoldWind::start_document(const std::string& path) {
    return static_cast<bool>(platform::shell::shell().open_document(path));
}

bool CHoldWind::start_instance(const std::string& folder) {
    return static_cast<bool>(platform::shell::shell().start_new_instance(folder));
}

bool CHoldWind::shift_held() { return win::is_key_held(win::Key::shift); }

shelf::LocalTime CHoldWind::local_time() {
    const platform::sys::SystemTime now = platform::sys::local_time();
    shelf::LocalTime t;
    t.year = now.year;
    t.month = now.month;
    t.day = now.day;
    t.hour = now.hour;
    t.minute = now.minute;
    t.second = now.second;
    t.day_of_week = now.day_of_week;
    t.milliseconds = now.milliseconds;
    return t;
}

}  // namespace ui
