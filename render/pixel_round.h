// The rounding used for every pixel position and size of the drawing:
// x + 0.5 truncated toward zero (so -2.7 gives -2, not -3).
#pragma once

#include <climits>

namespace render {

constexpr int rnd(double x) {
    const double shifted = x + 0.5;
    if (!(shifted == shifted)) return 0;  // NaN
    if (shifted >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (shifted <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(shifted);
}

}  // namespace render
