// The queue between GTK's signal handlers and Backend::next_event, and the
// wake-up of a blocked wait from another thread.
#pragma once

#include "platform/win/backend.h"

#include <atomic>
#include <deque>
#include <optional>

namespace platform::win::gtk {

class EventSink {
public:
    // Stamps the event with steady_now().
    void push(InputEvent event);
    std::optional<InputEvent> pop();
    bool empty() const { return m_events.empty(); }

    // Any thread: ends a blocked wait soon.
    void wake();
    // True once after wake() was called.
    bool take_wake() { return m_woken.exchange(false); }

    // Seconds on the steady clock of the events.
    static double steady_now();

private:
    std::deque<InputEvent> m_events;
    std::atomic<bool> m_woken{false};
};

}  // namespace platform::win::gtk
