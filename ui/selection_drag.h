// Selection, dragging and placing on the shelf: the geometry the press, drag
// and release handlers of CHoldWind use (handles, sizes, packing targets,
// background-drag steps, flick friction and tier snapping), kept free of the
// window so it can be checked on its own, and the steps the handlers of
// ui/selection_drag.cpp, ui/item_resize.cpp, ui/settle.cpp and ui/flick.cpp
// share.
//
// World units throughout; P is the tier pitch (m_dan_height), L = P - 50 the
// largest size an item may be given by hand, F = 4 / zoom the half side of a
// handle (4 pixels).
#pragma once

#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/win/types.h"

namespace shelf {
class CHoldBind;
class CHoldTana;
}  // namespace shelf

namespace ui {

class CHoldWind;

namespace drag {

// What a press on a selected picture item grabs (the values of
// MouseInteraction::m_drag_mode for the three that drag).
enum class Handle {
    none = 0,
    width = 1,    // right middle
    height = 2,   // top middle
    both = 3,     // top right, keeping the proportion
    natural = 4,  // bottom left: the picture's own size, no drag
};

struct Size {
    double width = 0;
    double height = 0;
};

// The largest size an item may be given by hand.
double hand_size_limit(const shelf::CHoldTana& shelf);
// Half the side of a handle in world units at the shelf's zoom.
double handle_reach(const shelf::CHoldTana& shelf);

// Selected, last drawn from a picture and not size-locked by its spine.
bool has_handles(const shelf::CHoldBind& item);
// The handle under (px, py), relative to the item's lower-left corner,
// tested right middle, top middle, top right, bottom left.
Handle handle_at(double width, double height, double px, double py, double reach);

// A third of the picture's pixel size, scaled down to fit `limit` (height
// first, then width).
Size natural_size(double pixel_width, double pixel_height, double limit);
// The pixel size of the item's loaded picture (its spine picture, else its
// image); false when it has none.
bool picture_pixels(const shelf::CHoldBind& item, double& width, double& height);

// The new size of an item dragged by its top-right handle with the pointer
// (dx, dy) from its lower-left corner, keeping its proportion; false when
// the item keeps its size (degenerate item or a size beyond `limit`).
bool proportional_size(double width, double height, double dx, double dy, double limit, Size& out);

// The tier step of a background drag: +1 when the pointer went down more
// than half a tier from the press (world y below it), -1 when up, else 0.
int background_step(double press_y, double pointer_y, double pitch);
// A flick's speed after a pass of `seconds`: friction once per whole
// millisecond (rounded).
double slowed_speed(double speed, double seconds, double friction);
// The view bottom y snapped to the tier grid, kept within the tiers a view
// of `shown_tiers` can start at.
double snapped_view_y(double view_y, double thick, double pitch, int dan_max, int shown_tiers);

// Steps of the handlers, implemented beside them.
// Handles of the pressed selected picture item (item_resize.cpp): sets
// m_drag_mode, or gives the natural size; true when a handle was hit.
bool press_on_handles(CHoldWind& wind, int index);
// A drag step of modes 1 to 3 with the pointer at (cx, cy), pan excluded.
void resize_step(CHoldWind& wind, double cx, double cy);
// The release of a moved selection (settle.cpp).
void drop_selection(CHoldWind& wind, platform::gfx::Canvas& dc);
// The release of a background drag (flick.cpp); `seconds` since the first
// movement, `moved`: the drag had a first movement.
void end_background_drag(CHoldWind& wind, platform::gfx::Canvas& dc, double seconds, bool moved);
// A drag step of the background with the pointer at a client point.
void background_drag_step(CHoldWind& wind, platform::gfx::Canvas& dc, platform::win::Point client);

}  // namespace drag
}  // namespace ui
