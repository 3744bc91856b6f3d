#include "platform/win/gtk/event_sink.h"

#include <glib.h>

#include <chrono>

namespace platform::win::gtk {

void EventSink::push(InputEvent event) {
    event.time = steady_now();
    m_events.push_back(std::move(event));
}

double EventSink::steady_now() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

std::optional<InputEvent> EventSink::pop() {
    if (m_events.empty()) return std::nullopt;
    InputEvent event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

void EventSink::wake() {
    m_woken.store(true);
    // The context's wake-up descriptor stays signalled, so a wake that comes
    // just before the wait starts is not lost.
    g_main_context_wakeup(nullptr);
}

}  // namespace platform::win::gtk
