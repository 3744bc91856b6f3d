// The window settings kept in the settings file beside the executable
// (exe_dir + "quirelta4817.txt"): look, binder style, bars and the shelf's
// display switches, with the defaults of a first start.
#pragma once

#include <string>
#include <string_view>

namespace shelf {
class CHoldTana;
}

namespace render {

struct DisplaySettings {
    // "layout"
    int m_side_bar_sw = 1;
    int m_atr_bar_sw = 1;
    int m_binder_style = 0;
    int m_haikei_style = 2;  // below 1 reads as 1
    // "tana"
    int m_disp_image_by_icon = 0;
    int m_disp_icon_sw = 1;
    int m_back_open_sw = 0;
    int m_haikei_sw = 0;
    int m_seita_touka_sw = 1;
    // "etc"
    int m_grade = 3;
    std::string m_homepos_dir;  // as stored (relative to exe_dir or absolute)
};

// Reads the settings file of a program folder (exe_dir with trailing '/');
// a missing file, section or key gives the defaults. The file is not written.
DisplaySettings read_display_settings(std::string_view exe_dir);

// Hands the shelf switches (binder style, icons, picture icons, back board,
// background, semi-transparency) to the shelf model.
void apply_display_settings(const DisplaySettings& settings, shelf::CHoldTana& shelf);

}  // namespace render
