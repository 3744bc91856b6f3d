// Commands of the shelf and background menus that change how the shelf
// looks or read the shown folder again: the back board and its
// transparency, the background picture's switch, the two reloads.
#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"

namespace ui::commands {

After switch_back_board(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    tana.set_back_open_sw(!tana.back_open_sw());
    return After::draw_shelf;
}

After switch_back_board_transparency(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    tana.set_seita_touka_sw(!tana.seita_touka_sw());
    return After::draw_shelf;
}

After switch_background(CommandContext& context, const CommandCall&) {
    shelf::CHoldTana& tana = context.shelf;
    tana.set_haikei_sw(!tana.haikei_sw());
    if (tana.haikei_sw()) context.drawing.show_folder_background(tana.folder());
    return After::draw_shelf;
}

// Changes since the last save are dropped.
After restore_everything(CommandContext& context, const CommandCall&) {
    context.navigation.read_folder_again(false);
    return After::draw_shelf;
}

After refresh(CommandContext& context, const CommandCall&) {
    context.navigation.read_folder_again(true);
    return After::draw_shelf;
}

}  // namespace ui::commands
