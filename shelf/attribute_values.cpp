// Storing an edited attribute text or colour mark in an item, its mark,
// its title colour and its picture.
#include "shelf/shelf.h"
#include "store/colour_text.h"
#include "store/path_helpers.h"

namespace shelf {

bool CHoldTana::set_attribute_text(int index, int selector, std::string_view text) {
    if (!valid_index(index)) return false;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    std::string* field = nullptr;
    std::size_t capacity = kCapShort;
    switch (selector) {
    case kSelectTitle:
        field = &item.title;
        capacity = kCapText;
        break;
    case kSelectComment:
        field = &item.comment;
        capacity = kCapText;
        break;
    case kSelectManager:
        field = &item.mamager;
        capacity = kCapText;
        break;
    case kSelectDateFrom: field = &item.date_from; break;
    case kSelectDateTo: field = &item.date_to; break;
    case kSelectCode: field = &item.bunrui_code; break;
    // The folder name is the folder on disk and the sizes are counted:
    // none of them is typed in.
    default: return false;
    }
    assign_capped(*field, text, capacity);
    item.modified = 1;
    return true;
}

bool CHoldTana::set_colour_mark(int index, ColourMark mark, std::string_view text) {
    if (!valid_index(index)) return false;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    StoredColor& colour = mark == ColourMark::result  ? item.result_color
                          : mark == ColourMark::stage ? item.stage_color
                                                      : item.kind_color;
    colour.text = std::string(text.substr(0, kCapShort - 1));
    colour.value = store::parse_colour_text(colour.text);
    item.modified = 1;
    return true;
}

void CHoldTana::set_mark(int index, bool on) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    item.mark_sw = on ? 1 : 0;
    item.modified = 1;
}

void CHoldTana::resize_item(int index, double width, double height) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    if (item.width == width && item.height == height) return;
    item.width = width;
    item.height = height;
    item.modified = 1;
}

void CHoldTana::set_title_colour(int index, int colour) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    item.text_color = colour;
    item.modified = 1;
}

void CHoldTana::set_item_image(int index, const std::string& path) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    item.image = store::to_stored_path(store::relative_path(path, item.image_base_folder(), store::PathStyle::posix));
    item.load_image();
    item.modified = 1;
}

void CHoldTana::clear_item_image(int index) {
    if (!valid_index(index)) return;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    if (!item.image.empty() || item.image_object) item.modified = 1;
    item.image.clear();
    item.image_path().clear();
    item.image_object.reset();
    item.image_is_gif = 0;
    item.picture_ticket = 0;
}

}  // namespace shelf
