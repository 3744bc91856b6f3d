// The handlers of the command table (ui/commands/command_table.h), one
// group per file by what they work on. Each handler gets the main window and
// the command as it arrived.
#pragma once

#include "ui/commands/command_table.h"

namespace shelf {
class CHoldBind;
}

namespace ui::commands {

// The item the context menu was opened on, or null (the shelf, the
// background, a drop).
const shelf::CHoldBind* menu_item(const CHoldWind& wind);

// ---- view_commands.cpp: the pan and zoom pads ----------------------------
After pan_tiers(CHoldWind& wind, const CommandCall& call);   // 10017 up, 10018 down
After zoom_tiers(CHoldWind& wind, const CommandCall& call);  // 10019 one more, 10020 one less
After pan_page(CHoldWind& wind, const CommandCall& call);    // 10021 right, 10022 left

// ---- settings_commands.cpp: the window settings' switches ----------------
After switch_atr_bar(CHoldWind& wind, const CommandCall& call);    // 10023
After switch_side_bar(CHoldWind& wind, const CommandCall& call);   // 10024
After switch_disp_icon(CHoldWind& wind, const CommandCall& call);  // 10028

// ---- binder_commands.cpp: folder items -----------------------------------
After enter_binder(CHoldWind& wind, const CommandCall& call);             // 10009
After enter_binder_new_window(CHoldWind& wind, const CommandCall& call);  // 10010

// ---- bookend_commands.cpp: bookend items ---------------------------------
After enter_jump_target(CHoldWind& wind, const CommandCall& call);             // 10047
After enter_jump_target_new_window(CHoldWind& wind, const CommandCall& call);  // 10048

// ---- folder_commands.cpp: the shown folder --------------------------------
After jump_to_other_folder(CHoldWind& wind, const CommandCall& call);  // 10045
After open_upper_folder(CHoldWind& wind, const CommandCall& call);     // 10046

}  // namespace ui::commands
