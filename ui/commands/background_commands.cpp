// The background menu's picture rows and the drop menu's "this folder's
// background" row.
#include <string>

#include "platform/fs/fs.h"
#include "shelf/shelf.h"
#include "ui/background_images.h"
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"

namespace ui::commands {

After background_to_default(CHoldWind& wind, const CommandCall&) {
    wind.remove_background();
    wind.load_folder_background(wind.tana().folder());
    return After::draw_shelf;
}

After dropped_background(CHoldWind& wind, const CommandCall&) {
    if (wind.set_background(wind.mouse().drop_path()) == 1) {
        wind.load_folder_background(wind.tana().folder());
        wind.tana().set_haikei_sw(true);
        return After::draw_shelf;
    }
    wind.draw_shelf();
    return After::cancelled;
}

After choose_background(CHoldWind& wind, const CommandCall&) {
    std::string path = background_file(wind.tana().folder());
    if (wind.pick_file(path) && platform::fs::is_file(path) && wind.set_background(path) == 1) {
        // A chosen picture is shown at once, as a dropped one is.
        wind.load_folder_background(wind.tana().folder());
        if (!wind.tana().haikei_sw()) {
            wind.tana().set_haikei_sw(true);
            return After::draw_shelf;
        }
    }
    // The switch stays as it was: no settings change.
    wind.draw_shelf();
    return After::cancelled;
}

}  // namespace ui::commands
