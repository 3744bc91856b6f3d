#include "platform/win/gtk/gtk_backend.h"

#include "platform/win/gtk/descriptor_watch.h"
#include "platform/win/gtk/dialogs.h"
#include "platform/win/gtk/event_sink.h"
#include "platform/win/gtk/native_editor.h"
#include "platform/win/gtk/native_window.h"
#include "platform/win/gtk/peer_windows.h"
#include "platform/win/gtk/selection_clipboard.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>

namespace platform::win::gtk {

namespace {

const char* cursor_name(Cursor cursor) {
    switch (cursor) {
    case Cursor::wait: return "wait";
    case Cursor::hand: return "pointer";
    case Cursor::size_all: return "move";
    case Cursor::size_horizontal: return "ew-resize";
    case Cursor::size_vertical: return "ns-resize";
    case Cursor::arrow: break;
    }
    return "default";
}

GdkDevice* pointer_device() { return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())); }

}  // namespace

std::unique_ptr<GtkBackend> GtkBackend::create(std::string& error) {
    // The program places popups at screen points and looks at other
    // programs' windows, which needs X11 (XWayland on a Wayland desktop).
    gdk_set_allowed_backends("x11");
    // The program shows images it drew itself and never draws with OpenGL.
    // Without GL, GDK need not load the GL driver to choose a visual, which
    // takes longer than all the rest of opening the display. GDK reads the
    // setting as it starts; programs started later do not inherit it, and a
    // setting of the user's own is left as it is.
    const bool gl_setting_given = std::getenv("GDK_GL") != nullptr;
    if (!gl_setting_given) setenv("GDK_GL", "disable", 0);
    const bool opened = gtk_init_check(nullptr, nullptr);
    if (!gl_setting_given) unsetenv("GDK_GL");
    if (!opened) {
        const char* display = std::getenv("DISPLAY");
        error = std::string("cannot open the X11 display \"") + (display ? display : "") + "\"";
        return nullptr;
    }
    // gtk_init takes the whole locale from the user's environment. Texts may
    // follow it, but numbers must not: the C library's number conversions
    // would then write and read a decimal comma where files and other
    // copies of the program expect a point.
    std::setlocale(LC_NUMERIC, "C");
    // A window destroyed by another client (xkill, a window manager's kill)
    // makes the requests still queued for it fail, and GDK ends the program
    // on any X error outside an error trap, before the shelf could be
    // saved. GDK installs its own handler whenever it traps errors itself,
    // so a handler of ours would not stay in place; one trap that is never
    // popped keeps every error from ending the program.
    static const bool trapped = [] {
        gdk_x11_display_error_trap_push(gdk_display_get_default());
        return true;
    }();
    (void)trapped;
    return std::unique_ptr<GtkBackend>(new GtkBackend());
}

namespace {

// A popup shown and captured at once is mapped by the window manager only
// after the grab was tried; without the grab a click beside the program's
// windows would never reach it and a menu would stay open.
gboolean on_top_level_mapped(GtkWidget* widget, GdkEvent*, gpointer backend) {
    static_cast<GtkBackend*>(backend)->grab_if_pending(widget);
    return FALSE;
}

}  // namespace

GtkBackend::GtkBackend()
    : m_sink(std::make_unique<EventSink>()),
      m_clipboard(std::make_unique<SelectionClipboard>()),
      m_peers(std::make_unique<PeerWindows>()),
      m_watch(std::make_unique<DescriptorWatch>(*m_sink)) {}

GtkBackend::~GtkBackend() {
    grab_pointer(Window::none);
    m_editors.clear();
    for (const auto& [id, window] : m_windows) g_signal_handlers_disconnect_by_data(window->gtk_window(), this);
    m_windows.clear();
}

NativeWindow* GtkBackend::native(Window window) const {
    auto found = m_windows.find(window);
    return found == m_windows.end() ? nullptr : found->second.get();
}

NativeEditor* GtkBackend::editor(Window edit) const {
    auto found = m_editors.find(edit);
    return found == m_editors.end() ? nullptr : found->second.get();
}

// --- native top-level windows -------------------------------------------------

void GtkBackend::create_top_level(Window window, const TopLevelSpec& spec) {
    NativeWindow* owner = native(spec.owner);
    auto created = std::make_unique<NativeWindow>(window, spec, owner ? owner->gtk_window() : nullptr, *m_sink);
    GdkCursor* cursor = gdk_cursor_new_from_name(gdk_display_get_default(), cursor_name(m_cursor));
    created->set_cursor(cursor);
    if (cursor != nullptr) g_object_unref(cursor);
    g_signal_connect(created->gtk_window(), "map-event", G_CALLBACK(on_top_level_mapped), this);
    m_windows[window] = std::move(created);
}

void GtkBackend::destroy_top_level(Window window) {
    for (auto it = m_editors.begin(); it != m_editors.end();) {
        if (it->second->top_level() == window)
            it = m_editors.erase(it);
        else
            ++it;
    }
    if (m_grab == window || m_pending_grab == window) grab_pointer(Window::none);
    if (NativeWindow* gone = native(window)) g_signal_handlers_disconnect_by_data(gone->gtk_window(), this);
    m_windows.erase(window);
}

void GtkBackend::set_program_icon(const PixelView& image) {
    // The pixels are cairo's premultiplied ARGB32; GDK turns them into the
    // straight RGBA a window icon takes.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        const_cast<unsigned char*>(image.data), CAIRO_FORMAT_ARGB32, image.width, image.height, image.stride);
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(surface, 0, 0, image.width, image.height);
    cairo_surface_destroy(surface);
    if (!pixbuf) return;
    gtk_window_set_default_icon(pixbuf);
    g_object_unref(pixbuf);
}

void GtkBackend::set_title(Window window, std::string_view cp932) {
    if (NativeWindow* native_window = native(window)) native_window->set_title(cp932);
}

void GtkBackend::place_top_level(Window window, const Rect& screen) {
    if (NativeWindow* native_window = native(window)) native_window->place(screen);
}

void GtkBackend::show_top_level(Window window, Visibility visibility) {
    if (NativeWindow* native_window = native(window)) native_window->show(visibility);
}

void GtkBackend::activate_top_level(Window window) {
    if (NativeWindow* native_window = native(window)) native_window->activate();
}

void GtkBackend::raise_top_level(Window window) {
    if (NativeWindow* native_window = native(window)) native_window->raise();
}

void GtkBackend::accept_files(Window window) {
    if (NativeWindow* native_window = native(window)) native_window->accept_files();
}

void GtkBackend::present(Window window, const PixelView& image, const Rect& changed) {
    if (NativeWindow* native_window = native(window)) native_window->present(image, changed);
}

void GtkBackend::when_painted(Window window, std::function<void()> done) {
    if (NativeWindow* native_window = native(window)) native_window->when_painted(std::move(done));
}

// --- event source ---------------------------------------------------------------

std::optional<InputEvent> GtkBackend::next_event(Wait wait) {
    if (!m_sink->empty()) return m_sink->pop();
    if (wait == Wait::poll) {
        while (m_sink->empty() && g_main_context_iteration(nullptr, FALSE)) {}
        return m_sink->pop();
    }
    while (m_sink->empty()) {
        if (m_sink->take_wake()) return std::nullopt;
        g_main_context_iteration(nullptr, TRUE);
    }
    return m_sink->pop();
}

void GtkBackend::wake() { m_sink->wake(); }

// --- pointer, screen, clock ---------------------------------------------------------

void GtkBackend::set_cursor(Cursor cursor) {
    m_cursor = cursor;
    GdkCursor* native_cursor = gdk_cursor_new_from_name(gdk_display_get_default(), cursor_name(cursor));
    for (const auto& [id, window] : m_windows) window->set_cursor(native_cursor);
    if (native_cursor != nullptr) g_object_unref(native_cursor);
}

void GtkBackend::grab_pointer(Window top_level) {
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    m_pending_grab = Window::none;
    if (m_grab != Window::none) {
        gdk_seat_ungrab(seat);
        m_grab = Window::none;
    }
    NativeWindow* window = native(top_level);
    if (window == nullptr || window->gdk_window() == nullptr) return;
    // A button held in a native editor keeps its own implicit grab, so that
    // selecting text by dragging works.
    for (const auto& [id, edit] : m_editors) {
        if (edit->top_level() == top_level && edit->pressed()) return;
    }
    const GdkGrabStatus status = gdk_seat_grab(seat, window->gdk_window(), GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE,
                                               nullptr, nullptr, nullptr, nullptr);
    if (status == GDK_GRAB_SUCCESS)
        m_grab = top_level;
    else if (status == GDK_GRAB_NOT_VIEWABLE)
        m_pending_grab = top_level;  // a window manager maps it a moment later
}

void GtkBackend::grab_if_pending(const void* mapped_widget) {
    if (m_pending_grab == Window::none) return;
    NativeWindow* window = native(m_pending_grab);
    if (window != nullptr && static_cast<const void*>(window->gtk_window()) == mapped_widget)
        grab_pointer(m_pending_grab);
}

Point GtkBackend::pointer_position() {
    int x = 0;
    int y = 0;
    if (GdkDevice* pointer = pointer_device()) gdk_device_get_position(pointer, nullptr, &x, &y);
    return {x, y};
}

namespace {

GdkMonitor* main_monitor() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
    return monitor;
}

}  // namespace

// GDK's window scale (GDK_SCALE, or the desktop's setting for the screen),
// the same for every window of the display on X11.
int GtkBackend::device_scale() const {
    GdkMonitor* monitor = main_monitor();
    return monitor != nullptr ? std::max(gdk_monitor_get_scale_factor(monitor), 1) : 1;
}

Rect GtkBackend::work_area() {
    GdkMonitor* monitor = main_monitor();
    if (monitor == nullptr) return {};
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    return {area.x, area.y, area.x + area.width, area.y + area.height};
}

double GtkBackend::steady_seconds() { return EventSink::steady_now(); }

// --- clipboard ---------------------------------------------------------------------

bool GtkBackend::set_clipboard_text(std::string_view cp932) { return m_clipboard->set_text(cp932); }

std::optional<std::string> GtkBackend::clipboard_text() { return m_clipboard->text(); }

bool GtkBackend::set_clipboard_data(std::string_view format, std::string_view bytes) {
    return m_clipboard->set_data(format, bytes);
}

std::optional<std::string> GtkBackend::clipboard_data(std::string_view format) { return m_clipboard->data(format); }

// --- choosers ------------------------------------------------------------------------
// A pointer grab would keep the dialog from getting any input: it is let go
// while the dialog runs and taken again afterwards.

std::optional<std::string> GtkBackend::choose_file(Window owner, const FileRequest& request) {
    Window grabbed = m_grab;
    grab_pointer(Window::none);
    NativeWindow* parent = native(owner);
    auto chosen = run_file_chooser(parent ? parent->gtk_window() : nullptr, request);
    grab_pointer(grabbed);
    return chosen;
}

std::optional<std::string> GtkBackend::choose_folder(Window owner, std::string_view title,
                                                     std::string_view initial_folder) {
    Window grabbed = m_grab;
    grab_pointer(Window::none);
    NativeWindow* parent = native(owner);
    auto chosen = run_folder_chooser(parent ? parent->gtk_window() : nullptr, title, initial_folder);
    grab_pointer(grabbed);
    return chosen;
}

std::optional<Color> GtkBackend::choose_colour(Window owner, Color initial) {
    Window grabbed = m_grab;
    grab_pointer(Window::none);
    NativeWindow* parent = native(owner);
    auto chosen = run_colour_chooser(parent ? parent->gtk_window() : nullptr, initial);
    grab_pointer(grabbed);
    return chosen;
}

// --- native editors --------------------------------------------------------------------

void GtkBackend::edit_create(Window edit, Window top_level) {
    NativeWindow* window = native(top_level);
    if (window == nullptr || window->gdk_window() == nullptr) return;
    m_editors[edit] = std::make_unique<NativeEditor>(top_level, window->overlay(), *m_sink);
}

void GtkBackend::edit_destroy(Window edit) { m_editors.erase(edit); }

void GtkBackend::edit_place(Window edit, const Rect& where, Visibility visibility) {
    if (NativeEditor* native_editor = editor(edit)) native_editor->place(where, visibility);
}

void GtkBackend::edit_set_text(Window edit, std::string_view cp932) {
    if (NativeEditor* native_editor = editor(edit)) native_editor->set_text(cp932);
}

std::string GtkBackend::edit_text(Window edit) {
    NativeEditor* native_editor = editor(edit);
    return native_editor ? native_editor->text() : std::string();
}

void GtkBackend::edit_select_all(Window edit) {
    if (NativeEditor* native_editor = editor(edit)) native_editor->select_all();
}

void GtkBackend::edit_set_max_length(Window edit, int bytes) {
    if (NativeEditor* native_editor = editor(edit)) native_editor->set_max_length(bytes);
}

void GtkBackend::edit_focus(Window edit, bool focused) {
    if (NativeEditor* native_editor = editor(edit)) native_editor->focus(focused);
}

}  // namespace platform::win::gtk
