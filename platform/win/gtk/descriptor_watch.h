// Descriptors the event source waits on besides GTK's own (the peer link's
// sockets): each is a GLib source that reports InputEvent::Kind::readable
// through the event sink while the descriptor is readable.
#pragma once

#include <glib.h>

#include <map>

namespace platform::win::gtk {

class EventSink;

class DescriptorWatch {
public:
    explicit DescriptorWatch(EventSink& sink) : m_sink(sink) {}
    ~DescriptorWatch();
    DescriptorWatch(const DescriptorWatch&) = delete;
    DescriptorWatch& operator=(const DescriptorWatch&) = delete;

    void watch(int descriptor);
    // Before the descriptor is closed.
    void unwatch(int descriptor);

private:
    static gboolean on_ready(gint descriptor, GIOCondition condition, gpointer self);

    EventSink& m_sink;
    std::map<int, guint> m_sources;
};

}  // namespace platform::win::gtk
