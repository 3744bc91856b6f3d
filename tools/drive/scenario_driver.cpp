#include "tools/drive/scenario_driver.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "backup/backup_run.h"
#include "controls/hold_popup.h"
#include "platform/fs/folder_watch.h"
#include "platform/fs/fs.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/codec.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/window_system.h"
#include "services/help_services.h"
#include "store/key_file.h"
#include "tools/drive/output_text.h"
#include "tools/drive/popup_view.h"
#include "tools/drive/program_dump.h"
#include "tools/drive/screen_shot.h"
#include "tools/drive/script_values.h"
#include "ui/frame_window.h"
#include "ui/hold_wind.h"
#include "ui/program.h"

namespace drive {

namespace win = platform::win;
namespace headless = platform::win::headless;

namespace {

// Both strings serve wind(): the class name finds the child window, and the property of that
// window holds the pointer to its object. They have to match what the window itself uses.
constexpr std::string_view kWindClass = "CHoldWind Class";
constexpr std::string_view kWindProperty = "CHoldWindClass";
// Each read of the animation clock advances it this far, so animations end
// after a fixed number of frames whatever the machine.
constexpr double kAnimationStepSeconds = 0.05;
// The number of moves between press and release when a drag line has no fifth word.
constexpr int kDefaultDragSteps = 10;

// The text of a line after its first `count` argument words.
std::string text_after_words(const std::string& rest, std::size_t count) {
    // Works on the raw text, so blanks inside the remainder survive: "10 20 a b.txt" with count 2
    // steps over "10" and "20" and returns "a b.txt". With nothing after the counted words the
    // result is empty, which callers treat as a missing argument.
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        at = rest.find_first_not_of(" \t", at);
        if (at == std::string::npos) return "";
        at = rest.find_first_of(" \t", at);
        if (at == std::string::npos) return "";
    }
    at = rest.find_first_not_of(" \t", at);
    return at == std::string::npos ? "" : rest.substr(at);
}

// Lets a script step's effects (posted messages, paints) be served before
// the next command is read: a clock step that moves nothing still ends the
// backend's wait.
void settle(headless::Script& script) { script.advance_clock(0); }

// Words after the two numbers are ignored here, so callers that allow no more check the count
// themselves. `out` is written only when both numbers parse.
bool parse_point(const std::vector<std::string>& words, std::size_t at, win::Point& out) {
    if (words.size() < at + 2) return false;
    const std::optional<int> x = parse_int(words[at]), y = parse_int(words[at + 1]);
    if (!x || !y) return false;
    out = {*x, *y};
    return true;
}

// A missing word means the left button; nullopt comes only from a word that is present but
// unknown.
std::optional<win::Button> button_word(const std::vector<std::string>& words, std::size_t at) {
    if (words.size() <= at || words[at] == "left") return win::Button::left;
    if (words[at] == "right") return win::Button::right;
    if (words[at] == "middle") return win::Button::middle;
    return std::nullopt;
}

}  // namespace

ScenarioDriver::ScenarioDriver(ScriptLines& script, DriveFolders folders, std::ostream& out, std::ostream& err)
    : m_script(script), m_folders(std::move(folders)), m_out(out), m_err(err) {}

// A start line keeps this loop inside run_program() for the whole run, during which feed() takes
// lines from m_script. The loop goes on with whatever line feed() left, which may be a start it
// put back.
int ScenarioDriver::run() {
    while (!m_failed) {
        std::optional<ScriptLine> line = m_script.next();
        if (!line) break;
        m_last_line = *line;
        if (line->name == "start") {
            run_program(*line);
        } else if (!carry_out_between_runs(*line)) {
            break;
        }
    }
    m_out.flush();
    return m_failed ? 1 : 0;
}

void ScenarioDriver::print(const std::string& line) { m_out << line << '\n'; }

void ScenarioDriver::fail(const ScriptLine& line, const std::string& message) {
    // The normal output goes out first, so that the message follows the lines that led to it when
    // both streams end in the same place.
    m_out.flush();
    m_err << "quirelta4817-drive: " << m_script.path() << ":" << line.number << ": " << line.name << ": " << message
          << '\n';
    m_failed = true;
}

// For failures that belong to no single line, such as a script that ends too early.
void ScenarioDriver::fail(const std::string& message) {
    m_out.flush();
    m_err << "quirelta4817-drive: " << m_script.path() << ": " << message << '\n';
    m_failed = true;
}

// Looked up anew on each call, as the window comes and goes with the run. The result may be null;
// carry_out() tests it before it passes a line to the handlers that use it unchecked.
ui::CHoldWind* ScenarioDriver::wind() const {
    const win::Window child = win::find_window(kWindClass);
    return static_cast<ui::CHoldWind*>(win::property(child, kWindProperty));
}

// Commands that set up what the next run meets; false when the line
// cannot be carried out without a running program.
bool ScenarioDriver::carry_out_between_runs(const ScriptLine& line) {
    if (line.name == "size") {
        win::Point size;
        std::optional<int> scale;
        if (line.words.size() == 3)
            scale = parse_int(line.words[2]);
        else if (line.words.size() == 2)
            scale = 1;
        const int scale_value = scale.value_or(0);
        if (!parse_point(line.words, 0, size) || size.x < 1 || size.y < 1 || scale_value < 1 || scale_value > 4) {
            fail(line, "expects a width and a height in pixels and an optional device scale (1 to 4)");
            return false;
        }
        m_screen = {size.x, size.y};
        m_device_scale = scale_value;
        return true;
    }
    bool handled = false;
    if (carry_out_setting(line, handled) && handled) return true;
    if (!handled) fail(line, "no program is running (start it first)");
    return false;
}

// Answers, held keys and the local time: the same before and during a run.
// `handled` tells whether the line was one of these; false on a bad argument.
bool ScenarioDriver::carry_out_setting(const ScriptLine& line, bool& handled) {
    handled = true;
    if (line.name == "file" || line.name == "folder") {
        if (line.rest.empty()) {
            fail(line, "expects a path");
            return false;
        }
        const std::string path = platform::text::to_cp932(line.rest);
        line.name == "file" ? m_answers.add_file(path) : m_answers.add_folder(path);
    } else if (line.name == "colour") {
        const std::optional<win::Color> colour =
            line.words.size() == 3 ? colour_from_rgb(line.words[0], line.words[1], line.words[2]) : std::nullopt;
        if (!colour) {
            fail(line, "expects red, green and blue from 0 to 255");
            return false;
        }
        m_answers.add_colour(*colour);
    } else if (line.name == "cancel-dialog") {
        m_answers.add_cancel();
    } else if (line.name == "refuse") {
        static const std::set<std::string> kinds = {"open", "explore", "select", "launch", "new-instance"};
        if (line.words.empty() || !kinds.contains(line.words[0])) {
            fail(line, "expects open, explore, select, launch or new-instance, then the reason");
            return false;
        }
        const std::string reason = platform::text::to_cp932(text_after_words(line.rest, 1));
        if (reason.empty()) {
            m_refusals.erase(line.words[0]);
        } else {
            m_refusals[line.words[0]] = reason;
        }
        if (m_running && m_backend && m_backend->shell()) m_backend->shell()->set_refusal(line.words[0], reason);
    } else if (line.name == "hold" || line.name == "unhold") {
        const bool known = line.words.size() == 1 && (line.name == "hold" ? add_modifier(line.words[0], m_held)
                                                                          : remove_modifier(line.words[0], m_held));
        if (!known) {
            fail(line, "expects ctrl, shift or alt");
            return false;
        }
        if (m_running && m_backend) m_backend->script().hold(m_held);
    } else if (line.name == "clock") {
        const std::optional<platform::sys::SystemTime> t =
            line.words.size() == 1 ? parse_local_time(line.words[0]) : std::nullopt;
        if (!t) {
            fail(line, "expects a local time YYYY-MM-DDTHH:MM:SS");
            return false;
        }
        m_local_time = *t;
        m_local_time_set = true;
        if (m_running && m_backend) {
            m_backend->script().set_local_time(*t);
            settle(m_backend->script());
        }
    } else {
        handled = false;
        return false;
    }
    if (m_running && m_backend) m_answers.load_into(m_backend->script());
    return true;
}

void ScenarioDriver::run_program(const ScriptLine& start) {
    ui::ProgramOptions options;
    options.command_line = platform::text::to_cp932(start.rest);
    options.executable_folder = m_folders.exe_dir;
    // A start without a folder shows the program folder, as the desktop's
    // home would bring the user's own files into every scenario.
    options.home_folder = m_folders.exe_dir;
    options.temp_folder = m_folders.work_dir;
    options.user_values_file = m_folders.work_dir + "values.txt";
    options.animation_step_seconds = kAnimationStepSeconds;
    // Every scenario is written for the default frame.
    options.first_frame_share = 0;
    options.service_links = {services::show_help, services::show_manual, services::start_update};
    options.backup_runner = backup::run_backup;
    options.install_backend = [this](std::string&) {
        m_backend = &headless::install(m_screen, m_device_scale);
        headless::Script& script = m_backend->script();
        script.hold(m_held);
        if (m_local_time_set) script.set_local_time(m_local_time);
        m_answers.load_into(script);
        for (const auto& [kind, reason] : m_refusals) m_backend->shell()->set_refusal(kind, reason);
        script.on_dry([this](headless::Script& s) { feed(s); });
        return true;
    };
    options.on_started = [this](ui::ProgramSession&) { m_running = true; };
    options.on_loop_ended = [this](ui::ProgramSession&) { report_news(); };
    m_running = true;
    m_close_sent = false;
    m_log_seen = 0;
    m_boxes_reported.clear();
    const int code = ui::run_program(options);
    m_running = false;
    m_backend = nullptr;
    if (code != 0 && !m_failed) fail(start, "the program ended with exit code " + std::to_string(code));
}

void ScenarioDriver::feed(headless::Script& script) {
    // Comes before any new line is read, so the effects of the previous input are printed ahead
    // of, for example, a dump that follows it.
    report_news();
    while (!m_failed) {
        std::optional<ScriptLine> line = m_script.next();
        if (!line) {
            end_of_script(script);
            break;
        }
        // Remembered so that input the program turns out to have missed can be blamed on the line
        // that sent it.
        m_last_line = *line;
        const Step step = carry_out(*line, script);
        // A busy line itself returns done, so reading goes on to the line that starts the work.
        // Only when that line has queued its input is the choice added behind it.
        if (step == Step::queued && m_busy_choice) queue_busy_choice(script);
        if (step == Step::later) {
            // Another run begins: this one ends as the user closes it.
            m_script.put_back(*line);
            end_of_script(script);
            break;
        }
        if (step == Step::queued) break;
    }
    // The input just queued may open a chooser, so the answers are loaded before the program gets
    // control back.
    m_answers.load_into(script);
    // After a failure nothing is added: the input ends and every waiting
    // loop, the main loop last, gets a quit.
}

void ScenarioDriver::end_of_script(headless::Script& script) {
    // An open menu or box at the end is an error and not closed silently: the script has left a
    // question unanswered, and the message lists the rows it could have chosen.
    if (controls::CHoldPopup* popup = topmost_popup()) {
        fail("the script ended while the program waits in \"" + printable(popup_title(*popup)) + "\" (rows " +
             row_list(*popup) + ")");
        return;
    }
    // The user closes the window at the end, as with `close`.
    ui::CHoldWind* w = wind();
    // feed() can come here again while the program is still closing; the flag keeps a second close
    // from being queued, also after a close line.
    if (!m_close_sent && w) {
        script.close(win::top_level(w->window()));
        m_close_sent = true;
    }
}

ScenarioDriver::Step ScenarioDriver::carry_out(const ScriptLine& line, headless::Script& script) {
    if (line.name == "start") return Step::later;
    if (line.name == "size") {
        fail(line, "the screen size is set before start");
        return Step::failed;
    }
    bool handled = false;
    const bool ok = carry_out_setting(line, handled);
    if (handled) return ok ? Step::done : Step::failed;

    ui::CHoldWind* w = wind();
    if (!w) {
        fail(line, "the program's window does not exist (any more)");
        return Step::failed;
    }
    const win::Window frame = win::top_level(w->window());
    if (line.name == "dump") {
        m_out << dump_program(*w);
        return Step::done;
    }
    if (line.name == "shot") {
        std::string error;
        if (line.rest.empty()) {
            fail(line, "expects a file name");
            return Step::failed;
        }
        if (!write_screen_shot(frame, platform::text::to_cp932(line.rest), error)) {
            fail(line, error);
            return Step::failed;
        }
        return Step::done;
    }
    if (line.name == "key") {
        const std::optional<win::Key> key = line.words.size() == 1 ? key_from_name(line.words[0]) : std::nullopt;
        if (!key) {
            fail(line,
                 "expects one key name (Return, Escape, Tab, BackSpace, Delete, Left, Right, Up, Down, "
                 "Home, End, Prior, Next, space, Menu, plus, minus, F1..F12, a letter or a digit)");
            return Step::failed;
        }
        script.key(*key);
        return Step::queued;
    }
    if (line.name == "type") {
        if (line.rest.empty()) {
            fail(line, "expects a text");
            return Step::failed;
        }
        script.text(platform::text::to_cp932(line.rest));
        return Step::queued;
    }
    if (line.name == "choose") return choose(line, script);
    if (line.name == "busy") {
        if (line.rest.empty()) {
            fail(line, "expects the text of a row");
            return Step::failed;
        }
        m_busy_choice = line;
        return Step::done;
    }
    if (line.name == "close") return close(line, script);
    if (line.name == "resize") return resize(line, script);
    if (line.name == "tick") {
        script.call([frame] { win::post(frame, ui::FrameWindow::kAlarmTick); });
        settle(script);
        return Step::queued;
    }
    if (line.name == "mkdir") return make_folder_outside(line, script);
    if (line.name == "otherkey") return save_key_outside(line, script);
    if (line.name == "sleep") {
        const std::optional<int> ms = line.words.size() == 1 ? parse_int(line.words[0]) : std::nullopt;
        if (!ms || *ms < 0) {
            fail(line, "expects milliseconds");
            return Step::failed;
        }
        script.advance_clock(*ms / 1000.0);
        return Step::queued;
    }
    return carry_out_mouse(line, script);
}

// Another program makes a folder: the line goes on once the program's
// folder watch has told of it (or, bounded, when it never does).
ScenarioDriver::Step ScenarioDriver::make_folder_outside(const ScriptLine& line, headless::Script& script) {
    ui::CHoldWind* w = wind();
    const platform::fs::FolderWatch* watch = w ? w->folder_watch() : nullptr;
    if (line.rest.empty() || !watch) {
        fail(line, line.rest.empty() ? "expects a folder path" : "no folder is watched");
        return Step::failed;
    }
    const int seen = watch->reports();
    const platform::fs::Status made = platform::fs::make_folder(platform::text::to_cp932(line.rest));
    if (!made) {
        fail(line, made.message);
        return Step::failed;
    }
    return wait_for_watch(line, seen, script) ? Step::queued : Step::failed;
}

bool ScenarioDriver::wait_for_watch(const ScriptLine& line, int seen, headless::Script& script) {
    const platform::fs::FolderWatch* watch = wind()->folder_watch();
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (watch->reports() == seen && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (watch->reports() == seen) {
        fail(line, "the folder watch told nothing of " + line.rest);
        return false;
    }
    settle(script);
    return true;
}

// "otherkey FILE SECTION KEY VALUE": another copy of the program saves one
// key into a key file (read, changed, replaced whole as every save does);
// the line goes on once the folder watch has told of it.
ScenarioDriver::Step ScenarioDriver::save_key_outside(const ScriptLine& line, headless::Script& script) {
    ui::CHoldWind* w = wind();
    const platform::fs::FolderWatch* watch = w ? w->folder_watch() : nullptr;
    if (line.words.size() != 4 || !watch) {
        fail(line, line.words.size() != 4 ? "expects FILE SECTION KEY VALUE" : "no folder is watched");
        return Step::failed;
    }
    const int seen = watch->reports();
    store::CHoldini other(platform::text::to_cp932(line.words[0]));
    other.write_ini_string(line.words[1], line.words[2], platform::text::to_cp932(line.words[3]));
    if (!other.flush()) {
        fail(line, "the key file could not be written");
        return Step::failed;
    }
    return wait_for_watch(line, seen, script) ? Step::queued : Step::failed;
}

ScenarioDriver::Step ScenarioDriver::carry_out_mouse(const ScriptLine& line, headless::Script& script) {
    const win::Window child = wind()->window();
    // Script coordinates are relative to the client area of the child window, not to the frame or
    // the screen.
    auto at = [child](win::Point p) { return headless::At::client(child, p); };
    win::Point p;
    const std::string& name = line.name;
    if (name == "move" || name == "press" || name == "release" || name == "dblclick" || name == "rclick") {
        if (!parse_point(line.words, 0, p)) {
            fail(line, "expects X Y in client pixels");
            return Step::failed;
        }
        const std::optional<win::Button> button = button_word(line.words, 2);
        // Without a third word the button is left, so a missing button implies that words[2]
        // exists and can be named in the message. The second half rejects any third word for the
        // commands that take no button.
        if (!button || (line.words.size() > 2 && (name == "move" || name == "dblclick" || name == "rclick"))) {
            fail(line, "unexpected argument " + line.words[2]);
            return Step::failed;
        }
        // The pointer comes to a place before it presses there (controls
        // that track the pointer see it arrive).
        script.move(at(p));
        if (name == "press") script.press(at(p), *button);
        if (name == "release") script.release(at(p), *button);
        if (name == "dblclick") script.double_click(at(p));
        if (name == "rclick") script.click(at(p), win::Button::right);
        return Step::queued;
    }
    if (name == "click") {
        // Starts from the keys held by the script and adds those of this line, so "click 10 20
        // ctrl" with shift held clicks with both. The last hold() below goes back to shift alone.
        win::Modifiers extra = m_held;
        bool ok = parse_point(line.words, 0, p);
        for (std::size_t i = 2; ok && i < line.words.size(); ++i) ok = add_modifier(line.words[i], extra);
        if (!ok) {
            fail(line, "expects X Y and optionally ctrl, shift, alt");
            return Step::failed;
        }
        script.hold(extra).move(at(p)).click(at(p)).hold(m_held);
        return Step::queued;
    }
    if (name == "drag") {
        win::Point to;
        const std::optional<int> steps = line.words.size() > 4 ? parse_int(line.words[4]) : kDefaultDragSteps;
        if (!parse_point(line.words, 0, p) || !parse_point(line.words, 2, to) || !steps || *steps < 1 ||
            line.words.size() > 5) {
            fail(line, "expects X1 Y1 X2 Y2 and optionally the number of moves");
            return Step::failed;
        }
        script.move(at(p)).press(at(p));
        for (int i = 1; i <= *steps; ++i) {
            // Multiplying before dividing spreads the rounding and makes the last move land
            // exactly on the target: from 0 to 25 in 10 steps gives 2, 5, 7, 10, 12 and so on up
            // to 25.
            script.move(at({p.x + (to.x - p.x) * i / *steps, p.y + (to.y - p.y) * i / *steps}));
        }
        script.release(at(to));
        return Step::queued;
    }
    if (name == "wheel") {
        win::Modifiers extra = m_held;
        const std::optional<int> delta = line.words.empty() ? std::nullopt : parse_int(line.words[0]);
        bool ok = delta && parse_point(line.words, 1, p);
        for (std::size_t i = 3; ok && i < line.words.size(); ++i) ok = add_modifier(line.words[i], extra);
        if (!ok) {
            fail(line, "expects DELTA X Y and optionally ctrl");
            return Step::failed;
        }
        script.hold(extra).wheel(at(p), *delta).hold(m_held);
        return Step::queued;
    }
    if (name == "drop") {
        // Taken from the raw rest of the line and not from the words, so a path may contain
        // blanks.
        const std::string path = text_after_words(line.rest, 2);
        if (!parse_point(line.words, 0, p) || path.empty()) {
            fail(line, "expects X Y PATH");
            return Step::failed;
        }
        script.drop_files(at(p), {platform::text::to_cp932(path)});
        return Step::queued;
    }
    fail(line, "unknown command");
    return Step::failed;
}

ScenarioDriver::Step ScenarioDriver::choose(const ScriptLine& line, headless::Script& script) {
    controls::CHoldPopup* popup = topmost_popup();
    if (!popup) {
        fail(line, "no menu or box is shown");
        return Step::failed;
    }
    // The popup is already shown when the line is read, so the row can be looked up now;
    // queue_busy_choice() has to wait with the same search.
    const int row = find_row_by_text(*popup, line.rest);
    win::Point p;
    if (row < 0 || !point_on_row(*popup, row, p)) {
        fail(line, "\"" + escaped_utf8(line.rest) + "\" is no row of \"" + printable(popup_title(*popup)) +
                       "\" (rows " + row_list(*popup) + ")");
        return Step::failed;
    }
    const headless::At at = headless::At::client(popup->window(), p);
    script.move(at).click(at);
    return Step::queued;
}

// The choice of a `busy` line comes after the input of the line that
// starts the work: the first loop that looks at the input again, the long
// task's poll, finds the row in the box then on top.
void ScenarioDriver::queue_busy_choice(headless::Script& script) {
    // The line is copied and the member cleared before queueing, so the choice is made once, and
    // the lambda does not depend on a member that a later busy line may change.
    const ScriptLine busy = *m_busy_choice;
    m_busy_choice.reset();
    script.call([this, busy, &script] {
        controls::CHoldPopup* popup = topmost_popup();
        const int row = popup ? find_row_by_text(*popup, busy.rest) : -1;
        win::Point p;
        // Without a popup the row is -1, and the test stops there before it would use the null
        // pointer.
        if (row < 0 || !point_on_row(*popup, row, p)) {
            fail(busy, "\"" + escaped_utf8(busy.rest) + "\" is no row of the box on top while the program is busy" +
                           (popup ? " (rows " + row_list(*popup) + ")" : std::string(" (none is shown)")));
            return;
        }
        const headless::At at = headless::At::client(popup->window(), p);
        script.move(at).click(at);
    });
}

ScenarioDriver::Step ScenarioDriver::close(const ScriptLine& line, headless::Script& script) {
    win::Modifiers extra = m_held;
    bool ok = true;
    // Just the word shift is accepted; a line without words passes the loop untouched and closes
    // with the held keys.
    for (const std::string& word : line.words) ok = ok && word == "shift" && add_modifier(word, extra);
    if (!ok) {
        fail(line, "expects nothing or shift");
        return Step::failed;
    }
    script.hold(extra).close(win::top_level(wind()->window())).hold(m_held);
    // Tells end_of_script() that the window has been asked to close, so it sends no close of its
    // own.
    m_close_sent = true;
    return Step::queued;
}

// The user drags the frame's border until its client area has the size.
ScenarioDriver::Step ScenarioDriver::resize(const ScriptLine& line, headless::Script& script) {
    win::Point size;
    if (!parse_point(line.words, 0, size) || size.x < 1 || size.y < 1 || line.words.size() != 2) {
        fail(line, "expects the client width and height");
        return Step::failed;
    }
    const win::Window frame = win::top_level(wind()->window());
    // Measured when the step runs, so that the borders are those of that moment. With an outer
    // size of 816x639 around a client area of 800x600 the extra is 16x39, and a requested 1024x700
    // becomes an outer 1040x739. The top left corner stays in place.
    script.call([frame, size] {
        const win::Rect outer = win::window_rect(frame);
        const win::Rect client = win::client_rect(frame);
        const int extra_w = outer.width() - client.width(), extra_h = outer.height() - client.height();
        win::move_window(frame, {outer.left, outer.top, outer.left + size.x + extra_w, outer.top + size.y + extra_h});
    });
    settle(script);
    return Step::queued;
}

void ScenarioDriver::report_news() {
    if (!m_backend) return;
    const std::vector<std::string>& log = m_backend->log();
    // The loop does not advance m_log_seen, because take_used() below is given the same starting
    // index.
    for (std::size_t i = m_log_seen; i < log.size(); ++i) {
        // A missed entry means that the queued input did not reach the program; it fails the
        // scenario instead of being printed as a chooser.
        if (log[i].starts_with("missed ")) {
            fail(m_last_line, "the program could not be given the input: " + printable(log[i]));
        } else {
            print("chooser " + printable(log[i]));
        }
    }
    m_answers.take_used(log, m_log_seen);
    if (platform::shell::RecordingShell* shell = m_backend->shell()) {
        for (const std::string& request : shell->take_lines()) print("shell " + printable(request));
    }
    const ui::CHoldWind* w = wind();
    std::map<win::Window, std::string> shown;
    for (const controls::CHoldPopup* popup : shown_popups()) {
        // Menus are left out, as they are no news to the user. Without the main window the two
        // cannot be told apart, so then every shown popup is printed.
        if (w && !is_box(*w, *popup)) continue;
        // A box built anew in the same window counts as a new box.
        const std::string line = "box " + printable(popup_title(*popup)) + " | " + printable(popup_message(*popup));
        shown[popup->window()] = line;
        // A box that stays open with the same title and text is printed once, however often the
        // program waits meanwhile; changed text prints it again.
        const auto reported = m_boxes_reported.find(popup->window());
        if (reported != m_boxes_reported.end() && reported->second == line) continue;
        print(line);
    }
    // Keeps only what is shown now. A box that was gone at one report and is back at the next is
    // therefore printed again, even with the same window and text.
    m_boxes_reported = std::move(shown);
    m_out.flush();
}

}  // namespace drive
