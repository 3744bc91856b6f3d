// Dragging the view on empty shelf space, and what a quick release adds: a
// horizontal flick that keeps the view gliding and slows down by friction,
// or a vertical flick that scrolls one tier and snaps to the tier grid.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "platform/win/window_system.h"
#include "render/view_fit.h"
#include "shelf/shelf.h"
#include "ui/hold_wind.h"
#include "ui/selection_drag.h"

namespace ui::drag {

namespace {

// A release counts as a flick only this soon after the first movement.
constexpr double kFlickShortest = 0.03;
constexpr double kFlickLongest = 0.5;
// A vertical flick slower than this (world units per second) only snaps.
constexpr double kTierFlickSpeed = 300;

long long view_pixel(const shelf::CHoldTana& tana) {
    return static_cast<long long>(std::trunc(tana.world_size()[0] * tana.zoom() + 0.5));
}

// Lets the view glide on at `speed` until it stops moving by whole pixels,
// reaches the shelf's end, or a press stops it. Messages for the window are
// served meanwhile, so that the press can arrive.
void glide_view(CHoldWind& wind, platform::gfx::Canvas& dc, double speed) {
    shelf::CHoldTana& tana = wind.tana();
    MouseInteraction& mouse = wind.mouse();
    mouse.begin_flick();
    double previous_time = wind.elapsed_seconds();
    // The first pass always draws: it moved by nothing yet.
    long long previous_pixel = LLONG_MIN;
    do {
        wind.pump_window_messages();
        if (!platform::win::is_window(wind.window())) break;
        const double now = wind.elapsed_seconds();
        const double pass = now - previous_time;
        previous_time = now;
        tana.move_view(speed * pass, 0);
        const long long pixel = view_pixel(tana);
        if (pixel == previous_pixel)
            mouse.stop_flick();
        else
            wind.draw_shelf(dc, false);
        previous_pixel = pixel;
        speed = slowed_speed(speed, pass, mouse.flick_friction());
    } while (render::clamp_view_x(tana) == render::ViewClamp::inside && mouse.flick_running());
    mouse.end_flick();
}

}  // namespace

int background_step(double press_y, double pointer_y, double pitch) {
    if (press_y - pointer_y > pitch / 2) return 1;
    if (pointer_y - press_y > pitch / 2) return -1;
    return 0;
}

double slowed_speed(double speed, double seconds, double friction) {
    const double milliseconds = std::trunc(seconds * 1000 + 0.5);
    if (milliseconds <= 0) return speed;
    return speed * std::pow(1 - friction, milliseconds);
}

double snapped_view_y(double view_y, double thick, double pitch, int dan_max, int shown_tiers) {
    long long k = static_cast<long long>(std::trunc((view_y + thick) / pitch + 0.5));
    k = std::min<long long>(k, dan_max - shown_tiers);
    k = std::max<long long>(k, 0);
    return static_cast<double>(k) * pitch - thick;
}

void background_drag_step(CHoldWind& wind, platform::gfx::Canvas& dc, platform::win::Point client) {
    shelf::CHoldTana& tana = wind.tana();
    MouseInteraction& mouse = wind.mouse();
    tana.set_pan(0, 0);
    const WorldPoint c = wind.client_to_world(client);
    const double pitch = tana.appearance().m_dan_height;
    const WorldPoint press = mouse.press_world();
    const int step = background_step(press.y, c.y, pitch);
    const double dx = press.x - c.x;
    if (step == 0) {
        tana.set_pan(dx, tana.pan_y());
    } else {
        tana.move_view(dx, 0);
        wind.scroll_tiers(dc, step);
        mouse.note_tier_stepped();
    }
    wind.draw_shelf(dc, false);
    if (!mouse.drag_clock_started()) {
        wind.start_clock();
        mouse.first_drag_movement(c);
    }
}

void end_background_drag(CHoldWind& wind, platform::gfx::Canvas& dc, double seconds, bool moved) {
    shelf::CHoldTana& tana = wind.tana();
    const MouseInteraction& mouse = wind.mouse();
    tana.move_view(tana.pan_x(), tana.pan_y());
    // Taken while the pan still counts, so dx is how far the view was dragged.
    const WorldPoint release = wind.client_to_world(mouse.release_point());
    const double dx = release.x - mouse.flick_start().x;
    const double dy = release.y - mouse.flick_start().y;
    tana.set_pan(0, 0);

    // Without a first movement the flick start is left from an earlier drag.
    if (moved && seconds > kFlickShortest && seconds < kFlickLongest) {
        if (std::fabs(dy) < std::fabs(dx)) {
            glide_view(wind, dc, dx / seconds);
        } else if (!mouse.tier_stepped()) {
            const double speed = dy / seconds;
            if (std::fabs(speed) > kTierFlickSpeed) wind.scroll_tiers(dc, speed > 0 ? -1 : 1);
            const shelf::Appearance& a = tana.appearance();
            std::array<double, 4> view = tana.world_size();
            view[1] = snapped_view_y(view[1], a.m_dan_thick, a.m_dan_height, tana.dan_max(), tana.disp_dan());
            tana.correct_view(view);
        }
    }
    (void)render::clamp_view_x(tana);
    wind.draw_shelf(dc, false);
}

}  // namespace ui::drag
