// Windows of other processes of this program, found through X11: each
// top-level window carries the path of its local socket in a property, and
// the window under a screen point is looked up in the server's window tree.
#pragma once

#include "platform/win/backend.h"

#include <gdk/gdk.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::win::gtk {

class PeerWindows {
public:
    // The name of the property that carries the socket path.
    static constexpr const char* property_name = "_QUIRELTA4817_SOCKET";

    // Sets the property on a realized top-level native window.
    bool publish(GdkWindow* window, const std::string& socket_path);
    // `own`: the native windows of this process; a point over one of them
    // gives nullopt.
    std::optional<PeerWindow> at(int screen_x, int screen_y, const std::vector<GdkWindow*>& own);
};

}  // namespace platform::win::gtk
