// Commands on bookend items: following a jump bookend to its folder, here or
// in another program window.
#include <string>

#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"

namespace ui::commands {

After enter_jump_target(CHoldWind& wind, const CommandCall&) {
    // A copy: opening the folder replaces the items.
    if (const shelf::CHoldBind* item = menu_item(wind)) wind.jump_to(std::string(item->link));
    return After::draw_shelf;
}

After enter_jump_target_new_window(CHoldWind& wind, const CommandCall&) {
    if (const shelf::CHoldBind* item = menu_item(wind)) wind.jump_in_new_window(std::string(item->link));
    return After::draw_shelf;
}

}  // namespace ui::commands
