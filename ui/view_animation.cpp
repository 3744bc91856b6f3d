// The three animations of the window: a tier step, a page step and the glide
// of moved items. They are paced by the animation clock, so they last the
// same time however fast the drawing is; frames of the two scrolls use the
// fast shelf drawing.
#include <cmath>

#include "render/view_fit.h"
#include "ui/hold_wind.h"

namespace ui {

namespace {
// Scrolls are limited by time alone. The glide also has a frame limit, and its four frames of 25
// ms add up to the same 0.1 s.
constexpr double kScrollSeconds = 0.3;
constexpr double kGlideSeconds = 0.1;
constexpr int kGlideFrames = 4;
constexpr double kGlideFrameMilliseconds = 25;
}  // namespace

// There is a single start time, so starting another animation resets what elapsed_seconds reports.
void CHoldWind::start_clock() { m_clock_start = m_clock->seconds(); }

double CHoldWind::elapsed_seconds() { return m_clock->seconds() - m_clock_start; }

// A null clock is ignored and the present one stays in use.
void CHoldWind::set_animation_clock(std::unique_ptr<AnimationClock> clock) {
    if (clock) m_clock = std::move(clock);
}

void CHoldWind::scroll_tiers(platform::gfx::Canvas& dc, int direction) {
    shelf::CHoldTana& tana = *m_tana;
    const double pitch = tana.m_appearance.m_dan_height;
    const double thick = tana.m_appearance.m_dan_thick;
    // The pitch divides below, so this test must come first.
    if (pitch <= 0) return;
    const double view_y = tana.m_world_size[1];
    const double view_height = tana.m_world_size[3];
    const double step = direction * pitch;
    // With pitch 300, thickness 10 and a view 600 high at 0, a step up gives tiers 3 and 1, and is
    // refused if m_dan_max is below 3. Truncation goes towards zero: a step down from 0 gives
    // -0.97, hence 0, and is allowed, while one from -300 gives -1 and is refused.
    const auto top_tier = std::trunc((view_height + view_y + step + thick) / pitch);
    const auto bottom_tier = std::trunc((step + view_y + thick) / pitch);
    if (top_tier > tana.m_dan_max || bottom_tier < 0) return;

    start_clock();
    // Progress comes from the clock, so slow drawing means fewer frames and not a longer scroll.
    for (double t = elapsed_seconds() / kScrollSeconds; t < 1; t = elapsed_seconds() / kScrollSeconds) {
        tana.m_pan_y = t * step;
        draw_shelf(dc, true);
    }
    // The view takes over the full step as the pan returns to zero; keeping both would count the
    // step twice.
    tana.m_world_size[1] = view_y + step;
    tana.m_pan_x = 0;
    tana.m_pan_y = 0;
    tana.m_dirty = 1;
}

void CHoldWind::scroll_page(platform::gfx::Canvas& dc, int direction) {
    shelf::CHoldTana& tana = *m_tana;
    // A page is nine tenths of the view: a width of 1000 moves by 900 and keeps 100 in sight.
    const double amount = tana.m_world_size[2] * 0.9 * direction;
    start_clock();
    for (double t = elapsed_seconds() / kScrollSeconds; t < 1; t = elapsed_seconds() / kScrollSeconds) {
        tana.m_pan_x = t * amount;
        // A zero result ends the animation early; the view is still moved and then clamped below.
        if (render::clamp_pan_x(tana) == 0) break;
        draw_shelf(dc, true);
    }
    tana.m_world_size[0] += amount;
    tana.m_pan_x = 0;
    tana.m_pan_y = 0;
    render::clamp_view_x(tana);
    tana.m_dirty = 1;
}

void CHoldWind::glide_items(platform::gfx::Canvas& dc) {
    shelf::CHoldTana& tana = *m_tana;
    const double pitch = tana.m_appearance.m_dan_height;
    bool any_offset = false;
    for (shelf::CHoldBind& item : tana.m_items) {
        // The height must be renewed from the tier before glide_y is derived from it. The offsets
        // make each item start at its drag position.
        item.pos_y = item.dan * pitch;
        item.glide_x = item.drag_x - item.pos_x;
        item.glide_y = item.drag_y - item.pos_y;
        if (item.glide_x != 0 || item.glide_y != 0) any_offset = true;
    }
    if (any_offset) {
        start_clock();
        double previous = 0;
        m_clock->wait_milliseconds(10);
        for (int frame = 0; frame < kGlideFrames; ++frame) {
            for (shelf::CHoldBind& item : tana.m_items) {
                // An offset of 80 is drawn as 40, 20, 10 and 5; the reset after the loop removes
                // the rest.
                item.glide_x /= 2;
                item.glide_y /= 2;
            }
            draw_shelf(dc, false);
            const double now = elapsed_seconds();
            if (now >= kGlideSeconds) break;
            const int wait = static_cast<int>(std::lround(kGlideFrameMilliseconds - (now - previous) * 1000));
            if (wait > 0) m_clock->wait_milliseconds(wait);
            previous = now;
        }
    }
    for (shelf::CHoldBind& item : tana.m_items) {
        item.glide_x = 0;
        item.glide_y = 0;
    }
    // Runs even when nothing was offset, so the shelf is redrawn in every case.
    draw_shelf(dc, false);
}

}  // namespace ui
