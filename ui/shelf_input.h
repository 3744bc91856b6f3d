// Mouse input on the shelf: what the press, drag and release handlers share.
//
// A point of the child window travels through three coordinate systems:
//   client      child-window pixels, as the mouse messages carry them;
//   shelf area  client minus CHoldWind::m_view_origin (the attribute bar
//               pushes the shelf down), the pixels the shelf is drawn in;
//   world       shelf units, y growing upwards (shelf::CHoldTana's view).
// The conversions are CHoldWind operations (client_to_shelf_area,
// shelf_area_to_world, client_to_world), declared with the handlers in
// ui/hold_wind.h.
//
// Handlers and who implements them:
//   ui/shelf_input.cpp     window_procedure's mouse cases: handle_left_press
//                          (filtering), handle_left_release, handle_mouse_move,
//                          handle_right_press / _release, handle_wheel, hit_test,
//                          release_on_shelf_button, begin_attr_edit.
//   ui/double_click.cpp    handle_double_click.
//   ui/selection_drag.cpp  on_left_press (after the filtering: Ctrl, Shift,
//                          gathering, handles), on_mouse_move (moving, resizing,
//                          background drag), on_left_release (drop, background
//                          drag end with the flick scroll), settle, the
//                          window-to-window transfer (on_transfer).
#pragma once

#include "platform/win/types.h"
#include "shelf/shelf.h"

namespace shelf {
class CHoldBind;
class CHoldTana;
}  // namespace shelf

namespace ui {

// The current item after a click on empty shelf space.
inline constexpr int kEmptyShelfClicked = -98;
// Hit codes above this value are shelf buttons.
inline constexpr int kShelfButtonCodes = shelf::kButtonBack - 1;

// Modifier keys held at a left press.
struct PressKeys {
    bool ctrl = false;
    bool shift = false;
};

// A point in world units.
struct WorldPoint {
    double x = 0;
    double y = 0;
};

// Attributes a press on an item's face chooses for editing
// (AttrBar::m_attr_edit_column).
inline constexpr int kColumnResultColour = 1;
inline constexpr int kColumnStageColour = 2;
inline constexpr int kColumnKindColour = 3;
inline constexpr int kColumnSpineText = 4;
inline constexpr int kColumnLowerText = 5;

// The attribute under the world point (x, y) of a press on the item, from
// the mark positions its last drawing recorded and the shelf's mark
// switches.
int face_column(const shelf::CHoldTana& shelf, const shelf::CHoldBind& item, double x, double y);

// Inside the rectangle (left, top, width, height), edges included.
bool point_in_bar(const double rect[4], platform::win::Point point);

}  // namespace ui
