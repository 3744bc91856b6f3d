// The handlers of the command list (ui/commands/command_list.h), one group
// per file by what they work on. Each handler gets the command context
// (ui/commands/command_context.h) and the command as it arrived.
#pragma once

#include <string>
#include <string_view>

#include "ui/commands/command_context.h"
#include "ui/commands/command_table.h"

namespace shelf {
class CHoldBind;
}

namespace ui::commands {

// The item the context menu was opened on, or null (the shelf, the
// background, a drop).
const shelf::CHoldBind* menu_item(const CommandContext& context);

// ---- command_helpers.cpp: what the item commands share -------------------
std::string cp932(std::string_view utf8);
// A one-button message in the window's box.
void tell(CommandContext& context, const std::string& text, const std::string& title);
// The labels and the preselected row of an OK/cancel question.
struct Question {
    std::string first_label;   // empty: "ＯＫ"
    std::string second_label;  // empty: "ＣＡＮＣＥＬ"
    bool cancel_preselected = false;
};
// An OK/cancel question; true when the first button was chosen.
bool confirm(CommandContext& context, const std::string& text, const std::string& title, const Question& question = {});
// The target's selected flag after a command (a valid index only).
void restore_selected(CommandContext& context, int target, int flag);
// The arrangement settled on a fresh drawing; the item's new index.
int settle_now(CommandContext& context, int index);
// The current item when it is valid, else -1 (what settling follows).
int current_or_none(const CommandContext& context);
// Settles with the current item, which follows its new place.
void settle_current(CommandContext& context);
// The item at `removed` left the shelf: the window's targets after it move
// down by one, a target on it becomes no target.
void follow_removal(CommandContext& context, int removed);

// ---- view_commands.cpp: the pan and zoom pads ----------------------------
After pan_tiers(CommandContext& context, const CommandCall& call);   // up or down
After zoom_tiers(CommandContext& context, const CommandCall& call);  // one tier more or less
After pan_page(CommandContext& context, const CommandCall& call);    // right or left

// ---- settings_commands.cpp: the window settings ---------------------------
After switch_atr_bar(CommandContext& context, const CommandCall& call);
After switch_side_bar(CommandContext& context, const CommandCall& call);
After switch_disp_icon(CommandContext& context, const CommandCall& call);
// The settings menu's rows.
After switch_icons_on_items(CommandContext& context, const CommandCall& call);
After switch_image_icons(CommandContext& context, const CommandCall& call);
After switch_fine_text(CommandContext& context, const CommandCall& call);
After switch_side_control(CommandContext& context, const CommandCall& call);  // pan, zoom or icon button
After choose_choice_group(CommandContext& context, const CommandCall& call);  // nine or four entries
After choose_binder_style(CommandContext& context, const CommandCall& call);  // A, B or C
After choose_skin(CommandContext& context, const CommandCall& call);
After start_update(CommandContext& context, const CommandCall& call);
After show_help(CommandContext& context, const CommandCall& call);
After switch_choice_groups(CommandContext& context, const CommandCall& call);
After choose_grade(CommandContext& context, const CommandCall& call);  // easy to administrator
After show_manual(CommandContext& context, const CommandCall& call);
After home_at_program(CommandContext& context, const CommandCall& call);
After home_here(CommandContext& context, const CommandCall& call);
After home_elsewhere(CommandContext& context, const CommandCall& call);
// ---- binder_commands.cpp: folder items -----------------------------------
After enter_binder(CommandContext& context, const CommandCall& call);
After enter_binder_new_window(CommandContext& context, const CommandCall& call);
After delete_binders(CommandContext& context, const CommandCall& call);
// ---- book_type_commands.cpp: binders and books ---------------------------
After make_book(CommandContext& context, const CommandCall& call);    // folders and jump targets
After make_binder(CommandContext& context, const CommandCall& call);  // the same
After file_to_book(CommandContext& context, const CommandCall& call);
// ---- bookend_commands.cpp: bookend items ---------------------------------
After delete_bookends(CommandContext& context, const CommandCall& call);
After open_with_program(CommandContext& context, const CommandCall& call);
After enter_jump_target(CommandContext& context, const CommandCall& call);
After enter_jump_target_new_window(CommandContext& context, const CommandCall& call);
After change_jump_target(CommandContext& context, const CommandCall& call);
After make_plain_bookend(CommandContext& context, const CommandCall& call);
After change_launch_file(CommandContext& context, const CommandCall& call);
// Launch bookend items whose file is gone, or jump bookend items whose
// folder is gone.
After delete_lost_bookends(CommandContext& context, const CommandCall& call);

// ---- file_manager_commands.cpp: the desktop's file manager ---------------
After open_in_file_manager(CommandContext& context, const CommandCall& call);
After open_image_folder(CommandContext& context, const CommandCall& call);
// ---- images_commands.cpp: bookend images ---------------------------------
After image_from_same_name(CommandContext& context, const CommandCall& call);
After change_image(CommandContext& context, const CommandCall& call);
After image_off(CommandContext& context, const CommandCall& call);
After dropped_image(CommandContext& context, const CommandCall& call);
// ---- marks_and_locks_commands.cpp: marks, locks, title colours -----------
After set_marks(CommandContext& context, const CommandCall& call);  // on or off
After title_colour(CommandContext& context, const CommandCall& call);
After set_locks(CommandContext& context, const CommandCall& call);  // on or off

// ---- folder_commands.cpp: the shown folder --------------------------------
After jump_to_other_folder(CommandContext& context, const CommandCall& call);
After open_upper_folder(CommandContext& context, const CommandCall& call);
After erase_program_files(CommandContext& context, const CommandCall& call);
// ---- arrangement_commands.cpp: arranging from a bookend or a tier --------
After gather_right(CommandContext& context, const CommandCall& call);
After push_right_to_end(CommandContext& context, const CommandCall& call);
After sort_right_by_title(CommandContext& context, const CommandCall& call);  // ascending or descending
After gather_same_code(CommandContext& context, const CommandCall& call);
After return_to_code(CommandContext& context, const CommandCall& call);
After select_right(CommandContext& context, const CommandCall& call);
After select_tier(CommandContext& context, const CommandCall& call);
After select_all_folders(CommandContext& context, const CommandCall& call);
After insert_tier(CommandContext& context, const CommandCall& call);
After delete_tier(CommandContext& context, const CommandCall& call);
// ---- shelf_view_commands.cpp: the shelf's look and reloading --------------
After switch_back_board(CommandContext& context, const CommandCall& call);
After switch_background(CommandContext& context, const CommandCall& call);
After switch_back_board_transparency(CommandContext& context, const CommandCall& call);
After restore_everything(CommandContext& context, const CommandCall& call);
After refresh(CommandContext& context, const CommandCall& call);
// ---- survey_commands.cpp, right_side_commands.cpp -------------------------
After update_sizes(CommandContext& context, const CommandCall& call);  // surface or deep
After launch_right_side(CommandContext& context, const CommandCall& call);
After copy_code_to_right_side(CommandContext& context, const CommandCall& call);
// The drop menu's cancel row.
After do_nothing(CommandContext& context, const CommandCall& call);
// ---- attribute_commands.cpp: the attribute bar's editors -------------------
After change_attribute(CommandContext& context, const CommandCall& call);
// ---- background_commands.cpp: the shown folder's background picture ------
After background_to_default(CommandContext& context, const CommandCall& call);
After dropped_background(CommandContext& context, const CommandCall& call);
After choose_background(CommandContext& context, const CommandCall& call);
// ---- backup_commands.cpp: the backup dialog --------------------------------
After open_backup_dialog(CommandContext& context, const CommandCall& call);
After start_backup(CommandContext& context, const CommandCall& call);
After cancel_backup_dialog(CommandContext& context, const CommandCall& call);
After browse_storage_place(CommandContext& context, const CommandCall& call);
After open_storage_place(CommandContext& context, const CommandCall& call);
// Reverse, mirror, program data, clearing the place.
After switch_backup_option(CommandContext& context, const CommandCall& call);

// ---- pending_commands.cpp: a command whose work is not there ----------------
After not_built_yet(CommandContext& context, const CommandCall& call);

// ---- creation_commands.cpp: new things on the shelf -----------------------
After add_plain_bookend(CommandContext& context, const CommandCall& call);
After ask_alarm(CommandContext& context, const CommandCall& call);
After ask_tier_name(CommandContext& context, const CommandCall& call);
After ask_file_pattern(CommandContext& context, const CommandCall& call);
After add_dropped_jump(CommandContext& context, const CommandCall& call);
After add_dropped_launch(CommandContext& context, const CommandCall& call);      // also with a picture
After monitor_dropped_folder(CommandContext& context, const CommandCall& call);  // top layer or whole tree
After ask_folder_name(CommandContext& context, const CommandCall& call);
After choose_monitor_target(CommandContext& context, const CommandCall& call);  // top layer or whole tree

// ---- input_row_ok.cpp: the input row's OK, by the row's purpose ----------
// Carries out what the row was opened for with the typed text (at most
// kInputTextLimit bytes), then closes the row and draws everything; a
// search leaves its count on the shelf. A monitor folder whose data folder
// could not be made leaves the row open.
void input_row_ok(CHoldWind& wind, const std::string& text);

}  // namespace ui::commands
