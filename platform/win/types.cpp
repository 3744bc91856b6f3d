/*
 * Computes the overlap and the bounding box of rectangles, and packs two numbers into one message
 * parameter and back.
 */
#include "platform/win/types.h"

#include <algorithm>
#include <cstdint>

namespace platform::win {

Rect Rect::intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    // Rectangles that do not meet give crossed edges, such as left 10 and right 5; these become
    // the all-zero rectangle.
    if (r.empty()) return {};
    return r;
}

Rect Rect::unite(const Rect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
}

Param pack_pair(int low, int high) {
    // Without the 16-bit cast a negative low would overwrite the high half; (-1, 2) packs to
    // 0x2FFFF.
    const auto lo = static_cast<std::uint32_t>(static_cast<std::uint16_t>(low));
    const auto hi = static_cast<std::uint32_t>(static_cast<std::uint16_t>(high));
    return static_cast<Param>((hi << 16) | lo);
}

int low_half(Param p) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(p & 0xFFFF)); }

int high_half(Param p) { return static_cast<std::int16_t>(static_cast<std::uint16_t>((p >> 16) & 0xFFFF)); }

}  // namespace platform::win
