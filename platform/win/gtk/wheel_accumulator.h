// Turns wheel input into the layer's signed deltas (120 per notch, positive
// away from the user). Smooth scrolling reports fractions of a notch; they
// add up until a whole notch is due, so that slow touchpad scrolling is not
// lost and every reported delta is a whole number of notches, as handlers
// that step once per message expect.
#pragma once

namespace platform::win::gtk {

class WheelAccumulator {
public:
    // A discrete notch: up (away from the user) or down.
    int notch(bool up);
    // A smooth scroll: GDK's delta_y in notches, positive towards the user.
    // Returns the delta of the whole notches due now (0 while the fractions
    // add up).
    int smooth(double delta_y);

private:
    double m_pending = 0;  // notches not reported yet
};

}  // namespace platform::win::gtk
