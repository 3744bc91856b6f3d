#include "shelf/appearance.h"

#include <cmath>
#include <memory>

#include "platform/text/codec.h"
#include "shelf/detail/ini_access.h"
#include "shelf/shelf_item.h"

namespace shelf {

using namespace detail;

namespace {

constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

void keep_components(int color, double (&out)[3]) {
    if (color < 0) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    out[0] = color & 0xFF;
    out[1] = (color >> 8) & 0xFF;
    out[2] = (color >> 16) & 0xFF;
}

// Reads one value of each kind from the current section with the member's
// value as default.
class AppearanceReader {
public:
    explicit AppearanceReader(CHoldini& ini) : m_ini(ini) {}
    void section(std::string_view name) { m_section = name; }
    void value(std::string_view key, int& member) { member = static_cast<int>(ini_int(m_ini, m_section, key, member)); }
    // A size that is not a number would spoil every drawing: the default stays.
    void value(std::string_view key, double& member) {
        const double read = ini_real(m_ini, m_section, key, member);
        if (std::isfinite(read)) member = read;
    }
    void value(std::string_view key, std::string& member) { member = ini_text(m_ini, m_section, key, member); }
    void color(std::string_view key, int& member) {
        member = parse_color_text(ini_text(m_ini, m_section, key, color_to_text(member)));
    }

private:
    CHoldini& m_ini;
    std::string m_section;
};

}  // namespace

Appearance::Appearance() { set_appearance_defaults(kSkinSkyBlue); }

void Appearance::set_appearance_defaults(int skin) {
    bool black = skin == kSkinJetBlack;
    const std::string gothic = platform::text::to_cp932("ＭＳ Ｐゴシック");
    m_gradation = black ? 0 : 1;
    m_top_color = rgb(64, 128, 255);
    m_bottom_color = black ? rgb(0, 0, 0) : rgb(16, 32, 64);
    keep_components(m_top_color, m_top_rgb);
    keep_components(m_bottom_color, m_bottom_rgb);
    m_dan_height = 350;
    m_dan_thick = black ? 5 : 25;
    m_side_thick = black ? 0 : 30;
    m_top_aki = 0;
    m_bottom_aki = 0;
    m_tana_text_color = black ? rgb(255, 255, 255) : rgb(0, 0, 0);
    m_tana_number_font = "arial";
    m_tana_name_font = gothic;
    m_tana_block_color = rgb(255, 255, 255);
    m_tana_block_font = "arial";
    m_back_color = black ? rgb(32, 32, 32) : rgb(200, 220, 245);
    m_bookend_width = 50;
    m_bookend_height = 200;
    m_bookend_text_defo_color = rgb(0, 0, 0);
    m_stargate_width = 60;
    m_stargate_height = 250;
    m_stargate_text_defo_color = rgb(255, 255, 255);
    m_kidou_width = 50;
    m_kidou_height = 270;
    m_kidou_text_defo_color = rgb(0, 0, 0);
    m_dir_count_defo_color = rgb(250, 250, 255);
    m_binder_text_defo_color = rgb(0, 0, 0);
    m_binder_select_defo_width = 2;
    m_binder_select_defo_color = black ? rgb(233, 22, 117) : rgb(255, 0, 0);
    m_binder_select_fill_sw = 0;
    m_binder_width = 70;
    m_binder_height = 300;
    m_title_pos_y = 10;
    m_title_text_h = 20;
    m_tantou_text_h = 16;
    m_stage_inside_width = 0;
    m_stage_frame_w = 2;
    m_stage_width = 46;
    m_stage_pos_y = 50;
    m_stage_pos_ybase = 1;
    m_stage_sw = 1;
    m_result_inside_width = 0;
    m_result_frame_w = 2;
    m_result_width = 40;
    m_result_pos_y = 50;
    m_result_pos_ybase = 1;
    m_result_sw = 2;
    m_kind_frame_w = 0;
    m_kind_width = 60;
    m_kind_height = 5;
    m_kind_pos_y = 2.5;
    m_kind_pos_ybase = 0;
    m_kind_sw = 1;
    m_side_menu_text_color = black ? rgb(255, 255, 255) : rgb(0, 0, 0);
    m_top_menu_text_color = black ? rgb(255, 255, 255) : rgb(0, 0, 0);
    m_undo_text_color = black ? rgb(255, 255, 255) : rgb(0, 0, 0);
    m_undo_width = black ? 80 : 40;
    m_undo_height = black ? 20 : 30;
    m_popup_text_height = black ? 12 : 18;
    m_popup_title_text_color = black ? rgb(255, 255, 200) : rgb(0, 0, 0);
    m_popup_command_text_color = black ? rgb(255, 255, 255) : rgb(0, 0, 0);
    m_popup_sepa_color = black ? rgb(32, 32, 32) : rgb(0, 0, 0);
}

void Appearance::apply_binder_style_defaults(int binder_style) {
    if (binder_style != 1 && binder_style != 2) return;
    bool style_c = binder_style == 2;
    m_dir_count_defo_color = rgb(128, 128, 128);
    m_title_pos_y = 62;
    m_stage_sw = 1;
    m_stage_inside_width = style_c ? 6 : 0;
    m_stage_frame_w = style_c ? 2 : 3;
    m_stage_width = 46;
    m_stage_pos_y = 35;
    m_stage_pos_ybase = 0;
    m_result_sw = 0;
    m_result_inside_width = 0;
    m_result_frame_w = 1;
    m_result_width = 5;
    m_result_pos_y = 30;
    m_result_pos_ybase = 1;
    m_kind_sw = 0;
    m_kind_frame_w = 0;
    m_kind_width = 60;
    m_kind_height = 5;
    m_kind_pos_y = 2.5;
    m_kind_pos_ybase = 0;
}

void Appearance::read_appearance_file(const std::string& path) {
    auto ini = std::make_unique<CHoldini>(path);
    AppearanceReader r(*ini);
    r.section("tana");
    r.value("m_gradation", m_gradation);
    r.color("m_top_color", m_top_color);
    r.color("m_bottom_color", m_bottom_color);
    keep_components(m_top_color, m_top_rgb);
    keep_components(m_bottom_color, m_bottom_rgb);
    // Every tier position is a multiple of the tier height, and every
    // board and tier test divides by it: a height below one unit keeps the
    // default, and boards are never thinner than nothing.
    const double default_dan_height = m_dan_height;
    r.value("m_dan_height", m_dan_height);
    if (m_dan_height < 1) m_dan_height = default_dan_height;
    r.value("m_dan_thick", m_dan_thick);
    r.value("m_side_thick", m_side_thick);
    m_dan_thick = std::max(m_dan_thick, 0.0);
    m_side_thick = std::max(m_side_thick, 0.0);
    r.value("m_top_aki", m_top_aki);
    r.value("m_bottom_aki", m_bottom_aki);
    double margin_limit = m_dan_height / 2 - 1;
    if (margin_limit <= m_top_aki) m_top_aki = margin_limit;
    if (margin_limit <= m_bottom_aki) m_bottom_aki = margin_limit;
    r.color("m_tana_text_color", m_tana_text_color);
    r.value("m_tana_number_font", m_tana_number_font);
    r.value("m_tana_name_font", m_tana_name_font);
    r.color("m_tana_block_color", m_tana_block_color);
    r.value("m_tana_block_font", m_tana_block_font);
    r.section("haikei");
    r.color("m_back_color", m_back_color);
    r.section("bookend");
    r.value("m_bookend_width", m_bookend_width);
    r.value("m_bookend_height", m_bookend_height);
    r.color("m_bookend_text_defo_color", m_bookend_text_defo_color);
    r.value("m_stargate_width", m_stargate_width);
    r.value("m_stargate_height", m_stargate_height);
    r.color("m_stargate_text_defo_color", m_stargate_text_defo_color);
    r.value("m_kidou_width", m_kidou_width);
    r.value("m_kidou_height", m_kidou_height);
    r.color("m_kidou_text_defo_color", m_kidou_text_defo_color);
    r.color("m_dir_count_defo_color", m_dir_count_defo_color);
    r.section("binder");
    r.color("m_binder_text_defo_color", m_binder_text_defo_color);
    r.value("m_binder_select_defo_width", m_binder_select_defo_width);
    r.color("m_binder_select_defo_color", m_binder_select_defo_color);
    r.value("m_binder_select_fill_sw", m_binder_select_fill_sw);
    r.value("m_binder_width", m_binder_width);
    r.value("m_binder_height", m_binder_height);
    if (m_binder_width < 1) m_binder_width = 1;
    if (m_binder_height < 1) m_binder_height = 1;
    r.value("m_title_pos_y", m_title_pos_y);
    r.value("m_title_text_h", m_title_text_h);
    r.value("m_tantou_text_h", m_tantou_text_h);
    r.value("m_stage_inside_width", m_stage_inside_width);
    r.value("m_stage_frame_w", m_stage_frame_w);
    r.value("m_stage_width", m_stage_width);
    r.value("m_stage_pos_y", m_stage_pos_y);
    r.value("m_stage_pos_ybase", m_stage_pos_ybase);
    r.value("m_stage_sw", m_stage_sw);
    r.value("m_result_inside_width", m_result_inside_width);
    r.value("m_result_frame_w", m_result_frame_w);
    r.value("m_result_width", m_result_width);
    r.value("m_result_pos_y", m_result_pos_y);
    r.value("m_result_pos_ybase", m_result_pos_ybase);
    r.value("m_result_sw", m_result_sw);
    r.value("m_kind_frame_w", m_kind_frame_w);
    r.value("m_kind_width", m_kind_width);
    r.value("m_kind_height", m_kind_height);
    r.value("m_kind_pos_y", m_kind_pos_y);
    r.value("m_kind_pos_ybase", m_kind_pos_ybase);
    r.value("m_kind_sw", m_kind_sw);
    r.section("etc");
    r.color("m_side_menu_text_color", m_side_menu_text_color);
    r.color("m_top_menu_text_color", m_top_menu_text_color);
    r.section("undo");
    r.color("m_undo_text_color", m_undo_text_color);
    r.value("m_undo_width", m_undo_width);
    r.value("m_undo_height", m_undo_height);
    r.section("popup");
    r.value("m_popup_text_height", m_popup_text_height);
    r.color("m_popup_title_text_color", m_popup_title_text_color);
    r.color("m_popup_command_text_color", m_popup_command_text_color);
    r.color("m_popup_sepa_color", m_popup_sepa_color);
    // The program never writes this file.
    ini_clear_changed(*ini);
}

void Appearance::load(int skin, int binder_style, const std::string& path) {
    set_appearance_defaults(skin);
    apply_binder_style_defaults(binder_style);
    read_appearance_file(path);
}

std::string appearance_file_path(std::string_view exe_dir) {
    std::string path(exe_dir);
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(kOwnName) + "/face/setting.txt";
}

}  // namespace shelf
