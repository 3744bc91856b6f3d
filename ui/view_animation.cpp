// The three animations of the window: a tier step, a page step and the glide
// of moved items. They are paced by the animation clock, so they last the
// same time however fast the drawing is; frames of the two scrolls use the
// fast shelf drawing. Every frame is presented as it is drawn, and between
// frames the input queue is looked at: a wheel notch that comes meanwhile
// carries the tier step further, other input ends the animation where it
// was going, so that input never waits longer than a frame.
#include <algorithm>
#include <cmath>

#include "platform/win/messages.h"
#include "platform/win/window_system.h"
#include "render/view_fit.h"
#include "ui/hold_wind.h"

namespace ui {

namespace win = platform::win;

namespace {
constexpr double kScrollSeconds = 0.3;
constexpr double kGlideSeconds = 0.1;
constexpr int kGlideFrames = 4;
constexpr double kGlideFrameMilliseconds = 25;

bool is_input(win::MessageId id) {
    return (id >= win::msg::mouse_move && id <= win::msg::wheel) || id == win::msg::key_down ||
           id == win::msg::key_up || id == win::msg::character || id == win::msg::files_dropped;
}

// What waits for the window while an animation runs.
enum class Waiting { nothing, notch_up, notch_down, other_input };

// Whether a plain wheel notch meant for the window's top-level is taken off
// the queue (it belongs to the running tier step) or left for later.
enum class Notches { take, leave };

// Drops a pointer move without a button (the next one brings the hover up
// to date); other input stays queued, but for a notch that is taken.
Waiting look_at_queue(win::Window window, Notches notches) {
    for (;;) {
        win::Message m;
        if (!win::peek_message(m, win::Removal::keep) || !is_input(m.id)) return Waiting::nothing;
        const int flags = win::low_half(m.first);
        const bool mine = win::top_level(m.window) == win::top_level(window);
        if (m.id == win::msg::mouse_move && mine &&
            (m.first & (win::mouse_flag::left | win::mouse_flag::right | win::mouse_flag::middle)) == 0) {
            win::peek_message(m, win::Removal::remove);
            continue;
        }
        if (notches == Notches::leave || m.id != win::msg::wheel || !mine || (flags & win::mouse_flag::control) != 0 ||
            win::is_key_held(win::Key::control))
            return Waiting::other_input;
        win::peek_message(m, win::Removal::remove);
        return win::high_half(m.first) > 0 ? Waiting::notch_up : Waiting::notch_down;
    }
}

// Whether one more tier step from view_y stays within the shelf's tiers.
bool tier_step_fits(const shelf::CHoldTana& tana, double view_y, int direction) {
    const double pitch = tana.appearance().m_dan_height;
    const double thick = tana.appearance().m_dan_thick;
    const double step = direction * pitch;
    const auto top_tier = std::trunc((tana.world_size()[3] + view_y + step + thick) / pitch);
    const auto bottom_tier = std::trunc((step + view_y + thick) / pitch);
    return top_tier <= tana.dan_max() && bottom_tier >= 0;
}

}  // namespace

// There is a single start time, so starting another animation resets what elapsed_seconds reports.
void CHoldWind::start_clock() { m_clock_start = m_clock->seconds(); }

double CHoldWind::elapsed_seconds() { return m_clock->seconds() - m_clock_start; }

// A null clock is ignored and the present one stays in use.
void CHoldWind::set_animation_clock(std::unique_ptr<AnimationClock> clock) {
    if (clock) m_clock = std::move(clock);
}

// The view stands at its goal from the first frame on, and is marked for
// saving, the frames only show the way there: whatever reads the shelf
// meanwhile sees where it ends.
void CHoldWind::scroll_tiers(platform::gfx::Canvas& dc, int direction) {
    shelf::CHoldTana& tana = *m_tana;
    const double pitch = tana.appearance().m_dan_height;
    if (pitch <= 0) return;
    if (!tier_step_fits(tana, tana.world_size()[1], direction)) return;
    double from = tana.world_size()[1];
    double goal = from + direction * pitch;
    tana.set_view_origin(tana.world_size()[0], goal);
    start_clock();
    for (;;) {
        const double t = std::min(1.0, elapsed_seconds() / kScrollSeconds);
        if (t >= 1) break;
        const double shown = from + (goal - from) * t;
        tana.set_pan(tana.pan_x(), shown - goal);
        draw_shelf(dc, true);
        win::present_now(m_hwnd);
        const Waiting waiting = look_at_queue(m_hwnd, Notches::take);
        if (waiting == Waiting::other_input) break;
        if (waiting == Waiting::nothing) continue;
        // A further notch: on from where the view is shown now, to a goal
        // one tier further, in the same time again.
        const int further = waiting == Waiting::notch_up ? 1 : -1;
        if (!tier_step_fits(tana, goal, further)) continue;
        from = shown;
        goal += further * pitch;
        tana.set_view_origin(tana.world_size()[0], goal);
        start_clock();
    }
    tana.set_pan(0, 0);
}

void CHoldWind::scroll_page(platform::gfx::Canvas& dc, int direction) {
    shelf::CHoldTana& tana = *m_tana;
    const double from = tana.world_size()[0];
    tana.move_view(tana.world_size()[2] * 0.9 * direction, 0);
    (void)render::clamp_view_x(tana);
    const double goal = tana.world_size()[0];
    start_clock();
    for (double t = elapsed_seconds() / kScrollSeconds; t < 1; t = elapsed_seconds() / kScrollSeconds) {
        tana.set_pan((from - goal) * (1 - t), tana.pan_y());
        draw_shelf(dc, true);
        win::present_now(m_hwnd);
        if (look_at_queue(m_hwnd, Notches::leave) != Waiting::nothing) break;
    }
    tana.set_pan(0, 0);
}

void CHoldWind::glide_items(platform::gfx::Canvas& dc) {
    shelf::CHoldTana& tana = *m_tana;
    bool any_offset = false;
    tana.update_heights();
    for (int n = 0; n < tana.item_count(); ++n) {
        const shelf::CHoldBind& item = tana.item(n);
        tana.drawing(n).glide_x = tana.drawing(n).drag_x - item.pos_x();
        tana.drawing(n).glide_y = tana.drawing(n).drag_y - item.pos_y();
        if (tana.drawing(n).glide_x != 0 || tana.drawing(n).glide_y != 0) any_offset = true;
    }
    if (any_offset) {
        start_clock();
        double previous = 0;
        m_clock->wait_milliseconds(10);
        for (int frame = 0; frame < kGlideFrames; ++frame) {
            for (int n = 0; n < tana.item_count(); ++n) {
                tana.drawing(n).glide_x /= 2;
                tana.drawing(n).glide_y /= 2;
            }
            draw_shelf(dc, false);
            win::present_now(m_hwnd);
            const double now = elapsed_seconds();
            if (now >= kGlideSeconds || look_at_queue(m_hwnd, Notches::leave) != Waiting::nothing) break;
            const int wait = static_cast<int>(std::lround(kGlideFrameMilliseconds - (now - previous) * 1000));
            if (wait > 0) m_clock->wait_milliseconds(wait);
            previous = now;
        }
    }
    for (int n = 0; n < tana.item_count(); ++n) {
        tana.drawing(n).glide_x = 0;
        tana.drawing(n).glide_y = 0;
    }
    draw_shelf(dc, false);
}

}  // namespace ui
