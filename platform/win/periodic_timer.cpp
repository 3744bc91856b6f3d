/*
 * Calls a function at a fixed period on a thread of its own, by the steady clock or by a scripted
 * clock that advance_scripted_timers moves. start asks the backend which clock applies and picks
 * the thread's loop accordingly. Timer and thread share one State, whose condition variable
 * signals stopping, requested ticks and finished ticks alike. The registry holds weak references,
 * so it finds scripted timers without keeping them alive.
 */
#include "platform/win/periodic_timer.h"

#include "platform/win/window_state.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::win {

struct PeriodicTimer::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::function<void()> callback;
    double period_seconds = 0;
    bool scripted = false;
    bool stopping = false;
    // Scripted clock: ticks are handed to the thread one by one.
    double next_due = 0;
    int requested = 0;
    // Needed besides `requested`, which drops to 0 before the callback begins; together they tell
    // when a tick is finished.
    bool firing = false;
    std::thread thread;
};

namespace {

std::mutex registry_mutex;
std::vector<std::weak_ptr<PeriodicTimer::State>> scripted_timers;

void run_real(const std::shared_ptr<PeriodicTimer::State>& s) {
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(s->period_seconds));
    auto next = std::chrono::steady_clock::now() + period;
    std::unique_lock lock(s->mutex);
    // Yields the predicate's value: false on reaching the due time, which means a tick, and true
    // once stopping.
    while (!s->changed.wait_until(lock, next, [&] { return s->stopping; })) {
        // The callback runs unlocked because it may call stop(), which takes this mutex.
        lock.unlock();
        s->callback();
        lock.lock();
        // Counts from the due time, not from now, so delays do not add up. With a 10 ms period and
        // a callback lasting from 10 to 35, the ticks due at 20 and 30 follow at once.
        next += period;
    }
}

void run_scripted(const std::shared_ptr<PeriodicTimer::State>& s) {
    std::unique_lock lock(s->mutex);
    for (;;) {
        s->changed.wait(lock, [&] { return s->stopping || s->requested > 0; });
        if (s->stopping) break;
        --s->requested;
        s->firing = true;
        lock.unlock();
        s->callback();
        lock.lock();
        s->firing = false;
        s->changed.notify_all();
    }
    s->firing = false;
    s->changed.notify_all();
}

}  // namespace

void advance_scripted_timers(double now) {
    std::vector<std::shared_ptr<PeriodicTimer::State>> timers;
    {
        // Released before any tick runs, since a callback that starts or stops a timer may need
        // this mutex.
        std::lock_guard lock(registry_mutex);
        std::erase_if(scripted_timers, [](const auto& weak) { return weak.expired(); });
        for (const auto& weak : scripted_timers)
            if (auto s = weak.lock()) timers.push_back(std::move(s));
    }
    for (const auto& s : timers) {
        std::unique_lock lock(s->mutex);
        // Each tick finishes before the next is requested: with a period of 0.5, next_due 0.5 and
        // now 1.6, three ticks run and next_due ends at 2.0.
        while (!s->stopping && s->next_due <= now) {
            ++s->requested;
            s->changed.notify_all();
            s->changed.wait(lock, [&] { return s->stopping || (s->requested == 0 && !s->firing); });
            s->next_due += s->period_seconds;
        }
    }
}

PeriodicTimer::PeriodicTimer() = default;

PeriodicTimer::~PeriodicTimer() { stop(); }

bool PeriodicTimer::start(int period_ms, std::function<void()> callback) {
    stop();
    Backend* b = backend();
    if (period_ms <= 0 || !b || !callback) return false;
    auto s = std::make_shared<State>();
    s->callback = std::move(callback);
    s->period_seconds = period_ms / 1000.0;
    s->scripted = b->clock_is_scripted();
    if (s->scripted) {
        s->next_due = b->steady_seconds() + s->period_seconds;
        std::lock_guard lock(registry_mutex);
        scripted_timers.push_back(s);
    }
    s->thread = std::thread([s] { s->scripted ? run_scripted(s) : run_real(s); });
    m_state = std::move(s);
    return true;
}

// Waits for a running callback to end, so the caller must not hold a lock that callback needs.
// Called from the callback itself, it detaches instead, as a thread cannot join itself; the
// thread's own reference then keeps State alive until its loop ends.
void PeriodicTimer::stop() {
    if (!m_state) return;
    auto s = std::move(m_state);
    {
        std::lock_guard lock(s->mutex);
        s->stopping = true;
    }
    s->changed.notify_all();
    if (s->thread.get_id() == std::this_thread::get_id())
        s->thread.detach();
    else if (s->thread.joinable())
        s->thread.join();
    std::lock_guard lock(registry_mutex);
    std::erase_if(scripted_timers, [&](const auto& weak) { return weak.expired() || weak.lock() == s; });
}

bool PeriodicTimer::running() const { return m_state != nullptr; }

}  // namespace platform::win
