#include "ui/commands/command_table.h"

#include <algorithm>
#include <cstdio>

#include "shelf/shelf.h"
#include "ui/command_ids.h"
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"

namespace ui::commands {

namespace {

// Ascending by id, one row per command number.
constexpr CommandEntry kCommands[] = {
    {wind_cmd::add_bookend, add_plain_bookend},
    {wind_cmd::delete_bookends, delete_bookends},
    {wind_cmd::open_in_file_manager, open_in_file_manager},
    {wind_cmd::open_with_program, open_with_program},
    {wind_cmd::back_board, switch_back_board},
    {wind_cmd::enter_folder, enter_binder},
    {wind_cmd::enter_folder_new_window, enter_binder_new_window},
    {wind_cmd::gather_right, gather_right},
    {wind_cmd::push_right_to_end, push_right_to_end},
    {wind_cmd::launch_right, launch_right_side},
    {wind_cmd::background_shown, switch_background},
    {wind_cmd::sort_right_by_title, sort_right_by_title},
    {wind_cmd::sort_right_by_title_reverse, sort_right_by_title},
    {wind_cmd::pan_up, pan_tiers},
    {wind_cmd::pan_down, pan_tiers},
    {wind_cmd::zoom_out, zoom_tiers},
    {wind_cmd::zoom_in, zoom_tiers},
    {wind_cmd::pan_right, pan_page},
    {wind_cmd::pan_left, pan_page},
    {wind_cmd::atr_bar, switch_atr_bar},
    {wind_cmd::side_bar, switch_side_bar},
    {wind_cmd::attribute_change, change_attribute},
    {wind_cmd::disp_icon, switch_disp_icon},
    {wind_cmd::icons_on_items, switch_icons_on_items},
    {wind_cmd::image_icons, switch_image_icons},
    {wind_cmd::background_default, background_to_default},
    {wind_cmd::alarm, ask_alarm},
    {wind_cmd::back_board_transparent, switch_back_board_transparency},
    {wind_cmd::gather_same_code, gather_same_code},
    {wind_cmd::code_to_right, copy_code_to_right_side},
    {wind_cmd::return_to_code, return_to_code},
    {wind_cmd::select_right, select_right},
    {wind_cmd::select_tier, select_tier},
    {wind_cmd::select_all_folders, select_all_folders},
    {wind_cmd::insert_tier, insert_tier},
    {wind_cmd::delete_tier, delete_tier},
    {wind_cmd::tier_name, ask_tier_name},
    {wind_cmd::jump_elsewhere, jump_to_other_folder},
    {wind_cmd::upper_folder, open_upper_folder},
    {wind_cmd::enter_jump, enter_jump_target},
    {wind_cmd::enter_jump_new_window, enter_jump_target_new_window},
    {wind_cmd::change_jump_target, change_jump_target},
    {wind_cmd::make_plain_bookend, make_plain_bookend},
    {wind_cmd::erase_program_files, erase_program_files},
    {wind_cmd::restore_everything, restore_everything},
    {wind_cmd::refresh, refresh},
    {wind_cmd::update_surface_sizes, update_sizes},
    {wind_cmd::update_deep_sizes, update_sizes},
    {wind_cmd::take_files, ask_file_pattern},
    {wind_cmd::delete_missing_launches, delete_lost_bookends},
    {wind_cmd::delete_missing_jumps, delete_lost_bookends},
    {wind_cmd::mark_on, set_marks},
    {wind_cmd::mark_off, set_marks},
    {wind_cmd::change_launch_file, change_launch_file},
    {wind_cmd::image_from_same_name, image_from_same_name},
    {wind_cmd::change_image, change_image},
    {wind_cmd::image_off, image_off},
    {wind_cmd::dropped_image, dropped_image},
    {wind_cmd::dropped_background, dropped_background},
    {wind_cmd::choose_background, choose_background},
    {backup_cmd::open_dialog, open_backup_dialog},
    {backup_cmd::start, start_backup},
    {backup_cmd::cancel, cancel_backup_dialog},
    {backup_cmd::browse, browse_storage_place},
    {backup_cmd::reverse, switch_backup_option},
    {backup_cmd::open_storage_place, open_storage_place},
    {backup_cmd::mirror, switch_backup_option},
    {backup_cmd::program_data, switch_backup_option},
    {backup_cmd::clear_storage_place, switch_backup_option},
    {wind_cmd::open_image_folder, open_image_folder},
    {wind_cmd::title_colour, title_colour},
    {wind_cmd::make_book, make_book},
    {wind_cmd::make_binder, make_binder},
    {wind_cmd::file_to_book, file_to_book},
    {wind_cmd::dropped_jump, add_dropped_jump},
    {wind_cmd::dropped_launch, add_dropped_launch},
    {wind_cmd::dropped_cancel, do_nothing},
    {wind_cmd::monitor_dropped, monitor_dropped_folder},
    {wind_cmd::monitor_dropped_full, monitor_dropped_folder},
    {wind_cmd::dropped_launch_with_image, add_dropped_launch},
    {wind_cmd::fine_text, switch_fine_text},
    {wind_cmd::pan_button_shown, switch_side_control},
    {wind_cmd::zoom_button_shown, switch_side_control},
    {wind_cmd::icon_button_shown, switch_side_control},
    {wind_cmd::full_choice, choose_choice_group},
    {wind_cmd::simple_choice, choose_choice_group},
    {wind_cmd::binder_style_a, choose_binder_style},
    {wind_cmd::binder_style_b, choose_binder_style},
    {wind_cmd::binder_style_c, choose_binder_style},
    {wind_cmd::skin_sky_blue, choose_skin},
    {wind_cmd::skin_jet_black, choose_skin},
    {wind_cmd::update, start_update},
    {wind_cmd::simple_help, show_help},
    {wind_cmd::lock_on, set_locks},
    {wind_cmd::lock_off, set_locks},
    {wind_cmd::choice_groups_shown, switch_choice_groups},
    {wind_cmd::grade_simple, choose_grade},
    {wind_cmd::grade_normal, choose_grade},
    {wind_cmd::grade_pro, choose_grade},
    {wind_cmd::grade_administrator, choose_grade},
    {wind_cmd::new_folder, ask_folder_name},
    {wind_cmd::new_monitor, choose_monitor_target},
    {wind_cmd::new_monitor_full, choose_monitor_target},
    {wind_cmd::delete_binders, delete_binders},
    {wind_cmd::detailed_manual, show_manual},
    {wind_cmd::home_at_program, home_at_program},
    {wind_cmd::home_here, home_here},
    {wind_cmd::home_elsewhere, home_elsewhere},
};

constexpr bool ascending_and_unique() {
    for (std::size_t i = 1; i < std::size(kCommands); ++i)
        if (kCommands[i - 1].id >= kCommands[i].id) return false;
    return true;
}
static_assert(ascending_and_unique(), "the command table is sorted by id, one row per id");

void report_on_stderr(int id) { std::fprintf(stderr, "quirelta4817: command %d has no handler\n", id); }

}  // namespace

std::span<const CommandEntry> command_entries() { return kCommands; }

Handler CommandTable::find(int id) {
    const auto* end = std::end(kCommands);
    const auto* found = std::lower_bound(std::begin(kCommands), end, id,
                                         [](const CommandEntry& entry, int wanted) { return entry.id < wanted; });
    if (found != end && found->id == id) return found->handler;
    return nullptr;
}

bool CommandTable::run(CHoldWind& wind, const CommandCall& call) const {
    const Handler handler = find(call.id);
    if (!handler) {
        if (m_report)
            m_report(call.id);
        else
            report_on_stderr(call.id);
        return false;
    }
    if (handler(wind, call) == After::draw_shelf) wind.draw_shelf();
    return true;
}

After do_nothing(CHoldWind&, const CommandCall&) { return After::nothing; }

const shelf::CHoldBind* menu_item(const CHoldWind& wind) {
    const shelf::CHoldTana& tana = wind.tana();
    const int index = wind.mouse().menu_index();
    return tana.valid_index(index) ? &tana.m_items[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace ui::commands
