// The view rectangle and the backup settings: stored with the shelf's state,
// so every change of them marks the shelf changed.
#include <algorithm>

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
    if (folder == m_hokan_dir) return;
    m_hokan_dir = folder;
    m_dirty = 1;
}

void CHoldTana::set_backup_reverse(bool reverse) {
    const int value = reverse ? 1 : 0;
    if (value == m_hokan_muki) return;
    m_hokan_muki = value;
    m_dirty = 1;
}

// ---- view state that is not stored --------------------------------------

void CHoldTana::set_pan(double x, double y) {
    m_pan_x = x;
    m_pan_y = y;
}

void CHoldTana::set_view_pixels(double width, double height) {
    m_view_pixel_width = width;
    m_view_pixel_height = height;
}

void CHoldTana::correct_view(const std::array<double, 4>& view) { m_world_size = view; }

void CHoldTana::clamp_shown_tiers() { m_disp_dan = std::clamp(m_disp_dan, 1, std::max(1, m_dan_max + 4)); }

void CHoldTana::reset_button_states() {
    layout_shelf_buttons();
    for (ShelfButton& b : m_buttons) b.enabled = 0;
    m_undo_enabled = undo_possible();
    m_redo_enabled = redo_possible();
}

void CHoldTana::enable_button(int id, bool on) {
    for (ShelfButton& b : m_buttons)
        if (b.id == id) b.enabled = on;
}

void CHoldTana::set_appearance(const Appearance& appearance) {
    m_appearance = appearance;
    layout_shelf_buttons();
}

// ---- items' view state ------------------------------------------------------

void CHoldTana::select_item(int index, bool on) {
    if (valid_index(index)) m_items[static_cast<std::size_t>(index)].set_selected(on ? 1 : 0);
}

void CHoldTana::clear_selection() {
    for (CHoldBind& item : m_items) item.set_selected(0);
}

}  // namespace shelf
