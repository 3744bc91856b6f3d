// Small helpers for reading drawn pixels back in the drawing tests.
#pragma once

#include <set>

#include "platform/gfx/geometry.h"
#include "platform/gfx/surface.h"

namespace gfx_testing {

using platform::gfx::Color;
using platform::gfx::Rect;
using platform::gfx::Surface;

// Bounding box of the pixels that differ from the background.
inline Rect ink_box(const Surface& s, Color background) {
    int left = s.width(), top = s.height(), right = -1, bottom = -1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

inline std::set<Color> colours_of(const Surface& s) {
    std::set<Color> found;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) found.insert(s.pixel(x, y));
    return found;
}

// A surface of one colour.
inline Surface solid(int width, int height, Color color) {
    Surface s(width, height);
    s.clear(color);
    return s;
}

}  // namespace gfx_testing
