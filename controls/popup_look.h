// How a popup looks: the height of its texts and the colours of its rows.
// The window that owns a popup fills it from its own settings.
#pragma once

namespace controls {

struct PopupLook {
    double text_height = 24;  // rounded to whole pixels by the popup
    int title_colour = 0x000000;
    int command_colour = 0x000000;
    int frame_colour = 0x000000;  // separators
};

}  // namespace controls
