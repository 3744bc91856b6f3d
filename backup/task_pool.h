// A few worker threads for the copy engine's listings and file copies. A
// task runs exactly once: on a worker, or on the thread that waits for it
// when no worker has taken it yet, so a pool without workers runs every
// task where it is waited for, in the waiter's order.
//
//   TaskPool pool(3);
//   auto listing = pool.submit(TaskPool::Urgency::next, [&] { ... });
//   auto copy = pool.submit(TaskPool::Urgency::in_turn, [&] { ... });
//   pool.wait(listing);
//
// Urgent tasks (what the walk needs next) are taken newest first, the
// others in the order they came.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace backup {

class TaskPool {
public:
    class Task;
    using TaskPtr = std::shared_ptr<Task>;
    enum class Urgency { next, in_turn };

    explicit TaskPool(int workers);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    TaskPtr submit(Urgency urgency, std::function<void()> work);
    // Returns once the task has run (running it here if nobody took it).
    void wait(const TaskPtr& task);
    bool done(const TaskPtr& task) const;
    int workers() const { return static_cast<int>(m_threads.size()); }

    // A sensible number of workers for this machine: a few, never more than
    // the cores beside the calling thread.
    static int default_workers();

private:
    void work_loop();
    void run(Task& task);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    std::deque<TaskPtr> m_next;
    std::deque<TaskPtr> m_in_turn;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

class TaskPool::Task {
public:
    explicit Task(std::function<void()> work) : m_work(std::move(work)) {}

private:
    friend class TaskPool;
    bool claim() {
        int expected = 0;
        return m_state.compare_exchange_strong(expected, 1);
    }
    std::function<void()> m_work;
    std::atomic<int> m_state{0};  // 0 waiting, 1 running, 2 done
};

}  // namespace backup
