/*
 * Owns the top-level window and passes what arrives there on to the attached CHoldWind. The class
 * procedure finds its FrameWindow through a window property that create() sets, so
 * register_class() has to come before create(). Closing saves first and destroys second, and
 * m_saved keeps close_now() from saving again after a close message. The timer callback only posts
 * a tick; the alarm check and any postponed folder change run in the window procedure, with
 * m_armed as the gate between the two.
 */
#include "ui/frame_window.h"

#include "platform/win/messages.h"
#include "platform/win/window_system.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

namespace {

constexpr std::string_view kObjectProperty = "quirelta_frame";

win::Result frame_class_procedure(win::Window window, win::MessageId id, win::Param first, win::Param second) {
    auto* frame = static_cast<FrameWindow*>(win::property(window, kObjectProperty));
    // The property is still missing while create_window() runs and is gone again once the
    // destructor has removed it.
    if (!frame) return win::default_procedure(window, id, first, second);
    return frame->procedure(window, id, first, second);
}

}  // namespace

FrameWindow::~FrameWindow() {
    stop_alarm_timer();
    m_quit_on_destroy = false;
    if (win::is_window(m_window)) {
        // With the property gone, the messages of the destruction go to the default procedure and
        // not to an object being torn down.
        win::remove_property(m_window, kObjectProperty);
        win::destroy_window(m_window);
    }
}

bool FrameWindow::register_class() {
    if (win::is_class_registered(kClassName)) return true;
    return win::register_class(kClassName, frame_class_procedure);
}

bool FrameWindow::create(const win::Rect& rect) {
    m_window = win::create_window(kClassName, kTitle, win::Style::visible, rect);
    if (!win::is_window(m_window)) return false;
    win::set_property(m_window, kObjectProperty, this);
    win::accept_files(m_window);
    return true;
}

bool FrameWindow::start_alarm_timer() {
    m_armed = true;
    const win::Window frame = m_window;
    return m_timer.start(kAlarmPeriodMilliseconds, [this, frame] {
        // Never more than one tick waits: the check re-arms when it is done.
        if (m_armed.exchange(false)) win::post(frame, kAlarmTick);
    });
}

void FrameWindow::stop_alarm_timer() {
    m_armed = false;
    m_timer.stop();
}

void FrameWindow::save_on_exit() {
    // m_saved is set before the Shift test, so a close with Shift held also rules out a later
    // save.
    if (m_saved || !m_wind) return;
    m_saved = true;
    if (win::is_key_held(win::Key::shift)) return;
    m_wind->save_settings();
}

void FrameWindow::close_now() {
    if (!win::is_window(m_window)) return;
    save_on_exit();
    // destroy_window() leads to the destroy message, which would otherwise post a quit.
    m_quit_on_destroy = false;
    win::destroy_window(m_window);
}

win::Result FrameWindow::procedure(win::Window window, win::MessageId id, win::Param first, win::Param second) {
    switch (id) {
    case win::msg::close:
        // The save asks its questions in boxes over the child window, which
        // must still exist: so it runs before the frame is destroyed.
        save_on_exit();
        win::destroy_window(window);
        return 0;
    case win::msg::destroy:
        if (m_quit_on_destroy) win::post_quit(0);
        return 0;
    case win::msg::size: {
        const win::Size size = win::unpack_size(second);
        // A zero width or height is not passed on, so the child keeps its last size.
        if (m_wind && size.width > 0 && size.height > 0) m_wind->frame_resized(size.width, size.height);
        return 0;
    }
    case win::msg::paint:
    case win::msg::erase:
    case win::msg::create: return 0;
    case win::msg::wheel:
    case win::msg::key_down:
    case win::msg::key_up:
        // Keys without a focus window come to the frame: the shelf takes them.
        if (m_wind) return win::send(m_wind->window(), id, first, second);
        return 0;
    case win::msg::files_dropped:
        if (first) handle_files_dropped(*win::param_pointer<const win::DroppedFiles>(first));
        return 0;
    case kAlarmTick: handle_alarm_tick(); return 0;
    default: return win::default_procedure(window, id, first, second);
    }
}

void FrameWindow::handle_files_dropped(const win::DroppedFiles& files) {
    // Of several dropped files just the first is taken.
    if (!m_wind || files.paths.empty()) return;
    m_wind->files_dropped(files.paths.front(), files.screen);
}

void FrameWindow::handle_alarm_tick() {
    m_armed = false;
    // A fired alarm is cleared or moved on: its badge is drawn anew.
    if (m_wind && m_wind->tana().check_alarms() > 0) m_wind->draw_shelf();
    // A change that came during a drag or with the input row open was put off; each tick tries it
    // again until it is handled.
    if (m_wind && m_wind->disk_change_pending()) m_wind->handle_disk_changed();
    m_armed = true;
}

}  // namespace ui
