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
    {wind_cmd::enter_folder, enter_binder},
    {wind_cmd::enter_folder_new_window, enter_binder_new_window},
    {wind_cmd::pan_up, pan_tiers},
    {wind_cmd::pan_down, pan_tiers},
    {wind_cmd::zoom_out, zoom_tiers},
    {wind_cmd::zoom_in, zoom_tiers},
    {wind_cmd::pan_right, pan_page},
    {wind_cmd::pan_left, pan_page},
    {wind_cmd::atr_bar, switch_atr_bar},
    {wind_cmd::side_bar, switch_side_bar},
    {wind_cmd::disp_icon, switch_disp_icon},
    {wind_cmd::jump_elsewhere, jump_to_other_folder},
    {wind_cmd::upper_folder, open_upper_folder},
    {wind_cmd::enter_jump, enter_jump_target},
    {wind_cmd::enter_jump_new_window, enter_jump_target_new_window},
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
    return found != end && found->id == id ? found->handler : nullptr;
}

bool CommandTable::run(CHoldWind& wind, const CommandCall& call) const {
    const Handler handler = find(call.id);
    if (!handler) {
        if (m_report) m_report(call.id);
        else report_on_stderr(call.id);
        return false;
    }
    if (handler(wind, call) == After::draw_shelf) wind.draw_shelf();
    return true;
}

const shelf::CHoldBind* menu_item(const CHoldWind& wind) {
    const shelf::CHoldTana& tana = wind.tana();
    const int index = wind.mouse().menu_index();
    return tana.valid_index(index) ? &tana.m_items[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace ui::commands
