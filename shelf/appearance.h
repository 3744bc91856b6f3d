// The appearance values of the shelf, the items, the menus and the popups:
// built-in defaults per skin and binder style (one table of keys in
// appearance.cpp gives them), overridden by the appearance file
// "face/setting.txt" in the program's data folder. The shelf model and
// the main window both read this one struct.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace shelf {

// Skins (`m_haikei_style`).
constexpr int kSkinSkyBlue = 1;
constexpr int kSkinJetBlack = 2;

// Colours are 0x00BBGGRR, or -1 for none.
struct Appearance {
    // "tana"
    int m_gradation;
    int m_top_color;
    int m_bottom_color;
    // The gradient colours as real components (red, green, blue).
    double m_top_rgb[3] = {0, 0, 0};
    double m_bottom_rgb[3] = {0, 0, 0};
    double m_dan_height;
    double m_dan_thick;
    double m_side_thick;
    double m_top_aki;
    double m_bottom_aki;
    int m_tana_text_color;
    std::string m_tana_number_font;
    std::string m_tana_name_font;
    int m_tana_block_color;
    std::string m_tana_block_font;
    // "haikei"
    int m_back_color;
    // "bookend"
    double m_bookend_width;
    double m_bookend_height;
    int m_bookend_text_defo_color;
    double m_stargate_width;
    double m_stargate_height;
    int m_stargate_text_defo_color;
    double m_kidou_width;
    double m_kidou_height;
    int m_kidou_text_defo_color;
    int m_dir_count_defo_color;
    // "binder"
    int m_binder_text_defo_color;
    int m_binder_select_defo_width;
    int m_binder_select_defo_color;
    int m_binder_select_fill_sw;
    double m_binder_width;
    double m_binder_height;
    double m_title_pos_y;
    double m_title_text_h;
    double m_tantou_text_h;
    double m_stage_inside_width;
    double m_stage_frame_w;
    double m_stage_width;
    double m_stage_pos_y;
    int m_stage_pos_ybase;
    int m_stage_sw;
    double m_result_inside_width;
    double m_result_frame_w;
    double m_result_width;
    double m_result_pos_y;
    int m_result_pos_ybase;
    int m_result_sw;
    double m_kind_frame_w;
    double m_kind_width;
    double m_kind_height;
    double m_kind_pos_y;
    int m_kind_pos_ybase;
    int m_kind_sw;
    // "etc" (main window)
    int m_side_menu_text_color;
    int m_top_menu_text_color;
    // "undo"
    int m_undo_text_color;
    double m_undo_width;
    double m_undo_height;
    // "popup" (main window)
    double m_popup_text_height;
    int m_popup_title_text_color;
    int m_popup_command_text_color;
    int m_popup_sepa_color;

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

// One key of the appearance file: its section and name, the member it
// fills and the defaults of the two looks (sky blue, jet black) and, for
// the binder marks, of binder styles B and C.
struct AppearanceKey {
    enum class Kind { number, real, colour, text };
    struct Styled {
        bool on = false;
        double style_b = 0;
        double style_c = 0;
    };
    const char* section;
    const char* key;
    Kind kind;
    int Appearance::*number = nullptr;  // numbers and colours
    double Appearance::*real = nullptr;
    std::string Appearance::*text = nullptr;
    double sky = 0;
    double black = 0;
    const char* sky_text = nullptr;  // UTF-8
    const char* black_text = nullptr;
    Styled styled{};
};
std::span<const AppearanceKey> appearance_keys();

// The appearance file of a program folder (with trailing '/'):
// exe_dir + "quirelta4817/face/setting.txt".
std::string appearance_file_path(std::string_view exe_dir);

}  // namespace shelf
