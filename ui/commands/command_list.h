// The command list: every command of the main window once. Its number is
// named here, and its row in command_list.cpp gives all else about it: the
// text and grade of its menu row, what the row's marker shows, its keys,
// what it changes that is stored, its handler and how the every-command
// test drives it. The context menus, the settings menu, the key map and
// the dispatch (command_table.h) are built from the rows; no other file
// spells a command's number.
#pragma once

#include <span>

#include "controls/command_ids.h"
#include "platform/win/types.h"
#include "ui/commands/command_table.h"
#include "ui/settings_file.h"

namespace ui {

namespace wind_cmd {
// Sent by the side bar's controls, which own their numbers.
inline constexpr int pan_up = controls::kCommandPanTop;
inline constexpr int pan_down = controls::kCommandPanBottom;
inline constexpr int zoom_out = controls::kCommandZoomBottom;  // one tier more
inline constexpr int zoom_in = controls::kCommandZoomTop;      // one tier less
inline constexpr int pan_right = controls::kCommandPanRight;
inline constexpr int pan_left = controls::kCommandPanLeft;
inline constexpr int atr_bar = controls::kCommandAttrBarToggle;
inline constexpr int side_bar = controls::kCommandSideBarToggle;
inline constexpr int attribute_change = controls::kCommandValueReport;
inline constexpr int disp_icon = controls::kCommandIconToggle;

// Folders and the ways between them.
inline constexpr int enter_folder = 10009;
inline constexpr int enter_folder_new_window = 10010;
inline constexpr int jump_elsewhere = 10045;
inline constexpr int upper_folder = 10046;
inline constexpr int enter_jump = 10047;
inline constexpr int enter_jump_new_window = 10048;

// Creation commands: the shelf menu, a bookend menu, the drop menu.
inline constexpr int add_bookend = 10003;
inline constexpr int alarm = 10032;
inline constexpr int tier_name = 10044;
inline constexpr int take_files = 10057;
inline constexpr int dropped_jump = 10091;
inline constexpr int dropped_launch = 10092;
inline constexpr int dropped_cancel = 10093;
inline constexpr int monitor_dropped = 10095;
inline constexpr int monitor_dropped_full = 10096;
inline constexpr int dropped_launch_with_image = 10097;
inline constexpr int new_folder = 10126;
inline constexpr int new_monitor = 10127;
inline constexpr int new_monitor_full = 10128;
// No command: the menu target of files dropped from the file manager.
inline constexpr int dropped_menu = 10090;

// Commands on existing items and the shelf's clean-ups.
inline constexpr int delete_bookends = 10004;
inline constexpr int open_in_file_manager = 10005;
inline constexpr int open_with_program = 10006;
inline constexpr int change_jump_target = 10049;
inline constexpr int make_plain_bookend = 10050;
inline constexpr int erase_program_files = 10051;
inline constexpr int delete_missing_launches = 10058;
inline constexpr int delete_missing_jumps = 10059;
inline constexpr int mark_on = 10060;
inline constexpr int mark_off = 10061;
inline constexpr int change_launch_file = 10062;
inline constexpr int image_from_same_name = 10063;
inline constexpr int change_image = 10064;
inline constexpr int image_off = 10065;
inline constexpr int dropped_image = 10066;
inline constexpr int open_image_folder = 10081;
inline constexpr int title_colour = 10082;
inline constexpr int make_book = 10083;
inline constexpr int make_binder = 10084;
inline constexpr int file_to_book = 10085;
inline constexpr int lock_on = 10117;
inline constexpr int lock_off = 10118;
inline constexpr int delete_binders = 10129;

// The settings menu's rows.
inline constexpr int icons_on_items = 10029;
inline constexpr int image_icons = 10030;
inline constexpr int fine_text = 10101;
inline constexpr int pan_button_shown = 10104;
inline constexpr int zoom_button_shown = 10105;
inline constexpr int icon_button_shown = 10106;
inline constexpr int full_choice = 10107;    // the nine-entry attribute group
inline constexpr int simple_choice = 10108;  // the four-entry attribute group
inline constexpr int binder_style_a = 10110;
inline constexpr int binder_style_b = 10111;
inline constexpr int binder_style_c = 10112;
inline constexpr int skin_sky_blue = 10113;
inline constexpr int skin_jet_black = 10114;
inline constexpr int update = 10115;
inline constexpr int simple_help = 10116;
inline constexpr int choice_groups_shown = 10119;
inline constexpr int grade_simple = 10120;
inline constexpr int grade_normal = 10121;
inline constexpr int grade_pro = 10122;
inline constexpr int grade_administrator = 10123;
inline constexpr int detailed_manual = 10134;
inline constexpr int home_at_program = 10136;
inline constexpr int home_here = 10137;
inline constexpr int home_elsewhere = 10138;

// Arrangement and selection on the shelf and bookend menus.
inline constexpr int gather_right = 10011;
inline constexpr int push_right_to_end = 10012;
inline constexpr int launch_right = 10013;
inline constexpr int sort_right_by_title = 10015;
inline constexpr int sort_right_by_title_reverse = 10016;
inline constexpr int gather_same_code = 10034;
inline constexpr int code_to_right = 10035;
inline constexpr int return_to_code = 10036;
inline constexpr int select_right = 10037;
inline constexpr int select_tier = 10038;
inline constexpr int select_all_folders = 10039;
inline constexpr int insert_tier = 10042;
inline constexpr int delete_tier = 10043;

// The shelf's look, its background and its reloads.
inline constexpr int back_board = 10008;
inline constexpr int background_shown = 10014;
inline constexpr int background_default = 10031;
inline constexpr int back_board_transparent = 10033;
inline constexpr int restore_everything = 10053;
inline constexpr int refresh = 10054;
inline constexpr int dropped_background = 10067;
inline constexpr int choose_background = 10068;

// The size survey.
inline constexpr int update_surface_sizes = 10055;
inline constexpr int update_deep_sizes = 10056;
}  // namespace wind_cmd

// The backup dialog's rows.
namespace backup_cmd {
inline constexpr int open_dialog = 10069;
inline constexpr int start = 10070;
inline constexpr int cancel = 10071;
inline constexpr int browse = 10072;
inline constexpr int reverse = 10073;
inline constexpr int open_storage_place = 10074;
inline constexpr int mirror = 10075;
inline constexpr int program_data = 10076;
inline constexpr int clear_storage_place = 10080;
}  // namespace backup_cmd

namespace commands {

// The switches the menu rows' markers show.
struct Switches {
    // Shelf and background menus.
    int back_open_sw = 0;
    int seita_touka_sw = 0;
    int haikei_sw = 0;
    // Settings menu.
    int binder_style = 0;
    int haikei_style = 2;
    ShowStates shows;
    int disp_icon_sw = 1;
    int disp_image_by_icon = 0;
    int gdiout = 1;
    int grade = 3;
};

// A row marker's value (1 on, 0 off) from the switches; null: no marker.
using Marker = double (*)(const Switches&);

// What a command changes that outlives the program: the shown folder's
// stored state, the settings file (the dispatch marks it changed), the
// per-user values, or nothing.
enum class Changes { nothing, shelf, settings, user_values };

// A key that runs the command. An item command runs for the current item,
// and only where that item's menu offers it.
struct Shortcut {
    platform::win::Key key = platform::win::Key::none;
    platform::win::Modifiers held{};
    bool on_current_item = false;
};

// What the every-command test points the command at in its small folder.
enum class TestTarget {
    none,
    folder,
    parent_bookend,
    plain_bookend,
    jump_bookend,
    launch_bookend,
    shelf,
    background,
    dropped_folder,  // a folder dropped on the shelf
    dropped_image,   // a picture dropped on the launch bookend (or beside the shelf)
};

// How the every-command test drives a command that changes something:
// what it is pointed at, how its boxes, input row and choosers are
// answered, and what runs first so that it has something to change.
struct CommandTest {
    TestTarget target = TestTarget::none;
    int first_answer = 0;           // chosen in the first box it opens (0: none opens)
    const char* typed = nullptr;    // typed into its input row and confirmed
    const char* chosen = nullptr;   // a path below the test folder, answered to its file or folder chooser
    int first = 0;                  // a command run before it on the same target
    const char* not_run = nullptr;  // why a command that changes something is not run (null: it is)

    constexpr CommandTest answer(int command) const { return with(&CommandTest::first_answer, command); }
    constexpr CommandTest type(const char* text) const { return with(&CommandTest::typed, text); }
    constexpr CommandTest choose(const char* path) const { return with(&CommandTest::chosen, path); }
    constexpr CommandTest after(int command) const { return with(&CommandTest::first, command); }

private:
    template <typename T>
    constexpr CommandTest with(T CommandTest::*field, T value) const {
        CommandTest copy = *this;
        copy.*field = value;
        return copy;
    }
};

struct CommandRow {
    int id = 0;
    const char* text = nullptr;  // the menu row's text (UTF-8); null: no menu row
    int grade = 0;               // the lowest operation grade offered the row
    Marker marker = nullptr;
    Shortcut keys[2] = {};
    Changes changes = Changes::nothing;
    Handler handler = nullptr;
    CommandTest test = {};
};

// Every command, in ascending id order.
std::span<const CommandRow> command_rows();
// The row of `id`, or null.
const CommandRow* find_command(int id);
// The row of a command the list must hold (a menu's own row): its row.
const CommandRow& command(int id);

}  // namespace commands
}  // namespace ui
