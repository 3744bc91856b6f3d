// New jump and launch bookends get their targets here; then their titles
// wait in the attribute editor, so that a name can be typed at once.
#include <string>

#include "shelf/shelf.h"
#include "ui/hold_wind.h"

namespace ui {

int CHoldWind::edit_new_item_title(platform::gfx::Canvas& dc, int index) {
    shelf::CHoldTana& tana = *m_tana;
    if (!tana.valid_index(index)) return index;
    tana.clear_selection();
    m_mouse.set_current_index(index);
    begin_attr_edit(index, kColumnSpineText);
    draw_atr_bar(dc);
    index = settle(dc, index);
    m_mouse.set_current_index(index);
    m_atr_bar->focus_editor();
    m_atr_bar->select_editor_text();
    return index;
}

int CHoldWind::set_jump_target(std::string_view path, int index, platform::gfx::Canvas* dc) {
    if (path.empty() || !m_tana->valid_index(index)) return index;
    m_tana->make_jump_bookend(index, std::string(path));
    return dc ? edit_new_item_title(*dc, index) : index;
}

int CHoldWind::set_launch_target(std::string_view path, int index, platform::gfx::Canvas* dc) {
    if (path.empty() || !m_tana->valid_index(index)) return index;
    m_tana->make_launch_bookend(index, std::string(path));
    return dc ? edit_new_item_title(*dc, index) : index;
}

}  // namespace ui
