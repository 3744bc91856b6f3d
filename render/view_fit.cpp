#include "render/view_fit.h"

#include <algorithm>
#include <cmath>

#include "shelf/shelf.h"

namespace render {

namespace {

double safe_zoom(double zoom) {
    if (std::fabs(zoom) < 1e-20) return zoom < 0 ? -1e-20 : 1e-20;
    return zoom;
}

}  // namespace

void fit_view(shelf::CHoldTana& shelf, bool fast) {
    const shelf::Appearance& a = shelf.m_appearance;
    const double pitch = a.m_dan_height;
    const double thick = a.m_dan_thick;
    shelf.m_disp_dan = std::clamp(shelf.m_disp_dan, 1, std::max(1, shelf.m_dan_max + 4));
    double* view = shelf.m_world_size;
    if (!fast && pitch > 0) {
        const double n = std::trunc((view[1] + thick) / pitch + 0.5);
        view[1] = n * pitch - thick - a.m_bottom_aki;
    }
    view[3] = shelf.m_disp_dan * pitch + thick + a.m_top_aki + a.m_bottom_aki;
    // Before the layout has given the view a size there is no proportion.
    if (shelf.m_view_pixel_height > 0 && view[3] > 0) {
        view[2] = view[3] * shelf.m_view_pixel_width / shelf.m_view_pixel_height;
        shelf.m_zoom = shelf.m_view_pixel_height / view[3];
    }
}

double view_margin(const shelf::CHoldTana& shelf) {
    const double side = shelf.m_appearance.m_side_thick;
    return side < 16 ? 16 - side : 0;
}

int clamp_view_x(shelf::CHoldTana& shelf) {
    const double b = view_margin(shelf);
    double& x = shelf.m_world_size[0];
    const double width = shelf.m_world_size[2];
    if (x > shelf.m_tana_length - b) {
        x = shelf.m_tana_length - b;
        return 0;
    }
    if (x + width < b) {
        x = b - width;
        return 0;
    }
    return 1;
}

int clamp_pan_x(shelf::CHoldTana& shelf) {
    const double b = view_margin(shelf);
    const double x = shelf.m_world_size[0];
    const double width = shelf.m_world_size[2];
    if (x + shelf.m_pan_x > shelf.m_tana_length - b) {
        shelf.m_pan_x = shelf.m_tana_length - b - x;
        return 0;
    }
    if (x + shelf.m_pan_x + width < b) {
        shelf.m_pan_x = b - width - x;
        return 0;
    }
    return 1;
}

platform::gfx::PointF world_to_screen(const shelf::CHoldTana& shelf, double x, double y, bool size_only) {
    const double zoom = shelf.m_zoom;
    if (size_only) return {x * zoom, y * zoom};
    return {(x - (shelf.m_pan_x + shelf.m_world_size[0])) * zoom,
            (shelf.m_pan_y + shelf.m_world_size[1] - y) * zoom + shelf.m_view_pixel_height};
}

platform::gfx::PointF screen_to_world(const shelf::CHoldTana& shelf, double px, double py, bool size_only) {
    const double zoom = safe_zoom(shelf.m_zoom);
    if (size_only) return {px / zoom, py / zoom};
    return {shelf.m_pan_x + shelf.m_world_size[0] + px / zoom,
            shelf.m_pan_y + shelf.m_world_size[1] - (py - shelf.m_view_pixel_height) / zoom};
}

int rect_visible(const shelf::CHoldTana& shelf, double left, double top, double width, double height) {
    const double view_left = shelf.m_world_size[0] + shelf.m_pan_x;
    const double view_bottom = shelf.m_world_size[1] + shelf.m_pan_y;
    const double view_right = view_left + shelf.m_world_size[2];
    const double view_top = view_bottom + shelf.m_world_size[3];
    if (left > view_right) return 0;
    if (top - height > view_top) return 0;
    if (left + width < view_left) return 0;
    if (top < view_bottom) return 0;
    return 1;
}

}  // namespace render
