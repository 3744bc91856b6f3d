/*
 * Paints the faces of the shelf items onto surfaces whose size the caller has chosen; rims and
 * frames are fixed in pixels, while most other features follow the width and height. Every face
 * starts with shade_pixels, whose lambda works out one pixel from its position, the palette of the
 * skin and, on textured faces, seeded noise. Shapes such as screws or the rocket go on afterwards
 * through a Canvas on the same surface, because shading sets every pixel and would wipe them out.
 * Distances to an outline are negative inside it; they select rims and give the alpha along curved
 * edges.
 */
#include "tools/artwork/item_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/gfx/canvas.h"
#include "tools/artwork/coverage.h"
#include "tools/artwork/noise.h"
#include "tools/artwork/pixels.h"
#include "tools/artwork/shapes.h"

namespace artwork {

namespace gfx = platform::gfx;

namespace {

constexpr double pi = std::numbers::pi;

// Light falls from the upper left: a gentle ramp across a face.
double side_light(double u) { return 1.04 - 0.12 * u; }

// Noise features are about one unit apart, so the small factor on y stretches them into strokes
// many pixels long and about a pixel wide. The weights 0.6 and 0.4 add up to 1, which keeps
// strokes in 0..1 and the change in brightness within 13 either way. Swapping x and y at the call
// turns the strokes by a quarter.
Rgb brushed_metal(const Noise& noise, Rgb base, int x, int y) {
    const double strokes = noise.value(x * 0.9, y * 0.015) * 0.6 + noise.value(x * 3.1, y * 0.04) * 0.4;
    return lifted(base, (strokes - 0.5) * 26.0);
}

// launch_plate fills this by position, so the order of the fields matters: four colours that the
// compiler cannot tell apart, then the corner radius in pixels.
struct PlateStyle {
    Rgb top;
    Rgb bottom;
    Rgb rim;
    Rgb inner_line;
    double radius;
};

// A rounded plate with a rim and a thin inner line, painted pixel by pixel.
void paint_plate(gfx::Surface& surface, const PlateStyle& style) {
    const double w = surface.width();
    const double h = surface.height();
    const Noise noise(5301);
    shade_pixels(surface, [&](int x, int y) {
        // Sampling at the pixel centre keeps the left and right halves symmetric about the middle
        // of the plate.
        const double px = x + 0.5;
        const double py = y + 0.5;
        const double d = rounded_rect_distance(px, py, 0, 0, w, h, style.radius);
        // The inner line is the zero contour of a second rectangle set 6 pixels in. Its radius
        // shrinks with the inset, 8 giving 3, and the floor of 1 keeps it positive for plates with
        // small corners.
        const double inner = rounded_rect_distance(px, py, 6, 6, w - 12, h - 12, std::max(1.0, style.radius - 5));
        Rgb c = mix(style.top, style.bottom, py / h);
        c = scaled(c, side_light(px / w));
        c = lifted(c, (noise.value(x * 0.7, y * 0.7) - 0.5) * 4.0);
        // The rim is the outermost 3 pixels and darkens outwards: d = -3 is the full rim colour, d
        // = -1.5 is 85% of it and d = 0 is 70%. The next pixel inwards becomes the highlight, so
        // this test has to come first.
        if (d > -3)
            c = mix(style.rim, scaled(style.rim, 0.7), std::clamp((d + 3) / 3, 0.0, 1.0));
        else if (d > -4)
            c = mix(c, rgb(255, 255, 255), 0.45);  // bevel highlight
        // Testing the absolute distance catches both sides of the contour, which makes the line
        // about 1.2 pixels wide.
        if (std::abs(inner) < 0.6) c = mix(c, style.inner_line, 0.8);
        return Rgba{c, coverage_from_distance(d)};
    });
}

// The sky_blue plate is used only by the program launch face, since draw_launch_face paints its
// own profile for that skin.
PlateStyle launch_plate(Skin skin) {
    if (skin == Skin::sky_blue)
        return {rgb(232, 242, 253), rgb(204, 224, 246), rgb(72, 116, 176), rgb(150, 184, 226), 8};
    return {rgb(240, 231, 206), rgb(212, 197, 162), rgb(176, 136, 58), rgb(156, 36, 36), 8};
}

// All measures derive from length, so the rocket scales as a whole. The hull ends at 0.78 of
// length and the flame tip at 1.04, a little below top + length; the fins span twice body_w, or
// 0.68 of length. Later shapes cover earlier ones, so the order of the calls is part of the
// picture.
void draw_rocket(gfx::Canvas& canvas, double cx, double top, double length, Skin skin) {
    const double body_w = length * 0.34;
    const double nose = top;
    const double tail = top + length * 0.78;
    const gfx::Color body = skin == Skin::sky_blue ? gfx::make_color(250, 250, 252) : gfx::make_color(248, 238, 214);
    const gfx::Color outline = skin == Skin::sky_blue ? gfx::make_color(40, 60, 100) : gfx::make_color(90, 60, 20);
    const gfx::Color fin = gfx::make_color(214, 52, 44);
    const gfx::Color window = skin == Skin::sky_blue ? gfx::make_color(70, 150, 230) : gfx::make_color(40, 40, 60);
    // Flame first, so the body covers its root.
    const std::array<gfx::PointF, 3> flame{
        {{cx - body_w * 0.32, tail - 1}, {cx + body_w * 0.32, tail - 1}, {cx, tail + length * 0.26}}};
    canvas.fill_polygon(flame, gfx::make_color(255, 160, 40));
    const std::array<gfx::PointF, 3> core{
        {{cx - body_w * 0.16, tail - 1}, {cx + body_w * 0.16, tail - 1}, {cx, tail + length * 0.15}}};
    canvas.fill_polygon(core, gfx::make_color(255, 236, 120));
    // The inner edge of each fin lies at the widest half-width of the hull, 0.5 of body_w. The
    // hull narrows to 0.45 at the tail, so painting it afterwards leaves the whole fin visible.
    const std::array<gfx::PointF, 3> left_fin{{{cx - body_w * 0.5, tail - length * 0.28},
                                               {cx - body_w * 0.5, tail},
                                               {cx - body_w * 1.0, tail + length * 0.04}}};
    const std::array<gfx::PointF, 3> right_fin{{{cx + body_w * 0.5, tail - length * 0.28},
                                                {cx + body_w * 0.5, tail},
                                                {cx + body_w * 1.0, tail + length * 0.04}}};
    canvas.fill_polygon(left_fin, fin);
    canvas.fill_polygon(right_fin, fin);
    std::array<gfx::PointF, 7> hull{{{cx, nose},
                                     {cx + body_w * 0.42, nose + length * 0.22},
                                     {cx + body_w * 0.5, nose + length * 0.45},
                                     {cx + body_w * 0.45, tail},
                                     {cx - body_w * 0.45, tail},
                                     {cx - body_w * 0.5, nose + length * 0.45},
                                     {cx - body_w * 0.42, nose + length * 0.22}}};
    canvas.fill_polygon(hull, body);
    // The polyline needs the nose again as its eighth point, otherwise the upper left side of the
    // hull would have no outline.
    std::array<gfx::PointF, 8> closed{};
    std::copy(hull.begin(), hull.end(), closed.begin());
    closed[7] = hull[0];
    canvas.draw_polyline(closed, outline, 1.2);
    const double wr = body_w * 0.24;
    const double wy = nose + length * 0.36;
    canvas.fill_ellipse(gfx::RectF(cx - wr, wy - wr, 2 * wr, 2 * wr), window);
    canvas.frame_ellipse(gfx::RectF(cx - wr, wy - wr, 2 * wr, 2 * wr), outline, 1.2);
    // The middle fin is seen edge on, so it is a thin bar painted over the hull; it stops 0.02 of
    // length above the tail.
    canvas.fill_rect(gfx::RectF(cx - body_w * 0.08, tail - length * 0.28, body_w * 0.16, length * 0.26), fin, 0.9);
}

}  // namespace

// The shader ignores y, so a surface one row high holds the whole profile. Pixel centres keep u
// strictly between 0 and 1, so the sine stays positive and its fractional power is defined.
void draw_binder_back(gfx::Surface& surface, Skin skin) {
    const double w = surface.width();
    const Rgb body = skin == Skin::sky_blue ? rgb(244, 244, 238) : rgb(204, 206, 214);
    const Rgb rim = skin == Skin::sky_blue ? rgb(96, 124, 166) : rgb(62, 62, 70);
    shade_pixels(surface, [&](int x, int) {
        const double u = (x + 0.5) / w;
        // A rounded spine: darker towards both edges, a soft highlight left of centre.
        Rgb c = scaled(body, 0.78 + 0.22 * std::pow(std::sin(pi * u), 0.45));
        // A bell curve centred at u = 0.32 that adds at most 35% white and fades to about a third
        // of that 0.12 away.
        c = mix(c, rgb(255, 255, 255), 0.35 * std::exp(-std::pow((u - 0.32) / 0.12, 2.0)));
        // The two hinges where the spine meets the covers.
        if ((u > 0.085 && u < 0.1) || (u > 0.9 && u < 0.915))
            c = scaled(c, 0.8);
        else if ((u >= 0.1 && u < 0.115) || (u > 0.885 && u <= 0.9))
            c = mix(c, rgb(255, 255, 255), 0.3);
        // Comes last, so the flat rim replaces all shading beneath it. On 128 columns it takes
        // four columns at each side.
        if (u < 0.035 || u > 0.965) c = rim;
        return Rgba{c};
    });
}

void draw_spacer_face(gfx::Surface& surface, Skin skin) {
    const double w = surface.width();
    const double h = surface.height();
    // Rounded to a whole row so that the bend is a sharp line: a height of 256 gives 227 and
    // leaves 29 rows for the foot, a height of 190 gives 168 and leaves 22.
    const double fold = std::round(h * 0.885);
    const double radius = w * 0.2;
    const Rgb metal = skin == Skin::sky_blue ? rgb(206, 213, 222) : rgb(210, 174, 96);
    const Noise noise(5101);
    shade_pixels(surface, [&](int x, int y) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        if (py >= fold) {
            // The foot of the L, seen from a little above: lit top face, dark front edge.
            const double t = (py - fold) / (h - fold);
            Rgb c = mix(lifted(metal, 24), scaled(metal, 0.78), t);
            // x and y are swapped on purpose: the strokes run across the foot, while those on the
            // upright run up and down.
            c = brushed_metal(noise, c, y, x);
            // Replaces the colour instead of shading it, so the crease under the upright is one
            // even dark line without strokes.
            if (py < fold + 1.5) c = scaled(metal, 0.45);
            if (t > 0.8) c = scaled(c, 0.7);
            return Rgba{c};
        }
        // The rectangle reaches two radii below the fold, so its lower corners curve out of sight
        // and only the upper ones look round. The foot has already returned above, opaque and over
        // the full width.
        const double d = rounded_rect_distance(px, py, 1, 0, w - 2, fold + radius * 2, radius);
        Rgb c = scaled(brushed_metal(noise, metal, x, y), side_light(px / w));
        c = scaled(c, 1.0 - 0.08 * (py / fold));
        // The edge is whitened before the shadows are applied, so the left and top edges stay
        // bright while the right one ends up dark.
        if (d > -2.5) c = mix(c, rgb(255, 255, 255), 0.35);  // rolled edge
        if (px > w - 4) c = scaled(c, 0.72);                 // right edge in shadow
        if (py > fold - 4) c = scaled(c, 0.9);               // the bend
        return Rgba{c, coverage_from_distance(d)};
    });
    gfx::Canvas canvas(surface);
    const double foot_mid = fold + (h - fold) * 0.45;
    // The radius follows the depth of the foot but never drops below 2 pixels, so that the slot
    // line still has a head to lie on.
    const double screw = std::max(2.0, (h - fold) * 0.18);
    const gfx::Color screw_colour = to_color(scaled(metal, 0.55));
    for (double sx : {w * 0.27, w * 0.73}) {
        canvas.fill_ellipse(gfx::RectF(sx - screw, foot_mid - screw, 2 * screw, 2 * screw), screw_colour);
        canvas.draw_line({sx - screw * 0.7, foot_mid}, {sx + screw * 0.7, foot_mid}, to_color(lifted(metal, 20)), 1);
    }
}

// Each pixel belongs to the sill, the portal or the frame, tested in that order. The sill comes
// first because it runs square and opaque across the full width, whatever the arch distances say
// there.
void draw_star_gate_face(gfx::Surface& surface, Skin skin) {
    const double w = surface.width();
    const double h = surface.height();
    const double frame = 6;
    const double sill = 10;
    const Rgb frame_colour = skin == Skin::sky_blue ? rgb(92, 130, 188) : rgb(200, 160, 78);
    const Rgb glow = skin == Skin::sky_blue ? rgb(104, 166, 236) : rgb(140, 70, 186);
    const Rgb depth = skin == Skin::sky_blue ? rgb(14, 28, 84) : rgb(10, 6, 24);
    const Noise stars(5201);
    shade_pixels(surface, [&](int x, int y) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        const double outer = arch_distance(px, py, 0, 0, w, h);
        // The opening is inset by the frame at the sides and top and ends exactly on the sill: for
        // a height of 250 it starts at 6, is 234 high and stops at 240.
        const double inner = arch_distance(px, py, frame, frame, w - 2 * frame, h - sill - frame);
        if (py > h - sill) {
            const double t = (py - (h - sill)) / sill;
            Rgb c = mix(lifted(frame_colour, 40), scaled(frame_colour, 0.6), t);
            return Rgba{c};
        }
        // The limit is 0.5 and not 0 so that pixels cut by the edge come in here too, where
        // coverage blends the portal with the dark inner rim.
        if (inner < 0.5) {
            // The portal: a swirl of light deep inside.
            const double dx = (px - w / 2) / (w / 2);
            const double dy = (py - h * 0.5) / (h * 0.5);
            const double r = std::sqrt(dx * dx * 0.8 + dy * dy);
            const double angle = std::atan2(dy, dx);
            // Three arms that wind as r grows. The factor on angle must be a whole number: atan2
            // jumps by a full turn on the left side, and only whole multiples of that leave the
            // sine without a seam.
            const double swirl = 0.5 + 0.5 * std::sin(angle * 3 + r * 9.0);
            // The glow at the centre reaches the full depth colour at r of about 0.95, and the
            // swirl fades out at r = 1, so the outer parts stay dark.
            Rgb c = mix(glow, depth, std::clamp(r * 1.05, 0.0, 1.0));
            c = lifted(c, swirl * 18.0 * (1 - std::min(r, 1.0)));
            // Stars are scattered by cells of 5 by 5 pixels, at most one star to a cell. One noise
            // value decides whether the cell has a star, two more pick its column and row from 0
            // to 4, and another sets its brightness between 55% and 100% white. Swapped and
            // shifted arguments draw these values from the one generator.
            const int cell = 5;
            const int gx = x / cell;
            const int gy = y / cell;
            if (stars.at(gx, gy) > 0.84 && x % cell == static_cast<int>(stars.at(gy, gx) * cell) &&
                y % cell == static_cast<int>(stars.at(gx + 7, gy) * cell))
                c = mix(c, rgb(255, 255, 255), 0.55 + 0.45 * stars.at(gy, gx + 3));
            const double edge = coverage_from_distance(inner);
            Rgb rim = scaled(frame_colour, 0.55);
            return Rgba{mix(rim, c, edge)};
        }
        // The frame, lit from the upper left.
        const double across = std::clamp(-outer / frame, 0.0, 1.0);
        Rgb c = scaled(frame_colour, 0.75 + 0.45 * (1 - across) * side_light(px / w));
        if (across > 0.75) c = scaled(c, 0.8);
        return Rgba{c, coverage_from_distance(outer)};
    });
}

void draw_launch_face(gfx::Surface& surface, Skin skin) {
    const double w = surface.width();
    // This skin needs only a profile across the width, so it returns before the plate is painted.
    // On 50 columns each side gets three green columns and then two pale ones.
    if (skin == Skin::sky_blue) {
        // One row, stretched over the whole item.
        shade_pixels(surface, [&](int x, int) {
            const double u = (x + 0.5) / w;
            Rgb c = scaled(rgb(226, 244, 216), 0.92 + 0.08 * std::sin(pi * u));
            if (u < 0.07 || u > 0.93)
                c = rgb(88, 164, 92);
            else if (u < 0.1 || u > 0.9)
                c = rgb(250, 255, 246);
            else if (std::abs(u - 0.5) > 0.37)
                c = scaled(c, 0.95);
            return Rgba{c};
        });
        return;
    }
    paint_plate(surface, launch_plate(skin));
    gfx::Canvas canvas(surface);
    const double h = surface.height();
    // On a 90 by 900 face s is 27 and cy is 594, so the triangle spans x from 26.1 to 72 and y
    // from 567 to 621. At 22% opacity it stays a faint mark on the plate.
    const double cy = h * 0.66;
    const double s = w * 0.3;
    const std::array<gfx::PointF, 3> play{{{w / 2 - s * 0.7, cy - s}, {w / 2 - s * 0.7, cy + s}, {w / 2 + s, cy}}};
    canvas.fill_polygon(play, gfx::make_color(176, 136, 58), 0.22);
}

void draw_program_launch_face(gfx::Surface& surface, Skin skin) {
    paint_plate(surface, launch_plate(skin));
    gfx::Canvas canvas(surface);
    const double w = surface.width();
    const double h = surface.height();
    // On a 50 by 270 face the rocket is 51.3 long. Its nose is at 151.2, its flame ends near 204.6
    // and its fins reach from about 7.6 to 42.4, just inside the inner line of the plate.
    draw_rocket(canvas, w / 2, h * 0.56, h * 0.19, skin);
}

void draw_book_spine(gfx::Surface& surface, Skin skin) {
    const double w = surface.width();
    const double h = surface.height();
    const Rgb cloth = skin == Skin::sky_blue ? rgb(218, 200, 162) : rgb(230, 218, 192);
    const Rgb band = skin == Skin::sky_blue ? rgb(38, 58, 106) : rgb(112, 28, 34);
    const Rgb line = skin == Skin::sky_blue ? rgb(226, 214, 180) : rgb(212, 172, 84);
    const Noise noise(5401);
    struct Band {
        double top;
        double bottom;
    };
    // Fractions of the height, so the bands move with the size: at 900 rows the first runs from
    // 16.2 to 46.8. They must not overlap, since a later band would paint over an earlier one.
    const std::array<Band, 3> bands{{{0.018, 0.052}, {0.862, 0.896}, {0.922, 0.956}}};
    shade_pixels(surface, [&](int x, int y) {
        const double u = (x + 0.5) / w;
        const double v = (y + 0.5) / h;
        // Linen: a fine weave with slubs.
        const double weave = (std::sin(x * 2.4) * std::sin(y * 2.4)) * 0.5;
        // The low factor on x and the high one on y make slubs about eight pixels long and under a
        // pixel thick, like uneven threads lying across the spine.
        const double slub = noise.value(x * 0.12, y * 1.3) - 0.5;
        Rgb c = lifted(cloth, weave * 7.0 + slub * 14.0);
        for (const Band& b : bands) {
            if (v >= b.top && v < b.bottom) {
                const double t = (v - b.top) / (b.bottom - b.top);
                // Starts again from the band colour, so the slubs of the cloth do not show
                // through; only the weave is kept. The sine takes brightness from 0.8 at the edges
                // to 1.2 in the middle, which makes the band look raised.
                c = scaled(lifted(band, weave * 5.0), 0.8 + 0.4 * std::sin(pi * t));
            }
            // gap is 3 pixels as a fraction of the height. Each line covers the stretch from 1.2
            // to 3 pixels outside a band, leaving a strip of cloth between them: above a band that
            // starts at 16.2 it fills rows 13 and 14.
            const double gap = 3.0 / h;
            if ((v >= b.top - gap && v < b.top - gap * 0.4) || (v >= b.bottom + gap * 0.4 && v < b.bottom + gap))
                c = line;
        }
        // The rounded back of the book.
        c = scaled(c, 0.74 + 0.3 * std::pow(std::sin(pi * u), 0.5));
        // This highlight and the rounding before it come after the bands, so cloth, bands and
        // lines all bend together.
        c = mix(c, rgb(255, 255, 255), 0.18 * std::exp(-std::pow((u - 0.33) / 0.14, 2.0)));
        if (v < 0.006 || v > 0.994) c = scaled(c, 0.7);
        return Rgba{c};
    });
}

}  // namespace artwork
