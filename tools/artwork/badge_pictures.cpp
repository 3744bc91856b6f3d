/*
 * Each painter clears its surface to transparent and then draws through a Canvas from back to
 * front, so later shapes cover the joints and ends of earlier ones. Horizontal positions mostly
 * follow the surface width, while many vertical positions are fixed pixels, so a surface needs a
 * height that suits them. The skin changes colours only, never shapes. Nothing is kept between
 * calls.
 */
#include "tools/artwork/badge_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gfx/canvas.h"
#include "tools/artwork/pixels.h"
#include "tools/artwork/shapes.h"

namespace artwork {

namespace gfx = platform::gfx;

namespace {

gfx::Color outline_for(Skin skin) {
    return skin == Skin::sky_blue ? gfx::make_color(40, 40, 52) : gfx::make_color(20, 16, 8);
}

gfx::Color metal_for(Skin skin) {
    return skin == Skin::sky_blue ? gfx::make_color(214, 56, 48) : gfx::make_color(212, 170, 80);
}

}  // namespace

void draw_mark_badge(gfx::Surface& surface, Skin skin) {
    clear_transparent(surface);
    gfx::Canvas canvas(surface);
    const double w = surface.width();
    const double h = surface.height();
    // A tag hanging from the board, pointing down.
    const std::array<gfx::PointF, 5> tag{{{3, 0.5}, {w - 3, 0.5}, {w - 3, h - 7}, {w / 2, h - 0.8}, {3, h - 7}}};
    const gfx::Color red = skin == Skin::sky_blue ? gfx::make_color(222, 40, 46) : gfx::make_color(190, 24, 32);
    canvas.fill_polygon(tag, red);
    const std::array<gfx::PointF, 4> shine{{{4.5, 1.5}, {w - 4.5, 1.5}, {w - 4.5, 7}, {4.5, 7}}};
    canvas.fill_polygon(shine, gfx::white, 0.22);
    // The outline is drawn as a polyline, so the first corner is repeated as a sixth point.
    // Without it the left side, from {3, h - 7} back up to {3, 0.5}, would stay open.
    std::array<gfx::PointF, 6> closed{};
    std::copy(tag.begin(), tag.end(), closed.begin());
    closed[5] = tag[0];
    const gfx::Color edge = skin == Skin::sky_blue ? gfx::make_color(120, 14, 20) : gfx::make_color(214, 172, 82);
    canvas.draw_polyline(closed, edge, 1.3);
    const gfx::Color star = skin == Skin::sky_blue ? gfx::white : gfx::make_color(250, 220, 120);
    // The centre lies above half height because the tag's body stops at h - 7 and only the tip
    // reaches further down.
    fill_star(canvas, w / 2, h * 0.43, 7.5, 3.1, star);
}

void draw_alarm_badge(gfx::Surface& surface, Skin skin) {
    clear_transparent(surface);
    gfx::Canvas canvas(surface);
    const double w = surface.width();
    const gfx::Color outline = outline_for(skin);
    const gfx::Color bell = metal_for(skin);
    // Legs, bells, then the round body over them.
    canvas.draw_line({w * 0.3, 19}, {w * 0.2, 23.2}, outline, 2);
    canvas.draw_line({w * 0.7, 19}, {w * 0.8, 23.2}, outline, 2);
    canvas.fill_ellipse(gfx::RectF(0.5, 1.5, 7, 7), bell);
    canvas.frame_ellipse(gfx::RectF(0.5, 1.5, 7, 7), outline, 1);
    canvas.fill_ellipse(gfx::RectF(w - 7.5, 1.5, 7, 7), bell);
    canvas.frame_ellipse(gfx::RectF(w - 7.5, 1.5, 7, 7), outline, 1);
    canvas.fill_rect(gfx::RectF(w / 2 - 1, 2, 2, 3), outline);
    // The body is a circle as wide as the surface less 2 and starting at y = 5, so it ends at w +
    // 3: a width of 20 needs at least 23 rows.
    const gfx::RectF body(1, 5, w - 2, w - 2);
    canvas.fill_ellipse(body, bell);
    // Inset by 2 on each side and sharing the body's centre, the pale face leaves an even ring of
    // metal. The outline follows after it.
    canvas.fill_ellipse(gfx::RectF(3, 7, w - 6, w - 6), gfx::make_color(255, 252, 240));
    canvas.frame_ellipse(body, outline, 1.2);
    const double cx = w / 2;
    // This is the centre of both circles, 5 plus the body's radius, so the hands turn about the
    // middle of the face.
    const double cy = 5 + (w - 2) / 2;
    canvas.draw_line({cx, cy}, {cx, cy - 4.5}, outline, 1.4);
    canvas.draw_line({cx, cy}, {cx + 3.3, cy + 1.2}, outline, 1.4);
    // Drawn last so that the hub covers the point where the two hands meet.
    canvas.fill_ellipse(gfx::RectF(cx - 1, cy - 1, 2, 2), gfx::make_color(200, 30, 30));
}

void draw_lock_badge(gfx::Surface& surface, Skin skin) {
    clear_transparent(surface);
    gfx::Canvas canvas(surface);
    const double w = surface.width();
    const gfx::Color outline = outline_for(skin);
    // Shackle: an arch of steel above the body.
    const gfx::Color steel = gfx::make_color(150, 156, 168);
    std::array<gfx::PointF, 14> arch{};
    for (int i = 0; i < 14; ++i) {
        // Dividing by 13, not 14, makes the last of the 14 points reach the full half turn, so the
        // arch runs from w / 2 - 5 to w / 2 + 5.
        const double a = 3.14159265 * i / 13;
        arch[i] = {w / 2 - 5 * std::cos(a), 11 - 7.5 * std::sin(a)};
    }
    // The two ends move down from y = 11 to 13, below the top edge of the body, which is painted
    // later and hides them.
    arch.front().y = 13;
    arch.back().y = 13;
    // The same path is stroked twice: 4.2 wide in the outline colour, then 2.2 in steel, which
    // leaves 1 pixel of outline on either side.
    canvas.draw_polyline(arch, outline, 4.2);
    canvas.draw_polyline(arch, steel, 2.2);
    const gfx::RectF body(1, 11, w - 2, 13.5);
    fill_rounded_shaded(canvas, body, 2.5, [&](double t) {
        const Rgb top = skin == Skin::sky_blue ? rgb(250, 214, 100) : rgb(236, 204, 128);
        const Rgb bottom = skin == Skin::sky_blue ? rgb(204, 146, 30) : rgb(170, 128, 50);
        return mix(top, bottom, t);
    });
    canvas.frame_rounded_rect(body, 2.5, outline, 1.2);
    // The round part of the keyhole reaches down to y = 18.5 and the slot starts at 17.5, so the
    // two overlap without a gap.
    canvas.fill_ellipse(gfx::RectF(w / 2 - 2, 14.5, 4, 4), outline);
    const std::array<gfx::PointF, 3> slot{{{w / 2 - 1.1, 17.5}, {w / 2 + 1.1, 17.5}, {w / 2, 21.5}}};
    canvas.fill_polygon(slot, outline);
}

void draw_monitor_badge(gfx::Surface& surface, Skin skin) {
    clear_transparent(surface);
    gfx::Canvas canvas(surface);
    const double w = surface.width();
    const gfx::Color outline = outline_for(skin);
    const gfx::Color casing = skin == Skin::sky_blue ? gfx::make_color(70, 80, 96) : gfx::make_color(40, 38, 36);
    const gfx::Color trim = skin == Skin::sky_blue ? gfx::make_color(200, 210, 224) : gfx::make_color(212, 170, 80);
    // Stand and foot.
    const std::array<gfx::PointF, 4> stand{{{w / 2 - 2.5, 17}, {w / 2 + 2.5, 17}, {w / 2 + 4, 22}, {w / 2 - 4, 22}}};
    // The stand starts at y = 17 and the casing, painted later, reaches 18.5, so the joint is
    // hidden. At the other end the stand runs half a pixel into the foot.
    canvas.fill_polygon(stand, casing);
    canvas.fill_rounded_rect(gfx::RectF(w / 2 - 8, 21.5, 16, 3), 1.5, casing);
    canvas.frame_rounded_rect(gfx::RectF(w / 2 - 8, 21.5, 16, 3), 1.5, trim, 0.8);
    // Casing and screen.
    const gfx::RectF frame(0.5, 0.5, w - 1, 18);
    canvas.fill_rounded_rect(frame, 2.5, casing);
    canvas.frame_rounded_rect(frame, 2.5, trim, 1);
    const gfx::RectF screen(3, 3, w - 6, 13);
    fill_rounded_shaded(canvas, screen, 1, [&](double t) {
        return skin == Skin::sky_blue ? mix(rgb(120, 200, 255), rgb(30, 110, 200), t)
                                      : mix(rgb(70, 70, 80), rgb(16, 16, 22), t);
    });
    // An open eye watching the other folder.
    const double cx = w / 2;
    // Halfway down the screen, which spans y = 3 to 16.
    const double cy = 9.5;
    std::array<gfx::PointF, 24> eye{};
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * 3.14159265 * i / 24;
        // Multiplying the sine by its own absolute value keeps its sign but flattens the curve
        // near the corners, which makes them pointed. At i = 2, or 30 degrees, the height is 4.6 *
        // 0.25 = 1.15, where a plain ellipse would have 2.3.
        eye[i] = {cx + 8.5 * std::cos(a), cy + 4.6 * std::sin(a) * std::abs(std::sin(a))};
    }
    canvas.fill_polygon(eye, gfx::white);
    const gfx::Color iris = skin == Skin::sky_blue ? gfx::make_color(30, 90, 170) : gfx::make_color(200, 150, 50);
    canvas.fill_ellipse(gfx::RectF(cx - 3.3, cy - 3.3, 6.6, 6.6), iris);
    canvas.fill_ellipse(gfx::RectF(cx - 1.5, cy - 1.5, 3, 3), outline);
    canvas.fill_ellipse(gfx::RectF(cx + 0.3, cy - 2.3, 1.4, 1.4), gfx::white);
}

}  // namespace artwork
