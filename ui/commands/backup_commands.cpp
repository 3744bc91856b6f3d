// The backup dialog's commands: opening it from the shelf menu, its
// options, the storage place and the start (ui/backup_dialog.h).
#include "shelf/shelf.h"
#include "ui/backup_dialog.h"
#include "ui/commands/command_handlers.h"
#include "ui/commands/command_list.h"

namespace ui::commands {

After open_backup_dialog(CommandContext& context, const CommandCall&) {
    context.backup.show_backup(true);
    return After::nothing;
}

After start_backup(CommandContext& context, const CommandCall&) {
    context.backup.start_backup_run();
    return After::draw_shelf;
}

After cancel_backup_dialog(CommandContext& context, const CommandCall&) {
    context.backup.hide_backup();
    return After::nothing;
}

After browse_storage_place(CommandContext& context, const CommandCall&) {
    context.backup.choose_storage_place();
    return After::nothing;
}

After open_storage_place(CommandContext& context, const CommandCall&) {
    context.backup.show_storage_place();
    return After::nothing;
}

// The switches of the dialog, each shown again at once.
After switch_backup_option(CommandContext& context, const CommandCall& call) {
    shelf::CHoldTana& tana = context.shelf;
    switch (call.id) {
    case backup_cmd::reverse: tana.set_backup_reverse(tana.hokan_muki() != 1); break;
    case backup_cmd::mirror: tana.set_backup_mirror_sw(!tana.backup_mirror_sw()); break;
    case backup_cmd::program_data: tana.set_backup_copy_data_sw(!tana.backup_copy_data_sw()); break;
    case backup_cmd::clear_storage_place: tana.set_storage_place(""); break;
    default: return After::nothing;
    }
    context.backup.show_backup(false);
    return After::nothing;
}

}  // namespace ui::commands
