// The frame window's alarm tick: the timer thread posts it only while the
// previous one has been handled, so ticks never pile up.
#include <gtest/gtest.h>

#include "platform/win/headless/headless_backend.h"
#include "platform/win/window_system.h"
#include "ui/frame_window.h"

namespace {

namespace win = platform::win;

// Lets the scripted time pass and takes every message that is then
// waiting, without handling any; returns the ticks among them.
int ticks_after(win::headless::HeadlessBackend& backend, double seconds) {
    backend.script().advance_clock(seconds);
    int ticks = 0;
    win::Message message;
    while (win::peek_message(message, win::Removal::remove)) {
        if (message.id == ui::FrameWindow::kAlarmTick) ++ticks;
    }
    return ticks;
}

TEST(AlarmTick, IsQueuedOnceHoweverManyPeriodsPassUntilItIsHandled) {
    auto& backend = win::headless::install({800, 600});
    ASSERT_TRUE(ui::FrameWindow::register_class());
    {
        ui::FrameWindow frame;
        ASSERT_TRUE(frame.create({0, 0, 320, 200}));
        ASSERT_TRUE(frame.start_alarm_timer());

        EXPECT_EQ(ticks_after(backend, 35), 1);  // three periods, one tick
        EXPECT_EQ(ticks_after(backend, 30), 0);  // still not handled
        EXPECT_FALSE(frame.alarm_armed());

        win::send(frame.window(), ui::FrameWindow::kAlarmTick);  // the check runs and re-arms
        EXPECT_TRUE(frame.alarm_armed());
        EXPECT_EQ(ticks_after(backend, 10), 1);
        frame.stop_alarm_timer();
    }
    win::shutdown();
}

}  // namespace
