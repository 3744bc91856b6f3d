/*
 * Measures how far a point lies from a shape's outline, negative inside, then turns that distance
 * into a share of the pixel.
 */
#include "tools/artwork/coverage.h"

#include <algorithm>
#include <cmath>

namespace artwork {

double rounded_rect_distance(double x, double y, double left, double top, double width, double height, double radius) {
    const double cx = left + width / 2;
    const double cy = top + height / 2;
    // Measured from the box shrunk by the radius; both terms are positive only near a corner,
    // where hypot rounds it.
    const double qx = std::abs(x - cx) - (width / 2 - radius);
    const double qy = std::abs(y - cy) - (height / 2 - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double arch_distance(double x, double y, double left, double top, double width, double height) {
    const double r = width / 2;
    const double cx = left + r;
    const double cy = top + r;
    if (y < cy) return std::hypot(x - cx, y - cy) - r;
    const double dx = std::abs(x - cx) - r;
    const double dy = y - (top + height);
    return dy > 0 ? (dx > 0 ? std::hypot(dx, dy) : dy) : std::max(dx, dy);
}

// The ramp is one pixel wide: -0.5 gives 1, 0 gives 0.5, and 0.5 gives 0.
double coverage_from_distance(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }

}  // namespace artwork
