// Storing an edited attribute text or colour mark in an item.
#include "shelf/shelf.h"
#include "store/colour_text.h"

namespace shelf {

bool CHoldTana::set_attribute_text(int index, int selector, std::string_view text)
{
    if (!valid_index(index))
        return false;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    std::string* field = nullptr;
    std::size_t capacity = kCapShort;
    switch (selector) {
    case kSelectTitle: field = &item.title; capacity = kCapText; break;
    case kSelectComment: field = &item.comment; capacity = kCapText; break;
    case kSelectManager: field = &item.mamager; capacity = kCapText; break;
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

bool CHoldTana::set_colour_mark(int index, ColourMark mark, std::string_view text)
{
    if (!valid_index(index))
        return false;
    CHoldBind& item = m_items[static_cast<std::size_t>(index)];
    StoredColor& colour = mark == ColourMark::result ? item.result_color
                          : mark == ColourMark::stage ? item.stage_color
                                                      : item.kind_color;
    colour.text = std::string(text.substr(0, kCapShort - 1));
    colour.value = store::parse_colour_text(colour.text);
    item.modified = 1;
    return true;
}

}  // namespace shelf
