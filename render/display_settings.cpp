#include "render/display_settings.h"

#include <algorithm>
#include <string>

#include "shelf/shelf.h"
#include "store/key_file.h"

namespace render {

DisplaySettings read_display_settings(std::string_view exe_dir) {
    DisplaySettings s;
    std::string path(exe_dir);
    path += shelf::kStateFileName;
    store::CHoldini ini(path);
    if (!ini.loaded()) return s;

    s.m_side_bar_sw = ini.read_ini_int("layout", "m_side_bar_sw", s.m_side_bar_sw);
    s.m_atr_bar_sw = ini.read_ini_int("", "m_atr_bar_sw", s.m_atr_bar_sw);
    s.m_binder_style = ini.read_ini_int("", "m_binder_style", s.m_binder_style);
    s.m_haikei_style = ini.read_ini_int("", "m_haikei_style", s.m_haikei_style);
    if (s.m_haikei_style < 1) s.m_haikei_style = 1;

    s.m_disp_image_by_icon = ini.read_ini_int("tana", "m_disp_image_by_icon", s.m_disp_image_by_icon);
    s.m_disp_icon_sw = ini.read_ini_int("", "m_disp_icon_sw", s.m_disp_icon_sw);
    s.m_back_open_sw = ini.read_ini_int("", "m_back_open_sw", s.m_back_open_sw);
    s.m_haikei_sw = ini.read_ini_int("", "m_haikei_sw", s.m_haikei_sw);
    s.m_seita_touka_sw = ini.read_ini_int("", "m_seita_touka_sw", s.m_seita_touka_sw);

    s.m_grade = ini.read_ini_int("etc", "m_grade", s.m_grade);
    ini.read_ini_string("", "m_homepos_dir", "", s.m_homepos_dir);
    // A damaged or hand-edited file must not leave the program without its
    // pictures (a look other than the two built in) or its menus (a grade
    // below the lowest hides every row): values outside their ranges are
    // brought back into them, switches are on or off.
    if (s.m_haikei_style > 2) s.m_haikei_style = 1;
    s.m_binder_style = std::clamp(s.m_binder_style, 0, 2);
    s.m_grade = std::clamp(s.m_grade, 0, 3);
    for (int* sw : {&s.m_side_bar_sw, &s.m_atr_bar_sw, &s.m_disp_image_by_icon, &s.m_disp_icon_sw,
                    &s.m_back_open_sw, &s.m_haikei_sw, &s.m_seita_touka_sw})
        *sw = *sw != 0 ? 1 : 0;
    // Only read: nothing may be written back from here.
    ini.set_changed(false);
    return s;
}

void apply_display_settings(const DisplaySettings& settings, shelf::CHoldTana& shelf) {
    shelf.m_binder_style = settings.m_binder_style;
    shelf.m_disp_icon_sw = settings.m_disp_icon_sw;
    shelf.m_disp_image_by_icon = settings.m_disp_image_by_icon;
    shelf.m_back_open_sw = settings.m_back_open_sw;
    shelf.m_haikei_sw = settings.m_haikei_sw;
    shelf.m_seita_touka_sw = settings.m_seita_touka_sw;
}

}  // namespace render
