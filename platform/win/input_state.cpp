// Capture, focus, cursor and coordinates, and the services the backend
// answers (clock, clipboard, choosers).
#include "platform/win/window_state.h"

namespace platform::win {

// --- input state -------------------------------------------------------------------

Window set_capture(Window window) {
    // The new owner is stored before the grab and the message, so a procedure that handles
    // capture_lost and calls capture() already sees the new window.
    auto& s = state();
    const Window previous = s.capture;
    // An unknown window changes nothing. The return value is the present holder, just as after a
    // successful call, so it does not tell the two apart.
    if (window != Window::none && !record(window)) return previous;
    s.capture = window;
    if (s.backend) s.backend->grab_pointer(top_level(window));
    // Setting the same window again sends nothing, and a previous owner that has no record any
    // more is skipped.
    if (previous != window && record(previous)) send(previous, msg::capture_lost, 0, window_param(window));
    return previous;
}

void release_capture() {
    // With no capture held the backend is not asked to change its grab.
    if (state().capture != Window::none) set_capture(Window::none);
}

Window capture() { return state().capture; }

Window set_focus(Window window) {
    auto& s = state();
    const Window previous = s.focus;
    if (window != Window::none && !record(window)) return previous;
    // Focusing the focused window again is no change, so its procedure gets no pair of lost and
    // gained messages.
    if (previous == window) return previous;
    // Stored before either message, so focus() called from a focus_lost handler already gives the
    // new window.
    s.focus = window;
    if (WindowRecord* p = record(previous); p && p->edit) s.backend->edit_focus(previous, false);
    if (record(previous)) send(previous, msg::focus_lost, window_param(window));
    // Looked up only now, because the focus_lost handler may have destroyed the new window.
    if (WindowRecord* r = record(window); r && r->edit) s.backend->edit_focus(window, true);
    if (record(window)) send(window, msg::focus_gained, window_param(previous));
    return previous;
}

Window focus() { return state().focus; }

void set_cursor(Cursor cursor) {
    if (Backend* b = backend()) b->set_cursor(cursor);
}

Point client_to_screen(Window window, Point client) {
    // Adds each window's offset within its parent and stops after the top-level, whose rect is in
    // screen coordinates. For a child at (10, 20) in a top-level at (100, 50), client (1, 2)
    // becomes (11, 22), then (111, 72). A window without a record leaves the point as it is.
    for (WindowRecord* r = record(window); r; r = r->top_level ? nullptr : record(r->parent)) {
        client.x += r->rect.left;
        client.y += r->rect.top;
    }
    return client;
}

Point screen_to_client(Window window, Point screen) {
    // The mapping is a plain shift, so the screen position of the client origin is enough to undo
    // it: with the origin at (110, 70), screen (111, 72) gives (1, 2).
    const Point origin = client_to_screen(window, {0, 0});
    return {screen.x - origin.x, screen.y - origin.y};
}

Point cursor_position() {
    Backend* b = backend();
    return b ? b->pointer_position() : Point{};
}

namespace {
Window deepest_at(WindowRecord& r, Point client) {
    // Walked from last to first, so of overlapping siblings the later one gets the point. A hidden
    // child is passed over with all its descendants.
    for (auto it = r.children.rbegin(); it != r.children.rend(); ++it) {
        WindowRecord* c = record(*it);
        if (c && c->visible && c->rect.contains(client))
            return deepest_at(*c, {client.x - c->rect.left, client.y - c->rect.top});
    }
    // No visible child holds the point, so it belongs to this window itself.
    return r.id;
}
}  // namespace

Window window_at(Point screen) {
    auto& s = state();
    // The last top-level in the list counts as the topmost, as with children.
    for (auto it = s.top_levels.rbegin(); it != s.top_levels.rend(); ++it) {
        WindowRecord* t = record(*it);
        if (t && t->visible && t->rect.contains(screen))
            return deepest_at(*t, {screen.x - t->rect.left, screen.y - t->rect.top});
    }
    return Window::none;
}

Rect work_area() {
    Backend* b = backend();
    return b ? b->work_area() : Rect{};
}

double steady_seconds() {
    Backend* b = backend();
    // Without a backend the time stands still at 0, so differences between two readings are 0 too.
    return b ? b->steady_seconds() : 0.0;
}

// --- clipboard and choosers -------------------------------------------

bool set_clipboard_text(std::string_view cp932) {
    Backend* b = backend();
    // False stands both for a missing backend and for a failure the backend reports.
    return b && b->set_clipboard_text(cp932);
}

std::optional<std::string> clipboard_text() {
    Backend* b = backend();
    return b ? b->clipboard_text() : std::nullopt;
}

bool set_clipboard_data(std::string_view format, std::string_view bytes) {
    Backend* b = backend();
    return b && b->set_clipboard_data(format, bytes);
}

std::optional<std::string> clipboard_data(std::string_view format) {
    Backend* b = backend();
    return b ? b->clipboard_data(format) : std::nullopt;
}

std::optional<std::string> choose_file(Window owner, const FileRequest& request) {
    Backend* b = backend();
    // A caller cannot tell a missing backend from a chooser that gave no result; both are nullopt.
    return b ? b->choose_file(owner, request) : std::nullopt;
}

std::optional<std::string> choose_folder(Window owner, std::string_view title, std::string_view initial_folder) {
    Backend* b = backend();
    return b ? b->choose_folder(owner, title, initial_folder) : std::nullopt;
}

std::optional<Color> choose_colour(Window owner, Color initial) {
    Backend* b = backend();
    return b ? b->choose_colour(owner, initial) : std::nullopt;
}

}  // namespace platform::win
