// Commands on a folder item (a binder): going inside, here or in another
// program window.
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"

namespace ui::commands {

After enter_binder(CHoldWind& wind, const CommandCall&) {
    if (menu_item(wind)) wind.enter_item(wind.mouse().menu_index());
    return After::draw_shelf;
}

After enter_binder_new_window(CHoldWind& wind, const CommandCall&) {
    if (const shelf::CHoldBind* item = menu_item(wind))
        wind.open_in_new_window(wind.tana().m_list_folder + item->name + "/");
    return After::draw_shelf;
}

}  // namespace ui::commands
