// The handlers of the command table (ui/commands/command_table.h), one
// group per file by what they work on. Each handler gets the main window and
// the command as it arrived.
#pragma once

#include <string>
#include <string_view>

#include "ui/commands/command_table.h"

namespace shelf {
class CHoldBind;
}

namespace ui::commands {

// The item the context menu was opened on, or null (the shelf, the
// background, a drop).
const shelf::CHoldBind* menu_item(const CHoldWind& wind);

// ---- command_helpers.cpp: what the item commands share -------------------
std::string cp932(std::string_view utf8);
// A one-button message in the window's box.
void tell(CHoldWind& wind, const std::string& text, const std::string& title);
// The labels and the preselected row of an OK/cancel question.
struct Question {
    std::string first_label;   // empty: "ＯＫ"
    std::string second_label;  // empty: "ＣＡＮＣＥＬ"
    bool cancel_preselected = false;
};
// An OK/cancel question; true when the first button was chosen.
bool confirm(CHoldWind& wind, const std::string& text, const std::string& title, const Question& question = {});
// The target's selected flag after a command (a valid index only).
void restore_selected(CHoldWind& wind, int target, int flag);
// The arrangement settled on a fresh drawing; the item's new index.
int settle_now(CHoldWind& wind, int index);
// The current item when it is valid, else -1 (what settling follows).
int current_or_none(const CHoldWind& wind);
// Settles with the current item, which follows its new place.
void settle_current(CHoldWind& wind);
// The item at `removed` left the shelf: the window's targets after it move
// down by one, a target on it becomes no target.
void follow_removal(CHoldWind& wind, int removed);

// ---- view_commands.cpp: the pan and zoom pads ----------------------------
After pan_tiers(CHoldWind& wind, const CommandCall& call);   // 10017 up, 10018 down
After zoom_tiers(CHoldWind& wind, const CommandCall& call);  // 10019 one more, 10020 one less
After pan_page(CHoldWind& wind, const CommandCall& call);    // 10021 right, 10022 left

// ---- settings_commands.cpp: the window settings ---------------------------
After switch_atr_bar(CHoldWind& wind, const CommandCall& call);         // 10023
After switch_side_bar(CHoldWind& wind, const CommandCall& call);        // 10024
After switch_disp_icon(CHoldWind& wind, const CommandCall& call);       // 10028
// The settings menu's rows.
After switch_icons_on_items(CHoldWind& wind, const CommandCall& call);  // 10029
After switch_image_icons(CHoldWind& wind, const CommandCall& call);     // 10030
After switch_fine_text(CHoldWind& wind, const CommandCall& call);       // 10101
After switch_side_control(CHoldWind& wind, const CommandCall& call);    // 10104 pan, 10105 zoom, 10106 icon
After choose_choice_group(CHoldWind& wind, const CommandCall& call);    // 10107 nine, 10108 four entries
After choose_binder_style(CHoldWind& wind, const CommandCall& call);    // 10110..10112
After choose_skin(CHoldWind& wind, const CommandCall& call);            // 10113, 10114
After start_update(CHoldWind& wind, const CommandCall& call);           // 10115
After show_help(CHoldWind& wind, const CommandCall& call);              // 10116
After switch_choice_groups(CHoldWind& wind, const CommandCall& call);   // 10119
After choose_grade(CHoldWind& wind, const CommandCall& call);           // 10120..10123
After show_manual(CHoldWind& wind, const CommandCall& call);            // 10134
After home_at_program(CHoldWind& wind, const CommandCall& call);        // 10136
After home_here(CHoldWind& wind, const CommandCall& call);              // 10137
After home_elsewhere(CHoldWind& wind, const CommandCall& call);         // 10138

// ---- binder_commands.cpp: folder items -----------------------------------
After enter_binder(CHoldWind& wind, const CommandCall& call);             // 10009
After enter_binder_new_window(CHoldWind& wind, const CommandCall& call);  // 10010
After delete_binders(CHoldWind& wind, const CommandCall& call);           // 10129

// ---- book_type_commands.cpp: binders and books ---------------------------
After make_book(CHoldWind& wind, const CommandCall& call);     // 10083, folders and jump targets
After make_binder(CHoldWind& wind, const CommandCall& call);   // 10084, the same
After file_to_book(CHoldWind& wind, const CommandCall& call);  // 10085

// ---- bookend_commands.cpp: bookend items ---------------------------------
After delete_bookends(CHoldWind& wind, const CommandCall& call);               // 10004
After open_with_program(CHoldWind& wind, const CommandCall& call);             // 10006
After enter_jump_target(CHoldWind& wind, const CommandCall& call);             // 10047
After enter_jump_target_new_window(CHoldWind& wind, const CommandCall& call);  // 10048
After change_jump_target(CHoldWind& wind, const CommandCall& call);            // 10049
After make_plain_bookend(CHoldWind& wind, const CommandCall& call);            // 10050
After change_launch_file(CHoldWind& wind, const CommandCall& call);            // 10062
// 10058 launch bookend items whose file is gone, 10059 jump bookend items
// whose folder is gone.
After delete_lost_bookends(CHoldWind& wind, const CommandCall& call);

// ---- file_manager_commands.cpp: the desktop's file manager ---------------
After open_in_file_manager(CHoldWind& wind, const CommandCall& call);  // 10005
After open_image_folder(CHoldWind& wind, const CommandCall& call);     // 10081

// ---- images_commands.cpp: bookend images ---------------------------------
After image_from_same_name(CHoldWind& wind, const CommandCall& call);  // 10063
After change_image(CHoldWind& wind, const CommandCall& call);          // 10064
After image_off(CHoldWind& wind, const CommandCall& call);             // 10065
After dropped_image(CHoldWind& wind, const CommandCall& call);         // 10066

// ---- marks_and_locks_commands.cpp: marks, locks, title colours -----------
After set_marks(CHoldWind& wind, const CommandCall& call);     // 10060 on, 10061 off
After title_colour(CHoldWind& wind, const CommandCall& call);  // 10082
After set_locks(CHoldWind& wind, const CommandCall& call);     // 10117 on, 10118 off

// ---- folder_commands.cpp: the shown folder --------------------------------
After jump_to_other_folder(CHoldWind& wind, const CommandCall& call);  // 10045
After open_upper_folder(CHoldWind& wind, const CommandCall& call);     // 10046
After erase_program_files(CHoldWind& wind, const CommandCall& call);   // 10051

// ---- arrangement_commands.cpp: arranging from a bookend or a tier --------
After gather_right(CHoldWind& wind, const CommandCall& call);         // 10011
After push_right_to_end(CHoldWind& wind, const CommandCall& call);    // 10012
After sort_right_by_title(CHoldWind& wind, const CommandCall& call);  // 10015 ascending, 10016 descending
After gather_same_code(CHoldWind& wind, const CommandCall& call);     // 10034
After return_to_code(CHoldWind& wind, const CommandCall& call);       // 10036
After select_right(CHoldWind& wind, const CommandCall& call);         // 10037
After select_tier(CHoldWind& wind, const CommandCall& call);          // 10038
After select_all_folders(CHoldWind& wind, const CommandCall& call);   // 10039
After insert_tier(CHoldWind& wind, const CommandCall& call);          // 10042
After delete_tier(CHoldWind& wind, const CommandCall& call);          // 10043

// ---- shelf_view_commands.cpp: the shelf's look and reloading --------------
After switch_back_board(CHoldWind& wind, const CommandCall& call);               // 10008
After switch_background(CHoldWind& wind, const CommandCall& call);               // 10014
After switch_back_board_transparency(CHoldWind& wind, const CommandCall& call);  // 10033
After restore_everything(CHoldWind& wind, const CommandCall& call);              // 10053
After refresh(CHoldWind& wind, const CommandCall& call);                         // 10054

// ---- survey_commands.cpp, right_side_commands.cpp -------------------------
After update_sizes(CHoldWind& wind, const CommandCall& call);             // 10055 surface, 10056 deep
After launch_right_side(CHoldWind& wind, const CommandCall& call);        // 10013
After copy_code_to_right_side(CHoldWind& wind, const CommandCall& call);  // 10035
// The drop menu's cancel row.
After do_nothing(CHoldWind& wind, const CommandCall& call);  // 10093

// ---- attribute_commands.cpp: the attribute bar's editors -------------------
After change_attribute(CHoldWind& wind, const CommandCall& call);  // 10025

// ---- background_commands.cpp: the shown folder's background picture ------
After background_to_default(CHoldWind& wind, const CommandCall& call);  // 10031
After dropped_background(CHoldWind& wind, const CommandCall& call);     // 10067
After choose_background(CHoldWind& wind, const CommandCall& call);      // 10068

// ---- backup_commands.cpp: the backup dialog --------------------------------
After open_backup_dialog(CHoldWind& wind, const CommandCall& call);    // 10069
After start_backup(CHoldWind& wind, const CommandCall& call);          // 10070
After cancel_backup_dialog(CHoldWind& wind, const CommandCall& call);  // 10071
After browse_storage_place(CHoldWind& wind, const CommandCall& call);  // 10072
After open_storage_place(CHoldWind& wind, const CommandCall& call);    // 10074
// 10073 reverse, 10075 mirror, 10076 program data, 10080 clear the place.
After switch_backup_option(CHoldWind& wind, const CommandCall& call);

// ---- pending_commands.cpp: a command whose work is not there ----------------
After not_built_yet(CHoldWind& wind, const CommandCall& call);

// ---- creation_commands.cpp: new things on the shelf -----------------------
After add_plain_bookend(CHoldWind& wind, const CommandCall& call);       // 10003
After ask_alarm(CHoldWind& wind, const CommandCall& call);               // 10032
After ask_tier_name(CHoldWind& wind, const CommandCall& call);           // 10044
After ask_file_pattern(CHoldWind& wind, const CommandCall& call);        // 10057
After add_dropped_jump(CHoldWind& wind, const CommandCall& call);        // 10091
After add_dropped_launch(CHoldWind& wind, const CommandCall& call);      // 10092, 10097 with a picture
After monitor_dropped_folder(CHoldWind& wind, const CommandCall& call);  // 10095 top layer, 10096 whole tree
After ask_folder_name(CHoldWind& wind, const CommandCall& call);         // 10126
After choose_monitor_target(CHoldWind& wind, const CommandCall& call);   // 10127 top layer, 10128 whole tree

// ---- input_row_ok.cpp: the input row's OK, by the row's purpose ----------
// Carries out what the row was opened for with the typed text (at most
// kInputTextLimit bytes), then closes the row and draws everything; a
// search leaves its count on the shelf. A monitor folder whose data folder
// could not be made leaves the row open.
void input_row_ok(CHoldWind& wind, const std::string& text);

}  // namespace ui::commands
