// Colours as the rest of the program writes them: 0x00BBGGRR.
#pragma once

#include <cstdint>

namespace platform::gfx {

using Color = std::uint32_t;

constexpr Color make_color(int red, int green, int blue) {
    return static_cast<Color>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int red_of(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int green_of(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blue_of(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr Color black = 0x000000;
constexpr Color white = 0xFFFFFF;

}  // namespace platform::gfx
