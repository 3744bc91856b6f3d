// The user of a headless run: a queue of input events that every waiting
// message loop (the main loop and every nested loop) takes from, in order.
//
//   Script& s = headless::install().script();
//   s.click(At::client(frame, {10, 10})).text("abc").key(Key::enter).end(0);
//
// When the queue runs dry in a loop that waits, the on_dry hook is called
// (it may add events); if it adds none, or once end() is reached, input has
// ended: the waiting loop gets a quit with the end's exit code (0 without
// end), and so does every later wait until steps are added again, so nested
// loops cannot hang. Loops that only poll (peek_message, pump) just see
// nothing pending; they do take scripted events that are there.
#pragma once

#include "platform/sys/clock.h"
#include "platform/win/backend.h"
#include "platform/win/types.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::win::headless {

// Where a scripted mouse event happens; a window is looked up when the event
// is delivered, so a script can name windows that do not exist yet.
struct At {
    static At screen(Point p);
    static At client(Window window, Point p);
    // The first window of that class (see find_window) at delivery.
    static At client_of(std::string class_name, Point p);

    Window window = Window::none;
    std::string class_name;
    Point point;
    bool is_screen = true;
};

class Script {
public:
    struct Step;

    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Modifiers held for the events that follow (until changed).
    Script& hold(Modifiers modifiers);
    Script& move(At at);
    Script& press(At at, Button button = Button::left);
    Script& release(At at, Button button = Button::left);
    Script& click(At at, Button button = Button::left);         // press, release
    Script& double_click(At at, Button button = Button::left);  // press, release, double click, release
    Script& wheel(At at, int delta);                            // 120 per notch
    Script& key_down(Key key);
    Script& key_up(Key key);
    Script& key(Key key);  // down, up
    Script& text(std::string cp932);
    Script& drop_files(At at, std::vector<std::string> cp932_paths);
    Script& close(Window top_level);
    Script& close_of(std::string class_name);
    // The clock of steady_seconds() and of periodic timers.
    Script& set_clock(double seconds);
    Script& advance_clock(double seconds);
    // The local time from here on (it then advances with the clock).
    Script& set_local_time(const sys::SystemTime& local);
    // Runs driver code when reached (e.g. write a shot, check a state).
    Script& call(std::function<void()> action);
    Script& end(int exit_code = 0);

    // Answers for the next choosers of each kind, in order; nullopt cancels.
    // A chooser without an answer left is cancelled.
    Script& answer_file(std::optional<std::string> cp932_path);
    Script& answer_folder(std::optional<std::string> cp932_folder);
    Script& answer_colour(std::optional<Color> colour);

    void on_dry(std::function<void(Script&)> hook);
    bool empty() const { return m_steps.empty(); }
    std::size_t pending() const { return m_steps.size(); }

    // --- used by the headless backend ---
    std::optional<Step> take();
    bool next_is_end() const;
    bool call_dry_hook();  // true when it added steps
    std::optional<std::optional<std::string>> take_file_answer();
    std::optional<std::optional<std::string>> take_folder_answer();
    std::optional<std::optional<Color>> take_colour_answer();

    struct Step {
        enum class Kind { input, set_clock, advance_clock, local_time, call, end };
        Kind kind = Kind::input;
        InputEvent event;         // kind input; point/window filled from `at`
        std::optional<At> at;     // mouse and drop events
        std::string close_class;  // close_of
        double seconds = 0;
        sys::SystemTime local_time;
        int exit_code = 0;
        std::function<void()> action;
    };

private:
    Script& push_input(InputEvent event, std::optional<At> at);

    std::deque<Step> m_steps;
    Modifiers m_modifiers;
    std::function<void(Script&)> m_dry_hook;
    std::deque<std::optional<std::string>> m_file_answers;
    std::deque<std::optional<std::string>> m_folder_answers;
    std::deque<std::optional<Color>> m_colour_answers;
};

}  // namespace platform::win::headless
