// Window messages of the main window's child window and the numbers of the
// commands it carries out (message 10086, first parameter). The controls'
// own numbers are in controls/command_ids.h; these are the same values
// under the main window's names.
#pragma once

namespace ui {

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
// The shown folder changed on disk (posted by the folder watch).
inline constexpr int disk_changed = 25100;
// Items' pictures were decoded (posted by the picture thread).
inline constexpr int pictures_ready = 25101;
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

// Creation commands: the shelf menu, a bookend menu, the drop menu.
inline constexpr int add_bookend = 10003;
inline constexpr int alarm = 10032;
inline constexpr int tier_name = 10044;
inline constexpr int take_files = 10057;
inline constexpr int dropped_menu = 10090;  // the menu of files dropped from the file manager
inline constexpr int dropped_jump = 10091;
inline constexpr int dropped_launch = 10092;
inline constexpr int dropped_cancel = 10093;
inline constexpr int monitor_dropped = 10095;
inline constexpr int monitor_dropped_full = 10096;
inline constexpr int dropped_launch_with_image = 10097;
inline constexpr int new_folder = 10126;
inline constexpr int new_monitor = 10127;
inline constexpr int new_monitor_full = 10128;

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

}  // namespace ui
