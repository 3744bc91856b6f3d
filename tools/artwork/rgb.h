// Colour arithmetic for the procedural pictures: components as reals 0..255,
// so that shading and mixing do not lose precision before the final pixel.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/gfx/color.h"

namespace artwork {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Rgb rgb(int r, int g, int b) { return Rgb{double(r), double(g), double(b)}; }

inline Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb scaled(Rgb c, double k) { return Rgb{c.r * k, c.g * k, c.b * k}; }
inline Rgb lifted(Rgb c, double amount) { return Rgb{c.r + amount, c.g + amount, c.b + amount}; }

inline platform::gfx::Color to_color(Rgb c) {
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return platform::gfx::make_color(byte(c.r), byte(c.g), byte(c.b));
}

inline double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}  // namespace artwork
