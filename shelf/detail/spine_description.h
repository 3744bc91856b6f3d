// Reading a book's description "spine.txt": its lines as the reader takes
// them in pieces, and the values they give. Kept apart from the file access
// so the parsing can be checked on any bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shelf/shelf_item.h"

namespace shelf::detail::spine {

// ASCII letters compared without case; the second byte of a double-byte
// character is compared exactly.
bool starts_with_nocase(std::string_view text, std::string_view prefix);
bool equals_nocase(std::string_view a, std::string_view b);

// The non-empty lines of the file: the first four at most 499 bytes each,
// the later ones at most 511; a longer line is taken as several, and each
// piece ends at its first CR or LF.
std::vector<std::string> description_lines(std::string_view content);
// "lock", "notitle", "yuusen=..." or "teikei...".
bool is_known_keyword_line(std::string_view line);
SpineInfo parse_description(const std::vector<std::string>& lines);

}  // namespace shelf::detail::spine
