// What a command whose work is not there says: a service without a link
// tells the user so in a box instead of doing nothing.
#include "platform/text/codec.h"
#include "shelf/shelf_window.h"
#include "ui/commands/command_handlers.h"

namespace ui::commands {

After not_built_yet(CommandContext& context, const CommandCall&) {
    shelf::MessageBoxRequest note;
    note.title = platform::text::to_cp932("準備中");
    note.text = platform::text::to_cp932("この機能はまだありません。");
    context.boxes.ask(note);
    return After::draw_shelf;
}

}  // namespace ui::commands
