// CHoldVmem: an off-screen drawing surface with the decoded picture it was
// made from, when its loader keeps one (for later scaled or transparent
// drawing), and a flag that marks a background surface as holding a picture.
#pragma once

#include <memory>

#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/surface.h"

namespace render {

// Flags of vmem_resize.
constexpr int kVmemKeep = 1;     // reuse a large enough allocation
constexpr int kVmemNoClear = 2;  // with kVmemKeep: leave the pixels as they are

// Clear colours.
constexpr int kVmemGreen = 0x00FF00;
constexpr int kVmemRed = 0x0000FF;
constexpr int kVmemBlack = 0x000000;
constexpr int kVmemWhite = 0xFFFFFF;

class CHoldVmem {
public:
    CHoldVmem();
    virtual ~CHoldVmem();
    // A canvas refers to the surface, so a surface is never copied or moved;
    // owners hold it through std::unique_ptr.
    CHoldVmem(const CHoldVmem&) = delete;
    CHoldVmem& operator=(const CHoldVmem&) = delete;

    int width() const { return m_surface.width(); }
    int height() const { return m_surface.height(); }
    int allocated_width() const { return m_surface.allocated_width(); }
    int allocated_height() const { return m_surface.allocated_height(); }

    platform::gfx::Surface& surface() { return m_surface; }
    const platform::gfx::Surface& surface() const { return m_surface; }
    // The drawing context of the surface, made on first use; it follows
    // every resize of the surface.
    platform::gfx::Canvas& canvas();

    // The decoded picture the surface was made from; null when none is kept.
    const platform::gfx::Image* retained_image() const { return m_retained.get(); }
    void retain_image(std::unique_ptr<platform::gfx::Image> image) { m_retained = std::move(image); }
    void release_image() { m_retained.reset(); }

    // 1 when the surface holds a background picture to draw.
    int image_flag = 0;

private:
    platform::gfx::Surface m_surface;
    std::unique_ptr<platform::gfx::Image> m_retained;
    std::unique_ptr<platform::gfx::Canvas> m_canvas;  // after m_surface: destroyed first
};

// Sizes the surface to width x height (each + 0.5 truncated, below 0 -> 0).
// With kVmemKeep and an allocation at least that large only the size
// changes, and the surface is cleared unless kVmemNoClear is set; otherwise
// a new allocation of exactly that size is made and cleared. A negative
// colour clears white. 1 done, 0 when the allocation failed (0x0 then).
int vmem_resize(CHoldVmem& surface, double width, double height, int flags, int colour);
// Clears the current size to white.
void vmem_clear_white(CHoldVmem& surface);
// Sizes the destination to the source (keep, cleared green) and copies the
// whole source. 0 without a source, else 1.
int vmem_copy(CHoldVmem& destination, const CHoldVmem* source);

}  // namespace render
