/*
 * Computes each pixel from its coordinates, the surface size and fixed noise seeds.
 * draw_background picks the painter: the sky for sky_blue, the charcoal for any other skin. Both
 * hand shade_pixels a function that builds a base colour first and then lays detail and noise over
 * it, so the order of the mixing steps matters.
 */
#include "tools/artwork/background_picture.h"

#include <algorithm>
#include <cmath>

#include "tools/artwork/noise.h"
#include "tools/artwork/pixels.h"

namespace artwork {

namespace gfx = platform::gfx;

namespace {

void draw_sky(gfx::Surface& surface) {
    const Noise clouds(4101);
    const Noise dither(4102);
    const double h = surface.height();
    shade_pixels(surface, [&](int x, int y) {
        const double v = (y + 0.5) / h;
        Rgb sky = v < 0.65 ? mix(rgb(58, 118, 206), rgb(140, 192, 242), v / 0.65)
                           : mix(rgb(140, 192, 242), rgb(214, 234, 252), (v - 0.65) / 0.35);
        // Clouds are wider than tall and thin out towards the top.
        const double cx = x / 520.0;
        const double cy = y / 190.0;
        const double density = clouds.fractal(cx, cy, 6);
        // The factor is 0.55 at the top, peaks at 1.0 near v = 0.43 and is back at about 0.55 from
        // v = 0.87 down. The min stops the sine there, before it could turn negative.
        const double band = 0.55 + 0.45 * std::sin(3.14159 * std::min(1.0, v * 1.15));
        const double amount = smoothstep(0.50, 0.78, density) * band;
        // Lit tops, slightly grey undersides.
        const double above = clouds.fractal(cx, (y - 9) / 190.0, 6);
        // Equal densities give 0.5. A pixel 0.05 denser than the spot nine rows higher gives 0.05
        // * 9 + 0.5 = 0.95, almost white.
        const double lit = std::clamp((density - above) * 9.0 + 0.5, 0.0, 1.0);
        const Rgb cloud = mix(rgb(206, 220, 238), rgb(255, 255, 255), lit);
        Rgb c = mix(sky, cloud, amount * 0.92);
        c = lifted(c, (dither.at(x, y) - 0.5) * 2.0);  // breaks up banding
        return Rgba{c};
    });
}

void draw_charcoal(gfx::Surface& surface) {
    const Noise grain(4201);
    const double w = surface.width();
    const double h = surface.height();
    shade_pixels(surface, [&](int x, int y) {
        const double u = (x + 0.5) / w - 0.5;
        const double v = (y + 0.5) / h - 0.42;
        const double r2 = (u * u) * 1.6 + v * v * 2.2;
        const double light = std::clamp(1.0 - r2 * 1.5, 0.0, 1.0);
        Rgb c = mix(rgb(4, 4, 5), rgb(50, 49, 54), light);
        // A faint diagonal lattice, like woven silk.
        const double a = std::fmod(x + y + 100000.0, 48.0);
        // fmod keeps the sign of its first argument, so without the added 100000 every pixel with
        // x < y would have a remainder of zero or less and count as a line.
        const double b = std::fmod(x - y + 100000.0, 48.0);
        const double line = (a < 1.2 || b < 1.2) ? 1.0 : 0.0;
        c = lifted(c, line * 5.0 * (0.3 + light));
        c = lifted(c, (grain.fractal(x / 3.0, y / 3.0, 2) - 0.5) * 5.0);
        return Rgba{c};
    });
}

}  // namespace

void draw_background(gfx::Surface& surface, Skin skin) {
    if (skin == Skin::sky_blue) {
        draw_sky(surface);
    } else {
        draw_charcoal(surface);
    }
}

}  // namespace artwork
