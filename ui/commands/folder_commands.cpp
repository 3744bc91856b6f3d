// Commands on the shown folder from the shelf menu: going up one folder and
// jumping to a folder chosen in the folder chooser.
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"

namespace ui::commands {

After jump_to_other_folder(CHoldWind& wind, const CommandCall&) {
    wind.pick_and_open_folder();
    return After::draw_shelf;
}

After open_upper_folder(CHoldWind& wind, const CommandCall&) {
    wind.open_upper_folder();
    return After::draw_shelf;
}

}  // namespace ui::commands
