#include "ui/search.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "shelf/shelf.h"
#include "store/text_helpers.h"

namespace ui {

namespace {

// Whether an item's attribute text holds the searched text; an empty
// search text is held by an empty attribute text only.
bool holds(const std::optional<std::string>& attribute_text, std::string_view text) {
    // An item lacking the attribute matches nothing, not even an empty search.
    if (!attribute_text) return false;
    if (text.empty()) return attribute_text->empty();
    return store::find_text_nocase(*attribute_text, text) >= 0;
}

}  // namespace

int search_items(shelf::CHoldTana& tana, std::string_view text, int attribute) {
    const bool adding = !text.empty() && text.front() == '|';
    if (adding) text.remove_prefix(1);
    attribute = std::abs(attribute);

    int count = 0;
    if (adding) {
        for (int i = 0; i < tana.item_count(); ++i) {
            if (!tana.item(i).selected() && holds(tana.attribute_text(i, attribute), text)) tana.select_item(i, true);
            if (tana.item(i).selected()) ++count;
        }
        return count;
    }

    bool any_selected = false;
    for (const shelf::CHoldBind& item : tana.items()) any_selected = any_selected || item.selected();
    for (int i = 0; i < tana.item_count(); ++i) {
        if (!any_selected) tana.select_item(i, true);
        if (!tana.item(i).selected()) continue;
        if (holds(tana.attribute_text(i, attribute), text))
            ++count;
        else
            tana.select_item(i, false);
    }
    return count;
}

}  // namespace ui
