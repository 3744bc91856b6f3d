// Reading and forming the window settings of the settings file beside the
// executable (exe_dir + "quirelta4817.txt"); the exit save itself is
// CHoldWind::save_settings.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/types.h"

namespace ui {

// Section "wind_rect": the frame rectangle in screen pixels.
struct FrameRect {
    int left = 0;
    int top = 0;
    int right = 640;
    int bottom = 540;
};

// The show states of the side bar's controls (5 shown, 0 hidden) and the
// switch that lays out the attribute groups at all.
struct ShowStates {
    int pan = 5;
    int zoom = 5;
    int disp_icon = 5;
    int title = 5;
    int short_title = 0;
    int all = 1;
};

FrameRect read_frame_rect(std::string_view exe_dir);
// Where the frame opens: never left of or above the screen's origin, at
// least 132 x 38 pixels.
platform::win::Rect frame_window_rect(const FrameRect& stored);
// The frame kept on the screen's work area: no larger than it, and moved
// back onto it when it lies beyond (a rectangle stored on a larger screen,
// or a damaged settings file). A frame that fits stays as it is.
platform::win::Rect fit_frame_to_screen(const platform::win::Rect& frame, const platform::win::Rect& work_area);
// Whether a frame rectangle may be remembered (on screen, large enough).
bool frame_rect_storable(const platform::win::Rect& rect);
// Every non-zero stored show state reads as 5.
ShowStates read_show_states(std::string_view exe_dir);

// The home position as stored (relative to the program folder, '\'
// separated) and back (absolute).
std::string stored_home_position(std::string_view home, std::string_view exe_dir);
std::string absolute_home_position(std::string_view stored, std::string_view exe_dir);

}  // namespace ui
