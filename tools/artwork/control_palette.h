// Colours shared by the control bitmaps of one look.
#pragma once

#include "tools/artwork/rgb.h"
#include "tools/artwork/skin.h"

namespace artwork {

struct ControlPalette {
    Rgb panel_top;     // bar background, top
    Rgb panel_bottom;  // bar background, bottom
    Rgb edge;          // lines along bar edges and button rims
    Rgb face_top;      // raised button face
    Rgb face_bottom;
    Rgb glyph;          // symbols at rest
    Rgb accent;         // lit symbols, selection
    Rgb second_accent;  // the text-kind list and warm details
    Rgb hover;          // background under the pointer
};

ControlPalette control_palette(Skin skin);

}  // namespace artwork
