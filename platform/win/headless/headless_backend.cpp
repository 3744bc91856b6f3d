/*
 * Stands in for a desktop with a script: next_event takes the script's steps one by one and turns
 * them into input events, clock changes, calls and finally the end of input. Nothing is drawn;
 * presents are counted, dialogs are logged and answered from the script, and clipboard, edit texts
 * and addresses live in maps. Time is m_clock, which moves by script steps and is also set as the
 * steady clock's override, so event times do not depend on how fast the run goes. Real descriptors
 * can still be watched and come before the script.
 */
#include "platform/win/headless/headless_backend.h"

#include "platform/gfx/picture_decodes.h"
#include "platform/sys/clock.h"
#include "platform/win/window_system.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>

namespace platform::win::headless {

HeadlessBackend::HeadlessBackend(Size screen, int device_scale)
    : m_screen(screen), m_device_scale(device_scale < 1 ? 1 : device_scale) {}

int HeadlessBackend::present_count(Window window) const {
    auto it = m_present_counts.find(window);
    return it == m_present_counts.end() ? 0 : it->second;
}

void HeadlessBackend::create_top_level(Window window, const TopLevelSpec&) { m_present_counts[window] = 0; }

void HeadlessBackend::destroy_top_level(Window window) {
    m_present_counts.erase(window);
    m_addresses.erase(window);
}

void HeadlessBackend::set_title(Window, std::string_view) {}

void HeadlessBackend::place_top_level(Window, const Rect&) {}

void HeadlessBackend::show_top_level(Window, Visibility) {}

void HeadlessBackend::raise_top_level(Window) {}

void HeadlessBackend::accept_files(Window) {}

void HeadlessBackend::present(Window window, const PixelView&, const Rect&) { ++m_present_counts[window]; }

// A step's target window is looked up now; a step whose window is gone is
// skipped and written to the log.
std::optional<InputEvent> HeadlessBackend::resolve(Script::Step& step) {
    // Moved out of the step, so a step can be resolved just once.
    InputEvent event = std::move(step.event);
    event.time = m_clock;
    if (!step.close_class.empty()) {
        event.window = top_level(find_window(step.close_class));
        if (event.window == Window::none) {
            m_log.push_back("missed close " + step.close_class);
            return std::nullopt;
        }
    }
    if (step.at) {
        const At& at = *step.at;
        if (at.is_screen) {
            event.point = at.point;
        } else {
            const Window w = at.window != Window::none ? at.window : find_window(at.class_name);
            if (!is_window(w)) {
                m_log.push_back("missed input for " +
                                (at.class_name.empty() ? std::string("a window") : at.class_name));
                return std::nullopt;
            }
            // A step names a point inside a window: (5, 7) in a client area whose corner is at
            // (100, 50) becomes (105, 57) on the screen.
            event.point = client_to_screen(w, at.point);
        }
        // Positioned input goes out with a screen point and no window, also when the step named
        // one to find the point.
        event.window = Window::none;
        m_pointer = event.point;
    }
    return event;
}

// Looks at readable descriptors first, then at picture decodes, then at the script. The loop goes
// round again for steps that yield no event: a local time, input whose window is missing, or a dry
// hook that returned true.
std::optional<InputEvent> HeadlessBackend::next_event(Wait wait) {
    if (auto readable = readable_event()) return readable;
    for (;;) {
        // A scripted run is repeatable: the pictures being decoded are in
        // and their messages served before the script goes on, also those
        // of a decode that ended after the loop last looked at its queue.
        if (gfx::decodes_pending() || gfx::decodes_finished() != m_decodes_seen) {
            gfx::wait_for_decodes();
            // Noted after the wait, so decodes that finished during it do not cause another round.
            // The event carries an unchanged time; it just gives the caller a turn to serve its
            // queue.
            m_decodes_seen = gfx::decodes_finished();
            InputEvent served;
            served.kind = InputEvent::Kind::clock_changed;
            served.time = m_clock;
            return served;
        }
        if (m_ended && !m_script.empty()) m_ended = false;  // the driver added more
        // The end is met only by a loop that waits: pending paints and
        // posted messages are served first.
        if (wait == Wait::poll && m_script.next_is_end()) return std::nullopt;
        std::optional<Script::Step> step;
        if (!m_ended) step = m_script.take();
        // No step means the script has run out or its end was already met. A polling caller then
        // gets nothing, while a waiting one gets end_of_input, again on each further call until
        // steps are added.
        if (!step) {
            if (wait == Wait::poll) return std::nullopt;
            if (!m_ended && m_script.call_dry_hook()) continue;
            m_ended = true;
            InputEvent end;
            end.kind = InputEvent::Kind::end_of_input;
            end.exit_code = m_exit_code;
            return end;
        }
        switch (step->kind) {
        case Script::Step::Kind::set_clock:
        case Script::Step::Kind::advance_clock: {
            // With the clock at 10, setting it to 2.5 gives 2.5 and advancing it by 2.5 gives
            // 12.5.
            m_clock = step->kind == Script::Step::Kind::set_clock ? step->seconds : m_clock + step->seconds;
            sys::set_steady_override(m_clock);
            InputEvent changed;
            changed.kind = InputEvent::Kind::clock_changed;
            changed.time = m_clock;
            return changed;
        }
        case Script::Step::Kind::local_time: sys::set_local_time_override(step->local_time); continue;
        case Script::Step::Kind::call: {
            if (step->action) step->action();
            // What the call set going (a message posted from another
            // thread, a paint) is served before the next step.
            InputEvent called;
            called.kind = InputEvent::Kind::clock_changed;
            called.time = m_clock;
            return called;
        }
        case Script::Step::Kind::end: {
            // Remembered together with the exit code, so that later waiting calls report the same
            // end without taking a step.
            m_ended = true;
            m_exit_code = step->exit_code;
            InputEvent end;
            end.kind = InputEvent::Kind::end_of_input;
            end.exit_code = m_exit_code;
            return end;
        }
        case Script::Step::Kind::input:
            if (auto event = resolve(*step)) return event;
            continue;
        }
    }
}

bool HeadlessBackend::set_clipboard_text(std::string_view cp932) {
    m_clipboard_text = std::string(cp932);
    return true;
}

std::optional<std::string> HeadlessBackend::clipboard_text() { return m_clipboard_text; }

bool HeadlessBackend::set_clipboard_data(std::string_view format, std::string_view bytes) {
    m_clipboard_data[std::string(format)] = std::string(bytes);
    return true;
}

std::optional<std::string> HeadlessBackend::clipboard_data(std::string_view format) {
    auto it = m_clipboard_data.find(format);
    if (it == m_clipboard_data.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> HeadlessBackend::choose_file(Window, const FileRequest& request) {
    m_log.push_back("file " + request.title + "|" + request.initial);
    auto answer = m_script.take_file_answer();
    // The outer optional tells whether the script had an answer, the inner one what was chosen; if
    // either is empty, the caller gets nullopt. The other two dialogs work the same way.
    return answer ? *answer : std::nullopt;
}

std::optional<std::string> HeadlessBackend::choose_folder(Window, std::string_view title, std::string_view initial) {
    m_log.push_back("folder " + std::string(title) + "|" + std::string(initial));
    auto answer = m_script.take_folder_answer();
    return answer ? *answer : std::nullopt;
}

std::optional<Color> HeadlessBackend::choose_colour(Window, Color initial) {
    char text[16];
    // Logs the low 24 bits as six digits: 0xFF gives "0000ff".
    std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(initial & 0xFFFFFF));
    m_log.push_back(std::string("colour ") + text);
    auto answer = m_script.take_colour_answer();
    return answer ? *answer : std::nullopt;
}

// The lookup alone creates an empty text for a new edit and leaves an existing one as it is.
void HeadlessBackend::edit_create(Window edit, Window) { m_edit_texts[edit]; }

void HeadlessBackend::edit_destroy(Window edit) { m_edit_texts.erase(edit); }

void HeadlessBackend::edit_set_text(Window edit, std::string_view cp932) { m_edit_texts[edit] = std::string(cp932); }

std::string HeadlessBackend::edit_text(Window edit) {
    auto it = m_edit_texts.find(edit);
    return it == m_edit_texts.end() ? std::string() : it->second;
}

void HeadlessBackend::publish_address(Window top_level, std::string_view address) {
    m_addresses[top_level] = std::string(address);
}

// Goes from the last window of the list to the first and stops at the first visible one that
// contains the point. If that one has no address the answer is nullopt, even if a window further
// on has one.
std::optional<PeerWindow> HeadlessBackend::peer_at(Point screen) {
    const std::vector<Window> tops = top_level_windows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (!is_visible(*it) || !window_rect(*it).contains(screen)) continue;
        auto found = m_addresses.find(*it);
        if (found == m_addresses.end()) return std::nullopt;
        return PeerWindow{static_cast<unsigned long>(*it), found->second};
    }
    return std::nullopt;
}

void HeadlessBackend::watch_descriptor(int descriptor) {
    // Listed once even if watched twice, so a single unwatch is enough.
    if (std::find(m_watched.begin(), m_watched.end(), descriptor) == m_watched.end()) m_watched.push_back(descriptor);
}

void HeadlessBackend::unwatch_descriptor(int descriptor) { std::erase(m_watched, descriptor); }

// The first watched descriptor that is readable now, without waiting.
std::optional<InputEvent> HeadlessBackend::readable_event() {
    if (m_watched.empty()) return std::nullopt;
    std::vector<pollfd> fds;
    for (int fd : m_watched) fds.push_back({fd, POLLIN, 0});
    // The zero timeout makes this a mere look; a failed poll counts as nothing readable.
    if (poll(fds.data(), fds.size(), 0) <= 0) return std::nullopt;
    for (const pollfd& fd : fds) {
        // Hang-ups and errors also set revents and are reported as readable, so the reader finds
        // out when it reads.
        if (fd.revents == 0) continue;
        // m_watched can be changed here because the loop runs over its copy in `fds`.
        if (fd.revents & POLLNVAL) {
            // Closed without being let go: never readable again.
            std::erase(m_watched, fd.fd);
            continue;
        }
        InputEvent event;
        event.kind = InputEvent::Kind::readable;
        event.descriptor = fd.fd;
        event.time = m_clock;
        return event;
    }
    return std::nullopt;
}

// Installs the backend and a recording shell, and starts the steady clock at 0. The reference and
// the shell pointer are taken before ownership is handed over, so each stays usable just as long
// as its new owner keeps the object.
HeadlessBackend& install(Size screen, int device_scale) {
    auto created = std::make_unique<HeadlessBackend>(screen, device_scale);
    HeadlessBackend& result = *created;
    install_backend(std::move(created));
    sys::set_steady_override(0);
    auto recording = std::make_unique<shell::RecordingShell>();
    result.set_shell(recording.get());
    shell::set_shell(std::move(recording));
    return result;
}

}  // namespace platform::win::headless
