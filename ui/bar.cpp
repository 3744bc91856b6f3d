/*
 * Stores a bar's rectangle and answers hit tests against it; a hidden bar covers no point.
 */
#include "ui/bar.h"

#include "ui/shelf_input.h"

namespace ui {

void Bar::set_rect(double x, double y, double width, double height) {
    m_rect[0] = x;
    m_rect[1] = y;
    m_rect[2] = width;
    m_rect[3] = height;
}

bool Bar::covers(platform::win::Point client) const { return shown() && point_in_bar(m_rect, client); }

}  // namespace ui
