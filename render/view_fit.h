// The view of the shelf: the world rectangle the shelf view shows and its
// conversion to view pixels. The view state is the shelf model's own:
// world_size() = {view x (left edge), view y (bottom edge), view width,
// view height} in world units (y grows upwards), pan_x() / pan_y() (offsets
// of animations), zoom() (pixels per world unit) and view_pixel_width() /
// view_pixel_height() (W x H).
//
// A world point (x, y) is drawn at
//   px = (x - (pan x + view x)) * zoom
//   py = (pan y + view y - y) * zoom + H
// World rectangles are (left, top, width, height) and reach down to
// top - height.
#pragma once

#include "platform/gfx/geometry.h"

namespace shelf {
class CHoldTana;
}

namespace render {

// Sizes the view from the number of tiers to show (limited to 1 ..
// m_dan_max + 4): unless fast, aligns view y to the tiers; then the view
// height, the view width in the proportion of the pixel size, and the zoom.
// Without a pixel height the width and zoom stay as they were.
void fit_view(shelf::CHoldTana& shelf, bool fast);

// Whether a clamp found the view inside the shelf or had to limit it.
enum class ViewClamp { inside, limited };
// Keeps the view's left edge within the shelf (see the margin below);
// `limited` when view x was moved. A correction, not a change the user
// made: the shelf is not marked changed. Most callers only want the view
// kept on the shelf and drop the outcome.
[[nodiscard]] ViewClamp clamp_view_x(shelf::CHoldTana& shelf);
// The view x that clamp_view_x would leave for a view at x.
double clamped_view_x(const shelf::CHoldTana& shelf, double x);
// The same limits for view x + pan x, changing pan x only.
[[nodiscard]] ViewClamp clamp_pan_x(shelf::CHoldTana& shelf);
// The margin of both clamps: 16 - m_side_thick when the side boards are
// thinner than 16, else 0.
double view_margin(const shelf::CHoldTana& shelf);

// World to view pixels; size_only scales without moving.
platform::gfx::PointF world_to_screen(const shelf::CHoldTana& shelf, double x, double y, bool size_only = false);
// The inverse (a zoom of magnitude below 1e-20 counts as 1e-20).
platform::gfx::PointF screen_to_world(const shelf::CHoldTana& shelf, double px, double py, bool size_only = false);

// 0 when the world rectangle lies entirely right, above, left or below the
// panned view; 1 otherwise (touching edges count as visible).
int rect_visible(const shelf::CHoldTana& shelf, double left, double top, double width, double height);

}  // namespace render
