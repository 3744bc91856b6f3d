// Colour texts of key files: "-1" no colour, a palette number 0-15, or red,
// green and blue as "r.g.b" (":" and "," are read as well). Colours are
// 0x00BBGGRR values, -1 for none.
#pragma once

#include <string>
#include <string_view>

namespace store {

// The colour of a text. palette_index (when given) receives the palette
// number for a single number, 17 for the three-part form; a negative leading
// number gives -1 and leaves it untouched.
int parse_colour_text(std::string_view text, int* palette_index = nullptr);
// "-1" below 0, a bare number for 1 to 15, else "r.g.b".
std::string colour_to_text(int colour);
// One of the 16 palette colours (the index is taken modulo 16).
int palette_colour(int index);

}  // namespace store
