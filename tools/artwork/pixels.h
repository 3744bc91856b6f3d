// Per-pixel painting for the procedural parts of the pictures (grain,
// clouds, cloth, masks) before the shapes are drawn over them.
#pragma once

#include <functional>

#include "platform/gfx/surface.h"
#include "tools/artwork/rgb.h"

namespace artwork {

struct Rgba {
    Rgb colour;
    double alpha = 1;  // 0 transparent .. 1 opaque
};

// Sets every pixel of the surface to what shader(x, y) gives.
void shade_pixels(platform::gfx::Surface& surface, const std::function<Rgba(int x, int y)>& shader);

// Makes the whole surface fully transparent, the start of every picture
// with a see-through background.
void clear_transparent(platform::gfx::Surface& surface);

}  // namespace artwork
