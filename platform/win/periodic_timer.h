// A periodic callback on a thread of its own. The callback may only post()
// (the one thread-safe call); it decides itself whether to post, e.g.:
//
//   std::atomic<bool> armed{true};
//   timer.start(10000, [&] { if (armed.exchange(false)) post(frame, 25000); });
//   ... the handler of 25000 sets armed back to true when its work is done,
//   so at most one tick is ever queued.
//
// With a scripted clock (headless backend) the timer ticks when the script
// advances the clock past a due time, once per period passed, and the layer
// waits for each callback to finish, so scripted runs are repeatable.
#pragma once

#include <functional>
#include <memory>

namespace platform::win {

class PeriodicTimer {
public:
    PeriodicTimer();
    ~PeriodicTimer();  // stops
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    // First call after period_ms, then every period_ms. Restarts when running.
    // False when period_ms is not positive or no backend is installed.
    bool start(int period_ms, std::function<void()> callback);
    // Waits for a running callback to return; no call after stop() returns.
    void stop();
    bool running() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

}  // namespace platform::win
