// Cutting CP932 texts to a byte capacity without splitting a double-byte
// character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace controls {

// The longest prefix of at most `limit` bytes that ends on a character
// boundary; a text is also cut at its first zero byte.
std::string cut_text(std::string_view text, std::size_t limit);

}  // namespace controls
