/*
 * Fills a surface row by row from a colour function; clearing is the same pass with a constant
 * alpha of 0.
 */
#include "tools/artwork/pixels.h"

#include <algorithm>
#include <cmath>

namespace artwork {

void shade_pixels(platform::gfx::Surface& surface, const std::function<Rgba(int x, int y)>& shader) {
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            const Rgba p = shader(x, y);
            // Alpha outside 0..1 is clamped before scaling; 0.5 becomes 128.
            const int alpha = static_cast<int>(std::lround(std::clamp(p.alpha, 0.0, 1.0) * 255));
            surface.set_pixel(x, y, to_color(p.colour), alpha);
        }
    }
}

void clear_transparent(platform::gfx::Surface& surface) {
    shade_pixels(surface, [](int, int) { return Rgba{Rgb{}, 0}; });
}

}  // namespace artwork
