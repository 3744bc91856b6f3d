// The dispatch of commands: each command number the main window carries
// out runs the handler of its row in the command list (command_list.h).
// Commands arrive in message wind_msg::command from the menu rows, the side
// bar's buttons, the settings menu, the keys and the boxes; the window's
// procedure hands them to run().
//
// The handlers live in files by what they work on (ui/commands/*_commands.cpp,
// declared in ui/commands/command_handlers.h). A command number without a
// row is reported through one function and otherwise does nothing.
#pragma once

#include <functional>

#include "platform/win/types.h"

namespace ui {

class CHoldWind;

namespace commands {

// What the window does after a handler: draw the shelf again (the rule), or
// nothing more because the handler drew what it changed; or nothing at all
// because the user cancelled it, so that it changed nothing.
enum class After { draw_shelf, nothing, cancelled };

// One command as it arrived.
struct CommandCall {
    int id = 0;
    platform::win::Param second = 0;
};

struct CommandContext;
struct CommandRow;

// A handler works with the command context (command_context.h), never
// with the whole main window.
using Handler = After (*)(CommandContext& context, const CommandCall& call);

class CommandTable {
public:
    using UnhandledReport = std::function<void(int id)>;

    // The row of `id`, or null.
    static const CommandRow* find(int id);
    // Runs the command; false (after reporting it) when no handler knows it.
    // A command that changes the settings marks them changed unless it was
    // cancelled.
    bool run(CHoldWind& wind, const CommandCall& call) const;
    // Where unknown command numbers are reported (default: one line on
    // standard error).
    void set_unhandled_report(UnhandledReport report) { m_report = std::move(report); }

private:
    UnhandledReport m_report;
};

}  // namespace commands
}  // namespace ui
