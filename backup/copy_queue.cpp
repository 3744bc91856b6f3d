#include "backup/copy_queue.h"

namespace backup {

struct CopyQueue::Entry {
    CopyOrder order;
    void* tag = nullptr;
    bool ok = false;
    TaskPool::TaskPtr task;        // null: nothing to wait for
    std::function<void()> action;  // a point in the order, not a copy
};

namespace {

bool run_copy(const CopyOrder& order) {
    if (order.refused || !order.from || !order.to) return false;
    thread_local platform::fs::CopyBuffer buffer;
    return static_cast<bool>(order.to->copy_entry_from(*order.from, order.name, order.mode, buffer));
}

}  // namespace

// A window of 0 becomes 1; with 0, copy() would call take_front() on an empty deque.
CopyQueue::CopyQueue(TaskPool& pool, std::size_t window, Finished finished)
    : m_pool(pool), m_window(window < 1 ? 1 : window), m_finished(std::move(finished)) {}

CopyQueue::~CopyQueue() { drain(); }

void CopyQueue::copy(CopyOrder order, void* tag) {
    while (m_copies >= m_window) take_front();
    auto entry = std::make_shared<Entry>();
    entry->order = std::move(order);
    entry->tag = tag;
    if (!entry->order.refused && entry->order.to && entry->order.from) {
        Entry* raw = entry.get();
        // The raw pointer stays good because take_front() holds the entry until wait() returns,
        // and ok is read only after that.
        entry->task = m_pool.submit(TaskPool::Urgency::in_turn, [raw] { raw->ok = run_copy(raw->order); });
    }
    m_entries.push_back(std::move(entry));
    ++m_copies;
    take_finished();
}

void CopyQueue::after_earlier(std::function<void()> action) {
    auto entry = std::make_shared<Entry>();
    entry->action = std::move(action);
    m_entries.push_back(std::move(entry));
    take_finished();
}

void CopyQueue::take_front() {
    // Popped before the action or callback runs, so neither meets this entry again if it hands
    // over more.
    std::shared_ptr<Entry> entry = std::move(m_entries.front());
    m_entries.pop_front();
    if (entry->action) {
        entry->action();
        return;
    }
    --m_copies;
    if (entry->task) m_pool.wait(entry->task);
    if (m_finished) m_finished(entry->order, entry->ok, entry->tag);
}

void CopyQueue::take_finished() {
    while (!m_entries.empty()) {
        const std::shared_ptr<Entry>& front = m_entries.front();
        if (front->task && !m_pool.done(front->task)) {
            // Without workers nothing finishes by itself: run it now.
            if (m_pool.workers() > 0) return;
        }
        take_front();
    }
}

void CopyQueue::drain() {
    while (!m_entries.empty()) take_front();
}

}  // namespace backup
