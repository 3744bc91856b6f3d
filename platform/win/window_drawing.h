// Drawing on a window outside its paint message (the program's "device
// context of the window"): a canvas onto the window's own surface; when the
// object goes out of scope the top-level image is composed and presented.
//
//   { WindowDrawing drawing(window); draw_shelf(drawing.canvas()); }
#pragma once

#include "platform/win/types.h"

#include <memory>

namespace platform::gfx {
class Canvas;
class Surface;
}  // namespace platform::gfx

namespace platform::win {

class WindowDrawing {
public:
    explicit WindowDrawing(Window window);
    ~WindowDrawing();
    WindowDrawing(const WindowDrawing&) = delete;
    WindowDrawing& operator=(const WindowDrawing&) = delete;

    // False when the window is gone (the canvas then draws into a scratch
    // surface that is thrown away).
    bool valid() const { return m_valid; }
    gfx::Canvas& canvas();

private:
    Window m_window;
    bool m_valid = false;
    std::unique_ptr<gfx::Surface> m_scratch;
    std::unique_ptr<gfx::Canvas> m_canvas;
};

}  // namespace platform::win
