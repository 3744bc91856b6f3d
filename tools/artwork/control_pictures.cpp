/*
 * Paints the controls in one look, each function filling the whole surface it is given. The
 * coloured ones begin by fetching the look's palette, except the popup, which has its own colours;
 * most then lay an opaque ground and build shadow, face, rim and symbol over it, so the order of
 * the calls decides what stays visible. Bars and the popup are computed pixel by pixel instead.
 * The masks share no colours with the pads: they test each pixel's offset from the surface centre,
 * so a mask fits its pad only when both surfaces have the same size.
 */
#include "tools/artwork/control_pictures.h"

#include <array>
#include <cmath>

#include "platform/gfx/canvas.h"
#include "tools/artwork/control_palette.h"
#include "tools/artwork/pixels.h"
#include "tools/artwork/shapes.h"

namespace artwork {

namespace gfx = platform::gfx;

namespace {

// The side bar background near its top, where the pads and buttons sit.
Rgb panel_near_top(const ControlPalette& p) { return mix(p.panel_top, p.panel_bottom, 0.12); }

// Covering every pixel first matters because the rounded shapes painted later leave their corners
// showing this colour.
void fill_panel(gfx::Canvas& canvas, const gfx::Surface& surface, Rgb colour) {
    canvas.fill_rect(gfx::RectF(0, 0, surface.width(), surface.height()), to_color(colour));
}

// The shadow goes first, shifted half a pixel right and 1.5 down, so the face hides all but a thin
// lower edge. Pressing swaps the ends of the gradient, which makes the face look sunken, and
// overrides the hover tint; the rim still follows hover.
void raised_face(gfx::Canvas& canvas, const gfx::RectF& rect, double radius, const ControlPalette& p, bool hover,
                 bool pressed) {
    const Rgb top = pressed ? p.face_bottom : (hover ? mix(p.face_top, p.hover, 0.6) : p.face_top);
    const Rgb bottom = pressed ? p.face_top : (hover ? mix(p.face_bottom, p.hover, 0.4) : p.face_bottom);
    canvas.fill_rounded_rect(gfx::RectF(rect.x + 0.5, rect.y + 1.5, rect.width, rect.height), radius, gfx::black, 0.25);
    fill_rounded_shaded(canvas, rect, radius, [&](double t) { return mix(top, bottom, t); });
    canvas.frame_rounded_rect(rect, radius, to_color(hover ? p.accent : p.edge), hover ? 1.5 : 1.0);
}

void fill_triangle(gfx::Canvas& canvas, gfx::PointF a, gfx::PointF b, gfx::PointF c, Rgb colour) {
    const std::array<gfx::PointF, 3> points{{a, b, c}};
    canvas.fill_polygon(points, to_color(colour));
}

// Black where the region is, white elsewhere, decided per pixel so that
// neighbouring regions never share a pixel.
void paint_mask(gfx::Surface& surface, bool (*inside)(double dx, double dy, PadRegion), PadRegion region) {
    // Offsets run from the exact middle to pixel centres, which keeps the regions symmetric: a
    // width of 4 gives -1.5, -0.5, 0.5 and 1.5.
    const double cx = surface.width() / 2.0;
    const double cy = surface.height() / 2.0;
    shade_pixels(surface, [&](int x, int y) {
        const bool hit = inside(x + 0.5 - cx, y + 0.5 - cy, region);
        return Rgba{hit ? rgb(0, 0, 0) : rgb(255, 255, 255)};
    });
}

// Pixels on a diagonal go to top or bottom, because those use >= where left and right use >. At
// (-3, -3) top accepts and left refuses. The exact centre, which a pixel hits when both sizes are
// odd, belongs to no region.
bool in_pan_region(double dx, double dy, PadRegion region) {
    switch (region) {
    case PadRegion::top: return dy < 0 && -dy >= std::abs(dx);
    case PadRegion::bottom: return dy > 0 && dy >= std::abs(dx);
    case PadRegion::left: return dx < 0 && -dx > std::abs(dy);
    case PadRegion::right: return dx > 0 && dx > std::abs(dy);
    }
    return false;
}

// The horizontal offset plays no part, and left and right are empty. With an odd height the middle
// row has dy = 0 and stays white in both masks.
bool in_zoom_region(double, double dy, PadRegion region) {
    return region == PadRegion::top ? dy < 0 : region == PadRegion::bottom ? dy > 0 : false;
}

}  // namespace

void draw_side_bar_base(gfx::Surface& surface, Skin skin) {
    const ControlPalette p = control_palette(skin);
    const double h = surface.height();
    shade_pixels(surface, [&](int x, int y) {
        // Sampling at the row's centre keeps the gradient symmetric: with 100 rows it runs from
        // 0.005 to 0.995.
        Rgb c = mix(p.panel_top, p.panel_bottom, (y + 0.5) / h);
        // The edge line and the highlight next to it replace the gradient, so they have to come
        // after it.
        if (x == 0) c = p.edge;
        if (x == 1) c = mix(c, rgb(255, 255, 255), skin == Skin::sky_blue ? 0.7 : 0.08);
        return Rgba{c};
    });
}

void draw_top_bar_base(gfx::Surface& surface, Skin skin) {
    const ControlPalette p = control_palette(skin);
    const int h = surface.height();
    shade_pixels(surface, [&](int, int y) {
        Rgb c = mix(p.panel_top, p.panel_bottom, (y + 0.5) / h);
        // The dark line lies at the bottom here and the highlight at the top. On a surface one row
        // high both apply, giving a lightened edge colour.
        if (y == h - 1) c = p.edge;
        if (y == 0) c = mix(c, rgb(255, 255, 255), skin == Skin::sky_blue ? 0.7 : 0.08);
        return Rgba{c};
    });
}

void draw_bar_button(gfx::Surface& surface, Skin skin, BarPanel panel, ToggleLook look) {
    const ControlPalette p = control_palette(skin);
    gfx::Canvas canvas(surface);
    fill_panel(canvas, surface, panel_near_top(p));
    // The measures are fixed, not taken from the surface; with its shadow the face needs about 31
    // x 31 pixels.
    raised_face(canvas, gfx::RectF(2, 2, 28, 27), 5, p, look.hover, false);
    // A little window; the bar it stands for is filled when shown.
    const gfx::RectF window(7, 8, 18, 15);
    canvas.fill_rect(window, to_color(skin == Skin::sky_blue ? rgb(255, 255, 255) : rgb(30, 30, 34)));
    // Both bars share the window's outer edges: the side one spans 19 to 25, ending at 7 + 18, and
    // the top one spans 8 to 13. The dividing lines below use the same 19 and 13, so these numbers
    // change together.
    const gfx::RectF bar = panel == BarPanel::side ? gfx::RectF(19, 8, 6, 15) : gfx::RectF(7, 8, 18, 5);
    if (look.on) {
        canvas.fill_rect(bar, to_color(p.accent));
    } else {
        // A hidden bar keeps a faint tint, so its place can still be seen.
        canvas.fill_rect(bar, to_color(p.glyph), 0.15);
    }
    // Framing after the fill lets the outline cover the bar's outer edges.
    canvas.frame_rect(window, to_color(p.glyph), 1.5);
    if (panel == BarPanel::side)
        canvas.draw_line({19, 8}, {19, 23}, to_color(p.glyph), 1);
    else
        canvas.draw_line({7, 13}, {25, 13}, to_color(p.glyph), 1);
}

void draw_pan_pad(gfx::Surface& surface, Skin skin, bool pressed) {
    const ControlPalette p = control_palette(skin);
    gfx::Canvas canvas(surface);
    fill_panel(canvas, surface, panel_near_top(p));
    // Only the width is read, so the pad expects a square surface.
    const double w = surface.width();
    const double c = w / 2;
    canvas.fill_ellipse(gfx::RectF(3, 4, w - 5, w - 5), gfx::black, 0.3);
    const gfx::RectF disc(2, 2, w - 5, w - 5);
    // The gradient comes from drawing the whole disc once per row, each time clipped to that row
    // and in its own colour. For a width of 64 the rows run from 2 to 60 and t from 0 to 58/59.
    // Each clip must be popped before the next row, or the bands would cut each other away.
    for (int y = 2; y < w - 3; ++y) {
        const double t = (y - 2) / (w - 5);
        canvas.push_clip(gfx::RectF(0, y, w, 1));
        canvas.fill_ellipse(disc,
                            to_color(pressed ? mix(p.face_bottom, p.face_top, t) : mix(p.face_top, p.face_bottom, t)));
        canvas.pop_clip();
    }
    canvas.frame_ellipse(disc, to_color(pressed ? p.accent : p.edge), pressed ? 2 : 1.5);
    // The hub is 13 across and starts at c - 7, so its centre is c - 0.5, the same as the disc's.
    canvas.fill_ellipse(gfx::RectF(c - 7, c - 7, 13, 13), to_color(mix(p.face_bottom, p.edge, 0.5)));
    const Rgb arrow = pressed ? p.accent : p.glyph;
    const double near = 11;
    const double far = 24;
    const double half = 7;
    // The disc's centre is c - 0.5, not c, which is why the arrows pointing down and right take 1
    // off their distances: the upper tip at c - 24 and the lower at c + 23 are both 23.5 away from
    // it.
    fill_triangle(canvas, {c - half, c - near}, {c + half, c - near}, {c - 0.5, c - far}, arrow);
    fill_triangle(canvas, {c - half, c + near - 1}, {c + half, c + near - 1}, {c - 0.5, c + far - 1}, arrow);
    fill_triangle(canvas, {c - near, c - half}, {c - near, c + half - 1}, {c - far, c - 0.5}, arrow);
    fill_triangle(canvas, {c + near - 1, c - half}, {c + near - 1, c + half - 1}, {c + far - 1, c - 0.5}, arrow);
}

void draw_pan_mask(gfx::Surface& surface, PadRegion region) { paint_mask(surface, in_pan_region, region); }

void draw_zoom_pad(gfx::Surface& surface, Skin skin, bool pressed) {
    const ControlPalette p = control_palette(skin);
    gfx::Canvas canvas(surface);
    fill_panel(canvas, surface, panel_near_top(p));
    const double w = surface.width();
    const double h = surface.height();
    // Its centre lies half a pixel left of and above the surface's, so the divider and the symbols
    // below subtract 0.5 as well.
    const gfx::RectF capsule(8, 2, w - 17, h - 5);
    canvas.fill_rounded_rect(gfx::RectF(9, 4, w - 17, h - 5), 18, gfx::black, 0.3);
    fill_rounded_shaded(canvas, capsule, 18, [&](double t) {
        return pressed ? mix(p.face_bottom, p.face_top, t) : mix(p.face_top, p.face_bottom, t);
    });
    canvas.frame_rounded_rect(capsule, 18, to_color(pressed ? p.accent : p.edge), pressed ? 2 : 1.5);
    // The line stops 6 pixels short of the capsule on both sides: 14 against 8, and w - 15 against
    // w - 9.
    canvas.draw_line({14, h / 2 - 0.5}, {w - 15, h / 2 - 0.5}, to_color(p.edge), 1);
    const Rgb glyph = pressed ? p.accent : p.glyph;
    const double cx = w / 2 - 0.5;
    // Plus above: fewer, larger tiers; minus below: more tiers.
    canvas.fill_rect(gfx::RectF(cx - 9, 15, 18, 4), to_color(glyph));
    // Spanning 8 to 26, this stroke shares its middle, 17, with the crossing one at 15 to 19. The
    // minus has its middle at h - 17, the same distance from the other end.
    canvas.fill_rect(gfx::RectF(cx - 2, 8, 4, 18), to_color(glyph));
    canvas.fill_rect(gfx::RectF(cx - 9, h - 19, 18, 4), to_color(glyph));
}

void draw_zoom_mask(gfx::Surface& surface, PadRegion region) { paint_mask(surface, in_zoom_region, region); }

void draw_icon_toggle(gfx::Surface& surface, Skin skin, ToggleLook look) {
    const ControlPalette p = control_palette(skin);
    gfx::Canvas canvas(surface);
    fill_panel(canvas, surface, panel_near_top(p));
    const double w = surface.width();
    // The face stretches with the width, but the icon and switch inside it are fixed, and the
    // switch ends at x = 58.
    raised_face(canvas, gfx::RectF(2, 2, w - 5, 27), 6, p, look.hover, false);
    // A small picture icon: a frame with a sun and a hill.
    const gfx::RectF icon(8, 7, 20, 17);
    canvas.fill_rect(icon, to_color(look.on ? rgb(180, 222, 255) : mix(p.face_bottom, p.glyph, 0.25)));
    if (look.on) {
        // The hill's base matches the icon's lower corners, 8 and 28 at y = 24; the frame drawn
        // afterwards tidies that edge.
        const std::array<gfx::PointF, 3> hill{{{8, 24}, {18, 14}, {28, 24}}};
        canvas.fill_polygon(hill, to_color(rgb(70, 160, 80)));
        canvas.fill_ellipse(gfx::RectF(20, 9, 5, 5), to_color(rgb(255, 190, 40)));
    }
    canvas.frame_rect(icon, to_color(p.glyph), 1.5);
    // The switch: knob to the right and lit when on.
    const gfx::RectF track(34, 10, 24, 12);
    canvas.fill_rounded_rect(track, 6, to_color(look.on ? p.accent : mix(p.glyph, p.face_bottom, 0.6)));
    canvas.frame_rounded_rect(track, 6, to_color(p.edge), 1);
    // The knob is half the track's width, so its two positions, 34 to 46 and 46 to 58, fill one
    // end each without overlapping.
    const double knob_x = look.on ? 46 : 34;
    canvas.fill_ellipse(gfx::RectF(knob_x, 10, 12, 12), gfx::white);
    canvas.frame_ellipse(gfx::RectF(knob_x, 10, 12, 12), to_color(p.edge), 1);
}

void draw_list_entry(gfx::Surface& surface, Skin skin, EntryGroup group, EntryState state) {
    const ControlPalette p = control_palette(skin);
    gfx::Canvas canvas(surface);
    const double w = surface.width();
    const double h = surface.height();
    // The group decides the colour of the selection and its mark; the hover background is the same
    // for both groups.
    const Rgb accent = group == EntryGroup::attribute ? p.accent : p.second_accent;
    const Rgb base = panel_near_top(p);
    Rgb top = mix(base, rgb(255, 255, 255), skin == Skin::sky_blue ? 0.45 : 0.05);
    Rgb bottom = base;
    if (state == EntryState::hover) {
        top = mix(p.hover, rgb(255, 255, 255), 0.3);
        bottom = p.hover;
    } else if (state == EntryState::selected) {
        const double strength = skin == Skin::sky_blue ? 0.35 : 0.45;
        // The top takes only 70 percent of the tint, so a selected entry deepens downward: 0.245
        // to 0.35 in the sky look.
        top = mix(base, accent, strength * 0.7);
        bottom = mix(base, accent, strength);
    }
    canvas.fill_gradient(gfx::RectF(0, 0, w, h), to_color(top), to_color(bottom), gfx::GradientDirection::vertical);
    canvas.fill_rect(gfx::RectF(0, h - 1, w, 1), to_color(mix(base, p.edge, 0.6)));
    // The stripe covers x 0 to 2 and the choice mark begins at 3, so they do not touch.
    if (group == EntryGroup::text_kind) canvas.fill_rect(gfx::RectF(0, 0, 2, h), to_color(accent));
    // The choice mark left of the label.
    const double r = 3.5;
    // The mark is centred on x = 6.5 and ends at 10. A label starting at 0.6 x height clears it
    // from a height of 17 upward, where it begins at 10.2.
    const gfx::RectF dot(6.5 - r, h / 2 - r, 2 * r, 2 * r);
    canvas.fill_ellipse(dot, to_color(skin == Skin::sky_blue ? rgb(255, 255, 255) : rgb(20, 20, 22)));
    // The filled dot has the same centre but a radius of 2.5, leaving a ring of the ground colour
    // inside the outline.
    if (state == EntryState::selected) canvas.fill_ellipse(gfx::RectF(4, h / 2 - 2.5, 5, 5), to_color(accent));
    canvas.frame_ellipse(dot, to_color(state == EntryState::selected ? accent : p.edge), 1);
}

void draw_popup_back(gfx::Surface& surface, Skin skin) {
    const double w = surface.width();
    const double h = surface.height();
    const bool sky = skin == Skin::sky_blue;
    const Rgb top = sky ? rgb(252, 253, 255) : rgb(44, 43, 48);
    const Rgb bottom = sky ? rgb(218, 232, 250) : rgb(14, 14, 16);
    const Rgb frame = sky ? rgb(110, 150, 204) : rgb(170, 136, 64);
    shade_pixels(surface, [&](int x, int y) {
        const double u = (x + 0.5) / w;
        const double v = (y + 0.5) / h;
        Rgb c = mix(top, bottom, v);
        // A faint diagonal sheen across the upper part.
        c = lifted(c, (sky ? 6.0 : 8.0) * std::exp(-std::pow((u + v - 0.6) / 0.25, 2.0)));
        // Counts pixels to the nearest border, starting at 0: values 0 to 2 form the frame and 3
        // the thin inner line. Since this comes after the sheen, the frame keeps one flat colour.
        // A side of 6 pixels or fewer would be all frame.
        const int edge = std::min(std::min(x, y), std::min(surface.width() - 1 - x, surface.height() - 1 - y));
        if (edge < 3)
            c = frame;
        else if (edge < 4)
            c = mix(c, sky ? rgb(255, 255, 255) : rgb(90, 80, 60), 0.6);
        return Rgba{c};
    });
}

void draw_answer_button(gfx::Surface& surface, Skin skin, Answer answer, bool pressed) {
    const ControlPalette p = control_palette(skin);
    gfx::Canvas canvas(surface);
    // This fill doubles as the rim: the face is inset by one pixel and rounded, so the edge colour
    // stays visible around it and at the corners without a separate outline.
    fill_panel(canvas, surface, p.edge);
    const double w = surface.width();
    const double h = surface.height();
    const gfx::RectF face(1, 1, w - 2, h - 2);
    // Swapped ends when pressed, as on the pads, and the mark brightens too.
    const Rgb top = pressed ? p.face_bottom : p.face_top;
    const Rgb bottom = pressed ? p.face_top : p.face_bottom;
    fill_rounded_shaded(canvas, face, 4, [&](double t) { return mix(top, bottom, t); });
    const gfx::Color green = to_color(pressed ? rgb(40, 200, 90) : rgb(36, 150, 70));
    const gfx::Color red = to_color(pressed ? rgb(240, 70, 60) : rgb(196, 44, 40));
    const double cx = w / 2;
    const double cy = h / 2;
    if (answer == Answer::yes) {
        // The tick reaches from cx - 9 to cx + 10 and cy - 8 to cy + 7, plus about half the stroke
        // of 4.5, so the face must leave room for that.
        const std::array<gfx::PointF, 3> tick{{{cx - 9, cy}, {cx - 3, cy + 7}, {cx + 10, cy - 8}}};
        canvas.draw_polyline(tick, green, 4.5);
    } else {
        canvas.draw_line({cx - 7, cy - 7}, {cx + 7, cy + 7}, red, 4.5);
        canvas.draw_line({cx + 7, cy - 7}, {cx - 7, cy + 7}, red, 4.5);
    }
}

// The whole surface is one region, in the same black that marks a hit in the pad masks.
void draw_answer_mask(gfx::Surface& surface) { surface.clear(gfx::black); }

}  // namespace artwork
