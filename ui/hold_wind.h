// CHoldWind: the one main window object. It owns the shelf model of the
// shown folder, the child window that covers the frame and receives all
// input, the window's popup, the side bar and attribute bar controls, the
// input row and the surfaces it draws through, and it keeps the window
// settings (the settings file beside the executable and the "gdiout" value).
//
// A "device context" here is a platform::gfx::Canvas onto the child window
// (platform::win::WindowDrawing outside a paint).
//
// The operations are implemented in several files, one per group (see the
// comment above each group).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/canvas.h"
#include "platform/win/types.h"
#include "shelf/shelf.h"
#include "shelf/shelf_window.h"
#include "ui/animation_clock.h"
#include "ui/navigation.h"
#include "ui/shelf_input.h"

namespace render {
class CHoldVmem;
struct ShelfPictures;
struct ShelfFrameState;
}  // namespace render

namespace controls {
class CHoldPopup;
class CPButton;
class CD4Button;
class CRButton;
class CTButton;
class CColorSel;
class CHoldEditBox;
}  // namespace controls

namespace ui {

class ProgressBox;

// Window messages and command numbers of the child window.
namespace wind_msg {
inline constexpr int command = 10086;
inline constexpr int title_group = 10088;
inline constexpr int input_row = 10089;
inline constexpr int settings_entry = 10094;
inline constexpr int short_title_group = 10098;
inline constexpr int text_kind_group = 10099;
inline constexpr int input_row_ok = 10100;
inline constexpr int transfer = 25067;
inline constexpr int alarm_tick = 25000;
}  // namespace wind_msg

namespace wind_cmd {
inline constexpr int enter_folder = 10009;
inline constexpr int enter_folder_new_window = 10010;
inline constexpr int jump_elsewhere = 10045;
inline constexpr int upper_folder = 10046;
inline constexpr int enter_jump = 10047;
inline constexpr int enter_jump_new_window = 10048;
inline constexpr int pan_up = 10017;
inline constexpr int pan_down = 10018;
inline constexpr int zoom_out = 10019;  // one tier more
inline constexpr int zoom_in = 10020;   // one tier less
inline constexpr int pan_right = 10021;
inline constexpr int pan_left = 10022;
inline constexpr int atr_bar = 10023;
inline constexpr int side_bar = 10024;
inline constexpr int attribute_change = 10025;
inline constexpr int input_ok = 10026;
inline constexpr int input_no = 10027;
inline constexpr int disp_icon = 10028;
inline constexpr int menu_dropped = 10090;
}  // namespace wind_cmd

// No item (the interaction indexes start here).
inline constexpr int kNoTarget = -97;

// Show states of the side bar controls.
inline constexpr int kShown = 5;
inline constexpr int kHidden = 0;

// One bar of the window: switch, thickness, base picture, rectangle in
// child-window pixels (x, y, width, height).
struct Bar {
    int sw = 1;
    int thickness = 0;
    std::unique_ptr<render::CHoldVmem> base;
    double rect[4] = {0, 0, 0, 0};
};

// Where the program files live; filled by the start-up code.
struct WindEnvironment {
    std::string temp_dir;          // with trailing '/'
    std::string exe_dir;           // with trailing '/'
    std::string user_values_file;  // empty: the user's own value store
};

class CHoldWind : public shelf::ShelfWindow {
public:
    // ---- ui/hold_wind.cpp ------------------------------------------------
    // Reads the settings, the "gdiout" value and the appearance file and
    // makes the shelf model. Makes no windows.
    explicit CHoldWind(const WindEnvironment& environment);
    // Writes "gdiout", deletes the owned objects, destroys the child window.
    ~CHoldWind() override;
    CHoldWind(const CHoldWind&) = delete;
    CHoldWind& operator=(const CHoldWind&) = delete;

    // Creates the child window over the frame's client rectangle, the popup
    // and every control, reads the control show states and draws once.
    // A second call does nothing. 1 (0 only when the window could not be made).
    int create_child_windows(platform::win::Window frame, int left, int top, int right, int bottom);
    // Bar rectangles, view origin and shelf view size from the client size.
    void layout();
    // layout, side bar, attribute bar, shelf, input row.
    void redraw_all(platform::gfx::Canvas& dc);
    // redraw_all on a fresh drawing of the child window.
    void redraw_all();
    // Draws the shelf into its surface and copies it to the child window.
    void draw_shelf(platform::gfx::Canvas& dc, bool fast = false);
    void draw_shelf(bool fast = false);
    // "_ " followed by the shown folder.
    void set_frame_title();
    // Shows another folder (or starts another program window on it). 1 when
    // handled, 0 when the folder is missing.
    int open_folder(std::string_view path);
    // Shows the current folder again from disk.
    void reload(bool save_first);
    // Moves the child window to (0, 0, width, height) after a frame resize.
    void frame_resized(int width, int height);
    // Called with every folder change; the folder history keeps the steps.
    virtual void record_history_step(std::string_view path);
    // The operation grade (held by the popup once it exists).
    int current_grade() const;
    // What the shelf drawing needs from the window.
    render::ShelfFrameState frame_state() const;

    // ---- ui/side_bar.cpp -------------------------------------------------
    void draw_side_bar(platform::gfx::Canvas& dc);

    // ---- ui/attr_bar.cpp -------------------------------------------------
    void draw_atr_bar(platform::gfx::Canvas& dc);
    void end_attr_edit();
    // The attribute's name in the bar ("タイトル"...; "不明" otherwise), CP932.
    static std::string attribute_name(int attribute);

    // ---- ui/input_row.cpp ------------------------------------------------
    void open_input_row(std::string_view text, int purpose, platform::gfx::Canvas& dc);
    void draw_input_row(platform::gfx::Canvas& dc);
    void close_input_row();

    // ---- ui/settings_file.cpp --------------------------------------------
    // The exit save: shelf state, then (when a setting changed) the settings
    // file, asking "PERMISSION (exe)" when it does not exist yet.
    void save_settings();
    std::string settings_file_path() const;

    // ---- ui/view_animation.cpp -------------------------------------------
    void start_clock();
    double elapsed_seconds();
    void scroll_tiers(platform::gfx::Canvas& dc, int direction);
    void scroll_page(platform::gfx::Canvas& dc, int direction);
    void glide_items(platform::gfx::Canvas& dc);
    AnimationClock& animation_clock() { return *m_clock; }
    void set_animation_clock(std::unique_ptr<AnimationClock> clock);

    // ---- ui/message_boxes.cpp --------------------------------------------
    int message_box(const shelf::MessageBoxRequest& request) override;
    void open_progress(const std::string& cancel_label, const std::string& title,
                       const std::string& text, int spacer_width) override;
    bool progress_step(const std::string& current) override;
    void close_progress() override;
    // Dispatches what is waiting for the child window, without waiting.
    void pump_window_messages();
    // The open-file chooser; 1 when a file was chosen (path replaced).
    int pick_file(std::string& path);
    // A folder through the same chooser; 1 when chosen (folder replaced).
    int pick_folder(std::string& folder, std::string_view title);
    void pick_and_open_folder();

    // ---- ui/child_window_procedure.cpp ------------------------------------
    // The procedure of the child window; every message of it arrives here.
    virtual platform::win::Result window_procedure(platform::win::Window window,
                                                   platform::win::MessageId id,
                                                   platform::win::Param first,
                                                   platform::win::Param second);
    // Message 10086: one command.
    void run_command(int command, platform::win::Param second);
    void handle_size();
    void handle_paint(platform::gfx::Canvas& dc);
    // The side bar's settings entry.
    virtual void open_settings_menu();

    // ---- ui/shelf_input.cpp (mouse input, see ui/shelf_input.h) ----------
    // Point conversions: client -> shelf area (minus m_view_origin) ->
    // world (with the view's pan, as the shelf is drawn).
    platform::gfx::PointF client_to_shelf_area(platform::win::Point client) const;
    WorldPoint shelf_area_to_world(platform::gfx::PointF area) const;
    WorldPoint client_to_world(platform::win::Point client) const;
    // The hit code under a client point: an enabled shelf button first,
    // then the item, tier, board or outside.
    int hit_test(platform::win::Point client) const;
    void handle_left_press(platform::win::Point client, platform::win::Param flags);
    void handle_left_release(platform::win::Point client);
    void handle_mouse_move(platform::win::Point client);
    void handle_right_press(platform::win::Point client);
    void handle_right_release(platform::win::Point client);
    // delta > 0: away from the user.
    void handle_wheel(int delta, bool ctrl);
    // A left release of a press on a shelf button (m_press_index > 10000):
    // runs the button when the release hits the same one.
    void release_on_shelf_button(platform::win::Point client);
    // Starts editing the item's attribute m_attr_edit_column in the
    // attribute bar; selects the item.
    void begin_attr_edit(int index);
    // The context menu of m_menu_index at a screen point (none yet).
    virtual void open_context_menu(platform::win::Point screen);

    // ---- ui/double_click.cpp ---------------------------------------------
    // The double click on m_press_index.
    void handle_double_click();
    void double_click_folder_item(int index);
    void double_click_jump_bookend(int index);

    // ---- ui/selection_drag.cpp (selection, dragging, placing) ------------
    // The press on an item or on empty shelf space, after the filtering
    // (m_press_index, m_press_world, m_ctrl_at_press, m_shift_at_press set).
    void on_left_press(platform::win::Point client, PressKeys keys);
    // A movement while a left press on the shelf is in progress.
    void on_mouse_move(platform::win::Point client);
    // The left release (also when no press is in progress: it checks).
    void on_left_release(platform::win::Point client);
    // The animated placement after a change; returns the item's new index.
    int settle(platform::gfx::Canvas& dc, int index);
    // Message 25067, the window-to-window transfer.
    platform::win::Result on_transfer(platform::win::Param step, platform::win::Param second);

    // ---- ui/navigation.cpp -----------------------------------------------
    void go_back();
    void go_forward();
    // open_folder; a missing folder is reported. Always 1.
    int jump_to(std::string_view path);
    // open_folder in a new program window.
    void open_in_new_window(std::string_view path);
    void jump_in_new_window(std::string_view path);
    // The folder above the shown one.
    void open_upper_folder();
    // A folder item opened in this window (with a monitor folder's mirror).
    void enter_item(int index);
    // Commands 10009, 10010, 10045 to 10048 on m_menu_index.
    void run_navigation_command(int command);
    // The box telling that a jump's folder does not exist.
    void report_missing_folder(std::string_view path);

    // ---- shelf::ShelfWindow (ui/hold_wind.cpp) ----------------------------
    bool start_document(const std::string& path) override;
    bool start_instance(const std::string& folder) override;
    bool shift_held() override;
    shelf::LocalTime local_time() override;
    int spine_text_selector() override { return m_spine_attribute; }

    // ---- data ------------------------------------------------------------
    // Environment.
    std::string m_temp_dir;
    std::string m_exe_dir;
    std::string m_user_values_file;
    platform::win::Window m_frame_hwnd = platform::win::Window::none;
    platform::win::Window m_hwnd = platform::win::Window::none;
    std::string m_clip_format = "quirelta_sub_char";
    std::unique_ptr<shelf::CHoldTana> m_tana;
    std::unique_ptr<controls::CHoldPopup> m_popup;

    // Settings mirrored in the object.
    int m_haikei_style = 2;
    int m_grade = 3;  // handed to m_popup, which holds it from its creation
    int m_rd_title_button_all_show = 1;
    int m_setting_changed = 0;
    int m_gdiout = 1;

    // Bars, view origin, paint state.
    Bar m_side_bar;
    Bar m_atr_bar;
    platform::win::Point m_view_origin;
    int m_painting = 0;

    // Controls.
    std::unique_ptr<controls::CPButton> m_side_bar_button;
    std::unique_ptr<controls::CPButton> m_atr_bar_button;
    std::unique_ptr<controls::CD4Button> m_pan_button;
    std::unique_ptr<controls::CD4Button> m_zoom_button;
    std::unique_ptr<controls::CPButton> m_disp_icon_button;
    std::unique_ptr<controls::CRButton> m_title_radio;
    std::unique_ptr<controls::CRButton> m_s_title_radio;
    std::unique_ptr<controls::CRButton> m_text_kind_radio;
    std::unique_ptr<controls::CRButton> m_setting_radio;
    std::unique_ptr<controls::CTButton> m_input_label;
    std::unique_ptr<controls::CHoldEditBox> m_input_edit_box;
    std::unique_ptr<controls::CD4Button> m_input_ok_button;
    std::unique_ptr<controls::CD4Button> m_input_no_button;
    std::unique_ptr<controls::CHoldEditBox> m_attr_edit_box;
    std::unique_ptr<controls::CHoldEditBox> m_name_edit_box;
    std::unique_ptr<controls::CColorSel> m_color_sel;
    std::unique_ptr<render::CHoldVmem> m_popup_back;
    std::unique_ptr<render::ShelfPictures> m_pictures;

    // Text choices of the items (attribute indexes).
    int m_spine_attribute = shelf::kSelectTitle;
    int m_lower_attribute = shelf::kSelectManager;
    int m_search_attribute = shelf::kSelectTitle;
    int m_text_kind = 0;

    // Interaction state.
    int m_current_index = kNoTarget;
    int m_menu_index = kNoTarget;
    int m_press_index = kNoTarget;
    int m_anchor_index = kNoTarget;
    int m_attr_edit_column = -1;
    int m_input_bar_sw = 0;
    int m_input_purpose = 0;
    int m_transfer_state = 0;
    double m_flick_friction = 0.002;
    int m_new_window = 0;
    int m_ctrl_new_window = 1;
    platform::win::Point m_menu_point;
    std::string m_drop_path;
    std::string m_search_text;
    // Label of the name shown beside the attribute editor.
    std::string m_name_label;
    // Folder history (kept by the navigation commands).
    FolderHistory m_history;

    // Mouse interaction (see ui/shelf_input.h).
    int m_drag_mode = 0;  // 0 move, 1 width, 2 height, 3 both keeping the proportion
    int m_tier_stepped = 0;
    int m_ctrl_at_press = 0;
    int m_shift_at_press = 0;
    WorldPoint m_press_world;
    WorldPoint m_grip_offset;
    WorldPoint m_flick_start;
    int m_lbutton_down = 0;
    platform::win::Point m_press_point;
    platform::win::Point m_release_point;
    int m_drag_clock_started = 0;
    int m_rbutton_down = 0;
    int m_input_ready = -1;  // 0 while a flick scroll runs
    int m_dragged_count = 0;

    // Animation clock.
    double m_clock_start = 0;
    // Size of the input row's OK picture.
    platform::win::Size m_ok_size;

private:
    void make_controls();
    void create_control_windows();
    void apply_show_states();
    std::unique_ptr<AnimationClock> m_clock;
    std::unique_ptr<ProgressBox> m_progress;
};

}  // namespace ui
