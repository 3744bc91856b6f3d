// The pan and zoom pads of the side bar: a tier up or down, a page right or
// left, one tier more or less in view.
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/commands/command_list.h"

namespace ui::commands {

After pan_tiers(CommandContext& context, const CommandCall& call) {
    context.drawing.scroll_tiers_by(call.id == wind_cmd::pan_up ? 1 : -1);
    return After::draw_shelf;
}

After pan_page(CommandContext& context, const CommandCall& call) {
    context.drawing.scroll_page_by(call.id == wind_cmd::pan_right ? 1 : -1);
    return After::draw_shelf;
}

After zoom_tiers(CommandContext& context, const CommandCall& call) {
    shelf::CHoldTana& tana = context.shelf;
    tana.show_tiers(tana.disp_dan() + (call.id == wind_cmd::zoom_out ? 1 : -1));
    return After::draw_shelf;
}

}  // namespace ui::commands
