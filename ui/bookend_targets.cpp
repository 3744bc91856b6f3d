/*
 * Turns a shelf item into a jump or launch bookend and puts the user straight into editing its
 * spine text. Both entry points leave everything untouched for an empty path or an invalid index,
 * let the shelf make the bookend, then share one helper for selection, editor and settling.
 */
#include "ui/bookend_targets.h"

#include <string>

#include "platform/win/window_drawing.h"
#include "shelf/shelf.h"
#include "ui/hold_wind.h"

namespace ui {

namespace {

// The item as the current one, alone in the selection, with its spine text
// in the attribute bar's editor.
void edit_new_target(CHoldWind& wind, int index) {
    shelf::CHoldTana& tana = wind.tana();
    for (shelf::CHoldBind& item : tana.m_items) item.selected = 0;
    tana.m_items[static_cast<std::size_t>(index)].selected = 1;
    wind.mouse().set_current_index(index);
    wind.begin_attr_edit(index, kColumnSpineText);
    platform::win::WindowDrawing drawing(wind.window());
    wind.draw_atr_bar(drawing.canvas());
    wind.attr_bar().focus_editor();
    // Settling hands back the index to keep as current, so the index passed in is not used
    // afterwards.
    wind.mouse().set_current_index(wind.settle(drawing.canvas(), index));
}

}  // namespace

void set_jump_target(CHoldWind& wind, std::string_view folder, int index) {
    if (folder.empty() || !wind.tana().valid_index(index)) return;
    wind.tana().make_jump_bookend(index, std::string(folder));
    edit_new_target(wind, index);
}

void set_launch_target(CHoldWind& wind, std::string_view file, int index) {
    if (file.empty() || !wind.tana().valid_index(index)) return;
    wind.tana().make_launch_bookend(index, std::string(file));
    edit_new_target(wind, index);
}

}  // namespace ui
