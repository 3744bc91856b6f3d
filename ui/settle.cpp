// Placing shown: the shelf's packing (shelf/packing.cpp) as a short glide of
// the pushed items, and the drop of a moved selection with its put-down
// animation.
#include <algorithm>
#include <cmath>

#include "shelf/shelf.h"
#include "ui/hold_wind.h"
#include "ui/selection_drag.h"

namespace ui {

namespace {

// The put-down and the packing glide share these limits: four frames of 25 ms fill the 0.1 s, and
// whichever bound is reached first ends the loop.
constexpr double kPlaceSeconds = 0.1;
constexpr int kPlaceFrames = 4;
constexpr double kFrameMilliseconds = 25;
constexpr int kFirstWaitMilliseconds = 10;

// Waits what is left of one frame period since `previous`.
void wait_rest_of_frame(AnimationClock& clock, double previous, double now) {
    // If 8 ms have passed since the previous frame, 17 ms are left to wait; after 30 ms the rest
    // is negative and the next frame starts at once.
    const int rest = static_cast<int>(std::lround(kFrameMilliseconds - (now - previous) * 1000));
    if (rest > 0) clock.wait_milliseconds(rest);
}

}  // namespace

namespace drag {

void drop_selection(CHoldWind& wind, platform::gfx::Canvas& dc) {
    shelf::CHoldTana& tana = wind.tana();
    const int pressed = wind.mouse().press_index();
    const double pitch = tana.appearance().m_dan_height;

    int first = -1;
    int count = 0;
    for (int i = 0; i < tana.item_count(); ++i) {
        if (!tana.item(i).selected()) continue;
        if (first < 0) first = i;
        ++count;
    }
    if (first < 0) first = pressed;
    const shelf::CHoldBind& lead = tana.item(first);
    const int tier = tana.tier_at(wind.client_to_world(wind.mouse().release_point()).y, 0);
    const double new_x = lead.pos_x() + lead.drawing().glide_x;
    if (count == 1 && (lead.drawing().glide_x != 0 || tier != lead.dan())) tana.undo_snapshot();

    // Put down: the lifted items sink to the drop place in halving steps.
    double ox = lead.drawing().glide_x;
    double oy = lead.drawing().glide_y;
    const double target_x = lead.drawing().glide_x;
    const double target_y = (tier - lead.dan()) * pitch;
    double previous = wind.elapsed_seconds();
    const double deadline = previous + kPlaceSeconds;
    wind.animation_clock().wait_milliseconds(kFirstWaitMilliseconds);
    for (int frame = 0; frame < kPlaceFrames; ++frame) {
        for (int n = 0; n < tana.item_count(); ++n) {
            const shelf::CHoldBind& item = tana.item(n);
            if (!item.selected()) continue;
            tana.drawing(n).glide_x = ox;
            tana.drawing(n).glide_y = oy;
        }
        wind.draw_shelf(dc, false);
        ox = (ox + target_x) / 2;
        oy = (oy + target_y) / 2;
        const double now = wind.elapsed_seconds();
        if (now >= deadline) break;
        wait_rest_of_frame(wind.animation_clock(), previous, now);
        previous = now;
    }

    tana.put_down_selected(tier, new_x);
    for (int n = 0; n < tana.item_count(); ++n) {
        const shelf::CHoldBind& item = tana.item(n);
        if (!item.selected()) continue;
        tana.drawing(n).glide_x = 0;
        tana.drawing(n).glide_y = 0;
    }
    wind.mouse().follow_settled(pressed, wind.settle(dc, pressed));
}

}  // namespace drag

int CHoldWind::settle(platform::gfx::Canvas& dc, int index) {
    shelf::CHoldTana& tana = *m_tana;
    std::vector<double> moved_by;
    index = tana.settle(index, &moved_by);
    // The shelf is packed at once; the pushed items glide the rest of the
    // way, halving it every frame.
    if (std::any_of(moved_by.begin(), moved_by.end(), [](double d) { return d != 0; })) {
        start_clock();
        m_clock->wait_milliseconds(kFirstWaitMilliseconds);
        double previous = 0;
        for (int frame = 0; frame < kPlaceFrames; ++frame) {
            for (std::size_t i = 0; i < moved_by.size(); ++i) {
                moved_by[i] /= 2;
                tana.drawing(static_cast<int>(i)).glide_x = -moved_by[i];
            }
            draw_shelf(dc, false);
            const double now = elapsed_seconds();
            if (now >= kPlaceSeconds) break;
            wait_rest_of_frame(*m_clock, previous, now);
            previous = now;
        }
        for (int n = 0; n < tana.item_count(); ++n) tana.drawing(n).glide_x = 0;
    }
    draw_shelf(dc, false);
    return index;
}

}  // namespace ui
