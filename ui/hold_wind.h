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
// comment above each group). The window's state lives in named parts, each
// with its own files: the mouse interaction (ui/mouse_interaction.h), the
// side bar (ui/side_bar.h), the attribute bar and its editor
// (ui/attr_bar.h), the input row (ui/input_row.h), the window settings read
// once at start-up (ui/settings_file.h), the folder history
// (ui/navigation.h) and the command list (ui/commands/command_list.h),
// whose commands see the window through the command context
// (ui/commands/command_context.h, ui/command_context.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/canvas.h"
#include "platform/win/types.h"
#include "shelf/shelf.h"
#include "shelf/shelf_window.h"
#include "ui/animation_clock.h"
#include "ui/attr_bar.h"
#include "ui/backup_request.h"
#include "ui/commands/command_context.h"
#include "ui/commands/command_table.h"
#include "ui/context_menus.h"
#include "ui/input_row.h"
#include "ui/keyboard.h"
#include "ui/mouse_interaction.h"
#include "ui/navigation.h"
#include "ui/service_links.h"
#include "ui/settings_file.h"
#include "ui/settings_menu.h"
#include "ui/shelf_input.h"
#include "ui/side_bar.h"
#include "ui/window_messages.h"

namespace render {
class CHoldVmem;
struct ShelfPictures;
class ShelfPicturesAhead;
struct ShelfFrameState;
}  // namespace render

namespace platform::fs {
class FolderWatch;
}

namespace controls {
class CHoldPopup;
}  // namespace controls

namespace ui {

class ProgressBox;
struct BoxLook;

// Where the program files live; filled by the start-up code.
struct WindEnvironment {
    std::string temp_dir;          // with trailing '/'
    std::string exe_dir;           // with trailing '/'
    std::string user_values_file;  // empty: the user's own value store
    std::string home_dir;          // the home position when none is stored
};

// What a main window with these settings loads its shelf pictures for:
// its skin and the size of the desktop.
struct PictureSet {
    int skin = 1;
    int desktop_width = 0;
    int desktop_height = 0;
};
PictureSet picture_set_for(const WindowSettings& settings);

class CHoldWind : public shelf::ShelfWindow,
                  private commands::CommandDrawing,
                  private commands::CommandBoxes,
                  private commands::CommandNavigation,
                  private commands::CommandEditing,
                  private commands::CommandBackupDialog,
                  private commands::CommandSettings {
public:
    // ---- ui/hold_wind.cpp ------------------------------------------------
    // Takes the window settings read at start-up, reads the "gdiout" value
    // and the appearance file and makes the shelf model. Makes no windows.
    // Shelf pictures being loaded ahead for picture_set_for(settings) are
    // taken when first needed (the first drawing), so that their decoding
    // goes on meanwhile; without them the window loads its own then.
    CHoldWind(const WindEnvironment& environment, const WindowSettings& settings,
              std::unique_ptr<render::ShelfPicturesAhead> pictures_ahead = nullptr);
    // Writes "gdiout", deletes the owned objects, destroys the child window.
    ~CHoldWind() override;
    CHoldWind(const CHoldWind&) = delete;
    CHoldWind& operator=(const CHoldWind&) = delete;

    // Creates the child window over the frame's client rectangle, the popup
    // and every control, gives the controls their show states and draws once
    // (or only lays them out, for a caller that opens a folder and draws it
    // before anything is shown). A second call does nothing. 1 (0 only when
    // the window could not be made).
    enum class FirstDrawing { now, by_caller };
    int create_child_windows(platform::win::Window frame, int left, int top, int right, int bottom,
                             FirstDrawing drawing = FirstDrawing::now);
    // Bar rectangles, view origin and shelf view size from the client size.
    void layout();
    // layout, side bar, attribute bar, shelf, input row.
    void redraw_all(platform::gfx::Canvas& dc);
    // redraw_all on a fresh drawing of the child window.
    void redraw_all();
    // Draws the shelf into its surface and copies it to the child window
    // (presented at once outside a paint).
    void draw_shelf(platform::gfx::Canvas& dc, bool fast = false);
    void draw_shelf(bool fast = false);
    // The drawing and copy of draw_shelf, without presenting.
    void copy_shelf_frame(platform::gfx::Canvas& dc, bool fast);
    // "_ " followed by the shown folder.
    void set_frame_title();
    // Shows another folder (or starts another program window on it). 1 when
    // handled, 0 when the folder is missing.
    int open_folder(std::string_view path);
    // Shows the current folder again from disk.
    void reload(bool save_first);
    // Follows the shown folder on disk from now on.
    void watch_shown_folder();
    // The shown folder changed on disk: shown again, with this copy's
    // unsaved changes saved first, unless the user is in the middle of
    // something (then at the next change or alarm tick).
    void handle_disk_changed();
    bool disk_change_pending() const { return m_disk_change_pending; }

    // ---- ui/picture_arrivals.cpp -------------------------------------------
    // Tells this window (from the picture thread) of a decoded picture.
    std::function<void()> picture_ready_notice() override;
    // The items' pictures decoded meanwhile are put in and drawn.
    void handle_pictures_ready();
    // Where the notices go from now on (the child window once made; none
    // once it is gone).
    void direct_picture_notices(platform::win::Window window);
    // Null before the first folder is shown.
    const platform::fs::FolderWatch* folder_watch() const { return m_watch.get(); }
    // Moves the child window to (0, 0, width, height) after a frame resize.
    void frame_resized(int width, int height);
    // Called with every folder change; the folder history keeps the steps.
    virtual void record_history_step(std::string_view path);
    // Forgets the steps so far: the shown folder is where the history starts.
    void start_history_here() { m_history = FolderHistory(); }
    // The operation grade (held by the popup once it exists).
    int current_grade() const;
    // What the shelf drawing needs from the window.
    render::ShelfFrameState frame_state() const;

    // ---- ui/side_bar.cpp -------------------------------------------------
    void draw_side_bar(platform::gfx::Canvas& dc);

    // ---- ui/attr_bar.cpp -------------------------------------------------
    void draw_atr_bar(platform::gfx::Canvas& dc);
    // Starts editing the item's attribute `column` (kColumn..., ui/shelf_input.h)
    // in the attribute bar; selects the item.
    void begin_attr_edit(int index, int column);
    void end_attr_edit();
    // Loads the editor of the attribute being edited again (after a change
    // of how texts are shown); nothing when none is edited.
    void restart_attr_edit();

    // ---- the input row: ui/hold_wind.cpp, ui/input_row_window.cpp ---------
    // Opens the row for `purpose` with `text`, remembering where its command
    // pointed, draws everything and gives the editor the focus.
    void open_input_row(std::string_view text, int purpose, platform::gfx::Canvas& dc, InputRowPlace place = {},
                        InputRow::Selection selection = InputRow::Selection::whole_text);
    void open_input_row(std::string_view text, int purpose, InputRowPlace place = {},
                        InputRow::Selection selection = InputRow::Selection::whole_text);
    void draw_input_row(platform::gfx::Canvas& dc);
    void close_input_row();
    // Message wind_msg::input_row: OK (kCommandValueReport with the editor's report, or
    // kCommandInputOk) or NO (kCommandInputNo) of the row.
    void handle_input_row(platform::win::Param first, platform::win::Param second);
    // The number of items a search selected, in large white digits at the
    // top left of the shelf; the next drawing of the shelf covers it.
    void draw_search_count(int count);

    // ---- ui/bookend_targets.cpp ------------------------------------------
    // Gives a new jump or launch bookend its target. With a drawing the
    // item becomes the current and only selected item with its title in the
    // attribute editor, and settles; without one only the target is stored.
    // Empty paths change nothing. The item's index afterwards.
    int set_jump_target(std::string_view path, int index, platform::gfx::Canvas* dc);
    int set_launch_target(std::string_view path, int index, platform::gfx::Canvas* dc);
    // The item becomes the only selected one with its title in the
    // attribute editor, which gets the keyboard with its text selected;
    // then it settles. Its index afterwards.
    int edit_new_item_title(platform::gfx::Canvas& dc, int index);

    // ---- ui/settings_file.cpp --------------------------------------------
    // The exit save: shelf state, then (when a setting changed) the settings
    // file, asking "PERMISSION (exe)" when it does not exist yet.
    void save_settings();
    std::string settings_file_path() const;
    // The window settings as the exit save writes them (the frame as it
    // was read).
    WindowSettings settings_to_save() const;

    // ---- ui/view_animation.cpp -------------------------------------------
    void start_clock();
    double elapsed_seconds();
    void scroll_tiers(platform::gfx::Canvas& dc, int direction);
    void scroll_page(platform::gfx::Canvas& dc, int direction);
    void glide_items(platform::gfx::Canvas& dc);
    AnimationClock& animation_clock() { return *m_clock; }
    void set_animation_clock(std::unique_ptr<AnimationClock> clock);

    // ---- ui/hold_wind_boxes.cpp ------------------------------------------
    int message_box(const shelf::MessageBoxRequest& request) override;
    void open_progress(const std::string& cancel_label, const std::string& title, const std::string& text,
                       int spacer_width) override;
    bool progress_step(const std::string& current) override;
    void close_progress() override;

    // ---- ui/monitor_boxes.cpp: a whole-tree monitor folder creation ------
    // Its boxes stand at the child window's top-left corner.
    void open_monitor_progress(const std::string& name) override;
    bool ask_monitor_stop(const std::string& target, const std::string& created) override;
    void show_monitor_finished(const std::string& target, const std::string& created) override;

    // Dispatches what is waiting for the child window, without waiting.
    void pump_window_messages();
    // The open-file chooser; 1 when a file was chosen (path replaced).
    int pick_file(std::string& path);
    // A folder through the same chooser; 1 when chosen (folder replaced).
    int pick_folder(std::string& folder, std::string_view title);
    void pick_and_open_folder();

    // ---- ui/backup_dialog.cpp (the backup dialog, ui/backup_dialog.h) -----
    // The dialog in the window's popup, at the mouse cursor or where the
    // popup stands.
    void show_backup_dialog(bool at_cursor);
    void hide_backup_dialog();
    // The folder chooser for the storage place; shows the dialog again.
    void browse_storage_place();
    // The storage place in the file manager, or a box telling it is missing.
    void open_storage_place();
    // Checks the storage place and the two trees, then runs the backup
    // through the runner.
    void run_backup();
    // What runs a backup (the copy engine lives above this window); without
    // one the start command tells that the function is missing.
    void set_backup_runner(BackupRunner runner);

    // ---- ui/child_window_procedure.cpp ------------------------------------
    // The procedure of the child window; every message of it arrives here.
    virtual platform::win::Result window_procedure(platform::win::Window window, platform::win::MessageId id,
                                                   platform::win::Param first, platform::win::Param second);
    // Message wind_msg::command: one command, through the command table.
    void run_command(int command, platform::win::Param second);
    const commands::CommandTable& command_table() const { return m_commands; }
    commands::CommandTable& command_table() { return m_commands; }
    // What the commands work with: the shelf, the pointing state, the
    // window's drawing and its boxes (ui/command_context.cpp).
    commands::CommandContext command_context();
    void handle_size();
    void handle_paint(platform::gfx::Canvas& dc);

    // ---- ui/settings_menu_opening.cpp -------------------------------------
    // The side bar's settings entry: the settings menu halfway between the
    // cursor and the frame's centre (none while the input row is open).
    virtual void open_settings_menu();
    // Builds the settings menu and shows it with its top-left corner at the
    // screen point.
    void show_settings_menu(int x, int y);
    menus::SettingsMenuContext settings_menu_context() const;
    // Where the help, the manual and the update show their boxes and find
    // their files.
    TaskSite task_site() const;
    void set_service_links(ServiceLinks links) { m_service_links = std::move(links); }
    const ServiceLinks& service_links() const { return m_service_links; }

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
    // A left release of a press on a shelf button (m_press_index above kShelfButtonCodes):
    // runs the button when the release hits the same one.
    void release_on_shelf_button(platform::win::Point client);
    // ---- ui/key_input.cpp (the keyboard, see ui/keyboard.h) ---------------
    // A key that reached the shelf (message key_down).
    void handle_key_down(platform::win::Key key);
    // The current item when the keyboard took it there (drawn marked), else -1.
    int keyboard_current() const;
    // A shelf button's work when it is enabled (back, forward, UNDO, REDO).
    void run_shelf_button(int button);
    bool shelf_button_enabled(int button) const;
    // Scrolls the view so that the item stands in it.
    void bring_into_view(int index);

    // ---- ui/background_images.cpp ------------------------------------------
    // The shown folder's background picture, or the skin's built-in one.
    void load_folder_background(const std::string& folder) override;
    // A picture file as the shown folder's background, keeping the former
    // one on request: 1 when handled, 0 when refused.
    int set_background(const std::string& picture);
    // Removes the background (keeping it first on request).
    void remove_background();
    void report_unreadable_picture(const std::string& path) override;

    // ---- ui/attribute_choices.cpp ------------------------------------------
    // An entry of the attribute groups (a right click gives value - 1000:
    // a search in that attribute).
    void choose_attribute(int value);
    // An entry of the text kind group: 0 spine text, 1 lower text, 2 search.
    void choose_text_kind(int kind);

    // ---- ui/context_menu_opening.cpp --------------------------------------
    // The context menu of m_menu_index at a screen point; none while the
    // input row is open or on a shelf button. A chosen row arrives as a
    // command.
    virtual void open_context_menu(platform::win::Point screen);
    // What the menu of the kind shows besides its fixed rows. For an image
    // dropped on a bookend, that bookend becomes the current item.
    menus::MenuContext menu_context(menus::TargetKind kind);

    // ---- ui/multi_selection.cpp -----------------------------------------
    // The rule for a command asked for one target that acts on the whole
    // selection: asks "全部で %d個 が選択されています。" under the title (CP932)
    // when other items are selected. The target's previous selected flag
    // (0 without a target; 1 for "全部"), or -1 when the command is off.
    // After the command the caller gives the target this flag back.
    int choose_all_or_one(const std::string& title, int target);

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

    // ---- ui/window_transfer.cpp (see ui/window_transfer.h) ----------------
    // At a release: offers the moved selection to the program window under
    // the release point; true when that window took it (the items stay
    // here, back where the press found them).
    bool offer_to_other_window();
    // Message 25067, the window-to-window transfer.
    platform::win::Result on_transfer(platform::win::Param step, platform::win::Param second);
    // Step 3 on the receiving side: one record line as a bookend at a
    // screen point; false when it is refused.
    bool receive_transferred_item(platform::win::Point screen, std::string_view line);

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
    // The box telling that a jump's folder does not exist.
    void report_missing_folder(std::string_view path);

    // ---- shelf::ShelfWindow (ui/hold_wind.cpp) ----------------------------
    bool start_document(const std::string& path) override;
    bool start_instance(const std::string& folder) override;
    bool shift_held() override;
    shelf::LocalTime local_time() override;
    int spine_text_selector() override { return m_text_choices.spine_attribute(); }

    // ---- the parts and the environment ----------------------------------
    shelf::CHoldTana& tana() { return *m_tana; }
    const shelf::CHoldTana& tana() const { return *m_tana; }
    MouseInteraction& mouse() { return m_mouse; }
    const MouseInteraction& mouse() const { return m_mouse; }
    SideBar& side_bar() { return *m_side_bar; }
    const SideBar& side_bar() const { return *m_side_bar; }
    AttrBar& attr_bar() { return *m_atr_bar; }
    const AttrBar& attr_bar() const { return *m_atr_bar; }
    const InputRow& input_row() const { return *m_input_row; }
    InputRow& input_row() { return *m_input_row; }
    const TextChoices& text_choices() const { return m_text_choices; }
    TextChoices& text_choices() { return m_text_choices; }
    const FolderHistory& history() const { return m_history; }
    // The menu and dialog popup (null before the windows exist).
    const controls::CHoldPopup* popup() const { return m_popup.get(); }
    // The child window and the frame it covers.
    platform::win::Window window() const { return m_hwnd; }
    platform::win::Window frame_window() const { return m_frame_hwnd; }
    const std::string& exe_dir() const { return m_exe_dir; }
    const std::string& temp_dir() const { return m_temp_dir; }
    // Top-left corner of the shelf view inside the child window.
    platform::win::Point view_origin() const { return m_view_origin; }
    // The skin of this run (1 sky-blue, 2 jet-black).
    int haikei_style() const { return m_skin; }
    // The skin chosen for the next start (written by the exit save).
    int haikei_style_setting() const { return m_settings.m_haikei_style; }
    void set_haikei_style_setting(int style) { m_settings.m_haikei_style = style; }
    bool painting() const { return m_painting != 0; }
    int gdiout() const { return m_gdiout; }
    void set_gdiout(int gdiout) { m_gdiout = gdiout; }
    // The operation grade the menus are built for (kept by the popup).
    void set_grade(int grade);
    const UpdateSettings& update_settings() const { return m_settings.update; }

    // The window settings changed since start-up (the exit save writes them
    // only then).
    bool setting_changed() const { return m_setting_changed != 0; }
    void mark_setting_changed() { m_setting_changed = 1; }
    void clear_setting_changed() { m_setting_changed = 0; }
    // With Ctrl held, open_folder starts a new program window only while
    // this is 1 (it is 0 during start-up).
    void set_ctrl_new_window(int permission) { m_ctrl_new_window = permission; }
    // open_folder starts a new program window (set around one opening).
    int new_window_requested() const { return m_new_window; }
    // Files dropped from the file manager at a screen point: the drop menu
    // becomes the menu target.
    void files_dropped(const std::string& first_path, platform::win::Point screen);

private:
    // ---- ui/command_context.cpp: the drawing and the boxes of the commands
    void redraw_shelf() override;
    void redraw_everything() override;
    int settle_items(int index) override;
    void glide_to_places() override;
    WorldPoint world_point(platform::win::Point client) const override;
    void scroll_tiers_by(int direction) override;
    void scroll_page_by(int direction) override;
    void show_folder_background(const std::string& folder) override;
    bool use_background_picture(const std::string& picture) override;
    void drop_background_picture() override;
    int ask(const shelf::MessageBoxRequest& request) override;
    int ask_all_or_one(const std::string& title, int target) override;
    bool choose_file(std::string& path) override;
    bool choose_folder(std::string& folder, std::string_view title) override;
    std::optional<platform::win::Color> choose_colour(platform::win::Color initial) override;
    void open_progress_box(const std::string& cancel_label, const std::string& title, const std::string& text,
                           int spacer_width) override;
    bool step_progress_box(const std::string& current) override;
    void close_progress_box() override;
    void go_into_item(int index) override;
    void go_to_folder(std::string_view folder) override;
    void go_to_folder_in_new_window(std::string_view folder) override;
    void open_folder_in_new_window(std::string_view folder) override;
    void go_to_chosen_folder() override;
    void go_up() override;
    void read_folder_again(bool save_first) override;
    void open_row(std::string_view text, int purpose, const InputRowPlace& place,
                  InputRow::Selection selection) override;
    void set_row_monitor_target(std::string target, bool full) override;
    int edit_new_title(int index) override;
    void edit_spine_text(int index) override;
    void close_attribute_editor() override;
    int give_jump_target(std::string_view folder, int index, bool edit_title) override;
    int give_launch_target(std::string_view file, int index, bool edit_title) override;
    shelf::LocalTime time_now() override;
    void show_backup(bool at_cursor) override;
    void hide_backup() override;
    void choose_storage_place() override;
    void show_storage_place() override;
    void start_backup_run() override;
    ShowStates side_bar_controls() const override;
    void show_side_bar_controls(const ShowStates& states) override;
    void attr_bar_follows_button() override;
    void side_bar_follows_button() override;
    int icon_button_state() const override;
    void set_icon_button_state(int state) override;
    int fine_text() const override;
    void set_fine_text(int on) override;
    void choose_skin_for_next_start(int style) override;
    void set_operation_grade(int grade) override;
    const std::string& program_folder() const override;
    void restart_attribute_editor() override;
    int spine_text_attribute() const override;
    int lower_text_attribute() const override;
    bool follow_service(Service service) override;

    void show_item_name(const shelf::CHoldBind& item);
    // The keyboard's actions (ui/key_input.cpp).
    void move_current(KeyAction move);
    platform::win::Point item_client_centre(int index) const;
    void open_current_item();
    void open_current_menu();
    void run_key_commands(const std::vector<KeyCommand>& found);
    bool run_for_current_item(int command);
    void edit_current_title();
    void open_search_row();
    void escape_key();
    // The current item was reached with the keyboard (a press forgets it).
    bool m_keyboard_current = false;

    // The look every box copies from the window's popup.
    BoxLook box_look() const;
    // The shelf pictures, taken from the loading ahead or loaded now on
    // first use; the look's spine picture goes to the model with them.
    render::ShelfPictures& pictures();
    // Background pictures (ui/background_images.cpp).
    bool keep_background(const platform::gfx::Surface& current, const std::string& face);
    int ask_keep_background(std::string_view text_utf8);
    std::string m_last_unreadable_picture;

    // Environment.
    std::string m_temp_dir;
    std::string m_exe_dir;
    std::string m_user_values_file;
    platform::win::Window m_frame_hwnd = platform::win::Window::none;
    platform::win::Window m_hwnd = platform::win::Window::none;
    std::string m_clip_format = "quirelta_sub_char";
    std::unique_ptr<shelf::CHoldTana> m_tana;
    std::unique_ptr<controls::CHoldPopup> m_popup;

    // The settings as read at start-up; the exit save writes the current
    // values through it.
    WindowSettings m_settings;
    int m_skin = 2;
    int m_setting_changed = 0;
    int m_gdiout = 1;
    ServiceLinks m_service_links;

    // The parts.
    MouseInteraction m_mouse;
    std::unique_ptr<SideBar> m_side_bar;
    std::unique_ptr<AttrBar> m_atr_bar;
    std::unique_ptr<InputRow> m_input_row;
    TextChoices m_text_choices;
    FolderHistory m_history;
    commands::CommandTable m_commands;
    std::unique_ptr<platform::fs::FolderWatch> m_watch;
    struct PictureNotices;
    std::shared_ptr<PictureNotices> m_picture_notices;
    bool m_disk_change_pending = false;
    // The state file as last read (write time and size), so that only a
    // save reads it again.
    std::string m_state_stamp;

    // View origin and paint state.
    platform::win::Point m_view_origin;
    int m_painting = 0;

    // Folder opening in a new program window: always / when Ctrl is held.
    int m_new_window = 0;
    int m_ctrl_new_window = 1;

    std::unique_ptr<render::CHoldVmem> m_popup_back;
    // The shelf pictures, through pictures(): loaded ahead until taken.
    std::unique_ptr<render::ShelfPicturesAhead> m_pictures_ahead;
    std::unique_ptr<render::ShelfPictures> m_pictures;
    std::unique_ptr<AnimationClock> m_clock;
    double m_clock_start = 0;
    std::unique_ptr<ProgressBox> m_progress;
    // Where the open progress box writes the current item, and the name of
    // the monitor folder it is creating (to rebuild it after "続ける").
    int m_progress_column = 5;
    std::string m_monitor_progress_name;
    BackupRunner m_backup_runner;
};

}  // namespace ui
