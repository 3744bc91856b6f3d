#include "render/view_fit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shelf/shelf.h"

namespace render {

namespace {

double safe_zoom(double zoom) {
    // Keeps the divisions in screen_to_world finite while the zoom is still zero; the sign is
    // kept, and zero counts as positive.
    if (std::fabs(zoom) < 1e-20) return zoom < 0 ? -1e-20 : 1e-20;
    return zoom;
}

}  // namespace

void fit_view(shelf::CHoldTana& shelf, bool fast) {
    const shelf::Appearance& a = shelf.appearance();
    const double pitch = a.m_dan_height;
    const double thick = a.m_dan_thick;
    shelf.clamp_shown_tiers();
    std::array<double, 4> view = shelf.world_size();
    if (!fast && pitch > 0) {
        const double n = std::trunc((view[1] + thick) / pitch + 0.5);
        view[1] = n * pitch - thick - a.m_bottom_aki;
    }
    view[3] = shelf.disp_dan() * pitch + thick + a.m_top_aki + a.m_bottom_aki;
    // Before the layout has given the view a size there is no proportion.
    if (shelf.view_pixel_height() > 0 && view[3] > 0) {
        view[2] = view[3] * shelf.view_pixel_width() / shelf.view_pixel_height();
        shelf.set_zoom(shelf.view_pixel_height() / view[3]);
    }
    shelf.correct_view(view);
}

double view_margin(const shelf::CHoldTana& shelf) {
    const double side = shelf.appearance().m_side_thick;
    return side < 16 ? 16 - side : 0;
}

double clamped_view_x(const shelf::CHoldTana& shelf, double x) {
    const double b = view_margin(shelf);
    const double width = shelf.world_size()[2];
    if (x > shelf.tana_length() - b) return shelf.tana_length() - b;
    if (x + width < b) return b - width;
    return x;
}

ViewClamp clamp_view_x(shelf::CHoldTana& shelf) {
    std::array<double, 4> view = shelf.world_size();
    const double x = clamped_view_x(shelf, view[0]);
    if (x == view[0]) return ViewClamp::inside;
    view[0] = x;
    shelf.correct_view(view);
    return ViewClamp::limited;
}

ViewClamp clamp_pan_x(shelf::CHoldTana& shelf) {
    const double b = view_margin(shelf);
    const double x = shelf.world_size()[0];
    const double width = shelf.world_size()[2];
    if (x + shelf.pan_x() > shelf.tana_length() - b) {
        shelf.set_pan(shelf.tana_length() - b - x, shelf.pan_y());
        return ViewClamp::limited;
    }
    if (x + shelf.pan_x() + width < b) {
        shelf.set_pan(b - width - x, shelf.pan_y());
        return ViewClamp::limited;
    }
    return ViewClamp::inside;
}

platform::gfx::PointF world_to_screen(const shelf::CHoldTana& shelf, double x, double y, bool size_only) {
    const double zoom = shelf.zoom();
    if (size_only) return {x * zoom, y * zoom};
    return {(x - (shelf.pan_x() + shelf.world_size()[0])) * zoom,
            (shelf.pan_y() + shelf.world_size()[1] - y) * zoom + shelf.view_pixel_height()};
}

platform::gfx::PointF screen_to_world(const shelf::CHoldTana& shelf, double px, double py, bool size_only) {
    const double zoom = safe_zoom(shelf.zoom());
    if (size_only) return {px / zoom, py / zoom};
    return {shelf.pan_x() + shelf.world_size()[0] + px / zoom,
            shelf.pan_y() + shelf.world_size()[1] - (py - shelf.view_pixel_height()) / zoom};
}

int rect_visible(const shelf::CHoldTana& shelf, double left, double top, double width, double height) {
    const double view_left = shelf.world_size()[0] + shelf.pan_x();
    const double view_bottom = shelf.world_size()[1] + shelf.pan_y();
    const double view_right = view_left + shelf.world_size()[2];
    const double view_top = view_bottom + shelf.world_size()[3];
    if (left > view_right) return 0;
    if (top - height > view_top) return 0;
    if (left + width < view_left) return 0;
    if (top < view_bottom) return 0;
    return 1;
}

}  // namespace render
