/*
 * Draws shapes, surfaces, raw pixel operations and text onto a surface it does not own. Shapes go
 * through a cairo context made on demand and rebuilt from the remembered origin, clips and
 * antialias setting when the surface's generation has changed. Raster operations and inversion
 * write pixels directly, so they work out clip and origin themselves and put flush before and
 * mark_dirty after their loops. Text is painted from a kept coverage mask where its placement
 * allows that and glyph by glyph elsewhere; measuring ink uses the same masks.
 */
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/gfx/detail/surface_impl.h"
#include "platform/gfx/detail/text_engine.h"
#include "platform/gfx/image.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/text_layout.h"

namespace platform::gfx {

// The state needed to rebuild the context at any time. Only the context is owned; the target is
// borrowed and must outlive the canvas.
struct Canvas::Impl {
    Surface::Impl* target = nullptr;
    cairo_t* cr = nullptr;
    unsigned generation = 0;
    Antialias antialias = Antialias::on;
    std::vector<RectF> clips;  // as pushed, reapplied when the surface changes
    int origin_x = 0, origin_y = 0;

    ~Impl() {
        if (cr) cairo_destroy(cr);
    }

    // The cairo context for the surface's current buffer and size.
    cairo_t* context() {
        // A changed generation means the old context still draws to a former buffer. Callers
        // therefore ask for the context at each operation and do not keep it across calls.
        if (!cr || generation != target->generation) {
            if (cr) cairo_destroy(cr);
            cr = cairo_create(target->view);
            generation = target->generation;
            // The translation has to precede the clips: these are stored in canvas coordinates and
            // would land in the wrong place under an unmoved matrix.
            if (origin_x != 0 || origin_y != 0) cairo_translate(cr, -origin_x, -origin_y);
            apply_antialias();
            for (const RectF& r : clips) {
                cairo_rectangle(cr, r.x, r.y, r.width, r.height);
                cairo_clip(cr);
            }
        }
        return cr;
    }

    void apply_antialias() {
        cairo_set_antialias(cr, antialias == Antialias::on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    }

    // The clip as whole logical pixels, within the surface, for the pixel
    // loops.
    Rect pixel_clip() const {
        // Starts from the surface as seen in canvas coordinates: with origin (100, 50) and a 200
        // by 80 surface the area is {100, 50, 200, 80}. Callers subtract the origin once they have
        // intersected with it.
        Rect area{origin_x, origin_y, target->width / target->scale, target->height / target->scale};
        for (const RectF& r : clips) {
            // The edges are rounded, not the size, so neighbouring clips that share an edge still
            // meet. For x 0.4 and width 1.2 the edges become 0 and 2, which gives a width of 2.
            const int left = static_cast<int>(std::lround(r.x));
            const int top = static_cast<int>(std::lround(r.y));
            const int right = static_cast<int>(std::lround(r.x + r.width));
            const int bottom = static_cast<int>(std::lround(r.y + r.height));
            area = intersect(area, {left, top, right - left, bottom - top});
        }
        return area;
    }

    // Draws the text from its coverage kept for this fraction of a pixel
    // and scale, made on the first drawing there. The mask is the union
    // of the glyphs drawn at the same device positions (glyphs land on
    // whole pixels, so a whole-pixel shift moves them unchanged), so one
    // composition gives the pixels the glyph-by-glyph drawing gives.
    // False when the canvas is transformed or of another device scale, or
    // no more coverage is kept: the text is then drawn glyph by glyph.
    bool show_coverage(const TextLayout& layout, double x, double y, Color color, double scale) {
        double ix = 0, iy = 0;
        const TextLayout::Impl::Coverage* c = coverage_at(layout, x, y, scale, ix, iy);
        if (!c) return false;
        // A blank text counts as drawn; returning false here would send it through the slower
        // glyph drawing for nothing.
        if (cairo_image_surface_get_width(c->mask) == 0) return true;  // no ink
        cairo_t* cr = context();
        cairo_save(cr);
        set_colour(color, 1.0);
        // The current colour is painted through the mask. Its corner is the whole pixel plus the
        // stored offset, so no resampling blurs it.
        cairo_mask_surface(cr, c->mask, ix + c->left, iy + c->top);
        cairo_restore(cr);
        return true;
    }

    // The coverage of the layout drawn at (x, y), made when it is first
    // asked for, and the whole pixel (ix, iy) it is placed from; none when
    // the text is drawn glyph by glyph here. A canvas moved by whole pixels
    // (its origin) counts as plain: the glyphs keep their place on the pixels.
    const TextLayout::Impl::Coverage* coverage_at(const TextLayout& layout, double x, double y, double scale,
                                                  double& ix, double& iy) {
        cairo_t* cr = context();
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        // A mask is valid only if one of its pixels falls exactly on one device pixel, hence no
        // scale, turn or fractional shift in the matrix. The limit on x and y keeps the later
        // conversion to int in range, and the finite test keeps NaN out of the map key.
        if (target->scale != 1 || m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || m.x0 != std::floor(m.x0) ||
            m.y0 != std::floor(m.y0) || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 ||
            std::fabs(y) > 1e6)
            return nullptr;
        // floor, not truncation, keeps the fraction in 0 to 1 for negative places too: 10.25 gives
        // 10 and 0.25, while -0.25 gives -1 and 0.75.
        ix = std::floor(x);
        iy = std::floor(y);
        const double fx = x - ix, fy = y - iy;
        TextLayout::Impl& text = *layout.impl();
        // The exact fraction is part of the key, so text at 3.5 and at 8.5 shares one mask and
        // text at 3.25 gets its own.
        const auto where = std::make_tuple(fx, fy, scale);
        auto found = text.coverages.find(where);
        if (found == text.coverages.end()) {
            TextLayout::Impl::Coverage made;
            // The limits stop new masks only; those already kept are found above and go on being
            // used. The byte total is tested before the new mask is added, so the last one may
            // carry it past the budget.
            if (text.coverages.size() >= TextLayout::Impl::kCoveragesKept ||
                TextLayout::Impl::coverage_bytes >= TextLayout::Impl::kCoverageBudget ||
                !make_coverage(layout, fx, fy, scale, made))
                return nullptr;
            TextLayout::Impl::coverage_bytes += made.bytes;
            found = text.coverages.emplace(where, made).first;
        }
        return &found->second;
    }

    // Where show_layout draws: letters laid out on whole pixels stay on them.
    static double placed_y(const TextLayout& layout, double y, double scale) {
        return TextEngine::on_pixel_rows(layout.font()) && scale == 1.0 ? std::round(y) : y;
    }

    // Renders the layout's glyphs into an A8 mask with a margin of a text
    // height on every side, then keeps the inked part only.
    static bool make_coverage(const TextLayout& layout, double fx, double fy, double scale,
                              TextLayout::Impl::Coverage& c) {
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout.impl()->layout, &ink, &logical);
        // The box of ink and line as drawn (turned for a column), with a
        // margin of a text height for what the extents leave out.
        const double ux0 = std::min(ink.x, logical.x), uy0 = std::min(ink.y, logical.y);
        // The union of both boxes is taken because ink can reach outside the line box, as a
        // slanted letter does, and the line box can be the larger one elsewhere.
        const double ux1 = std::max(ink.x + ink.width, logical.x + logical.width);
        const double uy1 = std::max(ink.y + ink.height, logical.y + logical.height);
        const bool turned = layout.font().vertical();
        // A quarter turn takes (u, v) to (-v, u). A line spanning 0 to 40 across and 0 to 12 down
        // therefore covers x from -12 to 0 and y from 0 to 40.
        const double x0 = turned ? -uy1 * scale : ux0 * scale, x1 = turned ? -uy0 * scale : ux1 * scale;
        const double y0 = turned ? ux0 * scale : uy0 * scale, y1 = turned ? ux1 * scale : uy1 * scale;
        // A font height of 12 at scale 1 gives a margin of 16. Scales below 1 do not shrink it.
        const double margin = std::max(1.0, layout.font().height) * std::max(scale, 1.0) + 4;
        // Bounds the temporary mask to 16384 pixels a side. The test is a negated "less than" so
        // that a NaN sum is refused as well.
        if (!(std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)}) + margin < 8192)) return false;
        const int box_left = static_cast<int>(std::floor(x0 - margin));
        const int box_top = static_cast<int>(std::floor(y0 - margin));
        const int box_width = static_cast<int>(std::ceil(x1 + margin)) - box_left;
        const int box_height = static_cast<int>(std::ceil(y1 + margin)) - box_top;
        cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_A8, box_width, box_height);
        if (cairo_surface_status(full) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(full);
            return false;
        }
        cairo_t* mc = cairo_create(full);
        cairo_set_antialias(mc, layout.antialias() == Antialias::on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        // Moves the text's starting point into the box while keeping its fraction: with box_left
        // -17 and fx 0.25 it lies at 17.25. The turn and scale that follow then act around that
        // point, as they do in show_layout.
        cairo_translate(mc, fx - box_left, fy - box_top);
        if (layout.font().vertical()) cairo_rotate(mc, std::numbers::pi / 2);
        if (scale != 1.0) cairo_scale(mc, scale, scale);
        cairo_move_to(mc, 0, 0);
        pango_cairo_show_layout(mc, layout.impl()->layout);
        cairo_destroy(mc);
        // Cairo may hold back drawing; the flush makes the bytes read below complete.
        cairo_surface_flush(full);
        const unsigned char* data = cairo_image_surface_get_data(full);
        const int stride = cairo_image_surface_get_stride(full);
        // The bounds start inside out, so the first inked pixel sets all four and a right edge
        // still at -1 means no ink was found.
        int left = box_width, top = box_height, right = -1, bottom = -1;
        for (int row = 0; row < box_height; ++row) {
            const unsigned char* p = data + static_cast<std::ptrdiff_t>(row) * stride;
            for (int col = 0; col < box_width; ++col) {
                if (!p[col]) continue;
                left = std::min(left, col);
                right = std::max(right, col);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
        // Ink at the margin's edge may have been cut: draw as before.
        if (right >= 0 && (left == 0 || top == 0 || right == box_width - 1 || bottom == box_height - 1)) {
            cairo_surface_destroy(full);
            return false;
        }
        if (right < 0) {
            // A mask of width 0 records that the text is blank; show_coverage and text_ink both
            // test for it. Keeping it spares another rendering of the same text.
            c.mask = cairo_image_surface_create(CAIRO_FORMAT_A8, 0, 0);
        } else {
            // Turns a column of the box into an offset from the whole pixel the text is placed at:
            // column 18 in a box starting at -17 is stored as 1.
            c.left = left + box_left;
            c.top = top + box_top;
            const int w = right - left + 1, h = bottom - top + 1;
            c.mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
            cairo_surface_flush(c.mask);
            unsigned char* out = cairo_image_surface_get_data(c.mask);
            const int out_stride = cairo_image_surface_get_stride(c.mask);
            // Rows are copied one at a time because the two masks have different strides.
            for (int row = 0; row < h; ++row)
                std::memcpy(out + static_cast<std::ptrdiff_t>(row) * out_stride,
                            data + static_cast<std::ptrdiff_t>(top + row) * stride + left, w);
            cairo_surface_mark_dirty(c.mask);
            c.bytes = static_cast<std::size_t>(out_stride) * h;
        }
        cairo_surface_destroy(full);
        return true;
    }

    // The one path for drawing text, with a mask or without. The glyph drawing repeats the
    // transform of make_coverage, so a change to either has to be made in both.
    void show_layout(const TextLayout& layout, double x, double y, Color color, double scale) {
        // Must come before the mask lookup: the rounded y decides which fraction is looked up, and
        // text_ink applies the same step.
        y = placed_y(layout, y, scale);
        if (show_coverage(layout, x, y, color, scale)) return;
        cairo_t* cr = context();
        cairo_save(cr);
        set_colour(color, 1.0);
        // Underlines are rectangles: keep them as crisp as the glyphs.
        cairo_set_antialias(cr, layout.antialias() == Antialias::on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        cairo_translate(cr, x, y);
        if (layout.font().vertical()) cairo_rotate(cr, std::numbers::pi / 2);
        if (scale != 1.0) cairo_scale(cr, scale, scale);
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout(cr, layout.impl()->layout);
        cairo_restore(cr);
    }

    void set_colour(Color c, double alpha) {
        // The source is set through context(), so it reaches a context rebuilt just now. An alpha
        // outside 0 to 1 is limited here for the callers.
        cairo_set_source_rgba(context(), red_of(c) / 255.0, green_of(c) / 255.0, blue_of(c) / 255.0,
                              std::clamp(alpha, 0.0, 1.0));
    }
};

namespace {

void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would put the context into an error state that stops its later drawing too.
    // Without a path, the caller's fill or stroke draws nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    // The path survives the restore but the scale does not, so a later stroke has an even pen
    // width around the whole ellipse.
    cairo_restore(cr);
}

void rounded_path(cairo_t* cr, const RectF& r, double radius) {
    // Keeps opposite corners from overlapping: a 10 by 6 rectangle with radius 5 gets radius 3. A
    // negative radius becomes 0. The rectangle must not have a negative size, or the upper bound
    // would lie below the lower one.
    radius = std::clamp(radius, 0.0, std::min(r.width, r.height) / 2);
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    // The corners run clockwise from the top right; cairo_arc joins each arc to the end of the one
    // before with a straight line, which makes the sides.
    cairo_arc(cr, r.x + r.width - radius, r.y + radius, radius, -pi / 2, 0);
    cairo_arc(cr, r.x + r.width - radius, r.y + r.height - radius, radius, 0, pi / 2);
    cairo_arc(cr, r.x + radius, r.y + r.height - radius, radius, pi / 2, pi);
    cairo_arc(cr, r.x + radius, r.y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

// The rectangle shrunk by d on every side (never below zero size).
RectF inset(const RectF& r, double d) {
    // The size stops at zero but the corner still moves by d: a width of 4 inset by 3 gives width
    // 0 at x + 3.
    const double w = std::max(0.0, r.width - 2 * d);
    const double h = std::max(0.0, r.height - 2 * d);
    return {r.x + d, r.y + d, w, h};
}

// The part of source_rect inside the source; dest shrinks in proportion.
Rect clip_source(const Surface& source, const Rect& source_rect, RectF& dest) {
    if (source_rect.empty()) return {};
    const Rect from = intersect(source_rect, {0, 0, source.width(), source.height()});
    if (from.empty()) return {};
    // For a 10 by 10 source, a source_rect of {-5, 0, 10, 10} and a dest of {0, 0, 20, 20}, the
    // factor is 2, the part returned is {0, 0, 5, 10} and dest becomes {10, 0, 10, 20}. The
    // visible pixels keep their place and size.
    const double sx = dest.width / source_rect.width;
    const double sy = dest.height / source_rect.height;
    dest = {dest.x + (from.x - source_rect.x) * sx, dest.y + (from.y - source_rect.y) * sy, from.width * sx,
            from.height * sy};
    return from;
}

cairo_filter_t filter_for(Sampling sampling) {
    return sampling == Sampling::nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD;
}

}  // namespace

Canvas::Canvas(Surface& target) : m_impl(std::make_unique<Impl>()) {
    // A surface without an implementation is given size zero first, since the drawing calls use
    // the target pointer without a check.
    if (!target.impl()) target.resize(0, 0);
    m_impl->target = target.impl();
}

Canvas::~Canvas() = default;

void Canvas::set_origin(int x, int y) {
    m_impl->origin_x = x;
    m_impl->origin_y = y;
    // Setting the origin also ends the clips pushed so far. Dropping the context makes the next
    // call build one with the new translation and no clip.
    m_impl->clips.clear();
    if (m_impl->cr) {
        cairo_destroy(m_impl->cr);
        m_impl->cr = nullptr;
    }
}

void Canvas::set_antialias(Antialias antialias) {
    m_impl->antialias = antialias;
    // Without a context nothing is lost: context() applies the stored setting when it makes one.
    if (m_impl->cr) m_impl->apply_antialias();
}

Antialias Canvas::antialias() const { return m_impl->antialias; }

void Canvas::push_clip(const RectF& rect) {
    // Stored before the context is asked for, so a rebuild there already applies it. Clipping to
    // the same rectangle again below leaves the region as it was.
    m_impl->clips.push_back(rect);
    cairo_t* cr = m_impl->context();
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
}

void Canvas::pop_clip() {
    if (m_impl->clips.empty()) return;
    m_impl->clips.pop_back();
    cairo_t* cr = m_impl->context();
    // Cairo clips can only be narrowed or reset, so taking one off means starting afresh and
    // intersecting the remaining ones again. An unmatched pop returns above without effect.
    cairo_reset_clip(cr);
    for (const RectF& r : m_impl->clips) {
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
    }
}

// Goes straight to the surface; the canvas's clips and origin are not taken into account.
void Canvas::clear(Color color) { m_impl->target->fill_raw(opaque_pixel(color)); }

void Canvas::fill_rect(const RectF& rect, Color color, double alpha) {
    if (rect.width <= 0 || rect.height <= 0) return;
    cairo_t* cr = m_impl->context();
    m_impl->set_colour(color, alpha);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
}

void Canvas::frame_rect(const RectF& rect, Color color, double pen_width, double alpha) {
    if (rect.width <= 0 || rect.height <= 0 || pen_width <= 0) return;
    cairo_t* cr = m_impl->context();
    m_impl->set_colour(color, alpha);
    // The band between the rectangle and its inset, filled: crisp at whole pixels.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    const RectF inner = inset(rect, pen_width);
    // A pen as wide as half the shorter side leaves no hole: a 10 by 4 rectangle with pen 2 has an
    // inner height of 0 and is filled whole.
    if (inner.width > 0 && inner.height > 0) cairo_rectangle(cr, inner.x, inner.y, inner.width, inner.height);
    cairo_fill(cr);
    // The context is reused, so a rule left at even-odd would open holes in later polygons that
    // cross themselves.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Canvas::fill_ellipse(const RectF& b, Color color, double alpha) {
    cairo_t* cr = m_impl->context();
    m_impl->set_colour(color, alpha);
    ellipse_path(cr, b.x + b.width / 2, b.y + b.height / 2, b.width / 2, b.height / 2);
    cairo_fill(cr);
}

void Canvas::frame_ellipse(const RectF& b, Color color, double pen_width, double alpha) {
    if (pen_width <= 0) return;
    cairo_t* cr = m_impl->context();
    m_impl->set_colour(color, alpha);
    // A stroke lies half on each side of its path. With bounds 20 wide and pen 2 the path is 18
    // wide and the outer edge comes out at 20.
    const RectF mid = inset(b, pen_width / 2);
    ellipse_path(cr, mid.x + mid.width / 2, mid.y + mid.height / 2, mid.width / 2, mid.height / 2);
    cairo_set_line_width(cr, pen_width);
    cairo_stroke(cr);
}

void Canvas::fill_rounded_rect(const RectF& rect, double radius, Color color, double alpha) {
    if (rect.width <= 0 || rect.height <= 0) return;
    cairo_t* cr = m_impl->context();
    m_impl->set_colour(color, alpha);
    rounded_path(cr, rect, radius);
    cairo_fill(cr);
}

void Canvas::frame_rounded_rect(const RectF& rect, double radius, Color color, double pen_width, double alpha) {
    if (rect.width <= 0 || rect.height <= 0 || pen_width <= 0) return;
    cairo_t* cr = m_impl->context();
    m_impl->set_colour(color, alpha);
    // The radius shrinks with the path so that the outer edge keeps the one asked for: 8 with pen
    // 2 gives a path radius of 7. A result below zero is raised to 0 in rounded_path.
    rounded_path(cr, inset(rect, pen_width / 2), radius - pen_width / 2);
    cairo_set_line_width(cr, pen_width);
    cairo_stroke(cr);
}

void Canvas::draw_line(PointF from, PointF to, Color color, double pen_width, double alpha) {
    const PointF points[] = {from, to};
    draw_polyline(points, color, pen_width, alpha);
}

void Canvas::draw_polyline(std::span<const PointF> points, Color color, double pen_width, double alpha) {
    if (points.size() < 2 || pen_width <= 0) return;
    cairo_t* cr = m_impl->context();
    m_impl->set_colour(color, alpha);
    // Points name pixels: the line runs through their centres.
    cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    cairo_set_line_width(cr, pen_width);
    // Square caps add half the pen at each end. A one-pixel line from x 2 to 6 runs from 2.5 to
    // 6.5 and its caps reach 2 and 7, so both end pixels are fully covered.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
}

void Canvas::fill_polygon(std::span<const PointF> points, Color color, double alpha) {
    if (points.size() < 3) return;
    cairo_t* cr = m_impl->context();
    m_impl->set_colour(color, alpha);
    // Unlike in draw_polyline, points are pixel corners here, without the half-pixel shift:
    // corners at 0 and 4 fill exactly four pixels.
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Canvas::fill_gradient(const RectF& rect, Color from, Color to, GradientDirection direction, double alpha) {
    if (rect.width <= 0 || rect.height <= 0) return;
    cairo_t* cr = m_impl->context();
    const bool vertical = direction == GradientDirection::vertical;
    // The axis varies in one coordinate only; equal x at both ends makes the colour change from
    // top to bottom.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(rect.x, rect.y, vertical ? rect.x : rect.x + rect.width,
                                                           vertical ? rect.y + rect.height : rect.y);
    alpha = std::clamp(alpha, 0.0, 1.0);
    cairo_pattern_add_color_stop_rgba(pattern, 0, red_of(from) / 255.0, green_of(from) / 255.0, blue_of(from) / 255.0,
                                      alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1, red_of(to) / 255.0, green_of(to) / 255.0, blue_of(to) / 255.0, alpha);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
    // The context holds its own reference while the pattern is its source, so this gives up only
    // ours.
    cairo_pattern_destroy(pattern);
}

void Canvas::copy_surface(const Surface& source, int x, int y) {
    if (!source.impl()) return;
    // Without clips the pixels are copied directly. That bypasses the context's translation, hence
    // the origin is subtracted by hand; the cairo path below must not do so again.
    if (m_impl->clips.empty()) {
        copy_pixels(*m_impl->target, *source.impl(), {0, 0, source.width(), source.height()}, x - m_impl->origin_x,
                    y - m_impl->origin_y);
        return;
    }
    cairo_t* cr = m_impl->context();
    cairo_save(cr);
    // Replaces the destination instead of blending over it, as a copy should; the restore brings
    // the former operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source.impl()->view, x, y);
    cairo_rectangle(cr, x, y, source.width(), source.height());
    cairo_fill(cr);
    cairo_restore(cr);
}

void Canvas::draw_surface(const Surface& source, const Rect& source_rect, const RectF& dest, Sampling sampling,
                          double alpha) {
    if (!source.impl() || dest.width <= 0 || dest.height <= 0 || alpha <= 0) return;
    RectF to = dest;
    const Rect from = clip_source(source, source_rect, to);
    if (from.empty()) return;
    // A partial source is drawn from a view of just that part, so smooth
    // sampling pads at its edges instead of reading its neighbours.
    cairo_surface_t* src = source.impl()->view;
    const bool whole = from == Rect{0, 0, source.width(), source.height()};
    cairo_surface_t* part = nullptr;
    if (!whole) {
        part = cairo_surface_create_for_rectangle(src, from.x, from.y, from.width, from.height);
        src = part;
    }
    cairo_t* cr = m_impl->context();
    cairo_save(cr);
    // Paint fills the whole clip and the padded source has no end, so without this clip the edge
    // pixels would spread over the rest of the canvas.
    cairo_rectangle(cr, to.x, to.y, to.width, to.height);
    cairo_clip(cr);
    cairo_translate(cr, to.x, to.y);
    // The factors use the clipped part and the dest shrunk with it, so the part's first pixel
    // starts at the corner of `to` and its last ends at the far edge.
    cairo_scale(cr, to.width / from.width, to.height / from.height);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_filter(pattern, filter_for(sampling));
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, std::min(alpha, 1.0));
    cairo_restore(cr);
    if (part) cairo_surface_destroy(part);
}

void Canvas::draw_surface(const Surface& source, const RectF& dest, Sampling sampling, double alpha) {
    draw_surface(source, {0, 0, source.width(), source.height()}, dest, sampling, alpha);
}

void Canvas::draw_image(const Image& image, const Rect& source_rect, const RectF& dest, Sampling sampling,
                        double alpha) {
    draw_surface(image.pixels(), source_rect, dest, sampling, alpha);
}

void Canvas::draw_image(const Image& image, const RectF& dest, Sampling sampling, double alpha) {
    draw_surface(image.pixels(), dest, sampling, alpha);
}

void Canvas::draw_surface_keyed(const Surface& source, const Rect& source_rect, const RectF& dest, Color key) {
    RectF to = dest;
    const Rect from = clip_source(source, source_rect, to);
    if (from.empty() || to.width <= 0 || to.height <= 0) return;
    // The key is replaced in a private copy at the source's own scale, which leaves the source
    // untouched and compares pixels before any sampling has mixed them.
    Surface keyed(from.width, from.height, source.scale());
    keyed.copy_from(source, from, 0, 0);
    Surface::Impl& k = *keyed.impl();
    k.flush();
    const std::uint32_t key_pixel = opaque_pixel(key);
    for (int y = 0; y < k.height; ++y) {
        std::uint32_t* row = k.row(y);
        for (int x = 0; x < k.width; ++x)
            if (row[x] == key_pixel) row[x] = 0;
    }
    k.mark_dirty();
    // Nearest sampling keeps the cut-out edges hard; smooth sampling would blend them with the
    // cleared pixels.
    draw_surface(keyed, to, Sampling::nearest, 1.0);
}

void Canvas::raster(const Surface& source, const Rect& source_rect, int x, int y, RasterOp op) {
    if (!source.impl()) return;
    Surface::Impl& dst = *m_impl->target;
    // A source of another scale is brought to this one first.
    Surface rescaled;
    const Surface* used = &source;
    if (source.scale() != dst.scale) {
        // Only the scale differs, so source_rect stays valid in logical pixels for the copy as
        // well.
        rescaled = Surface(source.width(), source.height(), dst.scale);
        rescaled.copy_from(source);
        used = &rescaled;
    }
    const Surface::Impl& src = *used->impl();
    Rect from = intersect(source_rect, {0, 0, used->width(), used->height()});
    // Where the source rectangle begins outside the source, the destination moves by as much: a
    // source_rect.x of -3 gives from.x 0 and shifts x by 3.
    x += from.x - source_rect.x;
    y += from.y - source_rect.y;
    Rect to = intersect({x, y, from.width, from.height}, m_impl->pixel_clip());
    if (to.empty()) return;
    // The reverse step, for what the clip cut from the destination: if it starts 5 pixels later,
    // reading starts 5 later too. This must happen before the origin is taken off, while `to` and
    // x share the same coordinates.
    from.x += to.x - x;
    from.y += to.y - y;
    to.x -= m_impl->origin_x;
    to.y -= m_impl->origin_y;
    from = device_rect(from, dst.scale);
    to = device_rect(to, dst.scale);
    src.flush();
    dst.flush();
    // A copy of the source rows first: source and destination may be one surface.
    std::vector<std::uint32_t> line(static_cast<std::size_t>(to.width));
    // When a surface is moved down within itself, the bottom row goes first. Moving it by 1 from
    // the top would overwrite row 1 before it was read; overlap within a row is covered by the
    // line buffer.
    const bool upwards = &src == &dst && to.y > from.y;
    for (int i = 0; i < to.height; ++i) {
        const int r = upwards ? to.height - 1 - i : i;
        std::copy_n(src.row(from.y + r) + from.x, to.width, line.begin());
        std::uint32_t* out = dst.row(to.y + r) + to.x;
        for (int c = 0; c < to.width; ++c) {
            const std::uint32_t s = line[c];
            std::uint32_t v = 0;
            switch (op) {
            case RasterOp::copy: v = s; break;
            case RasterOp::copy_inverted: v = ~s; break;
            case RasterOp::and_source: v = out[c] & s; break;
            case RasterOp::or_source: v = out[c] | s; break;
            }
            // The operation applies to colour only. Inverting or combining would change the alpha
            // byte too, so it is set to opaque each time.
            out[c] = 0xFF000000u | (v & 0x00FFFFFFu);
        }
    }
    dst.mark_dirty();
}

void Canvas::raster(const Surface& source, RasterOp op) {
    raster(source, {0, 0, source.width(), source.height()}, 0, 0, op);
}

void Canvas::invert_rect(const Rect& rect) {
    Surface::Impl& dst = *m_impl->target;
    Rect area = intersect(rect, m_impl->pixel_clip());
    // The clip is in canvas coordinates and the rows are in surface ones, so the origin comes off
    // after intersecting and before scaling to device pixels.
    area.x -= m_impl->origin_x;
    area.y -= m_impl->origin_y;
    area = device_rect(area, dst.scale);
    if (area.empty()) return;
    dst.flush();
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::uint32_t* row = dst.row(y) + area.x;
        // Inverting the same area twice gives the colours back: 0xFF102030 becomes 0xFFEFDFCF and
        // then 0xFF102030 again.
        for (int x = 0; x < area.width; ++x) row[x] = 0xFF000000u | (~row[x] & 0x00FFFFFFu);
    }
    dst.mark_dirty();
}

void Canvas::draw_text(std::string_view cp932_text, const Font& font, double x, double y, Color color) {
    if (cp932_text.empty()) return;
    const TextLayout& layout = TextEngine::instance().cached(cp932_text, font, m_impl->antialias);
    // The scale comes from the font and layout together; text_ink gets it the same way, so both
    // look up the same mask.
    m_impl->show_layout(layout, x, y, color, TextEngine::scale_for(font, layout));
}

void Canvas::draw_text(const TextLayout& layout, double x, double y, Color color) {
    // A layout handed in by the caller is drawn at its own size and with its own antialias
    // setting, not the canvas's.
    m_impl->show_layout(layout, x, y, color, 1.0);
}

// The pixels draw_text would ink, in canvas coordinates and regardless of clips. An empty
// rectangle means no ink, while no value means the text would be drawn glyph by glyph and its ink
// is unknown. A mask made here can serve the drawing that follows.
std::optional<Rect> Canvas::text_ink(std::string_view cp932_text, const Font& font, double x, double y) {
    if (cp932_text.empty()) return Rect{};
    const TextLayout& layout = TextEngine::instance().cached(cp932_text, font, m_impl->antialias);
    const double scale = TextEngine::scale_for(font, layout);
    double ix = 0, iy = 0;
    const TextLayout::Impl::Coverage* c =
        m_impl->coverage_at(layout, x, Impl::placed_y(layout, y, scale), scale, ix, iy);
    if (!c) return std::nullopt;
    const int w = cairo_image_surface_get_width(c->mask), h = cairo_image_surface_get_height(c->mask);
    if (w == 0) return Rect{};
    // The mask was trimmed to its ink, so its size is the answer: a whole pixel of 10 with a left
    // offset of 1 and a mask 30 wide gives x 11 and width 30.
    return Rect{static_cast<int>(ix) + c->left, static_cast<int>(iy) + c->top, w, h};
}

}  // namespace platform::gfx
