// The background menu's picture rows and the drop menu's "this folder's
// background" row.
#include <string>

#include "platform/fs/fs.h"
#include "shelf/shelf.h"
#include "ui/background_images.h"
#include "ui/commands/command_handlers.h"
#include "ui/mouse_interaction.h"

namespace ui::commands {

After background_to_default(CommandContext& context, const CommandCall&) {
    context.drawing.drop_background_picture();
    context.drawing.show_folder_background(context.shelf.folder());
    return After::draw_shelf;
}

After dropped_background(CommandContext& context, const CommandCall&) {
    if (context.drawing.use_background_picture(context.pointing.drop_path())) {
        context.drawing.show_folder_background(context.shelf.folder());
        context.shelf.set_haikei_sw(true);
        return After::draw_shelf;
    }
    context.drawing.redraw_shelf();
    return After::cancelled;
}

After choose_background(CommandContext& context, const CommandCall&) {
    std::string path = background_file(context.shelf.folder());
    if (context.boxes.choose_file(path) && platform::fs::is_file(path) &&
        context.drawing.use_background_picture(path)) {
        // A chosen picture is shown at once, as a dropped one is.
        context.drawing.show_folder_background(context.shelf.folder());
        if (!context.shelf.haikei_sw()) {
            context.shelf.set_haikei_sw(true);
            return After::draw_shelf;
        }
    }
    // The switch stays as it was: no settings change.
    context.drawing.redraw_shelf();
    return After::cancelled;
}

}  // namespace ui::commands
