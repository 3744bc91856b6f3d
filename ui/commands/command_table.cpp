#include "ui/commands/command_table.h"

#include <cstdio>

#include "shelf/shelf.h"
#include "ui/commands/command_handlers.h"
#include "ui/commands/command_list.h"
#include "ui/hold_wind.h"

namespace ui::commands {

namespace {

void report_on_stderr(int id) { std::fprintf(stderr, "quirelta4817: command %d has no handler\n", id); }

}  // namespace

const CommandRow* CommandTable::find(int id) { return find_command(id); }

bool CommandTable::run(CHoldWind& wind, const CommandCall& call) const {
    const CommandRow* row = find_command(call.id);
    if (!row) {
        if (m_report)
            m_report(call.id);
        else
            report_on_stderr(call.id);
        return false;
    }
    CommandContext context = wind.command_context();
    const After after = row->handler(context, call);
    if (after != After::cancelled && row->changes == Changes::settings) wind.mark_setting_changed();
    if (after == After::draw_shelf) wind.draw_shelf();
    return true;
}

After do_nothing(CommandContext&, const CommandCall&) { return After::nothing; }

}  // namespace ui::commands
