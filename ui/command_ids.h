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
inline constexpr int dropped_jump = 10091;
inline constexpr int dropped_launch = 10092;
inline constexpr int dropped_cancel = 10093;
inline constexpr int monitor_dropped = 10095;
inline constexpr int monitor_dropped_full = 10096;
inline constexpr int dropped_launch_with_image = 10097;
inline constexpr int new_folder = 10126;
inline constexpr int new_monitor = 10127;
inline constexpr int new_monitor_full = 10128;
}  // namespace wind_cmd

}  // namespace ui
