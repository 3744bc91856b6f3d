// Drawing on a Surface: shapes, stretched and alpha drawing of surfaces and
// images, colour-keyed drawing, the raster AND/OR/invert operations, text.
//
// A canvas may live as long as its surface and survives resizes and moves
// of it; it must not outlive the surface. Shape operations take an alpha from 0
// (invisible) to 1 (opaque) and blend over what is there. Outlines lie
// inside the given rectangle: a pen of width w covers the outer w pixels.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/gfx/color.h"
#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"

namespace platform::gfx {

class Surface;
class Image;
class TextLayout;

enum class Sampling {
    nearest,  // every destination pixel takes one source pixel (hard edges)
    smooth,   // filtered
};

enum class GradientDirection { vertical, horizontal };

// Bitwise raster operations on colour bits; the result is opaque.
enum class RasterOp {
    copy,           // source
    copy_inverted,  // NOT source
    and_source,     // destination AND source
    or_source,      // destination OR source
};

class Canvas {
public:
    explicit Canvas(Surface& target);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Where the surface lies among the canvas's points: its pixel (0, 0)
    // shows the point (x, y), so that a part of a larger picture can be drawn
    // into a surface of its own with the larger picture's coordinates (whole
    // pixels, so the pixels are those the larger picture would get). Set it
    // before drawing: clips pushed earlier are dropped.
    void set_origin(int x, int y);

    // Anti-aliasing of shapes, stretched edges and text (default on).
    void set_antialias(Antialias antialias);
    Antialias antialias() const;

    // Clipping: each push intersects with the current clip; pop undoes one.
    void push_clip(const RectF& rect);
    void pop_clip();

    // Shapes.
    void clear(Color color);  // the whole surface, opaque, ignores the clip
    void fill_rect(const RectF& rect, Color color, double alpha = 1.0);
    void frame_rect(const RectF& rect, Color color, double pen_width = 1.0, double alpha = 1.0);
    void fill_ellipse(const RectF& bounds, Color color, double alpha = 1.0);
    void frame_ellipse(const RectF& bounds, Color color, double pen_width = 1.0, double alpha = 1.0);
    void fill_rounded_rect(const RectF& rect, double radius, Color color, double alpha = 1.0);
    void frame_rounded_rect(const RectF& rect, double radius, Color color, double pen_width = 1.0, double alpha = 1.0);
    void draw_line(PointF from, PointF to, Color color, double pen_width = 1.0, double alpha = 1.0);
    void draw_polyline(std::span<const PointF> points, Color color, double pen_width = 1.0, double alpha = 1.0);
    void fill_polygon(std::span<const PointF> points, Color color, double alpha = 1.0);
    // from is the colour at the top (vertical) or left (horizontal) edge.
    void fill_gradient(const RectF& rect, Color from, Color to, GradientDirection direction, double alpha = 1.0);

    // Surfaces and images.
    // The fast path: the whole source at (x, y), 1:1, replacing what is there.
    void copy_surface(const Surface& source, int x = 0, int y = 0);
    // A source rectangle stretched into a destination rectangle, blended
    // with the alpha factor (1 = as the source is).
    void draw_surface(const Surface& source, const Rect& source_rect, const RectF& dest,
                      Sampling sampling = Sampling::nearest, double alpha = 1.0);
    void draw_surface(const Surface& source, const RectF& dest, Sampling sampling = Sampling::nearest,
                      double alpha = 1.0);
    void draw_image(const Image& image, const Rect& source_rect, const RectF& dest,
                    Sampling sampling = Sampling::smooth, double alpha = 1.0);
    void draw_image(const Image& image, const RectF& dest, Sampling sampling = Sampling::smooth, double alpha = 1.0);
    // Stretched like draw_surface (nearest), leaving out source pixels of
    // the key colour.
    void draw_surface_keyed(const Surface& source, const Rect& source_rect, const RectF& dest, Color key);

    // Raster operations, pixel for pixel, within the clip.
    void raster(const Surface& source, const Rect& source_rect, int x, int y, RasterOp op);
    void raster(const Surface& source, RasterOp op);  // whole source at (0, 0)
    void invert_rect(const Rect& rect);

    // Text (see text_layout.h for the placement). The one-shot form uses the
    // canvas's anti-aliasing and keeps recent layouts in a cache, so a frame
    // that repeats its texts is cheap; a prepared layout draws with the
    // anti-aliasing it was made with.
    void draw_text(std::string_view cp932_text, const Font& font, double x, double y, Color color);
    void draw_text(const TextLayout& layout, double x, double y, Color color);
    // The pixels (canvas coordinates) the one-shot draw_text of the text at
    // (x, y) would touch on this canvas, with its current anti-aliasing;
    // none when this canvas would draw it glyph by glyph (a transformed
    // canvas, another device scale, no more coverage kept), or an empty
    // rectangle for a text without ink.
    std::optional<Rect> text_ink(std::string_view cp932_text, const Font& font, double x, double y);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform::gfx
