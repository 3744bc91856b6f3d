// Plain geometry values of the drawing layer.
//
// Pixel areas (copies, raster operations, pixel access) are whole pixels:
// Rect. Shapes and stretched drawing take RectF/PointF: a whole-number
// rectangle covers exactly its pixels, so callers that round first get
// crisp results.
#pragma once

namespace platform::gfx {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const Rect&) const = default;
};

struct PointF {
    double x = 0;
    double y = 0;
};

struct RectF {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    RectF() = default;
    RectF(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}
    RectF(const Rect& r) : x(r.x), y(r.y), width(r.width), height(r.height) {}  // NOLINT: exact
};

struct SizeF {
    double width = 0;
    double height = 0;
};

}  // namespace platform::gfx
