// Giving a bookend a new target: a jump bookend its folder, a launch
// bookend its file. Both make the item the current one, alone in the
// selection, open the editor of its spine text in the attribute bar and
// settle the shelf.
#pragma once

#include <string_view>

namespace ui {

class CHoldWind;

// Nothing for an empty path. A title that is empty becomes the path; an
// item without an image takes the jump bookend's size.
void set_jump_target(CHoldWind& wind, std::string_view folder, int index);
// The same for a launch bookend: the empty title becomes the file's name.
void set_launch_target(CHoldWind& wind, std::string_view file, int index);

}  // namespace ui
