// The appearance values of the shelf, the items, the menus and the popups:
// built-in defaults per skin and binder style, overridden by the appearance
// file "face/setting.txt" in the program's data folder. The shelf model and
// the main window both read this one struct.
#pragma once

#include <string>
#include <string_view>

namespace shelf {

// Skins (`m_haikei_style`).
constexpr int kSkinSkyBlue = 1;
constexpr int kSkinJetBlack = 2;

// Colours are 0x00BBGGRR, or -1 for none.
struct Appearance {
    // "tana"
    int m_gradation = 1;
    int m_top_color = 0xFF8040;
    int m_bottom_color = 0x402010;
    // The gradient colours as real components (red, green, blue).
    double m_top_rgb[3] = {64, 128, 255};
    double m_bottom_rgb[3] = {16, 32, 64};
    double m_dan_height = 350;
    double m_dan_thick = 25;
    double m_side_thick = 30;
    double m_top_aki = 0;
    double m_bottom_aki = 0;
    int m_tana_text_color = 0x000000;
    std::string m_tana_number_font = "arial";
    std::string m_tana_name_font;  // "ＭＳ Ｐゴシック" (CP932), set by the defaults
    int m_tana_block_color = 0xFFFFFF;
    std::string m_tana_block_font = "arial";
    // "haikei"
    int m_back_color = 0xF5DCC8;
    // "bookend"
    double m_bookend_width = 50;
    double m_bookend_height = 200;
    int m_bookend_text_defo_color = 0x000000;
    double m_stargate_width = 60;
    double m_stargate_height = 250;
    int m_stargate_text_defo_color = 0xFFFFFF;
    double m_kidou_width = 50;
    double m_kidou_height = 270;
    int m_kidou_text_defo_color = 0x000000;
    int m_dir_count_defo_color = 0xFFFAFA;
    // "binder"
    int m_binder_text_defo_color = 0x000000;
    int m_binder_select_defo_width = 2;
    int m_binder_select_defo_color = 0x0000FF;
    int m_binder_select_fill_sw = 0;
    double m_binder_width = 70;
    double m_binder_height = 300;
    double m_title_pos_y = 10;
    double m_title_text_h = 20;
    double m_tantou_text_h = 16;
    double m_stage_inside_width = 0;
    double m_stage_frame_w = 2;
    double m_stage_width = 46;
    double m_stage_pos_y = 50;
    int m_stage_pos_ybase = 1;
    int m_stage_sw = 1;
    double m_result_inside_width = 0;
    double m_result_frame_w = 2;
    double m_result_width = 40;
    double m_result_pos_y = 50;
    int m_result_pos_ybase = 1;
    int m_result_sw = 2;
    double m_kind_frame_w = 0;
    double m_kind_width = 60;
    double m_kind_height = 5;
    double m_kind_pos_y = 2.5;
    int m_kind_pos_ybase = 0;
    int m_kind_sw = 1;
    // "etc" (main window)
    int m_side_menu_text_color = 0x000000;
    int m_top_menu_text_color = 0x000000;
    // "undo"
    int m_undo_text_color = 0x000000;
    double m_undo_width = 40;
    double m_undo_height = 30;
    // "popup" (main window)
    double m_popup_text_height = 18;
    int m_popup_title_text_color = 0x000000;
    int m_popup_command_text_color = 0x000000;
    int m_popup_sepa_color = 0x000000;

    Appearance();

    // Fills every value with the defaults of skin 1 or 2 (any other: 1).
    void set_appearance_defaults(int skin);
    // Replaces the binder mark defaults for binder style 1 (B) or 2 (C).
    void apply_binder_style_defaults(int binder_style);
    // Reads every key of the appearance file over the current values (a
    // missing file keeps them all), then applies the limits.
    void read_appearance_file(const std::string& path);

    // The whole start-up sequence: defaults, binder style, file.
    void load(int skin, int binder_style, const std::string& path);
};

// The appearance file of a program folder (with trailing '/'):
// exe_dir + "quirelta4817/face/setting.txt".
std::string appearance_file_path(std::string_view exe_dir);

}  // namespace shelf
