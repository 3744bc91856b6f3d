// The posted-message queue: FIFO, safe to push from any thread. A quit is
// an entry of its own, so it is met after the messages posted before it.
#pragma once

#include "platform/win/window_system.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace platform::win {

class MessageQueue {
public:
    struct Entry {
        Message message;
        bool quit = false;
        int exit_code = 0;
    };

    void push(Entry entry);
    // The first entry that matches (a quit always matches), removed or not.
    std::optional<Entry> take(const std::function<bool(const Message&)>& matches, Removal removal);
    void push_front(Entry entry);
    // Drops the messages of windows for which `gone` is true.
    void drop(const std::function<bool(Window)>& gone);
    void clear();
    bool empty() const;

private:
    mutable std::mutex m_mutex;
    std::deque<Entry> m_entries;
};

}  // namespace platform::win
