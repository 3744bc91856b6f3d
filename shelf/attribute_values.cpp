// Storing an edited attribute text or colour mark in an item, its mark,
// its title colour and its picture.
#include "shelf/shelf.h"
#include "store/colour_text.h"
#include "store/path_helpers.h"

namespace shelf {

// Edits single attributes of shelf items in place. Each setter checks the index first, so a bad
// one changes nothing, then writes through a reference into m_items and marks the item as
// modified. Texts are cut to their cap before they are stored. Here both a bad index and a
// selector that can't be typed in give false, while an unchanged text still counts as an edit.
bool CHoldTana::set_attribute_text(int index, int selector, std::string_view text) {
    if (!valid_index(index)) return false;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    switch (selector) {
    case kSelectTitle: item.set_title(capped(text, kCapText)); break;
    case kSelectComment: item.set_comment(capped(text, kCapText)); break;
    case kSelectManager: item.set_mamager(capped(text, kCapText)); break;
    case kSelectDateFrom: item.set_date_from(capped(text, kCapShort)); break;
    case kSelectDateTo: item.set_date_to(capped(text, kCapShort)); break;
    case kSelectCode: item.set_bunrui_code(capped(text, kCapShort)); break;
    // The folder name is the folder on disk and the sizes are counted:
    // none of them is typed in.
    default: return false;
    }
    item.set_modified(true);
    return true;
}

bool CHoldTana::set_colour_mark(int index, ColourMark mark, std::string_view text) {
    if (!valid_index(index)) return false;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    StoredColor colour;
    // The text is cut first and the value parsed from the cut text, so the two stored halves
    // agree. A shorter text passes whole, because substr clamps its length.
    colour.text = std::string(text.substr(0, kCapShort - 1));
    colour.value = store::parse_colour_text(colour.text);
    switch (mark) {
    case ColourMark::result: item.set_result_color(std::move(colour)); break;
    case ColourMark::stage: item.set_stage_color(std::move(colour)); break;
    // Any mark other than result and stage lands in the kind colour.
    default: item.set_kind_color(std::move(colour)); break;
    }
    item.set_modified(true);
    return true;
}

void CHoldTana::set_mark(int index, bool on) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    item.set_mark_sw(on ? 1 : 0);
    item.set_modified(true);
}

void CHoldTana::resize_item(int index, double width, double height) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    // An exact comparison, so setting the same size again leaves the item unmodified.
    if (item.width() == width && item.height() == height) return;
    item.set_width(width);
    item.set_height(height);
    item.set_modified(true);
}

void CHoldTana::set_title_colour(int index, int colour) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    item.set_text_color(colour);
    item.set_modified(true);
}

void CHoldTana::set_item_image(int index, const std::string& path) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    // The new path must be in the item before load_image runs. It is made relative to the item's
    // image base folder first.
    item.set_image(
        store::to_stored_path(store::relative_path(path, item.image_base_folder(), store::PathStyle::posix)));
    item.load_image();
    item.set_modified(true);
}

void CHoldTana::clear_item_image(int index) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    // Tested before the lines below clear the picture; an item that had none isn't marked as
    // modified.
    if (item.has_image() || item.image_object()) item.set_modified(true);
    item.set_image({});
    item.image_path().clear();
    item.set_image_object(nullptr);
    item.set_image_is_gif(0);
    item.set_picture_ticket(0);
}

}  // namespace shelf
