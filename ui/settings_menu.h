// The settings menu: the window settings, the operation grade, the home
// position and the ways to the update, the manual and the help, as one row
// table in the style of the context menus. CHoldWind::show_settings_menu
// puts it into the window's popup, which leaves out the rows above the
// operation grade.
#pragma once

#include <string>
#include <vector>

#include "ui/context_menus.h"
#include "ui/settings_file.h"

namespace ui::menus {

// The product name and the version, the menu's title row (UTF-8).
inline constexpr const char* kProductVersion = "クィレルタ4817　Ver.2.0.0.2";

// What the menu marks and names.
struct SettingsMenuContext {
    int binder_style = 0;  // 0..2, as chosen (drawn so from the next start)
    int haikei_style = 2;  // 1 sky blue, 2 jet black, as chosen (next start)
    ShowStates shows;      // the side bar's controls
    int disp_icon_sw = 1;
    int disp_image_by_icon = 0;
    int gdiout = 1;
    int grade = 3;
    // UTF-8 paths: the program's folder, the shown folder, the home
    // position (empty when none).
    std::string exe_dir;
    std::string shown_folder;
    std::string home_position;
};

// The title row first; every row at grade 0 except the detailed manual (2).
std::vector<MenuRow> settings_menu_rows(const SettingsMenuContext& context);

}  // namespace ui::menus
