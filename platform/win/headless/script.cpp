/*
 * Builds the queue a headless run is fed from. The chaining methods append steps at the back and
 * return the script, and the backend removes them from the front with take. Input steps go through
 * push_input, which stamps them with the modifiers held at that moment. Chooser answers wait in a
 * queue for each kind, apart from the steps, so an answer may be added before or after the click
 * that opens its chooser, as long as it is there when the chooser asks.
 */
#include "platform/win/headless/script.h"

namespace platform::win::headless {

// With is_screen set, delivery uses the point as it is and looks up no window.
At At::screen(Point p) { return At{Window::none, {}, p, true}; }

At At::client(Window window, Point p) { return At{window, {}, p, false}; }

At At::client_of(std::string class_name, Point p) { return At{Window::none, std::move(class_name), p, false}; }

Script::Script() = default;
Script::~Script() = default;

Script& Script::push_input(InputEvent event, std::optional<At> at) {
    // Modifiers are fixed when the step is queued, not when it is delivered: a later hold does not
    // alter steps already waiting.
    event.modifiers = m_modifiers;
    Step step;
    step.event = std::move(event);
    step.at = std::move(at);
    m_steps.push_back(std::move(step));
    return *this;
}

Script& Script::hold(Modifiers modifiers) {
    // Replaces the whole set instead of adding to it, and queues no step of its own.
    m_modifiers = modifiers;
    return *this;
}

Script& Script::move(At at) {
    InputEvent e;
    e.kind = InputEvent::Kind::mouse_move;
    return push_input(e, at);
}

Script& Script::press(At at, Button button) {
    InputEvent e;
    e.kind = InputEvent::Kind::button_press;
    e.button = button;
    return push_input(e, at);
}

Script& Script::release(At at, Button button) {
    InputEvent e;
    e.kind = InputEvent::Kind::button_release;
    e.button = button;
    return push_input(e, at);
}

// Two separate steps: each resolves its window at delivery, so if the press moves the window, the
// release follows it.
Script& Script::click(At at, Button button) { return press(at, button).release(at, button); }

Script& Script::double_click(At at, Button button) {
    press(at, button).release(at, button);
    // The second press is sent as a double_click event. The release after it keeps the button from
    // staying held.
    InputEvent e;
    e.kind = InputEvent::Kind::double_click;
    e.button = button;
    push_input(e, at);
    return release(at, button);
}

Script& Script::wheel(At at, int delta) {
    InputEvent e;
    e.kind = InputEvent::Kind::wheel;
    e.wheel_delta = delta;
    return push_input(e, at);
}

Script& Script::key_down(Key key) {
    InputEvent e;
    e.kind = InputEvent::Kind::key_down;
    e.key = key;
    // Keys have no position, so delivery leaves the pointer alone.
    return push_input(e, std::nullopt);
}

Script& Script::key_up(Key key) {
    InputEvent e;
    e.kind = InputEvent::Kind::key_up;
    e.key = key;
    return push_input(e, std::nullopt);
}

Script& Script::key(Key key) { return key_down(key).key_up(key); }

Script& Script::text(std::string cp932) {
    InputEvent e;
    e.kind = InputEvent::Kind::text;
    e.text = std::move(cp932);
    return push_input(e, std::nullopt);
}

Script& Script::drop_files(At at, std::vector<std::string> cp932_paths) {
    InputEvent e;
    e.kind = InputEvent::Kind::files_dropped;
    e.paths = std::move(cp932_paths);
    return push_input(e, at);
}

Script& Script::close(Window top_level) {
    InputEvent e;
    e.kind = InputEvent::Kind::close_request;
    // The handle is fixed now, whereas close_of looks its window up at delivery and can name one
    // not created yet.
    e.window = top_level;
    return push_input(e, std::nullopt);
}

Script& Script::close_of(std::string class_name) {
    InputEvent e;
    e.kind = InputEvent::Kind::close_request;
    push_input(e, std::nullopt);
    // push_input has just appended the step, so back() is the close request.
    m_steps.back().close_class = std::move(class_name);
    return *this;
}

Script& Script::set_clock(double seconds) {
    Step step;
    step.kind = Step::Kind::set_clock;
    step.seconds = seconds;
    m_steps.push_back(std::move(step));
    return *this;
}

Script& Script::advance_clock(double seconds) {
    Step step;
    step.kind = Step::Kind::advance_clock;
    // Holds the difference; it is added to whatever the clock reads when the step is reached.
    step.seconds = seconds;
    m_steps.push_back(std::move(step));
    return *this;
}

Script& Script::set_local_time(const sys::SystemTime& local) {
    Step step;
    step.kind = Step::Kind::local_time;
    step.local_time = local;
    m_steps.push_back(std::move(step));
    return *this;
}

Script& Script::call(std::function<void()> action) {
    Step step;
    step.kind = Step::Kind::call;
    step.action = std::move(action);
    m_steps.push_back(std::move(step));
    return *this;
}

// Steps queued after the end stay in place: with end(1).key(k), one wait gets exit code 1 and the
// next goes on with the key.
Script& Script::end(int exit_code) {
    Step step;
    step.kind = Step::Kind::end;
    step.exit_code = exit_code;
    m_steps.push_back(std::move(step));
    return *this;
}

Script& Script::answer_file(std::optional<std::string> cp932_path) {
    // A nullopt is queued like any answer and uses up one chooser's turn.
    m_file_answers.push_back(std::move(cp932_path));
    return *this;
}

Script& Script::answer_folder(std::optional<std::string> cp932_folder) {
    m_folder_answers.push_back(std::move(cp932_folder));
    return *this;
}

Script& Script::answer_colour(std::optional<Color> colour) {
    m_colour_answers.push_back(colour);
    return *this;
}

void Script::on_dry(std::function<void(Script&)> hook) { m_dry_hook = std::move(hook); }

std::optional<Script::Step> Script::take() {
    if (m_steps.empty()) return std::nullopt;
    // Moved out and popped before the step is carried out, so code run by the step can append to
    // the queue.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    return step;
}

bool Script::next_is_end() const { return !m_steps.empty() && m_steps.front().kind == Step::Kind::end; }

bool Script::call_dry_hook() {
    if (!m_dry_hook) return false;
    m_dry_hook(*this);
    // The backend calls this with an empty queue, so steps found here were added by the hook.
    return !m_steps.empty();
}

namespace {
// T is itself an optional here. An empty outer result means the queue was empty; a queued cancel
// comes back as a filled outer optional with an empty inner one.
template <typename T>
std::optional<T> take_front(std::deque<T>& answers) {
    if (answers.empty()) return std::nullopt;
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}
}  // namespace

std::optional<std::optional<std::string>> Script::take_file_answer() { return take_front(m_file_answers); }

std::optional<std::optional<std::string>> Script::take_folder_answer() { return take_front(m_folder_answers); }

std::optional<std::optional<Color>> Script::take_colour_answer() { return take_front(m_colour_answers); }

}  // namespace platform::win::headless
