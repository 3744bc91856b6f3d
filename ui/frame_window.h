// The top-level frame window of the program: it holds the main window's
// child window, forwards the wheel, takes dropped files, runs the alarm
// check on every tick of the ten-second timer and does the exit save when
// the user closes it.
#pragma once

#include <atomic>
#include <memory>
#include <string_view>

#include "platform/win/periodic_timer.h"
#include "platform/win/types.h"
#include "ui/window_messages.h"

namespace ui {

class CHoldWind;

class FrameWindow {
public:
    static constexpr std::string_view kClassName = "quirelta_class";
    static constexpr std::string_view kTitle = "QuirElts_eda";
    static constexpr int kAlarmTick = wind_msg::alarm_tick;
    static constexpr int kAlarmPeriodMilliseconds = 10000;

    FrameWindow() = default;
    ~FrameWindow();
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    // Registers the window class (once per window system). False on failure.
    static bool register_class();
    // Creates and shows the frame at the screen rectangle, accepting files.
    bool create(const platform::win::Rect& rect);
    platform::win::Window window() const { return m_window; }

    // The main window object the frame serves (null: none any more).
    void attach(CHoldWind* wind) { m_wind = wind; }

    bool start_alarm_timer();
    void stop_alarm_timer();
    bool alarm_armed() const { return m_armed.load(); }

    // The exit save of the main window, unless Shift is held; at most once.
    void save_on_exit();
    // Saves as a close does and destroys the frame, when it still exists,
    // without asking a loop to end (the loop is over).
    void close_now();

    platform::win::Result procedure(platform::win::Window window, platform::win::MessageId id,
                                    platform::win::Param first, platform::win::Param second);

private:
    void handle_files_dropped(const platform::win::DroppedFiles& files);
    void handle_alarm_tick();

    platform::win::Window m_window = platform::win::Window::none;
    CHoldWind* m_wind = nullptr;
    bool m_saved = false;
    bool m_quit_on_destroy = true;
    std::atomic<bool> m_armed{false};
    platform::win::PeriodicTimer m_timer;
};

}  // namespace ui
