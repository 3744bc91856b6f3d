/*
 * Converts between colour texts and packed colour integers. The parser takes pieces off a copy of
 * the text, and whether the first split finds a separator decides between a palette lookup and
 * three packed parts.
 */
#include "store/colour_text.h"

#include "store/text_helpers.h"

#include <cstdio>

namespace store {

namespace {

// Lies outside 0 to 15, so a caller can tell it from a palette number.
constexpr int kThreePartForm = 17;

long long integer_of(const std::string& text) { return text_to_integer(text); }

// Each part keeps only its low 8 bits, so 256 becomes 0. Red 255, green 128 and blue 0 give
// 0x0080FF.
int rgb(long long red, long long green, long long blue) {
    return static_cast<int>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

int split_colour_part(std::string& rest, std::string& part) { return split_token(rest, part, ".", ":", ","); }

}  // namespace

int palette_colour(int index) {
    // Bits 1, 2 and 4 switch on blue, red and green, and bit 8 halves the level: 12 gives green at
    // 128, 0x008000.
    index &= 15;
    const int level = (index & 8) ? 128 : 255;
    // Without colour bits both 0 and 8 would be black, so 8 gets a dark grey.
    if ((index & 7) == 0) return index < 8 ? 0 : 0x404040;
    const int blue = (index & 1) ? level : 0;
    const int red = (index & 2) ? level : 0;
    const int green = (index & 4) ? level : 0;
    return rgb(red, green, blue);
}

int parse_colour_text(std::string_view text, int* palette_index) {
    std::string rest(text);
    std::string part;
    const bool split = split_colour_part(rest, part) == 1;
    const long long first = integer_of(part);
    if (first < 0) return -1;
    if (!split) {
        if (palette_index != nullptr) *palette_index = static_cast<int>(first & 15);
        return palette_colour(static_cast<int>(first & 15));
    }
    if (palette_index != nullptr) *palette_index = kThreePartForm;
    long long parts[2] = {-1, -1};
    for (long long& value : parts) {
        // A text with too few parts gives -1, although palette_index has already received 17.
        if (rest.empty()) return -1;
        split_colour_part(rest, part);
        if (part.empty()) return -1;
        value = integer_of(part);
        if (value < 0) return -1;
    }
    return rgb(first, parts[0], parts[1]);
}

std::string colour_to_text(int colour) {
    if (colour < 0) return "-1";
    if (colour >= 1 && colour <= 15) return std::to_string(colour);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%d.%d.%d", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return buffer;
}

}  // namespace store
