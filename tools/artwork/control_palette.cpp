/*
 * Supplies the one set of colours per look that the control bitmaps mix from.
 */
#include "tools/artwork/control_palette.h"

namespace artwork {

// Values are matched to the fields by position, so reordering ControlPalette means reordering both
// lists.
ControlPalette control_palette(Skin skin) {
    if (skin == Skin::sky_blue) {
        return ControlPalette{rgb(232, 242, 253), rgb(194, 216, 242), rgb(128, 162, 206),
                              rgb(252, 254, 255), rgb(204, 224, 246), rgb(52, 84, 134),
                              rgb(32, 124, 226),  rgb(54, 168, 112),  rgb(255, 250, 214)};
    }
    return ControlPalette{rgb(40, 40, 45),    rgb(14, 14, 16),   rgb(160, 128, 62), rgb(70, 69, 75), rgb(22, 22, 25),
                          rgb(196, 196, 202), rgb(222, 180, 84), rgb(196, 46, 46),  rgb(64, 58, 44)};
}

}  // namespace artwork
