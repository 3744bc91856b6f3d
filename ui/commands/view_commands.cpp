// The pan and zoom pads of the side bar: a tier up or down, a page right or
// left, one tier more or less in view.
#include "platform/win/window_drawing.h"
#include "shelf/shelf.h"
#include "ui/commands/command_list.h"
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"

namespace ui::commands {

After pan_tiers(CHoldWind& wind, const CommandCall& call) {
    platform::win::WindowDrawing drawing(wind.window());
    wind.scroll_tiers(drawing.canvas(), call.id == wind_cmd::pan_up ? 1 : -1);
    return After::draw_shelf;
}

After pan_page(CHoldWind& wind, const CommandCall& call) {
    platform::win::WindowDrawing drawing(wind.window());
    wind.scroll_page(drawing.canvas(), call.id == wind_cmd::pan_right ? 1 : -1);
    return After::draw_shelf;
}

After zoom_tiers(CHoldWind& wind, const CommandCall& call) {
    shelf::CHoldTana& tana = wind.tana();
    tana.show_tiers(tana.disp_dan() + (call.id == wind_cmd::zoom_out ? 1 : -1));
    return After::draw_shelf;
}

}  // namespace ui::commands
