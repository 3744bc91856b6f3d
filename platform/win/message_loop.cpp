// Messages and loops: send, post, get/peek, dispatch, pump and the nested
// loops, all on one queue of posted messages and one of input.
#include "platform/win/window_state.h"

namespace platform::win {

namespace {

// The climb ends at the top-level even if that has a parent, so a dialog with its own top-level is
// not in its owner's tree. A destroyed window has no record and is in no tree.
bool is_in_tree(Window window, Window root) {
    for (WindowRecord* r = record(window); r; r = r->top_level ? nullptr : record(r->parent))
        if (r->id == root) return true;
    return false;
}

std::function<bool(const Message&)> filter_for(Window only) {
    return [only](const Message& m) { return only == Window::none || is_in_tree(m.window, only); };
}

// Takes the next queued message (posted first, then input); messages of
// windows destroyed meanwhile are dropped. Returns false for a quit.
enum class Taken { message, quit, nothing };

// out is written only when Taken::message is returned. Meeting a quit stores its exit code even
// with Removal::keep.
Taken take_queued(Message& out, Window only, Removal removal) {
    auto& s = state();
    auto matches = filter_for(only);
    auto live_match = [&](const Message& m) { return matches(m) && record(m.window) != nullptr; };
    s.posted.drop([](Window w) { return record(w) == nullptr; });
    s.input.drop([](Window w) { return record(w) == nullptr; });
    if (auto e = s.posted.take(live_match, removal)) {
        if (e->quit) {
            s.exit_code = e->exit_code;
            return Taken::quit;
        }
        out = std::move(e->message);
        return Taken::message;
    }
    if (auto e = s.input.take(live_match, removal)) {
        out = std::move(e->message);
        return Taken::message;
    }
    return Taken::nothing;
}

// Routes one backend event; an end of input becomes a queued quit.
void route(const InputEvent& event) {
    int code = 0;
    if (!route_event(event, code)) post_quit(code);
}

}  // namespace

// --- messages and loops -------------------------------------------------------

Result send(Window window, MessageId id, Param first, Param second) {
    WindowRecord* r = record(window);
    if (!r) return 0;
    // The procedure may destroy the window, so r must not be used once it has been called.
    const WindowClass* cls = r->window_class;
    return cls->procedure(window, id, first, second);
}

bool post(Window window, MessageId id, Param first, Param second) {
    auto& s = state();
    // Only the UI thread looks at window records here; other threads test the set of live windows
    // under its mutex. True means just that the window existed at this moment: take_queued drops
    // the message if the window is gone by then.
    const bool on_ui_thread = std::this_thread::get_id() == s.ui_thread;
    if (on_ui_thread) {
        if (!record(window)) return false;
    } else {
        std::lock_guard lock(s.live_mutex);
        if (!s.live.contains(window)) return false;
    }
    s.posted.push({Message{window, id, first, second, nullptr}, false, 0});
    // The message is pushed before the wake, so a loop blocked in next_event finds it on its next
    // look. The UI thread is running this code itself and needs no wake.
    if (!on_ui_thread) {
        if (Backend* b = backend()) b->wake();
    }
    return true;
}

void post_quit(int code) {
    state().posted.push({Message{}, true, code});
    if (std::this_thread::get_id() != state().ui_thread) {
        if (Backend* b = backend()) b->wake();
    }
}

int exit_code() { return state().exit_code; }

bool get_message(Message& out, Window only) {
    Backend* b = backend();
    if (!b) return false;
    for (;;) {
        Taken t = take_queued(out, only, Removal::remove);
        if (t != Taken::nothing) return t == Taken::message;
        bool routed = false;
        while (auto event = b->next_event(Wait::poll)) {
            route(*event);
            routed = true;
            // The queue is tried after each event, so a message is handled before the next event
            // is routed, and a capture or focus set by its handler already steers that event.
            t = take_queued(out, only, Removal::remove);
            if (t != Taken::nothing) return t == Taken::message;
        }
        paint_pending();
        if (routed) continue;
        // Painting may have posted messages, which must be found before the wait below, or they
        // could lie there until the next event.
        t = take_queued(out, only, Removal::remove);
        if (t != Taken::nothing) return t == Taken::message;
        // The wait may end without an event; the loop then looks at the queues again.
        if (auto event = b->next_event(Wait::block)) route(*event);
    }
}

bool peek_message(Message& out, Removal removal, Window only) {
    Backend* b = backend();
    if (!b) return false;
    for (int round = 0; round < 2; ++round) {
        Message found;
        Taken t = take_queued(found, only, Removal::keep);
        if (t == Taken::quit) return false;  // left for the loop that waits
        if (t == Taken::message) {
            if (removal == Removal::remove)
                take_queued(out, only, Removal::remove);
            else
                out = std::move(found);
            return true;
        }
        while (auto event = b->next_event(Wait::poll)) {
            route(*event);
            // Stops at the first event that leaves something queued, so later events are not
            // routed ahead of its handler.
            if (!state().posted.empty() || !state().input.empty()) break;
        }
        // Painting waits until both queues are empty; the second round picks up what it posted.
        if (round == 0 && state().posted.empty() && state().input.empty()) paint_pending();
    }
    return false;
}

Result dispatch(const Message& message) { return send(message.window, message.id, message.first, message.second); }

void pump(Window only) {
    Message m;
    while (peek_message(m, Removal::remove, only)) dispatch(m);
    paint_pending();
}

int run_loop() {
    Message m;
    while (get_message(m)) dispatch(m);
    return exit_code();
}

bool run_modal(const std::function<bool()>& done, Window only) {
    Message m;
    // The condition is tested before each wait, so one that is already true takes no message at
    // all.
    while (!done()) {
        if (!get_message(m, only)) {
            // get_message used up the quit, so it is queued again for the outer loop. After
            // post_quit(3), take_queued stores 3, this line posts 3 again, and run_loop ends and
            // returns 3.
            post_quit(exit_code());
            return false;
        }
        dispatch(m);
    }
    return true;
}

}  // namespace platform::win
