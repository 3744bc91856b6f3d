// The backup dialog in the main window's popup: the storage place
// ("保管先"), the direction, the mirror and program data options, the
// refusal of overlapping trees, and the run through the window's backup
// runner (ui/backup_request.h). The window's operations are in
// ui/backup_dialog.cpp (CHoldWind::show_backup_dialog, run_backup); the
// commands in ui/commands/backup_commands.cpp.
#pragma once

namespace controls {
class CHoldPopup;
}
namespace shelf {
class CHoldTana;
}

namespace ui {

// Command numbers of the dialog.
namespace backup_cmd {
inline constexpr int open_dialog = 10069;
inline constexpr int start = 10070;
inline constexpr int cancel = 10071;
inline constexpr int browse = 10072;
inline constexpr int reverse = 10073;
inline constexpr int open_storage_place = 10074;
inline constexpr int mirror = 10075;
inline constexpr int program_data = 10076;
inline constexpr int clear_storage_place = 10080;
}  // namespace backup_cmd

// Empties the popup and adds the dialog's rows for the shelf's storage
// place, direction and options.
void fill_backup_dialog(controls::CHoldPopup& popup, const shelf::CHoldTana& tana);

}  // namespace ui
