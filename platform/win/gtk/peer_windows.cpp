/*
 * Lets processes of this program find each other through the X server. publish writes a socket
 * path into a property of a window, and at descends from the root through the windows under a
 * screen point until one carries that property. It has to descend because window managers commonly
 * wrap top-level windows in frames of their own.
 */
#include "platform/win/gtk/peer_windows.h"

#include "platform/win/gtk/gtk_backend.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>

namespace platform::win::gtk {

namespace {

constexpr int deepest_nesting = 32;
constexpr long longest_address = 4096;

Display* x_display() { return gdk_x11_display_get_xdisplay(gdk_display_get_default()); }

Atom address_atom(Display* display) { return XInternAtom(display, PeerWindows::property_name, False); }

std::optional<std::string> address_of(Display* display, ::Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    // The length is counted in units of 32 bits, so 4096 bytes are requested as 1024. publish
    // refuses longer paths, so one it wrote is not cut off.
    int status = XGetWindowProperty(display, window, address_atom(display), 0, longest_address / 4, False, XA_STRING,
                                    &type, &format, &count, &left, &value);
    std::optional<std::string> address;
    if (status == Success && value != nullptr && type == XA_STRING && format == 8 && count > 0)
        address = std::string(reinterpret_cast<const char*>(value), count);
    // Xlib can return a buffer even for an empty value, so it is freed whether or not the checks
    // passed.
    if (value != nullptr) XFree(value);
    return address;
}

}  // namespace

bool PeerWindows::publish(GdkWindow* window, const std::string& socket_path) {
    if (window == nullptr || !GDK_IS_X11_WINDOW(window) || socket_path.empty() ||
        socket_path.size() > static_cast<std::size_t>(longest_address))
        return false;
    Display* display = x_display();
    XChangeProperty(display, gdk_x11_window_get_xid(window), address_atom(display), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(socket_path.data()), static_cast<int>(socket_path.size()));
    XFlush(display);
    return true;
}

std::optional<PeerWindow> PeerWindows::at(int screen_x, int screen_y, const std::vector<GdkWindow*>& own) {
    std::vector<::Window> ours;
    for (GdkWindow* window : own) {
        if (window != nullptr && GDK_IS_X11_WINDOW(window)) ours.push_back(gdk_x11_window_get_xid(window));
    }
    Display* display = x_display();
    ::Window root = DefaultRootWindow(display);
    GdkDisplay* gdk = gdk_display_get_default();
    // Windows of other programs may vanish while we look.
    gdk_x11_display_error_trap_push(gdk);
    std::optional<PeerWindow> found;
    ::Window level = root;
    for (int depth = 0; depth < deepest_nesting; ++depth) {
        ::Window child = 0;
        int x = 0;
        int y = 0;
        // `child` is the direct child of `level` under the point; 0 means there is nothing deeper.
        if (!XTranslateCoordinates(display, root, level, screen_x, screen_y, &x, &y, &child) || child == 0) break;
        // Tested before the property, because our own windows can carry it as well.
        if (std::find(ours.begin(), ours.end(), child) != ours.end()) break;
        if (std::optional<std::string> address = address_of(display, child)) {
            found = PeerWindow{child, std::move(*address)};
            break;
        }
        level = child;
    }
    gdk_x11_display_error_trap_pop_ignored(gdk);
    return found;
}

}  // namespace platform::win::gtk
