// The view rectangle and the backup settings: stored with the shelf's state,
// so every change of them marks the shelf changed.
#include "shelf/shelf.h"

namespace shelf {

void CHoldTana::move_view(double dx, double dy) {
    if (dx == 0 && dy == 0) return;
    m_world_size[0] += dx;
    m_world_size[1] += dy;
    m_dirty = 1;
}

void CHoldTana::set_view_origin(double x, double y) {
    if (x == m_world_size[0] && y == m_world_size[1]) return;
    m_world_size[0] = x;
    m_world_size[1] = y;
    m_dirty = 1;
}

void CHoldTana::show_tiers(int count) {
    m_disp_dan = count;
    // Also when unchanged: the view's fit is stored as the user asked it.
    m_dirty = 1;
}

void CHoldTana::set_storage_place(const std::string& folder) {
    if (folder == hokan_dir) return;
    hokan_dir = folder;
    m_dirty = 1;
}

void CHoldTana::set_backup_reverse(bool reverse) {
    const int value = reverse ? 1 : 0;
    if (value == hokan_muki) return;
    hokan_muki = value;
    m_dirty = 1;
}

}  // namespace shelf
