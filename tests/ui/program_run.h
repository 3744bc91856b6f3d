// Runs the whole program on the headless backend in a temporary program
// folder, as a user would: the script acts, and every box the program
// opens is answered by choosing the next command of `answers` (a box with
// no answer left is left by the end of input, which cancels it).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "controls/hold_popup.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/codec.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/window_system.h"
#include "tests/support/temp_folder.h"
#include "ui/hold_wind.h"
#include "ui/program.h"

namespace ui_testing {

inline std::string cp932(const char* utf8) { return platform::text::to_cp932(utf8); }

// The shown popup (a box holds the mouse capture), or null.
inline controls::CHoldPopup* shown_box() {
    const platform::win::Window w = platform::win::capture();
    auto* popup = static_cast<controls::CHoldPopup*>(platform::win::property(w, "CHoldPopupClass"));
    return popup && popup->shown() ? popup : nullptr;
}

// A client point on the first row of the popup with the command.
inline bool command_point(const controls::CHoldPopup& popup, int command, platform::win::Point& out) {
    const int h = popup.text_height();
    for (int i = 0; i < popup.row_count(); ++i) {
        const controls::PopupRow& row = popup.row(i);
        if (row.id != command) continue;
        out = {h * row.x_offset / 2 + h, 4 + static_cast<int>(h * row.position) + h / 2};
        return true;
    }
    return false;
}

struct BoxSeen {
    std::string title;  // UTF-8 text of the first row
    std::vector<std::string> rows;
};

class ProgramRun {
public:
    testing_support::TempFolder root;
    std::string exe_dir = root.mkdir("program");
    std::string values_file = root / "values.txt";
    std::deque<int> answers;
    std::vector<BoxSeen> boxes;
    // Script steps added once the program has started.
    std::function<void(platform::win::headless::Script&, ui::ProgramSession&)> act;
    // Checks after the loop, before the main window object is deleted.
    std::function<void(ui::ProgramSession&)> after;
    std::string command_line;
    // Further program windows of the same run (ProgramOptions::more_windows).
    std::vector<ui::ProgramWindowPlace> more_windows;
    // The settings menu's help, manual and update (empty: none).
    ui::ServiceLinks service_links;
    // The first home position; empty: the program folder.
    std::string home_folder;

    int run() {
        ui::ProgramOptions options;
        options.command_line = command_line;
        options.service_links = service_links;
        options.executable_folder = exe_dir;
        options.home_folder = home_folder.empty() ? exe_dir : home_folder;
        options.temp_folder = root.mkdir("tmp");
        options.user_values_file = values_file;
        options.animation_step_seconds = 0.05;
        options.peer_folder = root.mkdir("peers");
        options.more_windows = more_windows;
        options.install_backend = [this](std::string&) {
            m_backend = &platform::win::headless::install({1280, 800});
            m_backend->script().on_dry([this](platform::win::headless::Script& s) { answer_box(s); });
            return true;
        };
        options.on_started = [this](ui::ProgramSession& session) {
            if (act) act(m_backend->script(), session);
        };
        options.on_loop_ended = [this](ui::ProgramSession& session) {
            if (after) after(session);
            // The backend and its shell go with the run.
            if (platform::shell::RecordingShell* shell = m_backend->shell()) shell_requests = shell->lines();
        };
        const int code = ui::run_program(options);
        m_backend = nullptr;
        return code;
    }

    // What the program asked of the desktop during the run (the recording
    // shell's lines), kept after the backend is gone.
    std::vector<std::string> shell_requests;

    std::string settings_file() const { return exe_dir + "quirelta4817.txt"; }
    // The backend while the program runs (null before and after).
    platform::win::headless::HeadlessBackend* backend() const { return m_backend; }

private:
    void answer_box(platform::win::headless::Script& script) {
        controls::CHoldPopup* box = shown_box();
        if (!box) return;
        BoxSeen seen;
        for (int i = 0; i < box->row_count(); ++i) seen.rows.push_back(platform::text::to_utf8(box->row(i).text));
        if (!seen.rows.empty()) seen.title = seen.rows.front();
        boxes.push_back(seen);
        if (answers.empty()) return;
        platform::win::Point point;
        const int command = answers.front();
        answers.pop_front();
        if (command_point(*box, command, point))
            script.click(platform::win::headless::At::client(box->window(), point));
    }

    platform::win::headless::HeadlessBackend* m_backend = nullptr;
};

}  // namespace ui_testing
