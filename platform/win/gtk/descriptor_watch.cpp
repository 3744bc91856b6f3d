#include "platform/win/gtk/descriptor_watch.h"

#include "platform/win/gtk/event_sink.h"

#include <glib-unix.h>

namespace platform::win::gtk {

DescriptorWatch::~DescriptorWatch() {
    for (const auto& [descriptor, source] : m_sources) g_source_remove(source);
}

void DescriptorWatch::watch(int descriptor) {
    if (descriptor < 0 || m_sources.contains(descriptor)) return;
    m_sources[descriptor] =
        g_unix_fd_add(descriptor, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), on_ready, this);
}

void DescriptorWatch::unwatch(int descriptor) {
    auto found = m_sources.find(descriptor);
    if (found == m_sources.end()) return;
    g_source_remove(found->second);
    m_sources.erase(found);
}

// The layer reads or accepts what is waiting when it takes the event, which
// ends the readiness; until then the wait for input ends at once, so the
// event is not pushed twice by one wait.
gboolean DescriptorWatch::on_ready(gint descriptor, GIOCondition, gpointer self) {
    auto* watch = static_cast<DescriptorWatch*>(self);
    InputEvent event;
    event.kind = InputEvent::Kind::readable;
    event.descriptor = descriptor;
    watch->m_sink.push(std::move(event));
    return G_SOURCE_CONTINUE;
}

}  // namespace platform::win::gtk
