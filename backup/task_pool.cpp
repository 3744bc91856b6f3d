/*
 * Hands tasks to worker threads through two deques under one mutex, while an atomic state in each
 * task settles who runs it. Worker, waiter and destructor go through claim() before run(), so
 * whoever loses the race leaves the work alone. A task claimed by wait() stays in its deque and is
 * passed over later.
 */
#include "backup/task_pool.h"

#include <algorithm>

namespace backup {

TaskPool::TaskPool(int workers) {
    for (int i = 0; i < workers; ++i) m_threads.emplace_back([this] { work_loop(); });
}

TaskPool::~TaskPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // Workers leave on m_stopping even with tasks queued; after the joins this thread alone uses
    // the deques, so the loops below need no lock.
    for (std::thread& t : m_threads) t.join();
    // Tasks nobody waited for still run: a copy that was handed over is
    // finished, never dropped halfway through its queue.
    for (const TaskPtr& task : m_next)
        if (task->claim()) run(*task);
    for (const TaskPtr& task : m_in_turn)
        if (task->claim()) run(*task);
}

int TaskPool::default_workers() {
    const unsigned cores = std::thread::hardware_concurrency();
    // 0 (unknown) or 1 core gives no workers, 4 give 3, 16 give 4; the test also keeps 0 - 1 from
    // wrapping.
    return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 0u, 0u, 4u));
}

TaskPool::TaskPtr TaskPool::submit(Urgency urgency, std::function<void()> work) {
    auto task = std::make_shared<Task>(std::move(work));
    // Not queued, so it runs only when passed to wait().
    if (m_threads.empty()) return task;
    {
        std::lock_guard lock(m_mutex);
        (urgency == Urgency::next ? m_next : m_in_turn).push_back(task);
    }
    m_wake.notify_one();
    return task;
}

void TaskPool::run(Task& task) {
    task.m_work();
    task.m_work = nullptr;
    {
        std::lock_guard lock(m_mutex);
        // Stored under the mutex, or it could fall between a waiter's test and its sleep and the
        // wake-up would be lost.
        task.m_state.store(2);
    }
    m_finished.notify_all();
}

void TaskPool::wait(const TaskPtr& task) {
    if (task->claim()) {
        run(*task);
        return;
    }
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [&] { return task->m_state.load() == 2; });
}

bool TaskPool::done(const TaskPtr& task) const { return task->m_state.load() == 2; }

void TaskPool::work_loop() {
    for (;;) {
        TaskPtr task;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_next.empty() || !m_in_turn.empty(); });
            if (m_stopping) return;
            if (!m_next.empty()) {
                task = std::move(m_next.back());
                m_next.pop_back();
            } else {
                task = std::move(m_in_turn.front());
                m_in_turn.pop_front();
            }
        }
        // Outside the lock, because run() takes the same mutex.
        if (task->claim()) run(*task);
    }
}

}  // namespace backup
