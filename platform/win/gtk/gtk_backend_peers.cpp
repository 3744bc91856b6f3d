// GtkBackend's part in meeting other processes of the program: the
// published socket path of a window, the window under a point, and the
// peer link's descriptors in the GLib main loop.
#include "platform/win/gtk/descriptor_watch.h"
#include "platform/win/gtk/gtk_backend.h"
#include "platform/win/gtk/native_window.h"
#include "platform/win/gtk/peer_windows.h"

namespace platform::win::gtk {

void GtkBackend::publish_address(Window top_level, std::string_view address) {
    if (NativeWindow* window = native(top_level)) m_peers->publish(window->gdk_window(), std::string(address));
}

std::optional<PeerWindow> GtkBackend::peer_at(Point screen) {
    std::vector<GdkWindow*> own;
    for (const auto& [id, window] : m_windows) own.push_back(window->gdk_window());
    return m_peers->at(screen.x, screen.y, own);
}

void GtkBackend::watch_descriptor(int descriptor) { m_watch->watch(descriptor); }

void GtkBackend::unwatch_descriptor(int descriptor) { m_watch->unwatch(descriptor); }

}  // namespace platform::win::gtk
