// The periodic timer on the scripted clock: the armed-flag pattern keeps at
// most one tick queued, and a stopped timer calls nothing.
#include "headless_fixture.h"

#include "platform/win/periodic_timer.h"

#include <atomic>

namespace win_testing {
namespace {

using Timer = HeadlessTest;

TEST_F(Timer, ArmedFlagKeepsOneTickQueued) {
    const Window w = frame();
    std::atomic<bool> armed{true};
    std::atomic<int> callbacks{0};
    int handled = 0;
    PeriodicTimer timer;
    ASSERT_TRUE(timer.start(10000, [&] {
        ++callbacks;
        if (armed.exchange(false)) post(w, 25000);
    }));
    handle(w, 25000, [&](Param, Param) -> Result {
        ++handled;
        armed = true;
        return 0;
    });
    // 35 seconds pass before the loop can serve the first tick: three due
    // ticks, one message.
    script().advance_clock(35).advance_clock(10).end();
    run_loop();
    timer.stop();
    EXPECT_EQ(callbacks.load(), 4);
    EXPECT_EQ(handled, 2);
}

TEST_F(Timer, StoppedOrRestartedTimerCallsOnlyTheCurrentCallback) {
    int old_calls = 0, new_calls = 0;
    PeriodicTimer timer;
    EXPECT_FALSE(timer.start(0, [] {}));
    ASSERT_TRUE(timer.start(1000, [&] { ++old_calls; }));
    ASSERT_TRUE(timer.start(1000, [&] { ++new_calls; }));
    script().advance_clock(1.5).call([&] { timer.stop(); }).advance_clock(5).end();
    run_loop();
    EXPECT_EQ(old_calls, 0);
    EXPECT_EQ(new_calls, 1);
    EXPECT_FALSE(timer.running());
}

TEST_F(Timer, ClockFollowsTheScript) {
    script()
        .set_clock(100)
        .call([] { EXPECT_DOUBLE_EQ(steady_seconds(), 100); })
        .advance_clock(0.25)
        .call([] { EXPECT_DOUBLE_EQ(platform::sys::seconds(), 100.25); })
        .end();
    run_loop();
}

}  // namespace
}  // namespace win_testing
