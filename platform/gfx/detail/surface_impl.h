// Inside of Surface, shared by the drawing code of this folder only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "platform/gfx/color.h"
#include "platform/gfx/surface.h"

namespace platform::gfx {

// Every size and row here is in device pixels: `scale` device pixels a
// logical pixel each way. The public Surface speaks logical pixels.
struct Surface::Impl {
    std::unique_ptr<std::uint32_t[]> buffer;
    int allocated_width = 0;
    int allocated_height = 0;
    int width = 0;
    int height = 0;
    int scale = 1;
    // A cairo view of the logical area over the buffer; rebuilt when the
    // logical size changes, which bumps the generation for open canvases.
    cairo_surface_t* view = nullptr;
    unsigned generation = 0;
    bool failed = false;   // the last allocation failed
    std::uint64_t id = 0;  // see Surface::id

    Impl() = default;
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Sizes in logical pixels.
    // A new buffer is filled opaque black unless `fill` is false (for a
    // caller that writes every pixel at once).
    bool reshape(int new_width, int new_height, bool keep_larger, bool fill = true);
    void rebuild_view();
    std::uint32_t* row(int y) const { return buffer.get() + static_cast<std::size_t>(y) * allocated_width; }
    // Call before reading the buffer directly and after writing it.
    void flush() const { cairo_surface_flush(view); }
    void mark_dirty() const { cairo_surface_mark_dirty(view); }
    void fill_raw(std::uint32_t argb);
};

// A colour as an opaque native ARGB32 pixel.
inline std::uint32_t opaque_pixel(Color c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(red_of(c)) << 16) |
           (static_cast<std::uint32_t>(green_of(c)) << 8) | static_cast<std::uint32_t>(blue_of(c));
}

// Copies a rectangle between buffers (clipped to both), alpha included;
// rectangle and point in logical pixels. Between surfaces of different
// scales every device pixel takes the nearest source pixel.
void copy_pixels(Surface::Impl& dst, const Surface::Impl& src, const Rect& source_rect, int x, int y);

// A logical rectangle in the device pixels of a scale.
inline Rect device_rect(const Rect& r, int scale) {
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

// Intersection of two pixel rectangles (empty when they do not meet).
Rect intersect(const Rect& a, const Rect& b);

}  // namespace platform::gfx
