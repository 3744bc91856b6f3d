/*
 * Runs one GTK top-level window for the layer. GTK signals arrive in static handlers that get the
 * object as user data, and the input among them becomes InputEvents that carry the window's id and
 * go to the sink. Pictures go the other way: present copies changed pixels into a cairo surface
 * and queues a redraw, on_draw paints that surface, and on_after_paint then runs the callbacks
 * given to when_painted. Rectangles asked for through place are remembered, so that
 * handle_configure can tell them from moves made by the user or the window manager. After GTK has
 * destroyed the widgets, m_gone makes calls such as place and present return at once.
 */
#include "platform/win/gtk/native_window.h"

#include "platform/text/codec.h"
#include "platform/win/gtk/client_point.h"
#include "platform/win/gtk/event_sink.h"
#include "platform/win/gtk/key_mapping.h"
#include "platform/win/gtk/uri_list.h"

#include <algorithm>
#include <cstring>

namespace platform::win::gtk {

namespace {

// The smooth mask asks for scroll events with fractional deltas, which on_scroll adds up; the
// structure mask covers the configure events that handle_configure reads.
constexpr gint input_events = GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                              GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
                              GDK_STRUCTURE_MASK;

// Bounds the list of unconfirmed rectangles. A request need not be answered by a configure event
// with exactly its rectangle, so place drops the oldest one once eight are waiting.
constexpr std::size_t max_pending_placements = 8;

// The character a key press types, as CP932; empty for none.
std::string typed_text(const GdkEventKey& event, Modifiers held) {
    // A press with Ctrl or Alt gives no text event; handle_key has by then pushed its key_down.
    if (held.control || held.alt) return {};
    gunichar character = gdk_keyval_to_unicode(event.keyval);
    // Keys without a character, such as the arrows, come back as 0 and are dropped here together
    // with the control codes.
    if (character < 0x20 || character == 0x7F) return {};
    // g_unichar_to_utf8 writes at most six bytes and no terminator; the zeroed buffer supplies it.
    gchar utf8[8] = {};
    g_unichar_to_utf8(character, utf8);
    return text::to_cp932(utf8);
}

// Is the event the double click GDK adds right after the second press?
bool double_click_follows(const GdkEventButton& press) {
    // The peeked event is a copy that must be freed. The original stays queued and still reaches
    // handle_button, which ignores it.
    GdkEvent* next = gdk_event_peek();
    if (next == nullptr) return false;
    bool follows =
        next->type == GDK_2BUTTON_PRESS && next->button.window == press.window && next->button.button == press.button;
    gdk_event_free(next);
    return follows;
}

// Shift, Ctrl and Alt held now, as the X server has them. A close request
// of the window manager carries no key state, and the last event this
// window got may be long past (the keys may have been pressed over another
// window, or over the title bar).
Modifiers modifiers_held_now() {
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    GdkWindow* root =
        display != nullptr ? gdk_screen_get_root_window(gdk_display_get_default_screen(display)) : nullptr;
    // Stays zero, with no modifier bits, if there is no display, seat or pointer to ask.
    GdkModifierType state{};
    // The pointer's state mask also carries the keyboard modifiers, and asking relative to the
    // root window works wherever the pointer is.
    if (pointer != nullptr && root != nullptr) gdk_device_get_state(pointer, root, nullptr, &state);
    return modifiers_from_state(state);
}

}  // namespace

NativeWindow::NativeWindow(Window id, const TopLevelSpec& spec, GtkWindow* owner, EventSink& sink)
    : m_id(id), m_sink(sink) {
    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // GTK owns the reference a new top-level starts with and gives it up on destruction. This one
    // keeps the pointer valid until the destructor.
    g_object_ref(m_window);
    GtkWindow* window = GTK_WINDOW(m_window);
    // Positions name the client area's corner, not the decoration's.
    gtk_window_set_gravity(window, GDK_GRAVITY_STATIC);
    // A popup has no title bar and stays out of taskbar and pager. Being transient for its owner
    // lets the window manager keep it above that window.
    if (spec.kind == TopLevelKind::popup) {
        gtk_window_set_decorated(window, FALSE);
        gtk_window_set_skip_taskbar_hint(window, TRUE);
        gtk_window_set_skip_pager_hint(window, TRUE);
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_UTILITY);
        if (owner != nullptr) gtk_window_set_transient_for(window, owner);
    }
    set_title(spec.title);
    gtk_widget_add_events(m_window, input_events);

    m_overlay = gtk_overlay_new();
    // Takes over the floating reference, so that the overlay too outlives a destruction by GTK;
    // the container adds a reference of its own.
    g_object_ref_sink(m_overlay);
    gtk_container_add(GTK_CONTAINER(m_window), m_overlay);
    // Showing the window later does not show its children, so the overlay is made visible here.
    gtk_widget_show(m_overlay);

    // A handler connected this way runs before the overlay's own draw code, so the image lies
    // beneath the editors.
    g_signal_connect(m_overlay, "draw", G_CALLBACK(on_draw), this);
    g_signal_connect(m_window, "button-press-event", G_CALLBACK(on_button), this);
    g_signal_connect(m_window, "button-release-event", G_CALLBACK(on_button), this);
    g_signal_connect(m_window, "motion-notify-event", G_CALLBACK(on_motion), this);
    g_signal_connect(m_window, "scroll-event", G_CALLBACK(on_scroll), this);
    g_signal_connect(m_window, "key-press-event", G_CALLBACK(on_key), this);
    g_signal_connect(m_window, "key-release-event", G_CALLBACK(on_key), this);
    g_signal_connect(m_window, "delete-event", G_CALLBACK(on_delete), this);
    g_signal_connect(m_window, "destroy-event", G_CALLBACK(on_destroyed_outside), this);
    g_signal_connect(m_window, "destroy", G_CALLBACK(on_gone), this);
    g_signal_connect(m_window, "configure-event", G_CALLBACK(on_configure), this);
    g_signal_connect(m_window, "realize", G_CALLBACK(on_realize), this);
    g_signal_connect(m_window, "drag-data-received", G_CALLBACK(on_drop), this);

    place(spec.rect);
    // The layer chose this rectangle, so a configure event that repeats it is no news.
    m_reported = spec.rect;
    // Creates the native window without showing it, so that gdk_window() has something to give
    // before the first show. The handlers are connected by now, so on_realize already runs here.
    gtk_widget_realize(m_window);
}

NativeWindow::~NativeWindow() {
    // A frame may still be under way, and its after-paint signal would otherwise call into a
    // deleted object. Callbacks still waiting are dropped without being run.
    if (m_paint_clock != nullptr) {
        g_signal_handler_disconnect(m_paint_clock, m_after_paint);
        g_object_unref(m_paint_clock);
    }
    // Disconnected before the widgets are destroyed, so that signals sent during destruction,
    // "destroy" among them, no longer reach this object. Our own references go last, since the
    // calls before still use the pointers.
    g_signal_handlers_disconnect_by_data(m_overlay, this);
    g_signal_handlers_disconnect_by_data(m_window, this);
    if (!m_gone) gtk_widget_destroy(m_window);
    g_object_unref(m_overlay);
    g_object_unref(m_window);
    if (m_image != nullptr) cairo_surface_destroy(m_image);
    if (m_cursor != nullptr) g_object_unref(m_cursor);
}

GdkWindow* NativeWindow::gdk_window() const {
    if (m_gone) return nullptr;
    GdkWindow* native = gtk_widget_get_window(m_window);
    // The widget can still hold a GdkWindow that was destroyed from outside, hence the second test
    // besides m_gone.
    return native != nullptr && !gdk_window_is_destroyed(native) ? native : nullptr;
}

void NativeWindow::set_title(std::string_view cp932) {
    if (m_gone) return;
    gtk_window_set_title(gtk_window(), text::to_display_utf8(cp932).c_str());
}

// Notes the rectangle before asking GTK for it, so that the configure event answering the request
// is recognised and not reported back to the layer.
void NativeWindow::place(const Rect& screen) {
    if (m_gone) return;
    if (m_placements.size() == max_pending_placements) m_placements.pop_front();
    m_placements.push_back(screen);
    gtk_window_move(gtk_window(), screen.left, screen.top);
    // GTK accepts no size below 1: a rectangle 0 wide and 20 high is asked for as 1 by 20.
    gtk_window_resize(gtk_window(), std::max(screen.width(), 1), std::max(screen.height(), 1));
}

void NativeWindow::show(Visibility visibility) {
    if (m_gone) return;
    if (visibility == Visibility::shown)
        gtk_widget_show(m_window);
    else
        gtk_widget_hide(m_window);
}

void NativeWindow::activate() {
    // The time of the event being handled helps the window manager tell a user's action from a
    // window stealing the focus. Outside an event it is GDK_CURRENT_TIME.
    if (!m_gone) gtk_window_present_with_time(GTK_WINDOW(m_window), gtk_get_current_event_time());
}

// Changes the stacking and, unlike activate, does not ask for the keyboard.
void NativeWindow::raise() {
    if (GdkWindow* native = gdk_window()) gdk_window_raise(native);
}

// With GTK_DEST_DEFAULT_ALL, GTK itself checks the offered type, fetches the data and finishes the
// drag, which leaves on_drop with just the reading.
void NativeWindow::accept_files() {
    if (m_gone) return;
    static GtkTargetEntry uri_list{const_cast<gchar*>("text/uri-list"), 0, 0};
    // Copy only: accepting a move would let the file manager delete the
    // originals once we took the paths.
    gtk_drag_dest_set(m_window, GTK_DEST_DEFAULT_ALL, &uri_list, 1, GDK_ACTION_COPY);
}

// Copies the changed part, so the caller's pixels are not needed after the return. For example, a
// 600 by 400 image at scale 2 covers 300 by 200 logical units; a change from (10, 20) to (30, 40)
// becomes device rows 40 to 79, each a copy of 160 bytes starting 80 bytes into the row.
void NativeWindow::present(const PixelView& image, const Rect& changed) {
    if (m_gone || image.data == nullptr || image.width <= 0 || image.height <= 0) return;
    // The image has device pixels; the window and `changed` logical ones.
    const int scale = std::max(image.scale, 1);
    Rect whole{0, 0, image.width / scale, image.height / scale};
    // Clipped to the image, because the copy below has no bounds check of its own.
    Rect area = changed.intersect(whole);
    if (m_image == nullptr || cairo_image_surface_get_width(m_image) != image.width ||
        cairo_image_surface_get_height(m_image) != image.height) {
        if (m_image != nullptr) cairo_surface_destroy(m_image);
        m_image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
        // Painted at the window's logical size, pixel for device pixel.
        cairo_surface_set_device_scale(m_image, scale, scale);
        // The new surface holds none of the earlier pixels, so everything is copied, whatever the
        // caller named as changed.
        area = whole;
    }
    if (area.empty()) return;
    // Cairo wants a flush before its pixels are touched directly and a mark_dirty afterwards;
    // without them it may work with stale contents.
    cairo_surface_flush(m_image);
    unsigned char* target = cairo_image_surface_get_data(m_image);
    int target_stride = cairo_image_surface_get_stride(m_image);
    const Rect device{area.left * scale, area.top * scale, area.right * scale, area.bottom * scale};
    // Goes row by row because the two strides may differ.
    for (int y = device.top; y < device.bottom; ++y) {
        std::memcpy(target + y * target_stride + device.left * 4, image.data + y * image.stride + device.left * 4,
                    static_cast<std::size_t>(device.width()) * 4);
    }
    cairo_surface_mark_dirty(m_image);
    gtk_widget_queue_draw_area(m_overlay, area.left, area.top, area.width(), area.height());
}

void NativeWindow::set_cursor(GdkCursor* cursor) {
    // The new cursor is referenced before the old one is released, so setting the cursor already
    // held cannot free it in between.
    if (cursor != nullptr) g_object_ref(cursor);
    if (m_cursor != nullptr) g_object_unref(m_cursor);
    m_cursor = cursor;
    if (GdkWindow* native = gdk_window()) gdk_window_set_cursor(native, m_cursor);
}

// Queues the callback without asking for a draw; it waits for the next on_draw that has an image.
// On a gone window it is dropped without being run.
void NativeWindow::when_painted(std::function<void()> done) {
    if (m_gone) return;
    m_paint_waiters.push_back(std::move(done));
}

gboolean NativeWindow::on_draw(GtkWidget* widget, cairo_t* cr, gpointer self) {
    auto* window = static_cast<NativeWindow*>(self);
    if (window->m_image != nullptr) {
        cairo_set_source_surface(cr, window->m_image, 0, 0);
        cairo_paint(cr);
        // The frame is on the screen once its paint has ended.
        if (!window->m_paint_waiters.empty() && window->m_paint_clock == nullptr) {
            if (GdkFrameClock* clock = gtk_widget_get_frame_clock(widget)) {
                // Set apart from later arrivals: a callback added after this draw belongs to a
                // later picture and must not run at the end of this frame.
                window->m_painted = std::move(window->m_paint_waiters);
                window->m_paint_waiters.clear();
                // The reference keeps the clock alive for the disconnect, whether that happens in
                // on_after_paint or in the destructor.
                window->m_paint_clock = GDK_FRAME_CLOCK(g_object_ref(clock));
                window->m_after_paint = g_signal_connect(clock, "after-paint", G_CALLBACK(on_after_paint), window);
            }
        }
    }
    return FALSE;  // the editors over the image draw themselves
}

void NativeWindow::on_after_paint(GdkFrameClock* clock, gpointer self) {
    auto* window = static_cast<NativeWindow*>(self);
    // The signal comes with each frame, but this batch waited for one, so the connection is used
    // once.
    g_signal_handler_disconnect(clock, window->m_after_paint);
    g_object_unref(window->m_paint_clock);
    window->m_paint_clock = nullptr;
    window->m_after_paint = 0;
    // Waits until the X server has processed the requests sent so far, which is what when_painted
    // promises its callers.
    gdk_display_sync(gtk_widget_get_display(window->m_window));
    // The batch moves to a local and the members are reset first, so a callback can call
    // when_painted again without disturbing the loop.
    std::vector<std::function<void()>> done = std::move(window->m_painted);
    window->m_painted.clear();
    for (auto& call : done) call();
}

gboolean NativeWindow::on_button(GtkWidget*, GdkEventButton* event, gpointer self) {
    static_cast<NativeWindow*>(self)->handle_button(*event);
    return TRUE;
}

gboolean NativeWindow::on_motion(GtkWidget*, GdkEventMotion* event, gpointer self) {
    auto* window = static_cast<NativeWindow*>(self);
    InputEvent move = window->event_of(InputEvent::Kind::mouse_move);
    move.point = window->point_of(event->window, event->x, event->y, event->x_root, event->y_root);
    move.modifiers = modifiers_from_state(event->state);
    window->m_sink.push(std::move(move));
    return TRUE;
}

gboolean NativeWindow::on_scroll(GtkWidget*, GdkEventScroll* event, gpointer self) {
    auto* window = static_cast<NativeWindow*>(self);
    int delta = 0;
    switch (event->direction) {
    case GDK_SCROLL_UP:
    case GDK_SCROLL_DOWN:
        // A notch that GDK also reports as a smooth scroll counts once.
        if (!gdk_event_get_pointer_emulated(reinterpret_cast<GdkEvent*>(event)))
            delta = window->m_wheel.notch(event->direction == GDK_SCROLL_UP);
        break;
    // Fractions add up in m_wheel: three events with a delta_y of 0.4 give 0, 0 and then -120,
    // with -0.2 of a notch left over.
    case GDK_SCROLL_SMOOTH: delta = window->m_wheel.smooth(event->delta_y); break;
    default: break;
    }
    // Zero covers unfinished fractions, emulated notches and the horizontal directions; none of
    // them produces an event.
    if (delta != 0) {
        InputEvent wheel = window->event_of(InputEvent::Kind::wheel);
        wheel.point = window->point_of(event->window, event->x, event->y, event->x_root, event->y_root);
        wheel.wheel_delta = delta;
        wheel.modifiers = modifiers_from_state(event->state);
        window->m_sink.push(std::move(wheel));
    }
    return TRUE;
}

gboolean NativeWindow::on_key(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* window = static_cast<NativeWindow*>(self);
    if (window->editor_has_focus()) return FALSE;  // typing, input method and Enter belong to the editor
    window->handle_key(*event);
    // Handled here, so GTK's own key handling, such as moving the focus with Tab, does not see the
    // key.
    return TRUE;
}

gboolean NativeWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
    auto* window = static_cast<NativeWindow*>(self);
    InputEvent close = window->event_of(InputEvent::Kind::close_request);
    close.modifiers = modifiers_held_now();
    window->m_sink.push(std::move(close));
    return TRUE;  // the layer decides; destroy_top_level follows when it closes
}

// A native window destroyed from outside asks to close as well; GTK then
// takes down the widgets itself, which is the one clean way out for them.
gboolean NativeWindow::on_destroyed_outside(GtkWidget* widget, GdkEvent* event, gpointer self) {
    on_delete(widget, event, self);
    return FALSE;
}

// The widgets are now empty shells held by our references. The flag keeps the destructor from
// destroying the window a second time.
void NativeWindow::on_gone(GtkWidget*, gpointer self) { static_cast<NativeWindow*>(self)->m_gone = true; }

gboolean NativeWindow::on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self) {
    static_cast<NativeWindow*>(self)->handle_configure(*event);
    // Passed on, because GtkWindow needs the event for its own layout.
    return FALSE;
}

// Gives a newly created native window the cursor set earlier. During the constructor that is still
// null.
void NativeWindow::on_realize(GtkWidget*, gpointer self) {
    auto* window = static_cast<NativeWindow*>(self);
    if (GdkWindow* native = window->gdk_window()) gdk_window_set_cursor(native, window->m_cursor);
}

void NativeWindow::on_drop(GtkWidget*, GdkDragContext*, gint x, gint y, GtkSelectionData* data, guint, guint,
                           gpointer self) {
    auto* window = static_cast<NativeWindow*>(self);
    gint length = gtk_selection_data_get_length(data);
    // GTK reports a failed transfer as a negative length.
    if (length <= 0) return;
    const guchar* bytes = gtk_selection_data_get_data(data);
    std::vector<std::string> paths = local_paths_from_uri_list(
        std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)));
    if (paths.empty()) return;
    InputEvent drop = window->event_of(InputEvent::Kind::files_dropped);
    // These are already relative to m_window, so point_of is not needed.
    drop.point = {x, y};
    drop.paths = std::move(paths);
    window->m_sink.push(std::move(drop));
}

// A double click reaches the layer as press, release, double_click, release: the second press is
// replaced by the double_click, not followed by it.
void NativeWindow::handle_button(const GdkEventButton& event) {
    std::optional<Button> button = button_from_number(event.button);
    InputEvent::Kind kind;
    if (!button) return;
    if (event.type == GDK_BUTTON_PRESS)
        kind = double_click_follows(event) ? InputEvent::Kind::double_click : InputEvent::Kind::button_press;
    else if (event.type == GDK_BUTTON_RELEASE)
        kind = InputEvent::Kind::button_release;
    else
        return;  // GDK's own double and triple click events: handled at the press
    InputEvent input = event_of(kind);
    input.button = *button;
    input.point = point_of(event.window, event.x, event.y, event.x_root, event.y_root);
    input.modifiers = modifiers_from_state(event.state);
    m_sink.push(std::move(input));
}

void NativeWindow::handle_key(const GdkEventKey& event) {
    bool pressed = event.type == GDK_KEY_PRESS;
    Key key = key_of_event(event);
    InputEvent input = event_of(pressed ? InputEvent::Kind::key_down : InputEvent::Kind::key_up);
    input.key = key;
    // GDK gives the state from just before the event, so a press of Shift arrives without the
    // Shift bit. The key and its direction are therefore taken into account as well.
    input.modifiers = modifiers_after_key(modifiers_from_state(event.state), key, pressed);
    // Copied out because the event is moved into the sink; a press that types something pushes a
    // text event after its key_down, with the same modifiers.
    Modifiers held = input.modifiers;
    m_sink.push(std::move(input));
    if (!pressed) return;
    std::string typed = typed_text(event, held);
    if (typed.empty()) return;
    InputEvent text = event_of(InputEvent::Kind::text);
    text.text = std::move(typed);
    text.modifiers = held;
    m_sink.push(std::move(text));
}

// Reports moves and sizes the layer did not ask for itself.
void NativeWindow::handle_configure(const GdkEventConfigure& event) {
    GdkWindow* native = gdk_window();
    if (native == nullptr) return;
    int x = 0;
    int y = 0;
    // Asked for in screen coordinates, the ones place uses, so that the rectangles can be
    // compared.
    gdk_window_get_origin(native, &x, &y);
    Rect now{x, y, x + event.width, y + event.height};
    auto asked = std::find(m_placements.begin(), m_placements.end(), now);
    if (asked != m_placements.end()) {
        // Requests older than the confirmed one are dropped too, since they may have been merged
        // into it. With A, B and C waiting, an event for B removes A and B and leaves C.
        m_placements.erase(m_placements.begin(), asked + 1);
        m_reported = now;
        return;
    }
    // Nobody here asked for this rectangle, so the waiting requests are taken as overruled.
    m_placements.clear();
    if (now == m_reported) return;
    m_reported = now;
    InputEvent configured = event_of(InputEvent::Kind::configured);
    configured.rect = now;
    m_sink.push(std::move(configured));
}

bool NativeWindow::editor_has_focus() const {
    GtkWidget* focus = gtk_window_get_focus(gtk_window());
    // A hidden entry that still has the focus does not count, so keys go to the layer again.
    return focus != nullptr && GTK_IS_ENTRY(focus) && gtk_widget_is_visible(focus);
}

// GDK gives x and y relative to the window that got the event, which may be a child of this one,
// so that window and the root position are passed along.
Point NativeWindow::point_of(GdkWindow* event_window, double x, double y, double x_root, double y_root) const {
    return client_point(gdk_window(), event_window, x, y, x_root, y_root);
}

InputEvent NativeWindow::event_of(InputEvent::Kind kind) const {
    InputEvent event;
    event.kind = kind;
    event.window = m_id;
    return event;
}

}  // namespace platform::win::gtk
