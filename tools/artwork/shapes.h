// Shapes that the canvas does not offer directly.
#pragma once

#include <functional>

#include "platform/gfx/canvas.h"
#include "tools/artwork/rgb.h"

namespace artwork {

// A rounded rectangle filled with a colour that changes from top to bottom:
// colour_at(t) for t from 0 (top row) to 1 (bottom row).
void fill_rounded_shaded(platform::gfx::Canvas& canvas, const platform::gfx::RectF& rect, double radius,
                         const std::function<Rgb(double t)>& colour_at, double alpha = 1.0);

// A five-pointed star centred on (cx, cy).
void fill_star(platform::gfx::Canvas& canvas, double cx, double cy, double outer, double inner,
               platform::gfx::Color colour, double alpha = 1.0);

}  // namespace artwork
