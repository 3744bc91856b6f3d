/*
 * Paints the icon from back to front on one canvas: a rounded blue tile, a pale gloss, the shelf,
 * two rows of binders and a bookend. Positions are written on a 64-unit grid and scaled by the
 * surface's width alone, so the picture expects a square surface. Later shapes cover earlier ones,
 * which makes the order of the calls part of the picture.
 */
#include "tools/artwork/program_icon.h"

#include <algorithm>
#include <array>

#include "platform/gfx/canvas.h"
#include "tools/artwork/pixels.h"
#include "tools/artwork/shapes.h"

namespace artwork {

namespace gfx = platform::gfx;

void draw_program_icon(gfx::Surface& surface) {
    clear_transparent(surface);
    gfx::Canvas canvas(surface);
    const double s = surface.width() / 64.0;  // drawn on a 64-unit grid
    // Grid to pixels: on a 32-pixel surface s is 0.5, so r(8, 30, 48, 4) covers x 4..28 and y
    // 15..17.
    auto r = [&](double x, double y, double w, double h) { return gfx::RectF(x * s, y * s, w * s, h * s); };
    fill_rounded_shaded(canvas, r(2, 2, 60, 60), 12 * s,
                        [](double t) { return mix(rgb(110, 176, 244), rgb(36, 92, 178), t); });
    canvas.fill_rounded_rect(r(6, 4, 52, 18), 9 * s, gfx::white, 0.18);
    // Shelf: two side boards and two tiers of honey wood.
    const gfx::Color wood = gfx::make_color(226, 180, 116);
    const gfx::Color wood_dark = gfx::make_color(160, 110, 58);
    // Drawn before the boards so that they cover its edges; at 0.55 the blue tile still shows
    // through.
    canvas.fill_rect(r(9, 10, 46, 44), gfx::make_color(40, 58, 96), 0.55);
    canvas.fill_rect(r(8, 9, 4, 47), wood);
    canvas.fill_rect(r(52, 9, 4, 47), wood);
    canvas.fill_rect(r(8, 30, 48, 4), wood);
    canvas.fill_rect(r(8, 52, 48, 4), wood);
    // Darkens the lowest unit of each tier board: the board at 30..34 gets its strip at 33..34.
    canvas.fill_rect(r(8, 33, 48, 1), wood_dark);
    canvas.fill_rect(r(8, 55, 48, 1), wood_dark);
    struct Binder {
        double x;
        double width;
        double top;
        gfx::Color colour;
    };
    const std::array<Binder, 4> upper{{{13, 7, 14, gfx::make_color(250, 248, 240)},
                                       {21, 7, 12, gfx::make_color(230, 70, 60)},
                                       {29, 7, 15, gfx::make_color(250, 248, 240)},
                                       {40, 10, 16, gfx::make_color(255, 196, 60)}}};
    // The height is 30 minus the top, so every binder stands on the upper board whatever its top
    // is.
    for (const Binder& b : upper) {
        canvas.fill_rect(r(b.x, b.top, b.width, 30 - b.top), b.colour);
        // Centred across the binder: with x 13 and width 7 it starts at 13 + 3.5 - 1.5 = 15.
        canvas.fill_rect(r(b.x + b.width / 2 - 1.5, 30 - 7, 3, 3), gfx::make_color(60, 90, 160));
        // Below 64 pixels s drops under 1, and the outline is held at one pixel.
        canvas.frame_rect(r(b.x, b.top, b.width, 30 - b.top), gfx::make_color(60, 60, 70), std::max(1.0, s));
    }
    const std::array<Binder, 3> lower{{{13, 8, 37, gfx::make_color(90, 170, 110)},
                                       {22, 8, 36, gfx::make_color(250, 248, 240)},
                                       {31, 8, 38, gfx::make_color(110, 150, 230)}}};
    for (const Binder& b : lower) {
        canvas.fill_rect(r(b.x, b.top, b.width, 52 - b.top), b.colour);
        canvas.frame_rect(r(b.x, b.top, b.width, 52 - b.top), gfx::make_color(60, 60, 70), std::max(1.0, s));
    }
    // A bookend leaning on the last binder.
    const std::array<gfx::PointF, 4> bookend{{{41 * s, 52 * s}, {41 * s, 40 * s}, {45 * s, 40 * s}, {50 * s, 52 * s}}};
    canvas.fill_polygon(bookend, gfx::make_color(200, 206, 216));
}

}  // namespace artwork
