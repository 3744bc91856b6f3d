// A pixel surface: 32-bit ARGB, premultiplied, the target and source of all
// drawing. The logical size may shrink below the allocation so that a
// working surface reused every frame is not reallocated.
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
    // A surface of the given size, filled opaque black (sizes below 0 become 0).
    explicit Surface(int width = 0, int height = 0);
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

    // Changes the logical size. With keep_larger and a large enough buffer
    // the pixels stay where they are (nothing is cleared); otherwise a new
    // buffer of exactly the size is made, opaque black. False when the
    // allocation failed (the surface is then 0x0).
    bool resize(int width, int height, Allocation allocation = Allocation::keep_larger);

    // Fills the logical area, opaque.
    void clear(Color color);

    // Pixel access for tests and small tools; outside the surface reads 0
    // and writes nothing. pixel() gives the colour without its alpha.
    Color pixel(int x, int y) const;
    int alpha(int x, int y) const;
    void set_pixel(int x, int y, Color color, int alpha = 255);

    // Read-only rows of premultiplied ARGB32 pixels in cairo's layout
    // (native-endian 0xAARRGGBB), for handing a whole frame to a display
    // without a per-pixel conversion. Valid until the next resize.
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
    // A new surface holding the same pixels at the same logical size.
    Surface clone() const;

    struct Impl;
    Impl* impl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform::gfx
