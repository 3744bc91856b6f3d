// A pixel surface: 32-bit ARGB, premultiplied, the target and source of all
// drawing. The logical size may shrink below the allocation so that a
// working surface reused every frame is not reallocated.
//
// Sizes, points and rectangles are logical pixels. A surface of scale s
// keeps s x s device pixels for each of them, so that on a screen with a
// device scale of 2 everything drawn is as sharp as the screen: drawing
// stays in logical coordinates, rows() hands out the device pixels. New
// surfaces take the default scale (the screen's, set once by the window
// system's backend); decoded pictures keep scale 1, their own pixels.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

namespace platform::gfx {

enum class Allocation {
    keep_larger,  // reuse the buffer when it is at least as large as asked
    exact,        // always make a buffer of exactly the asked size
};

class Surface {
public:
    // A surface of the given size at the default scale, filled opaque black
    // (sizes below 0 become 0).
    explicit Surface(int width = 0, int height = 0);
    // The same at a scale of its own (below 1 counts as 1).
    Surface(int width, int height, int scale);
    ~Surface();
    Surface(Surface&&) noexcept;
    Surface& operator=(Surface&&) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // False when the buffer could not be allocated (the surface is then 0x0).
    bool valid() const;

    int width() const;
    int height() const;
    int allocated_width() const;
    int allocated_height() const;
    // Device pixels a logical pixel each way.
    int scale() const;

    // The scale new surfaces take (1 until the backend sets the screen's).
    static void set_default_scale(int scale);
    static int default_scale();

    // Changes the logical size. With keep_larger and a large enough buffer
    // the pixels stay where they are (nothing is cleared); otherwise a new
    // buffer of exactly the size is made, opaque black. False when the
    // allocation failed (the surface is then 0x0).
    bool resize(int width, int height, Allocation allocation = Allocation::keep_larger);

    // Fills the logical area, opaque.
    void clear(Color color);

    // Pixel access for tests and small tools at logical points (the first
    // device pixel of the point is read, all of them are written); outside
    // the surface reads 0 and writes nothing. pixel() gives the colour
    // without its alpha.
    Color pixel(int x, int y) const;
    int alpha(int x, int y) const;
    void set_pixel(int x, int y, Color color, int alpha = 255);

    // Read-only rows of premultiplied ARGB32 pixels in cairo's layout
    // (native-endian 0xAARRGGBB), for handing a whole frame to a display
    // without a per-pixel conversion: device pixels, scale() times the
    // logical size. Valid until the next resize.
    struct Rows {
        const std::uint32_t* data = nullptr;
        int width = 0;
        int height = 0;
        int stride_pixels = 0;  // distance between rows, in pixels
    };
    Rows rows() const;

    // Copies a rectangle of another surface to (x, y) unchanged, alpha
    // included, clipped to both surfaces. A row copy, no blending.
    void copy_from(const Surface& source, const Rect& source_rect, int x, int y);
    // The whole of another surface at (x, y).
    void copy_from(const Surface& source, int x = 0, int y = 0);
    // A new surface holding the same pixels at the same logical size and scale.
    Surface clone() const;

    // A number no other surface of this process has had (a surface made
    // later at the same address gets another one), for caches that keep
    // what was made from a surface; 0 for a moved-from surface.
    std::uint64_t id() const;

    struct Impl;
    Impl* impl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform::gfx
