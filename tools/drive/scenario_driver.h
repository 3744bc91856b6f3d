// Runs the whole program on the headless backend with a scenario script as
// its user. The script is read lazily: whenever the program waits for input
// (in its main loop or in the nested loop of a box or menu), the next
// commands are read until one of them gives the program something to do.
// What the user would see or the program asks of the desktop is printed:
//
//   shell open|explore|select|new-instance|launch ...   a request to the desktop
//   chooser file|folder|colour ...                      a chooser was asked
//   box TITLE | TEXT                                    a box opened
//   (dump lines)                                        see program_dump.h
//
// Commands before `start`: size W H (the screen), and the answers, hold,
// unhold and clock. After the program ended, a further `start` runs it
// again in the same program folder.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "platform/sys/clock.h"
#include "platform/win/types.h"
#include "tools/drive/chooser_answers.h"
#include "tools/drive/script_lines.h"

namespace platform::win::headless {
class HeadlessBackend;
class Script;
}  // namespace platform::win::headless

namespace ui {
class CHoldWind;
}

namespace drive {

struct DriveFolders {
    std::string exe_dir;   // the program's own folder (settings, face folder)
    std::string work_dir;  // the user's temporary directory and value store
};

class ScenarioDriver {
public:
    ScenarioDriver(ScriptLines& script, DriveFolders folders, std::ostream& out, std::ostream& err);
    // 0 when every command was carried out and the program ended normally.
    int run();

private:
    enum class Step { queued, done, failed, later };

    bool carry_out_between_runs(const ScriptLine& line);
    void run_program(const ScriptLine& start);
    // The program waits: reads commands until one gives it input.
    void feed(platform::win::headless::Script& script);
    Step carry_out(const ScriptLine& line, platform::win::headless::Script& script);
    Step carry_out_mouse(const ScriptLine& line, platform::win::headless::Script& script);
    Step make_folder_outside(const ScriptLine& line, platform::win::headless::Script& script);
    Step save_key_outside(const ScriptLine& line, platform::win::headless::Script& script);
    // Waits until the folder watch told more than `seen` changes, then the
    // program handles them; false (and the line fails) when it never does.
    bool wait_for_watch(const ScriptLine& line, int seen, platform::win::headless::Script& script);
    Step choose(const ScriptLine& line, platform::win::headless::Script& script);
    Step close(const ScriptLine& line, platform::win::headless::Script& script);
    void queue_busy_choice(platform::win::headless::Script& script);
    Step resize(const ScriptLine& line, platform::win::headless::Script& script);
    bool carry_out_setting(const ScriptLine& line, bool& handled);
    void end_of_script(platform::win::headless::Script& script);
    // Prints the desktop requests, choosers and boxes that came up.
    void report_news();
    void print(const std::string& line);
    void fail(const ScriptLine& line, const std::string& message);
    void fail(const std::string& message);
    ui::CHoldWind* wind() const;

    ScriptLines& m_script;
    DriveFolders m_folders;
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_failed = false;
    platform::win::Size m_screen{1280, 800};
    int m_device_scale = 1;
    platform::win::Modifiers m_held;
    ChooserAnswers m_answers;
    bool m_local_time_set = false;
    platform::sys::SystemTime m_local_time;
    // Kinds of desktop request the shell refuses, with their reasons.
    std::map<std::string, std::string> m_refusals;

    // The current run.
    platform::win::headless::HeadlessBackend* m_backend = nullptr;
    bool m_running = false;
    bool m_close_sent = false;
    std::size_t m_log_seen = 0;
    std::map<platform::win::Window, std::string> m_boxes_reported;
    std::optional<ScriptLine> m_busy_choice;  // a `busy` line waiting for the work it interrupts
    ScriptLine m_last_line;
};

}  // namespace drive
