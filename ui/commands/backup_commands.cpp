// The backup dialog's commands: opening it from the shelf menu, its
// options, the storage place and the start (ui/backup_dialog.h).
#include "shelf/shelf.h"
#include "ui/backup_dialog.h"
#include "ui/commands/command_handlers.h"
#include "ui/hold_wind.h"

namespace ui::commands {

After open_backup_dialog(CHoldWind& wind, const CommandCall&) {
    wind.show_backup_dialog(true);
    return After::nothing;
}

After start_backup(CHoldWind& wind, const CommandCall&) {
    wind.run_backup();
    return After::draw_shelf;
}

After cancel_backup_dialog(CHoldWind& wind, const CommandCall&) {
    wind.hide_backup_dialog();
    return After::nothing;
}

After browse_storage_place(CHoldWind& wind, const CommandCall&) {
    wind.browse_storage_place();
    return After::nothing;
}

After open_storage_place(CHoldWind& wind, const CommandCall&) {
    wind.open_storage_place();
    return After::nothing;
}

// The switches of the dialog, each shown again at once.
After switch_backup_option(CHoldWind& wind, const CommandCall& call) {
    shelf::CHoldTana& tana = wind.tana();
    switch (call.id) {
    case backup_cmd::reverse: tana.set_backup_reverse(tana.hokan_muki() != 1); break;
    case backup_cmd::mirror: tana.set_backup_mirror_sw(!tana.backup_mirror_sw()); break;
    case backup_cmd::program_data: tana.set_backup_copy_data_sw(!tana.backup_copy_data_sw()); break;
    case backup_cmd::clear_storage_place: tana.set_storage_place(""); break;
    default: return After::nothing;
    }
    wind.show_backup_dialog(false);
    return After::nothing;
}

}  // namespace ui::commands
