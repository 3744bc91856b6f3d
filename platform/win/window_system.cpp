// Set-up, classes, windows and properties: the shared core of the window
// system. Loops live in message_loop.cpp, painting in composer.cpp, input in
// input_router.cpp and input_state.cpp.
#include "platform/win/window_state.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/surface.h"

#include <algorithm>

namespace platform::win {

namespace {

// Brings the surface to the size of the window's rect; an equal size returns without touching it.
// A rect with right < left gives a negative width, which is clamped: {10, 0, 5, 20} yields a
// surface 0 wide and 20 high.
void ensure_surface_size(WindowRecord& r) {
    if (r.surface.width() != r.rect.width() || r.surface.height() != r.rect.height())
        r.surface.resize(std::max(0, r.rect.width()), std::max(0, r.rect.height()));
}

// Depth-first teardown: owned top-levels first, then children, then the window itself. Its
// procedure therefore gets destroy after its children are gone, but while its own record, text and
// properties can still be looked up.
void destroy_tree(Window window) {
    auto& s = state();
    WindowRecord* r = record(window);
    if (!r || r->destroying) return;
    // Set before any message goes out, so that a procedure calling destroy_window on the same
    // window from its destroy handler doesn't start a second teardown.
    r->destroying = true;
    // Handles are collected first because each nested destroy_tree erases from s.windows, which
    // would invalidate the iterator of this loop.
    std::vector<Window> owned;
    for (auto& [id, other] : s.windows)
        if (other->top_level && other->parent == window) owned.push_back(id);
    for (Window w : owned) destroy_tree(w);
    // Iterates over a copy, since each child removes itself from r->children on the way out.
    for (Window w : std::vector<Window>(r->children)) destroy_tree(w);
    send(window, msg::destroy);
    // The procedure has just run and may have changed the window table, so the pointer is looked
    // up again before use.
    r = record(window);
    if (!r) return;
    if (s.capture == window) release_capture();
    if (s.focus == window) s.focus = Window::none;
    if (r->top_level) {
        close_peer_listener(window);
        if (s.backend) s.backend->destroy_top_level(window);
        std::erase(s.top_levels, window);
    } else if (WindowRecord* p = record(r->parent)) {
        // The child leaves the parent's list before its area is marked, so the next composition
        // fills that area without it.
        std::erase(p->children, window);
        if (r->visible) mark_composition_changed(*p, r->rect);
    }
    {
        // The mutex guards `live` alone. `windows` has no lock and may be touched from the UI
        // thread only.
        std::lock_guard lock(s.live_mutex);
        s.live.erase(window);
    }
    // Frees the record; r dangles from here on, so this has to stay the last step.
    s.windows.erase(window);
}

}  // namespace

// Built on the first call, so it doesn't depend on the initialisation order of other globals.
WindowSystemState& state() {
    static WindowSystemState instance;
    return instance;
}

// The records are held by unique_ptr, so a returned pointer survives the creation of other
// windows. It ends with its own window: look it up again after anything that can run a procedure.
WindowRecord* record(Window window) {
    auto& s = state();
    auto it = s.windows.find(window);
    return it == s.windows.end() ? nullptr : it->second.get();
}

Backend* backend() { return state().backend.get(); }

// new_backend must not be null, as it is dereferenced right away. The old backend is shut down
// first, and because that also empties the class registry, callers have to register their classes
// again afterwards.
Backend& install_backend(std::unique_ptr<Backend> new_backend) {
    shutdown();
    auto& s = state();
    s.backend = std::move(new_backend);
    s.ui_thread = std::this_thread::get_id();
    // Every surface made from now on, the windows' first, has the screen's
    // device pixels.
    gfx::Surface::set_default_scale(s.backend->device_scale());
    register_edit_class();
    return *s.backend;
}

// The order matters: windows go while the backend still exists, because destroy_tree calls into
// it, and before the classes their records point to. next_id is not reset, so handles from before
// a shutdown stay stale under the next backend.
void shutdown() {
    auto& s = state();
    // A copy, because destroy_tree erases from top_levels. A popup already destroyed along with
    // its owner is met again here and skipped, as it has no record any more.
    for (Window w : std::vector<Window>(s.top_levels)) destroy_tree(w);
    close_all_peer_links();
    s.windows.clear();
    s.top_levels.clear();
    s.classes.clear();
    s.posted.clear();
    s.input.clear();
    s.capture = Window::none;
    s.focus = Window::none;
    s.exit_code = 0;
    {
        std::lock_guard lock(s.live_mutex);
        s.live.clear();
    }
    reset_input_state();
    s.backend.reset();
    gfx::Surface::set_default_scale(1);
}

bool has_backend() { return backend() != nullptr; }

// --- classes ---------------------------------------------------------------

bool register_class(std::string_view name, Procedure procedure, ClassOptions options) {
    // An empty Procedure is refused too. Class names are shared with the built-in edit class, so
    // registering that name again fails.
    auto& s = state();
    if (name.empty() || !procedure || s.classes.contains(name)) return false;
    s.classes.emplace(std::string(name),
                      std::make_unique<WindowClass>(WindowClass{std::string(name), std::move(procedure), options}));
    return true;
}

bool is_class_registered(std::string_view name) { return state().classes.contains(name); }

Result default_procedure(Window window, MessageId id, Param first, Param second) {
    WindowRecord* r = record(window);
    if (!r) return 0;
    switch (id) {
    // Closing destroys by default; a procedure that wants to ask first or refuse must handle close
    // itself and not pass it on.
    case msg::close: destroy_window(window); return 0;
    case msg::erase: {
        auto* canvas = param_pointer<gfx::Canvas>(first);
        if (!canvas) return 0;
        canvas->fill_rect(gfx::RectF(0, 0, r->rect.width(), r->rect.height()), r->window_class->options.background);
        return 1;
    }
    case msg::wheel:
    case msg::key_down:
    case msg::key_up:
        // Unhandled wheel and key messages climb one parent at a time, and each parent's procedure
        // may consume them. The climb ends at the top-level window, so a popup doesn't hand them
        // to its owner.
        if (!r->top_level) return send(r->parent, id, first, second);
        return 0;
    default: return 0;
    }
}

// --- windows ---------------------------------------------------------------

Window create_window(std::string_view class_name, std::string_view text, Style style, const Rect& rect, Window parent) {
    auto& s = state();
    if (!s.backend) return Window::none;
    auto cls = s.classes.find(class_name);
    if (cls == s.classes.end()) return Window::none;
    const bool popup = has_style(style, Style::popup);
    const bool child = !popup && has_style(style, Style::child);
    // A parent is optional for popups and frames, but one that is given must exist; a child can't
    // do without.
    if (parent != Window::none && !record(parent)) return Window::none;
    if (child && parent == Window::none) return Window::none;

    auto owned = std::make_unique<WindowRecord>();
    WindowRecord& r = *owned;
    // Counting starts at 1, so no window gets the value 0 of Window::none.
    r.id = static_cast<Window>(s.next_id++);
    r.window_class = cls->second.get();
    r.text = std::string(text);
    r.style = style;
    r.rect = rect;
    r.parent = parent;
    r.top_level = !child;
    r.visible = has_style(style, Style::visible);
    r.enabled = !has_style(style, Style::disabled);
    r.invalid = {0, 0, rect.width(), rect.height()};
    ensure_surface_size(r);
    const Window id = r.id;
    // The record is entered before any message is sent, so the procedure can already use its
    // handle during create. The reference r stays good, as only the owning pointer moves.
    s.windows.emplace(id, std::move(owned));
    {
        std::lock_guard lock(s.live_mutex);
        s.live.insert(id);
    }
    if (r.top_level) {
        s.top_levels.push_back(id);
        TopLevelSpec spec;
        spec.kind = popup ? TopLevelKind::popup : TopLevelKind::frame;
        spec.title = r.text;
        spec.rect = rect;
        // The parent may be a child window; the backend is given the top-level window it stands
        // in, while the record keeps the parent as passed.
        spec.owner = parent == Window::none ? Window::none : top_level(parent);
        s.backend->create_top_level(id, spec);
    } else {
        record(parent)->children.push_back(id);
    }
    send(id, msg::create);
    // The procedure may destroy the window during create or size, hence a lookup after each send
    // and none as the result.
    if (!record(id)) return Window::none;
    send(id, msg::size, 0, pack_size({rect.width(), rect.height()}));
    WindowRecord* now = record(id);
    if (!now) return Window::none;
    // Reads the flag afresh and not the style, so a window hidden by its own procedure during
    // create is not shown.
    if (now->visible) {
        if (now->top_level) {
            now->needs_present = true;
            now->changed = client_rect(id);
            s.backend->show_top_level(id, Visibility::shown);
        } else if (WindowRecord* p = record(now->parent)) {
            mark_composition_changed(*p, now->rect);
        }
    }
    return id;
}

bool destroy_window(Window window) {
    WindowRecord* r = record(window);
    if (!r || r->destroying) return false;
    destroy_tree(window);
    return true;
}

bool is_window(Window window) { return record(window) != nullptr; }

std::string class_name(Window window) {
    WindowRecord* r = record(window);
    return r ? r->window_class->name : std::string();
}

Window parent(Window window) {
    WindowRecord* r = record(window);
    return r ? r->parent : Window::none;
}

// Follows parents up to the first top-level window. A popup is its own top-level, so the walk
// doesn't go on to its owner.
Window top_level(Window window) {
    WindowRecord* r = record(window);
    while (r && !r->top_level) r = record(r->parent);
    return r ? r->id : Window::none;
}

bool is_top_level(Window window) {
    WindowRecord* r = record(window);
    return r && r->top_level;
}

std::string window_text(Window window) {
    WindowRecord* r = record(window);
    return r ? r->text : std::string();
}

void set_window_text(Window window, std::string_view cp932) {
    WindowRecord* r = record(window);
    if (!r) return;
    r->text = std::string(cp932);
    // The backend needs no null check here: a record exists only while one is installed, since
    // shutdown() clears the windows before it drops the backend.
    if (r->top_level) state().backend->set_title(window, cp932);
}

void set_program_icon(const gfx::Surface& image) {
    if (!state().backend) return;
    const gfx::Surface::Rows rows = image.rows();
    if (!rows.data || rows.width <= 0 || rows.height <= 0) return;
    // The stride is converted from pixels to bytes at four bytes each: 100 pixels become 400.
    state().backend->set_program_icon(PixelView{reinterpret_cast<const std::uint8_t*>(rows.data), rows.width,
                                                rows.height, rows.stride_pixels * 4, image.scale()});
}

// A pure move keeps the window's surface and sends no message; a change of size invalidates the
// whole client area.
void move_window(Window window, const Rect& rect) {
    WindowRecord* r = record(window);
    if (!r) return;
    const Rect old = r->rect;
    r->rect = rect;
    const bool resized = old.width() != rect.width() || old.height() != rect.height();
    if (resized) {
        ensure_surface_size(*r);
        r->invalid = client_rect(window);
    }
    if (r->top_level) {
        state().backend->place_top_level(window, rect);
        if (resized) mark_composition_changed(*r, client_rect(window));
    } else if (WindowRecord* p = record(r->parent)) {
        // Covers both the area left and the area entered: moving {0, 0, 10, 10} to {20, 0, 30, 10}
        // marks {0, 0, 30, 10}.
        if (r->visible) mark_composition_changed(*p, old.unite(rect));
    }
    // Sent last, because the procedure may destroy the window and r must not be used after that.
    if (resized) send(window, msg::size, 0, pack_size({rect.width(), rect.height()}));
}

Rect window_rect(Window window) {
    WindowRecord* r = record(window);
    return r ? r->rect : Rect{};
}

Rect client_rect(Window window) {
    WindowRecord* r = record(window);
    return r ? Rect{0, 0, r->rect.width(), r->rect.height()} : Rect{};
}

void show_window(Window window, Visibility visibility) {
    WindowRecord* r = record(window);
    if (!r) return;
    const bool visible = visibility == Visibility::shown;
    if (r->visible == visible) return;
    r->visible = visible;
    if (r->top_level) {
        if (visible) mark_composition_changed(*r, client_rect(window));
        state().backend->show_top_level(window, visibility);
    } else if (WindowRecord* p = record(r->parent)) {
        // Needed for hiding as well as showing, since the parent has to be recomposed where the
        // child was.
        mark_composition_changed(*p, r->rect);
    }
}

bool is_visible(Window window) {
    WindowRecord* r = record(window);
    return r && r->visible;
}

bool is_shown(Window window) {
    // The walk stops at the top-level window, so a popup counts as shown even when its owner is
    // hidden.
    for (WindowRecord* r = record(window); r; r = r->top_level ? nullptr : record(r->parent)) {
        if (!r->visible) return false;
        if (r->top_level) return true;
    }
    return false;
}

void activate(Window window) {
    const Window top = top_level(window);
    if (!record(top)) return;
    bring_to_top(top);
    state().backend->activate_top_level(top);
}

void bring_to_top(Window window) {
    WindowRecord* r = record(window);
    if (!r) return;
    auto& s = state();
    if (r->top_level) {
        // The lists run bottom first, so moving an entry to the end puts it on top.
        std::erase(s.top_levels, window);
        s.top_levels.push_back(window);
        s.backend->raise_top_level(window);
    } else if (WindowRecord* p = record(r->parent)) {
        std::erase(p->children, window);
        p->children.push_back(window);
        if (r->visible) mark_composition_changed(*p, r->rect);
    }
}

void enable_window(Window window, bool enabled) {
    if (WindowRecord* r = record(window)) r->enabled = enabled;
}

bool is_enabled(Window window) {
    WindowRecord* r = record(window);
    return r && r->enabled;
}

void accept_files(Window window) {
    WindowRecord* r = record(window);
    if (!r) return;
    r->accepts_files = true;
    // The flag stays on the window asked for, while the backend is told about its top-level, so a
    // child can take files too.
    if (Window top = top_level(window); top != Window::none) state().backend->accept_files(top);
}

Window find_window(std::string_view wanted_class, std::string_view text) {
    // Goes by ascending handle, so among several matches the one created first wins, whatever the
    // z-order. Hidden windows match as well.
    for (auto& [id, r] : state().windows)
        if (r->window_class->name == wanted_class && (text.empty() || r->text == text)) return id;
    return Window::none;
}

std::vector<Window> top_level_windows() { return state().top_levels; }

// --- properties ---------------------------------------------------------------

void set_property(Window window, std::string_view name, void* value) {
    // Replaces an earlier value of the same name. The pointer is stored as it is and never freed
    // here, neither on replacement nor on removal; the caller keeps ownership.
    if (WindowRecord* r = record(window)) r->properties[std::string(name)] = value;
}

void* property(Window window, std::string_view name) {
    WindowRecord* r = record(window);
    if (!r) return nullptr;
    auto it = r->properties.find(name);
    return it == r->properties.end() ? nullptr : it->second;
}

void remove_property(Window window, std::string_view name) {
    WindowRecord* r = record(window);
    if (!r) return;
    if (auto it = r->properties.find(name); it != r->properties.end()) r->properties.erase(it);
}

}  // namespace platform::win
