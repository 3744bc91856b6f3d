// The CP932 conversion tables, written at build time from iconv (see
// tools/cp932_tables).
#pragma once

#include <cstdint>

namespace platform::text::detail {

// A byte or byte pair that is no CP932 character.
inline constexpr std::uint32_t kCp932NoChar = 0xFFFFFFFF;

// Single bytes 0x80..0xFF (lead bytes excluded) -> code point.
extern const std::uint32_t kCp932Single[0x100];
// Byte pairs, at (lead - 0x80) << 8 | trail -> code point.
extern const std::uint32_t kCp932Pairs[0x8000];
// BMP code point -> CP932 bytes (lead << 8 | trail, or one byte); 0 when it
// has no CP932 form that decodes back to it.
extern const std::uint16_t kCp932Encode[0x10000];

}  // namespace platform::text::detail
