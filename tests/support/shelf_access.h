// Tests and benchmarks build shelves without a folder and put them into
// states no user action reaches in one step (a damaged position, a record
// with a flag already set): this reaches the model's own fields for that.
// Program code changes the shelf through its operations only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shelf/shelf.h"
#include "tests/support/shelf_access.h"

namespace shelf {

struct ShelfTestAccess {
    CHoldTana& shelf;

    std::vector<CHoldBind>& items() { return shelf.m_items; }
    CHoldBind& item(int index) { return shelf.m_items[static_cast<std::size_t>(index)]; }
    Appearance& appearance() { return shelf.m_appearance; }
    std::string& folder() { return shelf.m_folder; }
    std::string& list_folder() { return shelf.m_list_folder; }
    bool& is_monitor() { return shelf.m_is_monitor; }
    std::string& homepos_dir() { return shelf.m_homepos_dir; }
    std::array<TierEntry, kTierTableSize>& dan() { return shelf.m_dan; }
    int& dan_max() { return shelf.m_dan_max; }
    int& disp_dan() { return shelf.m_disp_dan; }
    std::array<double, 4>& world_size() { return shelf.m_world_size; }
    std::string& hokan_dir() { return shelf.m_hokan_dir; }
    int& hokan_muki() { return shelf.m_hokan_muki; }
    std::uint64_t& file_count() { return shelf.m_file_count; }
    std::uint64_t& file_size() { return shelf.m_file_size; }
    std::uint64_t& dir_count() { return shelf.m_dir_count; }
    bool& dirty() { return shelf.m_dirty; }
    double& tana_length() { return shelf.m_tana_length; }
    double& zoom() { return shelf.m_zoom; }
    double& pan_x() { return shelf.m_pan_x; }
    double& pan_y() { return shelf.m_pan_y; }
    double& view_pixel_width() { return shelf.m_view_pixel_width; }
    double& view_pixel_height() { return shelf.m_view_pixel_height; }
    std::array<ShelfButton, 4>& buttons() { return shelf.m_buttons; }
    bool& haikei_sw() { return shelf.m_haikei_sw; }
    int& binder_style() { return shelf.m_binder_style; }
    bool& disp_icon_sw() { return shelf.m_disp_icon_sw; }
    bool& disp_image_by_icon() { return shelf.m_disp_image_by_icon; }
    bool& back_open_sw() { return shelf.m_back_open_sw; }
    bool& seita_touka_sw() { return shelf.m_seita_touka_sw; }
    store::KeptParse& state_parse() { return shelf.m_state_parse; }
};

// Found by argument lookup: writable(shelf).world_size()[0] = 100.
inline ShelfTestAccess writable(CHoldTana& shelf) { return {shelf}; }

}  // namespace shelf
