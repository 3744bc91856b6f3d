/*
 * Paints the boards of the shelf and a button in both looks. The boards are computed pixel by
 * pixel, from WoodGrain for sky_blue and from Lacquer for the other look. Each function handles
 * sky_blue first and returns, so the code after that branch belongs to the other look alone. The
 * button is built from canvas shapes on a transparent surface instead, from the shadow up to the
 * frame.
 */
#include "tools/artwork/shelf_pictures.h"

#include <cmath>
#include <numbers>

#include "platform/gfx/canvas.h"
#include "tools/artwork/lacquer.h"
#include "tools/artwork/pixels.h"
#include "tools/artwork/shapes.h"
#include "tools/artwork/wood.h"

namespace artwork {

namespace gfx = platform::gfx;

namespace {

constexpr double pi = std::numbers::pi;

const Rgb wood_highlight = rgb(255, 238, 204);

}  // namespace

void draw_shelf_board(gfx::Surface& surface, Skin skin) {
    const int h = surface.height();
    const int w = surface.width();
    if (skin == Skin::sky_blue) {
        // Grain runs along the board, so each row is one streak; the picture
        // is stretched along the board and must not vary along it.
        const WoodGrain wood(2101);
        shade_pixels(surface, [&](int, int y) {
            const double t = (y + 0.5) / h;
            Rgb c = scaled(wood.colour_at(y * 0.55), 1.0 - 0.10 * t);  // lit from above
            if (t < 0.07)
                c = mix(c, wood_highlight, 0.55);  // rounded front edge
            else if (t < 0.12)
                c = mix(c, wood_highlight, 0.2);
            // The factor starts at 1 where t is 0.86, so the shadow sets in without a step, and
            // falls to about 0.71 in the last of 64 rows.
            if (t > 0.86) c = scaled(c, 1.0 - (t - 0.86) * 2.2);  // underside in shadow
            return Rgba{c};
        });
        return;
    }
    const Lacquer lacquer;
    shade_pixels(surface, [&](int x, int y) {
        const double t = (y + 0.5) / h;
        // The reflection repeats once per tile, so neighbouring tiles join.
        const double sheen = 0.5 + 0.5 * std::cos(2 * pi * (x + 0.5) / w);
        // The strength of the reflection moves between 0.25 in the middle of the tile and 0.45 at
        // its ends.
        Rgb c = lacquer.across(t, 0.25 + 0.2 * sheen);
        // A gold strip that fades to 70% towards its lower edge; on 30 rows it covers rows 4 to 8.
        if (t >= 0.12 && t < 0.3) c = mix(lacquer.gold(), scaled(lacquer.gold(), 0.7), (t - 0.12) / 0.18);
        return Rgba{c};
    });
}

void draw_side_board(gfx::Surface& surface, Skin skin) {
    const int w = surface.width();
    const int h = surface.height();
    if (skin == Skin::sky_blue) {
        // Stretched over a whole tier: vary only across the board.
        const WoodGrain wood(2203);
        shade_pixels(surface, [&](int x, int) {
            const double u = (x + 0.5) / w;
            Rgb c = scaled(wood.colour_at(x * 0.5), 0.88 + 0.14 * std::sin(pi * u));
            if (u < 0.05) c = mix(c, wood_highlight, 0.5);
            if (u > 0.93) c = scaled(c, 0.72);
            return Rgba{c};
        });
        return;
    }
    const Lacquer lacquer;
    shade_pixels(surface, [&](int x, int y) {
        const double u = (x + 0.5) / w;
        const double v = (y + 0.5) / h;
        // The first argument is 0.3 at u = 0.35 and rises to about 0.62 at the right edge, so the
        // board uses only the middle of the lacquer's range. The sheen doubles from 0.15 at the
        // ends to 0.3 at half height.
        Rgb c = lacquer.across(0.3 + 0.5 * std::abs(u - 0.35), 0.15 + 0.15 * std::sin(pi * v));
        if (u < 0.04 || u > 0.96) c = lifted(c, 26);
        // Two lines one pixel wide, each with four pixels between it and its edge: columns 4 and
        // 55 on a width of 60.
        if (x == 4 || x == w - 5) c = mix(c, lacquer.gold(), 0.8);
        return Rgba{c};
    });
}

void draw_shelf_button(gfx::Surface& surface, Skin skin) {
    // The shapes leave the corners uncovered, so these have to be transparent before anything is
    // drawn.
    clear_transparent(surface);
    gfx::Canvas canvas(surface);
    const double w = surface.width();
    const double h = surface.height();
    const gfx::RectF face(2, 2, w - 5, h - 6);
    // Same size as the face but moved 1 right and 3 down. On 149 by 87 it ends at 147 and 86, so
    // it still fits the picture.
    const gfx::RectF shadow(3, 5, w - 5, h - 6);
    const double radius = h * 0.28;
    if (skin == Skin::sky_blue) {
        canvas.fill_rounded_rect(shadow, radius, gfx::make_color(40, 70, 110), 0.35);
        fill_rounded_shaded(canvas, face, radius,
                            [](double t) { return mix(rgb(250, 253, 255), rgb(150, 192, 236), t); });
        // The gloss goes over the shaded face but under the frame, which keeps its full colour.
        canvas.fill_rounded_rect(gfx::RectF(9, 6, w - 19, h * 0.36), radius * 0.7, gfx::white, 0.55);
        canvas.frame_rounded_rect(face, radius, gfx::make_color(70, 115, 170), 3);
        return;
    }
    canvas.fill_rounded_rect(shadow, radius, gfx::black, 0.5);
    fill_rounded_shaded(canvas, face, radius,
                        [](double t) { return mix(rgb(78, 76, 82), rgb(10, 10, 12), std::pow(t, 0.8)); });
    canvas.fill_rounded_rect(gfx::RectF(9, 6, w - 19, h * 0.32), radius * 0.7, gfx::white, 0.12);
    canvas.frame_rounded_rect(face, radius, gfx::make_color(204, 164, 80), 3);
    // Lies 5 pixels inside the face on all four sides: on a 149 by 87 button it spans 7 to 141
    // across, where the face spans 2 to 146.
    canvas.frame_rounded_rect(gfx::RectF(7, 7, w - 15, h - 16), radius * 0.75, gfx::make_color(150, 34, 34), 1, 0.9);
}

}  // namespace artwork
