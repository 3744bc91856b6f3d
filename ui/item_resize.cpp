// Resizing picture items with their handles: which handle a press grabs,
// the natural size of the bottom-left handle, and the three drag modes
// (width, height, both keeping the proportion).
#include <cmath>

#include "shelf/shelf.h"
#include "ui/hold_wind.h"
#include "ui/selection_drag.h"

namespace ui::drag {

namespace {

// Sizes below one unit make an item that can neither be hit nor resized.
constexpr double kSmallestSize = 1;

// The bound is included: a distance equal to the reach still counts.
bool near(double a, double b, double reach) { return std::fabs(a - b) <= reach; }

}  // namespace

// The largest width and height a drag or the natural size may give: a tier 300 high allows 250.
double hand_size_limit(const shelf::CHoldTana& shelf) { return shelf.appearance().m_dan_height - 50; }

double handle_reach(const shelf::CHoldTana& shelf) {
    // The reach is in world units and shrinks as the zoom grows, so handles stay equally easy to
    // grab: 8 units at zoom 0.5, 2 at zoom 2. The tiny floor keeps a zoom of zero from dividing by
    // zero.
    const double zoom = std::fabs(shelf.zoom()) < 1e-20 ? 1e-20 : shelf.zoom();
    return 4 / zoom;
}

bool has_handles(const shelf::CHoldBind& item) {
    return item.selected() && item.drawing().with_picture && !item.spine().lock;
}

// The point is measured from the item's bottom-left corner, with y going up. The first spot within
// reach wins, so on an item smaller than the reach the order of the table decides: on a 6 by 6
// item with reach 4, a press at (3, 3) gives the width handle.
Handle handle_at(double width, double height, double px, double py, double reach) {
    struct Spot {
        double x;
        double y;
        Handle handle;
    };
    // The squares are drawn centred on the item's edges and corners: they
    // are grabbed there, not a square's half inside.
    const Spot spots[] = {{width, height / 2, Handle::width},
                          {width / 2, height, Handle::height},
                          {width, height, Handle::both},
                          {0, 0, Handle::natural}};
    for (const Spot& spot : spots) {
        if (near(px, spot.x, reach) && near(py, spot.y, reach)) return spot.handle;
    }
    return Handle::none;
}

// A third of the pixel size, shrunk in proportion until both sides fit the limit. 1200 by 900
// pixels give 400 by 300; with limit 250 the height step makes that about 333 by 250, and the
// width step 250 by 187.5. The second step only lowers the height, so the first limit still holds.
Size natural_size(double pixel_width, double pixel_height, double limit) {
    Size size{pixel_width / 3, pixel_height / 3};
    if (size.height > limit && size.height > 0) {
        size.width *= limit / size.height;
        size.height = limit;
    }
    if (size.width > limit && size.width > 0) {
        size.height *= limit / size.width;
        size.width = limit;
    }
    return size;
}

// The spine surface goes before the image object, and each counts only when both its sides are
// above zero. On false the two outputs are not written.
bool picture_pixels(const shelf::CHoldBind& item, double& width, double& height) {
    if (item.spine_surface() && item.spine_surface()->width() > 0 && item.spine_surface()->height() > 0) {
        width = item.spine_surface()->width();
        height = item.spine_surface()->height();
        return true;
    }
    if (item.image_object() && item.image_object()->width() > 0 && item.image_object()->height() > 0) {
        width = item.image_object()->width();
        height = item.image_object()->height();
        return true;
    }
    return false;
}

bool proportional_size(double width, double height, double dx, double dy, double limit, Size& out) {
    if (width < kSmallestSize || height < kSmallestSize) return false;
    const double ratio = height / width;
    // Takes the smallest size of the same proportion that covers both dx and dy. For a 100 by 200
    // item the ratio is 2: dx 150 and dy 200 give 1.33, below 2, so the result is 150 by 300. dx
    // must not be zero; resize_step sees to that.
    out = dy / dx < ratio ? Size{dx, dx * ratio} : Size{dy / ratio, dy};
    // out is already written when the size is refused, so a caller may use it only on true.
    return out.width <= limit && out.height <= limit && out.width >= kSmallestSize && out.height >= kSmallestSize;
}

// True means that the press was taken by a handle. Three of the handles only set the mode that
// resize_step later works by; the natural handle does its work at once and sets no mode.
bool press_on_handles(CHoldWind& wind, int index) {
    shelf::CHoldTana& tana = wind.tana();
    MouseInteraction& mouse = wind.mouse();
    const shelf::CHoldBind& item = tana.item(index);
    const double bottom = item.dan() * tana.appearance().m_dan_height;
    const WorldPoint press = mouse.press_world();
    // Kept so that a drag starts without a jump: on an item 100 wide, a press 3 units inside the
    // right edge is at 97, and resize_step adds the 3 back.
    mouse.set_grip_offset(
        {std::fabs(press.x - item.pos_x() - item.width()), std::fabs(press.y - bottom - item.height())});
    const Handle handle =
        handle_at(item.width(), item.height(), press.x - item.pos_x(), press.y - bottom, handle_reach(tana));
    switch (handle) {
    case Handle::none: return false;
    case Handle::width:
    case Handle::height:
    case Handle::both: mouse.set_drag_mode(handle); return true;
    case Handle::natural: break;
    }
    const double limit = hand_size_limit(tana);
    for (int i = 0; i < tana.item_count(); ++i) {
        const shelf::CHoldBind& other = tana.item(i);
        double w = 0, h = 0;
        // The natural size goes to the whole selection, each item by its own picture; items
        // without a measurable picture keep their size.
        if (!other.selected() || !picture_pixels(other, w, h)) continue;
        const Size size = natural_size(w, h, limit);
        tana.resize_item(i, size.width, size.height);
    }
    wind.draw_shelf();
    return true;
}

void resize_step(CHoldWind& wind, double cx, double cy) {
    shelf::CHoldTana& tana = wind.tana();
    const MouseInteraction& mouse = wind.mouse();
    // The index was stored at the press, so it is checked again before the item is fetched.
    if (!tana.valid_index(mouse.press_index())) return;
    const shelf::CHoldBind& pressed = tana.item(mouse.press_index());
    const double limit = hand_size_limit(tana);
    const double bottom = pressed.dan() * tana.appearance().m_dan_height;
    const WorldPoint grip = mouse.grip_offset();
    const double dx = std::fabs(cx - pressed.pos_x() + grip.x);
    const double dy = std::fabs(cy - bottom + grip.y);

    switch (mouse.drag_mode()) {
    case Handle::width:
        // A width out of range ends the step with no change and no redraw, so the items stay at
        // the last accepted size. The negated test also turns away a NaN.
        if (!(dx < limit) || dx < kSmallestSize) return;
        for (int i = 0; i < tana.item_count(); ++i) {
            const shelf::CHoldBind& item = tana.item(i);
            // All selected items get the same width, and each keeps its own height.
            if (item.selected()) tana.resize_item(i, dx, item.height());
        }
        break;
    case Handle::height:
        if (!(dy <= limit) || dy < kSmallestSize) return;
        for (int i = 0; i < tana.item_count(); ++i) {
            const shelf::CHoldBind& item = tana.item(i);
            if (item.selected()) tana.resize_item(i, item.width(), dy);
        }
        break;
    case Handle::both:
        // Keeps the division by dx in proportional_size away from zero.
        if (dx < 0.1 || dy < 0.1) return;
        for (int i = 0; i < tana.item_count(); ++i) {
            const shelf::CHoldBind& item = tana.item(i);
            Size size;
            // Each item is judged by its own proportion. One whose new size would break a limit is
            // skipped while the others still follow the drag.
            if (!item.selected() || !proportional_size(item.width(), item.height(), dx, dy, limit, size)) continue;
            tana.resize_item(i, size.width, size.height);
        }
        break;
    default: return;
    }
    wind.draw_shelf();
}

}  // namespace ui::drag
