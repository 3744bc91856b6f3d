// Event positions in the client coordinates of a top-level native window.
#pragma once

#include "platform/win/types.h"

#include <gdk/gdk.h>

namespace platform::win::gtk {

// (x, y) relative to `event_window`, converted to `top_level`'s client
// coordinates through the window tree when `event_window` lies inside it,
// else through the screen position (x_root, y_root).
Point client_point(GdkWindow* top_level, GdkWindow* event_window, double x, double y, double x_root, double y_root);

}  // namespace platform::win::gtk
