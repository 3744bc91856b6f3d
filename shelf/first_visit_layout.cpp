// The first arrangement of a large folder: instead of one tier of hundreds
// of binders of which a few fit the view, the folders fill the tiers the
// way a reader browses a shelf, from the top left.
#include <algorithm>
#include <vector>

#include "shelf/shelf.h"

namespace shelf {

namespace {

// Tiers the view shows of a spread folder: enough to see that the folder
// goes on below, still large enough to read the spines.
constexpr int kSpreadShownTiers = 3;
// The packing gap between two folders (arrangement.cpp).
constexpr double kFolderGap = 5;

}  // namespace

bool CHoldTana::spread_over_tiers() {
    const Appearance& a = m_appearance;
    const double pitch = a.m_dan_height;
    if (pitch <= 0) return false;
    std::vector<int> folders;
    for (int i = 0; i < item_count(); ++i)
        if (m_items[static_cast<std::size_t>(i)].type() == kTypeFolder) folders.push_back(i);
    if (folders.empty()) return false;

    // The view's world width for a number of shown tiers, as the view
    // fitting computes it; square before the window gave it a size.
    const double aspect =
        m_view_pixel_height > 0 && m_view_pixel_width > 0 ? m_view_pixel_width / m_view_pixel_height : 1.0;
    auto view_width = [&](int tiers) {
        return (tiers * pitch + a.m_dan_thick + a.m_top_aki + a.m_bottom_aki) * aspect;
    };
    const double view_left = m_world_size[0];
    auto usable = [&](int tiers) { return view_left + view_width(tiers); };

    double end = 0;
    for (int i : folders)
        end =
            std::max(end, m_items[static_cast<std::size_t>(i)].pos_x() + m_items[static_cast<std::size_t>(i)].width());
    if (end <= usable(m_disp_dan)) return false;

    // Rows in name order, each as full as the width allows; a folder wider
    // than the width stands alone. More rows than tiers widen the rows.
    const int shown = kSpreadShownTiers;
    double limit = std::max(usable(shown), 1.0);
    std::vector<int> row_of(folders.size());
    std::vector<double> x_of(folders.size());
    int rows = 0;
    for (;;) {
        rows = 1;
        double x = 0;
        for (std::size_t k = 0; k < folders.size(); ++k) {
            const double width = m_items[static_cast<std::size_t>(folders[k])].width();
            if (x > 0 && x + width > limit) {
                ++rows;
                x = 0;
            }
            row_of[k] = rows - 1;
            x_of[k] = x;
            x += width + kFolderGap;
        }
        if (rows <= kMaxItemTier + 1) break;
        limit *= static_cast<double>(rows) / (kMaxItemTier + 1) + 0.01;
    }
    for (std::size_t k = 0; k < folders.size(); ++k) {
        CHoldBind& item = m_items[static_cast<std::size_t>(folders[k])];
        item.set_dan(rows - 1 - row_of[k]);
        item.set_pos_x(x_of[k]);
    }
    // The canonical order and the shelf's length.
    arrange();

    // The view rectangle as the view fitting will size it, so that the
    // drawing, which keeps the view's top edge, starts at the top tier.
    m_disp_dan = std::min(shown, rows);
    const int bottom_tier = std::max(rows - m_disp_dan, 0);
    m_world_size[1] = bottom_tier * pitch - a.m_dan_thick - a.m_bottom_aki;
    m_world_size[3] = m_disp_dan * pitch + a.m_dan_thick + a.m_top_aki + a.m_bottom_aki;
    m_world_size[2] = m_world_size[3] * aspect;
    return true;
}

}  // namespace shelf
