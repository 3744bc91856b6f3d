// Length limits of native editors count CP932 bytes, the program's measure.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::win::gtk {

// The longest prefix of whole UTF-8 characters whose CP932 form fits in
// `cp932_bytes` bytes.
std::string_view utf8_prefix_within(std::string_view utf8, std::size_t cp932_bytes);

}  // namespace platform::win::gtk
