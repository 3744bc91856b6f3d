// One bar of the main window (the side bar, the attribute bar): its switch,
// thickness, base picture and rectangle in child-window pixels.
#pragma once

#include <memory>

#include "platform/win/types.h"
#include "render/vmem.h"

namespace ui {

// Show states of the side bar controls.
inline constexpr int kShown = 5;
inline constexpr int kHidden = 0;

class Bar {
public:
    Bar(int thickness, std::unique_ptr<render::CHoldVmem> base) : m_thickness(thickness), m_base(std::move(base)) {}

    bool shown() const { return m_sw != 0; }
    int sw() const { return m_sw; }
    void set_sw(int sw) { m_sw = sw ? 1 : 0; }
    int thickness() const { return m_thickness; }
    const render::CHoldVmem* base() const { return m_base.get(); }
    // x, y, width, height.
    const double* rect() const { return m_rect; }
    void set_rect(double x, double y, double width, double height);
    // Inside the bar while it is shown, edges included.
    bool covers(platform::win::Point client) const;

private:
    int m_sw = 1;
    int m_thickness;
    std::unique_ptr<render::CHoldVmem> m_base;
    double m_rect[4] = {0, 0, 0, 0};
};

}  // namespace ui
