// The command table: every command number the main window carries out,
// with the handler that does it. Commands arrive in message wind_msg::command from the
// menu rows, the side bar's buttons, the settings menu and the boxes; the
// window's procedure hands them to run().
//
// The handlers live in files by what they work on (ui/commands/*_commands.cpp,
// declared in ui/commands/command_handlers.h); the table itself is one
// array in command_table.cpp. A command number without a handler is
// reported through one function and otherwise does nothing.
#pragma once

#include <functional>
#include <span>

#include "platform/win/types.h"

namespace ui {

class CHoldWind;

namespace commands {

// What the window does after a handler: draw the shelf again (the rule), or
// nothing more because the handler drew what it changed.
enum class After { draw_shelf, nothing };

// One command as it arrived.
struct CommandCall {
    int id = 0;
    platform::win::Param second = 0;
};

using Handler = After (*)(CHoldWind& wind, const CommandCall& call);

struct CommandEntry {
    int id;
    Handler handler;
};

// Every command with a handler, in ascending id order.
std::span<const CommandEntry> command_entries();

class CommandTable {
public:
    using UnhandledReport = std::function<void(int id)>;

    // The handler of `id`, or null.
    static Handler find(int id);
    // Runs the command; false (after reporting it) when no handler knows it.
    bool run(CHoldWind& wind, const CommandCall& call) const;
    // Where unknown command numbers are reported (default: one line on
    // standard error).
    void set_unhandled_report(UnhandledReport report) { m_report = std::move(report); }

private:
    UnhandledReport m_report;
};

}  // namespace commands
}  // namespace ui
