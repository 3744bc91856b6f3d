#include "render/vmem.h"

#include "render/pixel_round.h"

namespace render {

namespace {

platform::gfx::Color clear_colour(int colour) {
    return colour < 0 ? platform::gfx::white : static_cast<platform::gfx::Color>(colour);
}

}  // namespace

CHoldVmem::CHoldVmem() = default;

CHoldVmem::~CHoldVmem() {
    // The canvas refers to the surface: it goes first.
    m_canvas.reset();
}

platform::gfx::Canvas& CHoldVmem::canvas() {
    if (!m_canvas) m_canvas = std::make_unique<platform::gfx::Canvas>(m_surface);
    return *m_canvas;
}

int vmem_resize(CHoldVmem& surface, double width, double height, int flags, int colour) {
    const int w = rnd(width) < 0 ? 0 : rnd(width);
    const int h = rnd(height) < 0 ? 0 : rnd(height);
    platform::gfx::Surface& pixels = surface.surface();
    const bool reuse = (flags & kVmemKeep) != 0 && pixels.allocated_width() >= w && pixels.allocated_height() >= h;
    if (reuse) {
        if (!pixels.resize(w, h, platform::gfx::Allocation::keep_larger)) return 0;
        if ((flags & kVmemNoClear) == 0) pixels.clear(clear_colour(colour));
        return 1;
    }
    if (!pixels.resize(w, h, platform::gfx::Allocation::exact)) return 0;
    pixels.clear(clear_colour(colour));
    return 1;
}

void vmem_clear_white(CHoldVmem& surface) { surface.surface().clear(platform::gfx::white); }

int vmem_copy(CHoldVmem& destination, const CHoldVmem* source) {
    // Returns before the resize, so a null source leaves the destination as it was.
    if (!source) return 0;
    vmem_resize(destination, source->width(), source->height(), kVmemKeep, kVmemGreen);
    destination.surface().copy_from(source->surface(), 0, 0);
    return 1;
}

}  // namespace render
