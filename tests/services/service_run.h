// The whole program on the headless backend with the settings menu's help,
// manual and update, given commands as the settings menu gives them, and
// an update server of the test.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/shell/recording_shell.h"
#include "platform/win/window_system.h"
#include "services/help_services.h"
#include "tests/ui/program_run.h"
#include "ui/commands/command_list.h"
#include "ui/window_messages.h"

namespace services_testing {

class ServiceRun : public ui_testing::ProgramRun {
public:
    // The desktop's requests ("open PATH", "launch PROGRAM") of the run.
    std::vector<std::string> shell_lines;
    // The program's temporary folder (made before the run, kept by it).
    std::string temp_dir = root.mkdir("tmp/quirelta_tempp");

    ServiceRun() { service_links = {services::show_help, services::show_manual, services::start_update}; }

    // The settings file's "update" section.
    void use_server(const std::string& server, const std::string& public_key = "") {
        root.write("program/quirelta4817.txt",
                   "[update]\r\nserver=" + server + "\r\npublic_key=" + public_key + "\r\n");
    }

    // Runs the program and carries out the commands one after another, as
    // if chosen in the settings menu; `before` sees the backend first.
    int run_commands(std::vector<int> commands,
                     std::function<void(platform::win::headless::HeadlessBackend&)> before = {}) {
        act = [this, commands, before](platform::win::headless::Script&, ui::ProgramSession& session) {
            if (before) before(*backend());
            for (int command : commands) platform::win::post(session.wind->window(), ui::wind_msg::command, command, 0);
        };
        auto checks = after;
        after = [this, checks](ui::ProgramSession& session) {
            shell_lines = backend()->shell()->lines();
            if (checks) checks(session);
        };
        return run();
    }

    // The boxes whose title is `title`.
    std::vector<ui_testing::BoxSeen> boxes_titled(const std::string& title) const {
        std::vector<ui_testing::BoxSeen> found;
        for (const ui_testing::BoxSeen& box : boxes)
            if (box.title == title) found.push_back(box);
        return found;
    }
};

// The rows of a box joined by line ends, for looking for texts in it.
inline std::string box_text(const ui_testing::BoxSeen& box) {
    std::string text;
    for (const std::string& row : box.rows) text += row + "\n";
    return text;
}

}  // namespace services_testing
