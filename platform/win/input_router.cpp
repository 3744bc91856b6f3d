// Turns raw backend events into window messages: finds the target (capture,
// the window under the pointer, the focus window), converts coordinates,
// detects double clicks when the backend does not, and keeps the key state.
#include "platform/win/window_state.h"

#include <cstdlib>
#include <memory>
#include <set>

namespace platform::win {

namespace {

// Two presses of one button on one window count as a double click within
// this time and distance.
constexpr double double_click_seconds = 0.5;
constexpr int double_click_distance = 4;

// A default LastPress has valid false and so pairs with nothing. The position is kept in screen
// coordinates, so the distance test does not shift when the target window moves between presses.
struct LastPress {
    bool valid = false;
    Button button = Button::left;
    Window window = Window::none;
    Point screen;
    double time = 0;
};

// Key and button state as of the last routed event, not the last dispatched message: while
// messages wait in the queue, this state can already be ahead of them. One instance serves all
// windows and takes no lock.
struct InputState {
    bool left = false;
    bool right = false;
    bool middle = false;
    Modifiers modifiers;
    std::set<Key> keys;
    LastPress last_press;
};

InputState& input() {
    static InputState instance;
    return instance;
}

// The flags are a snapshot taken at routing time. route_mouse calls set_button first, so a left
// press carries mouse_flag::left itself and the matching release no longer does; a left press with
// shift held gives left | shift.
Param mouse_flags() {
    const InputState& in = input();
    Param flags = 0;
    if (in.left) flags |= mouse_flag::left;
    if (in.right) flags |= mouse_flag::right;
    if (in.middle) flags |= mouse_flag::middle;
    if (in.modifiers.shift) flags |= mouse_flag::shift;
    if (in.modifiers.control) flags |= mouse_flag::control;
    return flags;
}

// Any button that is neither left nor right is kept as the middle one.
void set_button(Button button, bool held) {
    InputState& in = input();
    (button == Button::left ? in.left : button == Button::right ? in.right : in.middle) = held;
}

// When the first parameter is a raw pointer, as for text and dropped files, the payload must own
// the object it points to, so that it lives as long as the message. The trailing false and 0 mark
// an ordinary entry, not a quit.
void queue(Window window, MessageId id, Param first, Param second, std::shared_ptr<const void> payload = {}) {
    state().input.push({Message{window, id, first, second, std::move(payload)}, false, 0});
}

Point screen_point(const InputEvent& event) {
    if (event.window == Window::none) return event.point;
    return client_to_screen(event.window, event.point);
}

// A live capture window gets the mouse events even when it is disabled or the pointer is
// elsewhere; the record lookup makes a capture left on a destroyed window count as none.
Window mouse_target(Point screen) {
    if (record(state().capture)) return state().capture;
    const Window under = window_at(screen);
    // A disabled ancestor blocks its children too, so the climb tests each window up to and
    // including the top-level, and stops there.
    for (Window w = under; w != Window::none; w = is_top_level(w) ? Window::none : parent(w))
        if (!is_enabled(w)) return Window::none;
    return under;
}

// 0 means there is no message for this button; route_mouse then updates the button state but
// queues nothing.
MessageId press_message(Button button) {
    return button == Button::left ? msg::left_press : button == Button::right ? msg::right_press : 0;
}

MessageId release_message(Button button) {
    return button == Button::left ? msg::left_release : button == Button::right ? msg::right_release : 0;
}

MessageId double_message(Button button) {
    return button == Button::left ? msg::left_double_click : button == Button::right ? msg::right_double_click : 0;
}

bool class_wants_double_clicks(Window window) {
    WindowRecord* r = record(window);
    return r && r->window_class->options.double_clicks == DoubleClicks::reported;
}

// The limits are inclusive. After a press at (100, 100) at 1.0 s, one at (104, 97) at 1.5 s is a
// double click, while one at (105, 100) is not, since 5 exceeds the distance of 4.
bool is_second_press(const InputEvent& event, Window target, Point screen) {
    const LastPress& last = input().last_press;
    return last.valid && last.button == event.button && last.window == target &&
           event.time - last.time <= double_click_seconds &&
           std::abs(screen.x - last.screen.x) <= double_click_distance &&
           std::abs(screen.y - last.screen.y) <= double_click_distance;
}

void route_mouse(const InputEvent& event) {
    const Point screen = screen_point(event);
    const Window target = mouse_target(screen);
    const Point client = target == Window::none ? Point{} : screen_to_client(target, screen);
    switch (event.kind) {
    case InputEvent::Kind::mouse_move:
        if (target != Window::none) queue(target, msg::mouse_move, mouse_flags(), pack_point(client));
        return;
    case InputEvent::Kind::button_press:
    case InputEvent::Kind::double_click: {
        // The button state changes before the target check, so the flags of later messages stay
        // right even when the press hit no window or a disabled one.
        set_button(event.button, true);
        if (target == Window::none) return;
        bool is_double = event.kind == InputEvent::Kind::double_click;
        // A backend that reports double clicks is taken at its word; otherwise the event kind is
        // ignored and the stored press decides.
        if (!backend()->reports_double_clicks()) is_double = is_second_press(event, target, screen);
        LastPress& last = input().last_press;
        // A double click ends a sequence: a third press starts a new one.
        last = is_double ? LastPress{} : LastPress{true, event.button, target, screen, event.time};
        // A window class that did not ask for double clicks gets a second ordinary press instead,
        // so fast clicking loses no press there.
        const MessageId id =
            is_double && class_wants_double_clicks(target) ? double_message(event.button) : press_message(event.button);
        if (id != 0) queue(target, id, mouse_flags(), pack_point(client));
        return;
    }
    case InputEvent::Kind::button_release: {
        set_button(event.button, false);
        const MessageId id = release_message(event.button);
        if (target != Window::none && id != 0) queue(target, id, mouse_flags(), pack_point(client));
        return;
    }
    case InputEvent::Kind::wheel:
        // Unlike the other mouse messages, the wheel carries the screen point, and its first
        // parameter pairs the flags with the delta.
        if (target != Window::none)
            queue(target, msg::wheel, pack_pair(static_cast<int>(mouse_flags()), event.wheel_delta),
                  pack_point(screen));
        return;
    default: return;
    }
}

// Without a focus window keys go to the top-level they came from, or (when
// the backend names none) to the topmost shown one, as to an active window.
Window key_target(const InputEvent& event) {
    if (record(state().focus)) return state().focus;
    if (record(event.window)) return event.window;
    const auto& tops = state().top_levels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (is_visible(*it)) return *it;
    return Window::none;
}

void route_drop(const InputEvent& event) {
    const Point screen = screen_point(event);
    Window target = window_at(screen);
    while (target != Window::none) {
        WindowRecord* r = record(target);
        if (r->accepts_files) break;
        target = r->top_level ? Window::none : r->parent;
    }
    // No window from the drop point up to its top-level accepts files, so the window named by the
    // event is tried before the drop is discarded.
    if (target == Window::none) {
        WindowRecord* r = record(event.window);
        if (!r || !r->accepts_files) return;
        target = event.window;
    }
    auto files = std::make_shared<DroppedFiles>(DroppedFiles{event.paths, screen});
    // The pointer is taken in its own statement because the call below moves files away, and the
    // evaluation order of arguments is not fixed.
    const Param first = pointer_param(files.get());
    queue(target, msg::files_dropped, first, pack_point(screen_to_client(target, screen)), std::move(files));
}

void route_configured(const InputEvent& event) {
    WindowRecord* r = record(event.window);
    if (!r || !r->top_level) return;
    // A pure move only stores the new rectangle: an 800 by 600 window that keeps its size keeps
    // its surface and gets no size message.
    const Rect old = r->rect;
    r->rect = event.rect;
    if (old.width() == event.rect.width() && old.height() == event.rect.height()) return;
    r->surface.resize(std::max(0, event.rect.width()), std::max(0, event.rect.height()));
    r->invalid = client_rect(event.window);
    mark_composition_changed(*r, client_rect(event.window));
    // Sent, not queued, so the window procedure has seen the new size before another event is
    // routed. It may destroy the window, so r must not be used after this.
    send(event.window, msg::size, 0, pack_size({event.rect.width(), event.rect.height()}));
}

}  // namespace

bool route_event(const InputEvent& event, int& exit_code) {
    InputState& in = input();
    // These kinds do not come from the keyboard or mouse, so their modifiers field must not
    // overwrite what the user holds.
    if (event.kind != InputEvent::Kind::clock_changed && event.kind != InputEvent::Kind::end_of_input &&
        event.kind != InputEvent::Kind::configured && event.kind != InputEvent::Kind::exposed &&
        event.kind != InputEvent::Kind::readable)
        in.modifiers = event.modifiers;
    switch (event.kind) {
    case InputEvent::Kind::mouse_move:
    case InputEvent::Kind::button_press:
    case InputEvent::Kind::button_release:
    case InputEvent::Kind::double_click:
    case InputEvent::Kind::wheel: route_mouse(event); return true;
    case InputEvent::Kind::key_down:
    case InputEvent::Kind::key_up: {
        // The key set is updated even when no window takes the message. A repeated key_down leaves
        // the set as it is, so one key_up clears the key.
        const bool down = event.kind == InputEvent::Kind::key_down;
        if (down)
            in.keys.insert(event.key);
        else
            in.keys.erase(event.key);
        const Window target = key_target(event);
        if (target != Window::none && event.key != Key::none)
            queue(target, down ? msg::key_down : msg::key_up, static_cast<Param>(event.key), 0);
        return true;
    }
    case InputEvent::Kind::text: {
        const Window target = key_target(event);
        if (target == Window::none || event.text.empty()) return true;
        // One event gives one message however long the text is; the first parameter points to the
        // string that the payload owns.
        auto text = std::make_shared<std::string>(event.text);
        const Param first = pointer_param(text.get());
        queue(target, msg::character, first, 0, std::move(text));
        return true;
    }
    case InputEvent::Kind::files_dropped: route_drop(event); return true;
    case InputEvent::Kind::close_request:
        if (record(event.window)) queue(event.window, msg::close, 0, 0);
        return true;
    case InputEvent::Kind::configured: route_configured(event); return true;
    case InputEvent::Kind::exposed:
        if (WindowRecord* r = record(event.window)) mark_composition_changed(*r, client_rect(event.window));
        return true;
    case InputEvent::Kind::clock_changed:
        if (Backend* b = backend()) advance_scripted_timers(b->steady_seconds());
        return true;
    case InputEvent::Kind::readable: serve_peer_descriptor(event.descriptor); return true;
    // The one kind that returns false, which tells the caller to quit with exit_code; the others
    // leave exit_code alone.
    case InputEvent::Kind::end_of_input: exit_code = event.exit_code; return false;
    }
    return true;
}

void reset_input_state() { input() = InputState{}; }

// Modifiers are answered from the last event that carried them, not from key presses, so shift can
// count as held although no key_down for it was routed. Other keys are answered from the set of
// presses.
bool is_key_held(Key key) {
    const InputState& in = input();
    switch (key) {
    case Key::shift: return in.modifiers.shift;
    case Key::control: return in.modifiers.control;
    case Key::alt: return in.modifiers.alt;
    default: return in.keys.contains(key);
    }
}

Modifiers modifiers_held() { return input().modifiers; }

}  // namespace platform::win
