// The window system's backend for a real desktop: GTK 3 on X11 (also under
// XWayland). Each top-level Window is a native GtkWindow showing the image
// the layer composed; input, drops, clipboard, choosers and native editors
// come from GTK. The event source is the default GLib main context.
//
//   std::string error;
//   auto backend = platform::win::gtk::GtkBackend::create(error);
//   if (!backend) { report(error); return 1; }
//   auto& gtk = *backend;
//   platform::win::install_backend(std::move(backend));
// Other processes of the program find its windows through X11 (a property
// on each top-level window that listens, peer_windows.h); the peer link's
// sockets are watched as GLib sources (descriptor_watch.h).
#pragma once

#include "platform/win/backend.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::win::gtk {

class EventSink;
class NativeWindow;
class NativeEditor;
class SelectionClipboard;
class PeerWindows;
class DescriptorWatch;

class GtkBackend : public Backend {
public:
    // Opens the display (X11 backend of GDK only). Null with a message in
    // `error` when there is no usable display.
    static std::unique_ptr<GtkBackend> create(std::string& error);
    ~GtkBackend() override;

    // --- other processes of this program (gtk_backend_peers.cpp) ---------
    // The socket path goes into a property of the native window.
    void publish_address(Window top_level, std::string_view address) override;
    // The window of ANOTHER process of this program under a screen point:
    // nullopt when the point is over one of our own windows, over a window of
    // another program, or over no window.
    std::optional<PeerWindow> peer_at(Point screen) override;
    void watch_descriptor(int descriptor) override;
    void unwatch_descriptor(int descriptor) override;

    void create_top_level(Window window, const TopLevelSpec& spec) override;
    void destroy_top_level(Window window) override;
    void set_title(Window window, std::string_view cp932) override;
    void set_program_icon(const PixelView& image) override;
    void place_top_level(Window window, const Rect& screen) override;
    void show_top_level(Window window, Visibility visibility) override;
    void raise_top_level(Window window) override;
    void activate_top_level(Window window) override;
    void accept_files(Window window) override;
    void present(Window window, const PixelView& image, const Rect& changed) override;
    void when_painted(Window window, std::function<void()> done) override;

    std::optional<InputEvent> next_event(Wait wait) override;
    void wake() override;
    bool reports_double_clicks() const override { return true; }

    void set_cursor(Cursor cursor) override;
    void grab_pointer(Window top_level) override;
    // A top-level's native window (its GtkWidget) was mapped: the grab
    // that waited for it is made now.
    void grab_if_pending(const void* mapped_widget);
    Point pointer_position() override;
    Rect work_area() override;
    int device_scale() const override;
    double steady_seconds() override;
    bool clock_is_scripted() const override { return false; }

    bool set_clipboard_text(std::string_view cp932) override;
    std::optional<std::string> clipboard_text() override;
    bool set_clipboard_data(std::string_view format, std::string_view bytes) override;
    std::optional<std::string> clipboard_data(std::string_view format) override;

    std::optional<std::string> choose_file(Window owner, const FileRequest& request) override;
    std::optional<std::string> choose_folder(Window owner, std::string_view title,
                                             std::string_view initial_folder) override;
    std::optional<Color> choose_colour(Window owner, Color initial) override;

    void edit_create(Window edit, Window top_level) override;
    void edit_destroy(Window edit) override;
    void edit_place(Window edit, const Rect& where, Visibility visibility) override;
    void edit_set_text(Window edit, std::string_view cp932) override;
    std::string edit_text(Window edit) override;
    void edit_select_all(Window edit) override;
    void edit_set_max_length(Window edit, int bytes) override;
    void edit_focus(Window edit, bool focused) override;
    bool edit_is_native() const override { return true; }

private:
    GtkBackend();
    NativeWindow* native(Window window) const;
    NativeEditor* editor(Window edit) const;

    std::unique_ptr<EventSink> m_sink;
    std::unique_ptr<SelectionClipboard> m_clipboard;
    std::unique_ptr<PeerWindows> m_peers;
    std::unique_ptr<DescriptorWatch> m_watch;
    std::map<Window, std::unique_ptr<NativeWindow>> m_windows;
    std::map<Window, std::unique_ptr<NativeEditor>> m_editors;
    Cursor m_cursor = Cursor::arrow;
    Window m_grab = Window::none;
    // The top-level whose grab waits for it to be mapped.
    Window m_pending_grab = Window::none;
};

}  // namespace platform::win::gtk
