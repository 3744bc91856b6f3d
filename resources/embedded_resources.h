// Files compiled into the program: the pictures of both looks ("PNG_TANA_SIDE_2",
// "BMP_TANA_ITA_1", "JPG_HAIKEI_1", ...), the program icon ("IDI_QUIRELTS",
// 64x64; "IDI_QUIRELTS_32" is the 32x32 one) and the help document
// ("EXPLANE", a PDF file). Each is the plain file content: PNG, JPEG, a
// 24-bit BMP file with its file header, or PDF.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace resources {

// The bytes of the named resource (exact, case-sensitive name without an
// extension); empty when there is none. The bytes live as long as the program.
std::optional<std::span<const std::uint8_t>> find_embedded_resource(std::string_view name);

// Every embedded name, sorted.
std::vector<std::string_view> embedded_resource_names();

}  // namespace resources
