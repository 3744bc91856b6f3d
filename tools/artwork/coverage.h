// How much of a pixel lies inside a shape, from the shape's signed distance,
// so that textured shapes painted pixel by pixel get smooth edges.
#pragma once

namespace artwork {

// Signed distance (negative inside) from (x, y) to a rounded rectangle.
double rounded_rect_distance(double x, double y, double left, double top, double width, double height, double radius);
// Signed distance to an arch: a rectangle whose top is a half circle as wide as it is.
double arch_distance(double x, double y, double left, double top, double width, double height);
// Coverage 0..1 of the pixel (x, y) (its centre is x + 0.5, y + 0.5) for a distance function value.
double coverage_from_distance(double distance);

}  // namespace artwork
