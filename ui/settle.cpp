// Placing: the packing of every tier after a change, shown as a short glide
// of the pushed items (settle), and the drop of a moved selection with its
// put-down animation.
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

// Makes one pass in list order with a running end for each tier, so the items must already be
// sorted, as settle does first. Only `targets` is written; the items keep their positions for the
// caller to animate.
double packing_targets(const shelf::CHoldTana& shelf, std::vector<double>& targets) {
    struct TierEnd {
        double end = 0;
        bool folder = false;
    };
    std::vector<TierEnd> tiers(static_cast<std::size_t>(std::max(shelf.m_dan_max, 1)));
    targets.assign(shelf.m_items.size(), 0);
    double largest = 0;
    for (std::size_t i = 0; i < shelf.m_items.size(); ++i) {
        const shelf::CHoldBind& item = shelf.m_items[i];
        // An item on a negative tier keeps its place and does not count towards the largest end.
        if (item.dan < 0) {
            targets[i] = item.pos_x;
            continue;
        }
        if (static_cast<std::size_t>(item.dan) >= tiers.size()) tiers.resize(static_cast<std::size_t>(item.dan) + 1);
        TierEnd& tier = tiers[static_cast<std::size_t>(item.dan)];
        const bool folder = item.type == shelf::kTypeFolder;
        // Only two folders in a row get the gap. After a folder ending at 100, a folder at 98 goes
        // to 105, but another item type at 98 goes to 100. An item already past that point stays,
        // so packing never pulls items left to close a space.
        const double gap = tier.folder && folder ? 5 : 0;
        targets[i] = std::max(item.pos_x, tier.end + gap);
        tier.end = targets[i] + item.width;
        tier.folder = folder;
        largest = std::max(largest, tier.end);
    }
    return largest;
}

// Rounds up to whole pitches with room to spare: at pitch 300, an end of 650 gives 900, and an end
// of exactly 600 also gives 900. The pitch must not be zero.
double shelf_length_for(double largest_end, double pitch) {
    return pitch * (std::trunc(largest_end / pitch) + 1);
}

void drop_selection(CHoldWind& wind, platform::gfx::Canvas& dc) {
    shelf::CHoldTana& tana = wind.tana();
    const int pressed = wind.mouse().press_index();
    const double pitch = tana.m_appearance.m_dan_height;

    int first = -1;
    int count = 0;
    for (int i = 0; i < tana.item_count(); ++i) {
        if (!tana.m_items[static_cast<std::size_t>(i)].selected) continue;
        if (first < 0) first = i;
        ++count;
    }
    // With nothing selected the pressed item leads, so the press index must then be a valid item
    // index.
    if (first < 0) first = pressed;
    const shelf::CHoldBind& lead = tana.m_items[static_cast<std::size_t>(first)];
    const int tier = tana.tier_at(wind.client_to_world(wind.mouse().release_point()).y, 0);
    // Taken before the loops below, because `lead` refers to a live item whose position and glide
    // they overwrite.
    const double new_x = lead.pos_x + lead.glide_x;
    if (count == 1 && (lead.glide_x != 0 || tier != lead.dan)) tana.undo_snapshot();

    // Put down: the lifted items sink to the drop place in halving steps.
    double ox = lead.glide_x;
    double oy = lead.glide_y;
    const double target_x = lead.glide_x;
    // Glides are offsets from the stored position, so the target is the tier difference: from tier
    // 1 to tier 3 at pitch 300 it is 600. The x target equals the starting x, so only the height
    // changes during the animation.
    const double target_y = (tier - lead.dan) * pitch;
    // The clock is not restarted here, so the deadline is counted from the present reading.
    double previous = wind.elapsed_seconds();
    const double deadline = previous + kPlaceSeconds;
    wind.animation_clock().wait_milliseconds(kFirstWaitMilliseconds);
    for (int frame = 0; frame < kPlaceFrames; ++frame) {
        for (shelf::CHoldBind& item : tana.m_items) {
            if (!item.selected) continue;
            item.glide_x = ox;
            item.glide_y = oy;
        }
        wind.draw_shelf(dc, false);
        // For a lift of 640 and a target of 600 the frames show 640, 620, 610 and 605; the final
        // assignment after the loop closes the remainder.
        ox = (ox + target_x) / 2;
        oy = (oy + target_y) / 2;
        const double now = wind.elapsed_seconds();
        if (now >= deadline) break;
        wait_rest_of_frame(wind.animation_clock(), previous, now);
        previous = now;
    }

    // The 0.1 steps give the dropped items distinct ascending positions, such as 200, 200.1 and
    // 200.2, which settle then spreads by their widths.
    int k = 0;
    for (shelf::CHoldBind& item : tana.m_items) {
        if (!item.selected) continue;
        const double x = new_x + k * 0.1;
        // A change of tier alone is a move too: it must be saved.
        if (item.pos_x != x || item.dan != tier) item.modified = 1;
        // Written only after the comparison above, which needs the old tier and position.
        item.dan = tier;
        item.pos_x = x;
        // The offset is now part of the position; keeping it would count the move twice.
        item.glide_x = 0;
        item.glide_y = 0;
        ++k;
    }
    // Settling may reorder the list, so the mouse state receives both the old index and the one
    // settle returns.
    wind.mouse().follow_settled(pressed, wind.settle(dc, pressed));
}

}  // namespace drag

// Sorting comes first, since `targets` runs parallel to the item list and the packing depends on
// its order. The result is where the item passed as `index` ended up.
int CHoldWind::settle(platform::gfx::Canvas& dc, int index) {
    shelf::CHoldTana& tana = *m_tana;
    index = tana.sort_items(index);
    std::vector<double> targets;
    const double largest = drag::packing_targets(tana, targets);
    tana.m_tana_length = drag::shelf_length_for(largest, tana.m_appearance.m_dan_height);

    bool any_move = false;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Exact comparison works here because an item that was not pushed has its own position
        // copied as its target.
        if (tana.m_items[i].pos_x == targets[i]) continue;
        tana.m_items[i].modified = 1;
        any_move = true;
    }
    if (any_move) {
        start_clock();
        m_clock->wait_milliseconds(kFirstWaitMilliseconds);
        // The clock has just been restarted, so the first wait counts towards the first frame: 10
        // ms waited and 5 ms drawn leave 10 ms.
        double previous = 0;
        for (int frame = 0; frame < kPlaceFrames; ++frame) {
            for (std::size_t i = 0; i < targets.size(); ++i)
                tana.m_items[i].pos_x = (tana.m_items[i].pos_x + targets[i]) / 2;
            draw_shelf(dc, false);
            const double now = elapsed_seconds();
            if (now >= kPlaceSeconds) break;
            wait_rest_of_frame(*m_clock, previous, now);
            previous = now;
        }
    }
    // Halving stops short of the goal: a push from 100 to 180 shows 140, 160, 170 and 175. This
    // sets the exact target, also after an early break.
    for (std::size_t i = 0; i < targets.size(); ++i) tana.m_items[i].pos_x = targets[i];
    draw_shelf(dc, false);
    return index;
}

}  // namespace ui
