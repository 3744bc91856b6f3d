/*
 * Pushes overlapping items on each tier to the right and refits the shelf length. The targets are
 * computed first without touching any item, then settle applies them by array index.
 * put_down_selected only places items, overlaps included, so settle has to run afterwards.
 */
#include "shelf/packing.h"

#include <algorithm>
#include <cmath>

#include "shelf/shelf.h"

namespace shelf {

double packing_targets(const CHoldTana& shelf, std::vector<double>& targets) {
    struct TierEnd {
        double end = 0;
        bool folder = false;
    };
    std::vector<TierEnd> tiers(static_cast<std::size_t>(std::max(shelf.dan_max(), 1)));
    targets.assign(shelf.items().size(), 0);
    double largest = 0;
    for (std::size_t i = 0; i < shelf.items().size(); ++i) {
        const CHoldBind& item = shelf.items()[i];
        // An item with a negative tier keeps its position and does not count towards the shelf
        // length.
        if (item.dan() < 0) {
            targets[i] = item.pos_x();
            continue;
        }
        if (static_cast<std::size_t>(item.dan()) >= tiers.size())
            tiers.resize(static_cast<std::size_t>(item.dan()) + 1);
        TierEnd& tier = tiers[static_cast<std::size_t>(item.dan())];
        const bool folder = item.type() == kTypeFolder;
        const double gap = tier.folder && folder ? 5 : 0;
        // After a folder ending at 40, a folder at 42 moves to 45, while one at 60 stays and
        // leaves its gap.
        targets[i] = std::max(item.pos_x(), tier.end + gap);
        tier.end = targets[i] + item.width();
        tier.folder = folder;
        largest = std::max(largest, tier.end);
    }
    return largest;
}

// Strictly longer than the end, even on an exact multiple: end 700 with pitch 350 gives 1050.
double shelf_length_for(double largest_end, double pitch) { return pitch * (std::trunc(largest_end / pitch) + 1); }

int CHoldTana::settle(int index, std::vector<double>* moved_by) {
    // Sorting must come first, because targets match m_items by index.
    index = sort_items(index);
    std::vector<double> targets;
    const double largest = packing_targets(*this, targets);
    m_tana_length = shelf_length_for(largest, m_appearance.m_dan_height);
    if (moved_by) moved_by->assign(targets.size(), 0);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        CHoldBind& item = m_items[i];
        if (item.pos_x() == targets[i]) continue;
        // Taken before set_pos_x overwrites the old position.
        if (moved_by) (*moved_by)[i] = targets[i] - item.pos_x();
        item.set_pos_x(targets[i]);
        item.set_modified(true);
    }
    return index;
}

void CHoldTana::put_down_selected(int tier, double x) {
    int k = 0;
    for (CHoldBind& item : m_items) {
        if (!item.selected()) continue;
        const double place = x + k * 0.1;
        // A change of tier alone is a move too: it must be saved.
        if (item.pos_x() != place || item.dan() != tier) item.set_modified(true);
        item.set_dan(tier);
        item.set_pos_x(place);
        ++k;
    }
}

}  // namespace shelf
