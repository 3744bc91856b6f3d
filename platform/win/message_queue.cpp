/*
 * Holds queued entries in a deque whose one mutex is locked for the whole of each operation, which
 * lets threads push while another takes. The callbacks given to take and drop run under that lock,
 * so they must not call back into the same queue.
 */
#include "platform/win/message_queue.h"

#include <algorithm>

namespace platform::win {

void MessageQueue::push(Entry entry) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back(std::move(entry));
}

void MessageQueue::push_front(Entry entry) {
    std::lock_guard lock(m_mutex);
    m_entries.push_front(std::move(entry));
}

std::optional<MessageQueue::Entry> MessageQueue::take(const std::function<bool(const Message&)>& matches,
                                                      Removal removal) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // A quit is never shown to the filter, since its message names no window.
        if (!it->quit && !matches(it->message)) continue;
        Entry found = *it;
        if (removal == Removal::remove) m_entries.erase(it);
        return found;
    }
    return std::nullopt;
}

void MessageQueue::drop(const std::function<bool(Window)>& gone) {
    std::lock_guard lock(m_mutex);
    // Quits survive for the same reason.
    std::erase_if(m_entries, [&](const Entry& e) { return !e.quit && gone(e.message.window); });
}

void MessageQueue::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

bool MessageQueue::empty() const {
    std::lock_guard lock(m_mutex);
    return m_entries.empty();
}

}  // namespace platform::win
