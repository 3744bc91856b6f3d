/*
 * Builds the list of pictures from short table rows, each with a name stem, a size and a draw
 * function. picture_catalog sends one CatalogBuilder through the shelf group and the control group
 * and then adds the icons that both looks share. For a themed row the builder appends one entry
 * per look, with the skin number at the end of the name and the skin bound into the draw function,
 * so a caller needs only a surface to draw on. The file format comes from the prefix of the name,
 * and file_name turns it into the extension.
 */
#include "tools/artwork/picture_catalog.h"

#include "tools/artwork/background_picture.h"
#include "tools/artwork/badge_pictures.h"
#include "tools/artwork/control_pictures.h"
#include "tools/artwork/item_pictures.h"
#include "tools/artwork/program_icon.h"
#include "tools/artwork/shelf_pictures.h"

namespace artwork {

namespace gfx = platform::gfx;

namespace {

struct Size {
    int width;
    int height;
};

// The format follows the name's prefix, as the loader reads it.
PictureFormat format_of(const std::string& base) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Names with any other prefix, such as PNG_ or IDI_, become PNG.
    if (base.rfind("BMP_", 0) == 0) return PictureFormat::bmp;
    if (base.rfind("JPG_", 0) == 0) return PictureFormat::jpeg;
    return PictureFormat::png;
}

// Appends to a vector it does not own, which must outlive the builder. Entries keep the order of
// the calls, sky_blue before jet_black.
class CatalogBuilder {
public:
    explicit CatalogBuilder(std::vector<PictureSpec>& out) : m_out(out) {}

    using Drawer = std::function<void(gfx::Surface&, Skin)>;

    // One picture per look, with the size of each look.
    void both(const std::string& base, Size sky, Size jet, const Drawer& draw) {
        add(base, Skin::sky_blue, sky, draw);
        add(base, Skin::jet_black, jet, draw);
    }
    // For pictures of equal size in both looks; the number of arguments selects the overload.
    void both(const std::string& base, Size size, const Drawer& draw) { both(base, size, size, draw); }

    // The name is used as it stands, without a skin number, and the entry has no skin.
    void shared(const std::string& name, Size size, std::function<void(gfx::Surface&)> draw) {
        m_out.push_back(PictureSpec{name, std::nullopt, size.width, size.height, format_of(name), std::move(draw)});
    }

private:
    void add(const std::string& base, Skin skin, Size size, const Drawer& draw) {
        // The lambda holds copies of draw and skin because the entry is called long after this
        // function has returned; references would dangle by then.
        m_out.push_back(PictureSpec{base + "_" + std::to_string(skin_number(skin)), skin, size.width, size.height,
                                    format_of(base), [draw, skin](gfx::Surface& s) { draw(s, skin); }});
    }
    std::vector<PictureSpec>& m_out;
};

void add_shelf_pictures(CatalogBuilder& b) {
    b.both("PNG_MODORU", {149, 87}, draw_shelf_button);
    // One row is enough, since draw_binder_back takes its colour from x alone.
    b.both("PNG_BINDER_BACK", {128, 1}, draw_binder_back);
    b.both("PNG_SPACER_BACK", {64, 256}, {60, 190}, draw_spacer_face);
    b.both("PNG_STAR_GATE_BACK", {60, 250}, draw_star_gate_face);
    // The sky_blue face is the same in every row, but the jet_black one is a plate with round
    // corners and a mark, so it needs its full height.
    b.both("PNG_KIDOU_BACK", {50, 1}, {90, 900}, draw_launch_face);
    b.both("PNG_KIDOU_BACK_PRO", {50, 270}, draw_program_launch_face);
    // The sky_blue board varies only across its width and can be short; the lacquer of the other
    // look also changes along its height.
    b.both("PNG_TANA_SIDE", {64, 8}, {60, 600}, draw_side_board);
    b.both("BMP_TANA_ITA", {8, 64}, {300, 30}, draw_shelf_board);
    b.both("PNG_MARK", {35, 25}, draw_mark_badge);
    b.both("PNG_ALARM", {18, 25}, draw_alarm_badge);
    b.both("PNG_LOCK", {18, 25}, draw_lock_badge);
    b.both("PNG_MONITOR", {27, 25}, draw_monitor_badge);
    b.both("PNG_SPINE", {90, 900}, draw_book_spine);
    b.both("JPG_HAIKEI", {1920, 830}, {1920, 1277}, draw_background);
}

// Makes eight entries from one stem: four states in two looks. In the ToggleLook the first flag
// follows ON or OFF and the second follows UP or DOWN, so _OFF_DOWN is {false, true}.
void add_toggle(CatalogBuilder& b, const std::string& stem, Size size,
                const std::function<void(gfx::Surface&, Skin, ToggleLook)>& draw) {
    b.both(stem + "_ON_UP", size, [draw](gfx::Surface& s, Skin k) { draw(s, k, {true, false}); });
    b.both(stem + "_OFF_UP", size, [draw](gfx::Surface& s, Skin k) { draw(s, k, {false, false}); });
    b.both(stem + "_ON_DOWN", size, [draw](gfx::Surface& s, Skin k) { draw(s, k, {true, true}); });
    b.both(stem + "_OFF_DOWN", size, [draw](gfx::Surface& s, Skin k) { draw(s, k, {false, true}); });
}

// Makes six entries, three states in two looks. Names and states pair up as UP with rest, DOWN
// with selected and OVER with hover.
void add_list_entries(CatalogBuilder& b, const std::string& stem, EntryGroup group) {
    const Size entry{64, 20};
    b.both(stem + "_UP", entry, [group](gfx::Surface& s, Skin k) { draw_list_entry(s, k, group, EntryState::rest); });
    b.both(stem + "_DOWN", entry,
           [group](gfx::Surface& s, Skin k) { draw_list_entry(s, k, group, EntryState::selected); });
    b.both(stem + "_OVER", entry,
           [group](gfx::Surface& s, Skin k) { draw_list_entry(s, k, group, EntryState::hover); });
}

void add_control_pictures(CatalogBuilder& b) {
    b.both("BMP_MENU_SIDE_BASE", {67, 512}, draw_side_bar_base);
    b.both("BMP_MENU_TOP_BASE", {512, 32}, draw_top_bar_base);
    // The lambda fixes the panel, which lets one drawer with an extra parameter fit the signature
    // add_toggle expects.
    add_toggle(b, "BMP_MENU_SIDE", {32, 32},
               [](gfx::Surface& s, Skin k, ToggleLook t) { draw_bar_button(s, k, BarPanel::side, t); });
    add_toggle(b, "BMP_MENU_TOP", {32, 32},
               [](gfx::Surface& s, Skin k, ToggleLook t) { draw_bar_button(s, k, BarPanel::top, t); });
    add_toggle(b, "BMP_MENU_DISP_ICON", {64, 32}, draw_icon_toggle);

    // Pads and their masks share this size, so a point in a mask is the same point in the pad.
    const Size pad{64, 64};
    b.both("BMP_MENU_D4_UP", pad, [](gfx::Surface& s, Skin k) { draw_pan_pad(s, k, false); });
    b.both("BMP_MENU_D4_DOWN", pad, [](gfx::Surface& s, Skin k) { draw_pan_pad(s, k, true); });
    const std::vector<std::pair<std::string, PadRegion>> pan_regions{
        {"TOP", PadRegion::top}, {"RIGHT", PadRegion::right}, {"BOTTOM", PadRegion::bottom}, {"LEFT", PadRegion::left}};
    // region is captured by value, as pan_regions is gone by the time the picture is drawn. The
    // mask drawer takes no skin, so both looks make the same call but still get an entry under
    // their own name.
    for (const auto& [suffix, region] : pan_regions)
        b.both("BMP_MENU_D4_B_" + suffix, pad, [region](gfx::Surface& s, Skin) { draw_pan_mask(s, region); });
    b.both("BMP_MENU_ZOOM_UP", pad, [](gfx::Surface& s, Skin k) { draw_zoom_pad(s, k, false); });
    b.both("BMP_MENU_ZOOM_DOWN", pad, [](gfx::Surface& s, Skin k) { draw_zoom_pad(s, k, true); });
    b.both("BMP_MENU_ZOOM_B_TOP", pad, [](gfx::Surface& s, Skin) { draw_zoom_mask(s, PadRegion::top); });
    b.both("BMP_MENU_ZOOM_B_BOTTOM", pad, [](gfx::Surface& s, Skin) { draw_zoom_mask(s, PadRegion::bottom); });

    add_list_entries(b, "BMP_TR", EntryGroup::attribute);
    add_list_entries(b, "BMP_TRM", EntryGroup::text_kind);
    b.both("BMP_POPUP_BACK", {256, 256}, draw_popup_back);

    const Size answer{64, 32};
    b.both("BMP_MENU_OK_YES_UP", answer, [](gfx::Surface& s, Skin k) { draw_answer_button(s, k, Answer::yes, false); });
    b.both("BMP_MENU_OK_YES_DOWN", answer,
           [](gfx::Surface& s, Skin k) { draw_answer_button(s, k, Answer::yes, true); });
    b.both("BMP_MENU_OK_NO_UP", answer, [](gfx::Surface& s, Skin k) { draw_answer_button(s, k, Answer::no, false); });
    b.both("BMP_MENU_OK_NO_DOWN", answer, [](gfx::Surface& s, Skin k) { draw_answer_button(s, k, Answer::no, true); });
    b.both("BMP_MENU_OK_B", answer, [](gfx::Surface& s, Skin) { draw_answer_mask(s); });
}

}  // namespace

// The extension must agree with the format main passes to the encoder; both are chosen from the
// same field. A value outside the enum gives the bare name.
std::string PictureSpec::file_name() const {
    switch (format) {
    case PictureFormat::png: return name + ".png";
    case PictureFormat::jpeg: return name + ".jpg";
    case PictureFormat::bmp: return name + ".bmp";
    }
    return name;
}

// Names have to be unique, because main writes each entry to a file named after it.
std::vector<PictureSpec> picture_catalog() {
    std::vector<PictureSpec> out;
    CatalogBuilder builder(out);
    add_shelf_pictures(builder);
    add_control_pictures(builder);
    // Both icons use the same drawer, which adapts to the size of the surface it is given.
    builder.shared("IDI_QUIRELTS", {64, 64}, draw_program_icon);
    builder.shared("IDI_QUIRELTS_32", {32, 32}, draw_program_icon);
    return out;
}

}  // namespace artwork
