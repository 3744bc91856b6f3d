/*
 * Lends a canvas on a window's surface and presents the result when the object ends; a handle
 * without a window gets a 1 by 1 scratch surface instead.
 */
#include "platform/win/window_drawing.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/surface.h"
#include "platform/win/window_state.h"

#include <algorithm>

namespace platform::win {

WindowDrawing::WindowDrawing(Window window) : m_window(window) {
    if (WindowRecord* r = record(window)) {
        if (r->surface.width() != r->rect.width() || r->surface.height() != r->rect.height())
            r->surface.resize(std::max(0, r->rect.width()), std::max(0, r->rect.height()));
        m_valid = true;
        m_canvas = std::make_unique<gfx::Canvas>(r->surface);
    } else {
        m_scratch = std::make_unique<gfx::Surface>(1, 1);
        m_canvas = std::make_unique<gfx::Canvas>(*m_scratch);
    }
}

WindowDrawing::~WindowDrawing() {
    m_canvas.reset();
    // Looked up again by handle, because the window may have been destroyed during the drawing and
    // a kept pointer would dangle.
    WindowRecord* r = m_valid ? record(m_window) : nullptr;
    if (!r) return;
    mark_composition_changed(*r, client_rect(m_window));
    if (WindowRecord* top = record(top_level(m_window))) compose_and_present(*top);
}

gfx::Canvas& WindowDrawing::canvas() { return *m_canvas; }

}  // namespace platform::win
