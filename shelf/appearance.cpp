/*
 * Fills the appearance values from one table that gives each key its file section, its member and
 * its defaults. Three layers are written over each other: the skin's defaults, then the
 * differences of the binder style, then the values of the file. The same table drives all three,
 * so a key added there takes part in each layer that applies to it. After reading, sizes that
 * would upset the tier arithmetic are brought within limits. The red, green and blue components of
 * the two gradient colours are derived values and are recomputed whenever those colours may have
 * changed.
 */
#include "shelf/appearance.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/text/codec.h"
#include "shelf/detail/ini_access.h"
#include "shelf/shelf_item.h"

namespace shelf {

using namespace detail;

namespace {

// Red lies in the lowest byte: rgb(64, 128, 255) gives 0xFF8040.
constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Splits a colour into its three bytes, so 0xFF8040 becomes 64, 128, 255. A negative colour means
// none and gives zeros; without that test, the masks would turn -1 into 255 three times, which is
// white.
void keep_components(int color, double (&out)[3]) {
    if (color < 0) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    out[0] = color & 0xFF;
    out[1] = (color >> 8) & 0xFF;
    out[2] = (color >> 16) & 0xFF;
}

using Kind = AppearanceKey::Kind;

// The defaults travel as double so that all numeric kinds share the same fields; a 24-bit colour
// fits a double exactly, so nothing is lost on the way back to int.
constexpr AppearanceKey number_key(const char* section, const char* key, int Appearance::*member, double sky,
                                   double black, AppearanceKey::Styled styled = {}) {
    AppearanceKey k{section, key, Kind::number};
    k.number = member;
    k.sky = sky;
    k.black = black;
    k.styled = styled;
    return k;
}

// A colour is stored like a number, through the same int member pointer. Only the kind differs,
// and it makes the file value be read as colour text instead of as an integer.
constexpr AppearanceKey colour_key(const char* section, const char* key, int Appearance::*member, int sky, int black,
                                   AppearanceKey::Styled styled = {}) {
    AppearanceKey k = number_key(section, key, member, sky, black, styled);
    k.kind = Kind::colour;
    return k;
}

// Leaves the int member pointer null, which is how set_number knows that it must write to the
// double member.
constexpr AppearanceKey real_key(const char* section, const char* key, double Appearance::*member, double sky,
                                 double black, AppearanceKey::Styled styled = {}) {
    AppearanceKey k{section, key, Kind::real};
    k.real = member;
    k.sky = sky;
    k.black = black;
    k.styled = styled;
    return k;
}

// Texts are given in UTF-8 and kept in CP932.
constexpr AppearanceKey text_key(const char* section, const char* key, std::string Appearance::*member, const char* sky,
                                 const char* black) {
    // The table holds only pointers to literals, which keeps it constexpr; the conversion to CP932
    // waits until the defaults are applied.
    AppearanceKey k{section, key, Kind::text};
    k.text = member;
    k.sky_text = sky;
    k.black_text = black;
    return k;
}

// The defaults of binder style B and C, where they differ from the look's.
constexpr AppearanceKey::Styled styled(double b, double c) { return {true, b, c}; }

// Every key of the appearance file in the order of its sections, with the
// defaults of the two looks and of binder styles B and C.
constexpr AppearanceKey kAppearanceKeys[] = {
    number_key("tana", "m_gradation", &Appearance::m_gradation, 1, 0),
    colour_key("tana", "m_top_color", &Appearance::m_top_color, rgb(64, 128, 255), rgb(64, 128, 255)),
    colour_key("tana", "m_bottom_color", &Appearance::m_bottom_color, rgb(16, 32, 64), rgb(0, 0, 0)),
    real_key("tana", "m_dan_height", &Appearance::m_dan_height, 350, 350),
    real_key("tana", "m_dan_thick", &Appearance::m_dan_thick, 25, 5),
    real_key("tana", "m_side_thick", &Appearance::m_side_thick, 30, 0),
    real_key("tana", "m_top_aki", &Appearance::m_top_aki, 0, 0),
    real_key("tana", "m_bottom_aki", &Appearance::m_bottom_aki, 0, 0),
    colour_key("tana", "m_tana_text_color", &Appearance::m_tana_text_color, rgb(0, 0, 0), rgb(255, 255, 255)),
    text_key("tana", "m_tana_number_font", &Appearance::m_tana_number_font, "arial", "arial"),
    text_key("tana", "m_tana_name_font", &Appearance::m_tana_name_font, "ＭＳ Ｐゴシック", "ＭＳ Ｐゴシック"),
    colour_key("tana", "m_tana_block_color", &Appearance::m_tana_block_color, rgb(255, 255, 255), rgb(255, 255, 255)),
    text_key("tana", "m_tana_block_font", &Appearance::m_tana_block_font, "arial", "arial"),
    colour_key("haikei", "m_back_color", &Appearance::m_back_color, rgb(200, 220, 245), rgb(32, 32, 32)),
    real_key("bookend", "m_bookend_width", &Appearance::m_bookend_width, 50, 50),
    real_key("bookend", "m_bookend_height", &Appearance::m_bookend_height, 200, 200),
    colour_key("bookend", "m_bookend_text_defo_color", &Appearance::m_bookend_text_defo_color, rgb(0, 0, 0),
               rgb(0, 0, 0)),
    real_key("bookend", "m_stargate_width", &Appearance::m_stargate_width, 60, 60),
    real_key("bookend", "m_stargate_height", &Appearance::m_stargate_height, 250, 250),
    colour_key("bookend", "m_stargate_text_defo_color", &Appearance::m_stargate_text_defo_color, rgb(255, 255, 255),
               rgb(255, 255, 255)),
    real_key("bookend", "m_kidou_width", &Appearance::m_kidou_width, 50, 50),
    real_key("bookend", "m_kidou_height", &Appearance::m_kidou_height, 270, 270),
    colour_key("bookend", "m_kidou_text_defo_color", &Appearance::m_kidou_text_defo_color, rgb(0, 0, 0), rgb(0, 0, 0)),
    colour_key("bookend", "m_dir_count_defo_color", &Appearance::m_dir_count_defo_color, rgb(250, 250, 255),
               rgb(250, 250, 255), styled(rgb(128, 128, 128), rgb(128, 128, 128))),
    colour_key("binder", "m_binder_text_defo_color", &Appearance::m_binder_text_defo_color, rgb(0, 0, 0), rgb(0, 0, 0)),
    number_key("binder", "m_binder_select_defo_width", &Appearance::m_binder_select_defo_width, 2, 2),
    colour_key("binder", "m_binder_select_defo_color", &Appearance::m_binder_select_defo_color, rgb(255, 0, 0),
               rgb(233, 22, 117)),
    number_key("binder", "m_binder_select_fill_sw", &Appearance::m_binder_select_fill_sw, 0, 0),
    real_key("binder", "m_binder_width", &Appearance::m_binder_width, 70, 70),
    real_key("binder", "m_binder_height", &Appearance::m_binder_height, 300, 300),
    real_key("binder", "m_title_pos_y", &Appearance::m_title_pos_y, 10, 10, styled(62, 62)),
    real_key("binder", "m_title_text_h", &Appearance::m_title_text_h, 20, 20),
    real_key("binder", "m_tantou_text_h", &Appearance::m_tantou_text_h, 16, 16),
    real_key("binder", "m_stage_inside_width", &Appearance::m_stage_inside_width, 0, 0, styled(0, 6)),
    real_key("binder", "m_stage_frame_w", &Appearance::m_stage_frame_w, 2, 2, styled(3, 2)),
    real_key("binder", "m_stage_width", &Appearance::m_stage_width, 46, 46, styled(46, 46)),
    real_key("binder", "m_stage_pos_y", &Appearance::m_stage_pos_y, 50, 50, styled(35, 35)),
    number_key("binder", "m_stage_pos_ybase", &Appearance::m_stage_pos_ybase, 1, 1, styled(0, 0)),
    number_key("binder", "m_stage_sw", &Appearance::m_stage_sw, 1, 1, styled(1, 1)),
    real_key("binder", "m_result_inside_width", &Appearance::m_result_inside_width, 0, 0, styled(0, 0)),
    real_key("binder", "m_result_frame_w", &Appearance::m_result_frame_w, 2, 2, styled(1, 1)),
    real_key("binder", "m_result_width", &Appearance::m_result_width, 40, 40, styled(5, 5)),
    real_key("binder", "m_result_pos_y", &Appearance::m_result_pos_y, 50, 50, styled(30, 30)),
    number_key("binder", "m_result_pos_ybase", &Appearance::m_result_pos_ybase, 1, 1, styled(1, 1)),
    number_key("binder", "m_result_sw", &Appearance::m_result_sw, 2, 2, styled(0, 0)),
    real_key("binder", "m_kind_frame_w", &Appearance::m_kind_frame_w, 0, 0, styled(0, 0)),
    real_key("binder", "m_kind_width", &Appearance::m_kind_width, 60, 60, styled(60, 60)),
    real_key("binder", "m_kind_height", &Appearance::m_kind_height, 5, 5, styled(5, 5)),
    real_key("binder", "m_kind_pos_y", &Appearance::m_kind_pos_y, 2.5, 2.5, styled(2.5, 2.5)),
    number_key("binder", "m_kind_pos_ybase", &Appearance::m_kind_pos_ybase, 0, 0, styled(0, 0)),
    number_key("binder", "m_kind_sw", &Appearance::m_kind_sw, 1, 1, styled(0, 0)),
    colour_key("etc", "m_side_menu_text_color", &Appearance::m_side_menu_text_color, rgb(0, 0, 0), rgb(255, 255, 255)),
    colour_key("etc", "m_top_menu_text_color", &Appearance::m_top_menu_text_color, rgb(0, 0, 0), rgb(255, 255, 255)),
    colour_key("undo", "m_undo_text_color", &Appearance::m_undo_text_color, rgb(0, 0, 0), rgb(255, 255, 255)),
    real_key("undo", "m_undo_width", &Appearance::m_undo_width, 40, 80),
    real_key("undo", "m_undo_height", &Appearance::m_undo_height, 30, 20),
    real_key("popup", "m_popup_text_height", &Appearance::m_popup_text_height, 18, 12),
    colour_key("popup", "m_popup_title_text_color", &Appearance::m_popup_title_text_color, rgb(0, 0, 0),
               rgb(255, 255, 200)),
    colour_key("popup", "m_popup_command_text_color", &Appearance::m_popup_command_text_color, rgb(0, 0, 0),
               rgb(255, 255, 255)),
    colour_key("popup", "m_popup_sepa_color", &Appearance::m_popup_sepa_color, rgb(0, 0, 0), rgb(32, 32, 32)),
};

// Chooses the member by the pointer that is set, not by the kind, so numbers and colours take the
// same branch. A text key has neither pointer and must not come here; both callers see to that,
// one by its kind, the other because text keys have no styled values.
void set_number(Appearance& a, const AppearanceKey& k, double value) {
    if (k.number)
        a.*k.number = static_cast<int>(value);
    else
        a.*k.real = value;
}

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run.
std::span<const AppearanceKey> appearance_keys() { return kAppearanceKeys; }

// Most numeric members have no initialiser of their own and get their first value from the table
// here. A new member of that sort needs a table entry, or it stays indeterminate.
Appearance::Appearance() { set_appearance_defaults(kSkinSkyBlue); }

void Appearance::set_appearance_defaults(int skin) {
    // Any skin other than jet black takes the sky blue column, so an unknown number still gives a
    // complete look.
    const bool black = skin == kSkinJetBlack;
    for (const AppearanceKey& k : kAppearanceKeys) {
        if (k.kind == Kind::text)
            this->*k.text = platform::text::to_cp932(black ? k.black_text : k.sky_text);
        else
            set_number(*this, k, black ? k.black : k.sky);
    }
    // The components must follow the colours just set, or a gradient would mix the new skin with
    // the old one.
    keep_components(m_top_color, m_top_rgb);
    keep_components(m_bottom_color, m_bottom_rgb);
}

// Touches only the keys marked as styled and leaves the rest of the skin alone. For example,
// m_stage_inside_width is 0 in both skins, stays 0 for style 1 and becomes 6 for style 2. Any
// other style number changes nothing. The gradient colours have no styled values, so their
// components need no refresh here.
void Appearance::apply_binder_style_defaults(int binder_style) {
    if (binder_style != 1 && binder_style != 2) return;
    for (const AppearanceKey& k : kAppearanceKeys)
        if (k.styled.on) set_number(*this, k, binder_style == 2 ? k.styled.style_c : k.styled.style_b);
}

void Appearance::read_appearance_file(const std::string& path) {
    auto ini = std::make_unique<CHoldini>(path);
    // Saved before the loop, because the loop may overwrite the height with a value that the
    // limits below reject.
    const double default_dan_height = m_dan_height;
    // Each value with the current one as its default.
    for (const AppearanceKey& k : kAppearanceKeys) {
        switch (k.kind) {
        case Kind::number: this->*k.number = static_cast<int>(ini_int(*ini, k.section, k.key, this->*k.number)); break;
        case Kind::real: {
            // A size that is not a number would spoil every drawing: the default stays.
            const double read = ini_real(*ini, k.section, k.key, this->*k.real);
            // Infinity is turned away as well as nan; either would spread through each sum and
            // division made with the size.
            if (std::isfinite(read)) this->*k.real = read;
            break;
        }
        case Kind::colour:
            // The current colour is handed over as text, the form the file uses, so a value found
            // in the file and the default both pass through the same parser.
            this->*k.number = parse_color_text(ini_text(*ini, k.section, k.key, color_to_text(this->*k.number)));
            break;
        case Kind::text: this->*k.text = ini_text(*ini, k.section, k.key, this->*k.text); break;
        }
    }
    // Repeated after the file has been read, since it may have replaced either gradient colour.
    keep_components(m_top_color, m_top_rgb);
    keep_components(m_bottom_color, m_bottom_rgb);
    // Every tier position is a multiple of the tier height, and every
    // board and tier test divides by it: a height below one unit keeps the
    // default, and boards are never thinner than nothing.
    if (m_dan_height < 1) m_dan_height = default_dan_height;
    // A negative thickness would shift the tier boundaries and the edges that the hit test
    // compares with.
    m_dan_thick = std::max(m_dan_thick, 0.0);
    m_side_thick = std::max(m_side_thick, 0.0);
    // Comes after the height has been corrected, because it depends on it. With a height of 350
    // the limit is 174, so a margin of 200 becomes 174; two margins at the limit still leave 2
    // units between them.
    double margin_limit = m_dan_height / 2 - 1;
    if (margin_limit <= m_top_aki) m_top_aki = margin_limit;
    if (margin_limit <= m_bottom_aki) m_bottom_aki = margin_limit;
    // The shelf falls back on these two sizes for an item whose own width or height is unusable,
    // so they must be usable themselves.
    if (m_binder_width < 1) m_binder_width = 1;
    if (m_binder_height < 1) m_binder_height = 1;
    // The program never writes this file.
    ini_clear_changed(*ini);
}

// The order matters: the skin writes every key and would wipe out the style's values if it ran
// later, and the file comes last so that its values win over both sets of defaults.
void Appearance::load(int skin, int binder_style, const std::string& path) {
    set_appearance_defaults(skin);
    apply_binder_style_defaults(binder_style);
    read_appearance_file(path);
}

std::string appearance_file_path(std::string_view exe_dir) {
    std::string path(exe_dir);
    // Adds the separator only where it is missing. An empty folder gets none, so the result stays
    // a relative path instead of starting at the root.
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(kOwnName) + "/face/setting.txt";
}

}  // namespace shelf
