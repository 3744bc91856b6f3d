/*
 * Builds two shapes from simpler canvas calls: a vertical gradient, made by filling the same
 * rounded rectangle once per pixel row, and a star, made as a polygon of ten points.
 */
#include "tools/artwork/shapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace artwork {

namespace gfx = platform::gfx;

void fill_rounded_shaded(gfx::Canvas& canvas, const gfx::RectF& rect, double radius,
                         const std::function<Rgb(double t)>& colour_at, double alpha) {
    const int top = static_cast<int>(std::floor(rect.y));
    const int bottom = static_cast<int>(std::ceil(rect.y + rect.height));
    for (int y = top; y < bottom; ++y) {
        // Sampled at the row centre: a rectangle at y = 2 with height 10 gives 0.05 for row 2 and
        // 0.95 for row 11. The clamp below covers rows that a fractional rectangle only partly
        // fills.
        const double t = rect.height > 1 ? (y + 0.5 - rect.y) / rect.height : 0.5;
        // The clip lets one row of the full shape through, so the corners stay exact; the spare
        // pixel at each side keeps soft edges from being cut.
        canvas.push_clip(gfx::RectF(rect.x - 1, y, rect.width + 2, 1));
        canvas.fill_rounded_rect(rect, radius, to_color(colour_at(std::clamp(t, 0.0, 1.0))), alpha);
        canvas.pop_clip();
    }
}

void fill_star(gfx::Canvas& canvas, double cx, double cy, double outer, double inner, gfx::Color colour, double alpha) {
    std::array<gfx::PointF, 10> points;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, as y grows downwards, and turns 36 degrees per point.
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        points[i] = {cx + r * std::cos(angle), cy + r * std::sin(angle)};
    }
    canvas.fill_polygon(points, colour, alpha);
}

}  // namespace artwork
