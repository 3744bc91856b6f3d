#include "platform/win/gtk/wheel_accumulator.h"

#include <cmath>

namespace platform::win::gtk {

namespace {
constexpr int delta_per_notch = 120;
}

int WheelAccumulator::notch(bool up) {
    m_pending = 0;
    return up ? delta_per_notch : -delta_per_notch;
}

int WheelAccumulator::smooth(double delta_y) {
    // Reversing direction drops what was left of the other one.
    double notches = -delta_y;
    if ((notches > 0 && m_pending < 0) || (notches < 0 && m_pending > 0)) m_pending = 0;
    m_pending += notches;
    // A tiny tolerance, so that ten tenths make a notch despite rounding.
    double whole = std::trunc(m_pending + (m_pending > 0 ? 1e-9 : -1e-9));
    m_pending -= whole;
    return static_cast<int>(whole) * delta_per_notch;
}

}  // namespace platform::win::gtk
