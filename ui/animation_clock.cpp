#include "ui/animation_clock.h"

#include <chrono>
#include <thread>

#include "platform/sys/clock.h"

namespace ui {

double SteadyAnimationClock::seconds() { return platform::sys::seconds(); }

void SteadyAnimationClock::wait_milliseconds(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

double SteppingAnimationClock::seconds() {
    m_now += m_step;
    // The scripted clock counts as well: a pause in the script is a pause.
    return platform::sys::seconds() + m_now;
}

void SteppingAnimationClock::wait_milliseconds(int milliseconds) {
    if (milliseconds > 0) m_now += milliseconds / 1000.0;
}

}  // namespace ui
