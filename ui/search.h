// The search of the input row: selects the items whose attribute text
// holds a text, letters A to Z counted equal to a to z.
#pragma once

#include <string_view>

namespace shelf {
class CHoldTana;
}

namespace ui {

// A text with a leading "|" adds to the selection: items already selected
// stay selected, and every other item whose attribute text holds the rest
// is selected too. Without it the search narrows: with nothing selected
// everything counts as selected first, then every selected item whose
// attribute text does not hold the text (or which has no text of that
// attribute) is deselected. An empty text matches exactly the empty
// attribute texts. `attribute` is an attribute selector; a negative one
// counts by its absolute value. Returns the number of items selected.
int search_items(shelf::CHoldTana& shelf, std::string_view text, int attribute);

}  // namespace ui
