/*
 * Climbs the GDK window tree from the event's window, converting the position at each step, until
 * it reaches the top-level window.
 */
#include "platform/win/gtk/client_point.h"

#include <cmath>

namespace platform::win::gtk {

Point client_point(GdkWindow* top_level, GdkWindow* event_window, double x, double y, double x_root, double y_root) {
    GdkWindow* at = event_window;
    while (at != nullptr && at != top_level) {
        gdk_window_coords_to_parent(at, x, y, &x, &y);
        at = gdk_window_get_parent(at);
    }
    if (at == nullptr && top_level != nullptr) {
        int origin_x = 0;
        int origin_y = 0;
        gdk_window_get_origin(top_level, &origin_x, &origin_y);
        x = x_root - origin_x;
        y = y_root - origin_y;
    }
    // Rounds down, not towards zero: -0.5 becomes -1, still outside the window.
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

}  // namespace platform::win::gtk
