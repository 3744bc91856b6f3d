// The window settings of the settings file beside the executable
// (exe_dir + "quirelta4817.txt"): read once at start-up into one
// WindowSettings record, written whole by the exit save
// (CHoldWind::save_settings, which asks first when the file is missing).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

namespace shelf {
class CHoldTana;
}

namespace ui {

// Section "wind_rect": the frame rectangle in screen pixels.
struct FrameRect {
    int left = 0;
    int top = 0;
    int right = 640;
    int bottom = 540;
    // Whether the settings file held the section: without it the first
    // window is placed by first_frame_rect.
    bool stored = false;
};

// The show states of the side bar's controls (5 shown, 0 hidden; every
// non-zero stored state reads as 5) and the switch that lays out the
// attribute groups at all.
struct ShowStates {
    int pan = 5;
    int zoom = 5;
    int disp_icon = 5;
    int title = 5;
    int short_title = 0;
    int all = 1;
};

// Section "update": where the detailed manual and the update come from. Set
// by whoever installs the program; the program only reads them.
struct UpdateSettings {
    // A base address ("https://host", "http://127.0.0.1:8080"); the fixed
    // paths of the files are appended. Empty: as without a network.
    std::string server;
    // The Ed25519 public key (64 hexadecimal digits) that a downloaded
    // updater's signature must verify against. Empty: none is started.
    std::string public_key;
};

// Everything the settings file holds for the window. Constructed with the
// defaults of a first start, which the table of keys in settings_file.cpp
// gives with each key.
struct WindowSettings {
    WindowSettings();

    FrameRect frame;  // "wind_rect"
    // "layout"
    int m_side_bar_sw;
    int m_atr_bar_sw;
    int m_binder_style;
    int m_haikei_style;  // outside 1 and 2 reads as 1
    ShowStates shows;
    // "tana"
    int m_disp_image_by_icon;
    int m_disp_icon_sw;
    int m_back_open_sw;
    int m_haikei_sw;
    int m_seita_touka_sw;
    // "etc"
    int m_grade;
    std::string m_homepos_dir;  // as stored (relative to exe_dir or absolute)
    UpdateSettings update;      // "update", kept as it is by the exit save
};

// One key of the settings file as the table gives it, in the order a new
// file lists them.
struct SettingKeyInfo {
    std::string section;
    std::string key;
    bool text = false;
    bool written = true;      // false: only read ("update")
    bool with_frame = false;  // written only with the frame rectangle
    int number_default = 0;
    // A stored number other than the default that reads back as itself.
    int other_value = 0;
};
std::vector<SettingKeyInfo> setting_keys();

// Reads the settings file of a program folder (exe_dir with trailing '/')
// once; a missing file, section or key gives the defaults, values beyond
// their ranges are brought into them, and the file is not written.
WindowSettings read_window_settings(std::string_view exe_dir);
// Writes the settings into the file at `path`, keeping its other sections
// ("update" among them: it is never written);
// the frame rectangle only when `with_frame`. False with the reason when it
// cannot be written.
bool write_window_settings(const std::string& path, const WindowSettings& settings, bool with_frame,
                           std::string& error);
// Hands the shelf switches (binder style, icons, picture icons, back board,
// background, semi-transparency) to the shelf model.
void apply_shelf_switches(const WindowSettings& settings, shelf::CHoldTana& shelf);
// The shelf switches as the shelf model holds them now.
void take_shelf_switches(const shelf::CHoldTana& shelf, WindowSettings& settings);

// Where the frame opens: never left of or above the screen's origin, at
// least 132 x 38 pixels.
platform::win::Rect frame_window_rect(const FrameRect& stored);
// The frame kept on the screen's work area: no larger than it, and moved
// back onto it when it lies beyond (a rectangle stored on a larger screen,
// or a damaged settings file). A frame that fits stays as it is.
platform::win::Rect fit_frame_to_screen(const platform::win::Rect& frame, const platform::win::Rect& work_area);
// The frame of the very first window (no stored frame): `share` of the
// work area's width and height, centred on it, never smaller than the
// default frame unless the work area is. A share of 0 or less, or no work
// area, gives the default frame at the screen's origin.
platform::win::Rect first_frame_rect(const platform::win::Rect& work_area, double share);
// Whether a frame rectangle may be remembered (on screen, large enough).
bool frame_rect_storable(const platform::win::Rect& rect);

// The home position as stored (relative to the program folder, '\'
// separated) and back (absolute).
std::string stored_home_position(std::string_view home, std::string_view exe_dir);
std::string absolute_home_position(std::string_view stored, std::string_view exe_dir);

}  // namespace ui
