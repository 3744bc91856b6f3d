// The command table: every command the window carries out today has its
// handler, and a number without one is reported and changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/command_ids.h"
#include "tests/ui/program_run.h"
#include "ui/command_ids.h"
#include "ui/commands/command_table.h"

namespace {

using platform::win::headless::Script;
using ui::commands::CommandTable;
using ui_testing::ProgramRun;

TEST(CommandTable, EveryCommandOfTheControlsAndMenusHasAHandler) {
    const int carried_out[] = {
        ui::wind_cmd::enter_folder,     ui::wind_cmd::enter_folder_new_window, controls::kCommandPanTop,
        controls::kCommandPanBottom,    controls::kCommandZoomBottom,          controls::kCommandZoomTop,
        controls::kCommandPanRight,     controls::kCommandPanLeft,             controls::kCommandAttrBarToggle,
        controls::kCommandSideBarToggle, controls::kCommandIconToggle,         ui::wind_cmd::jump_elsewhere,
        ui::wind_cmd::upper_folder,     ui::wind_cmd::enter_jump,              ui::wind_cmd::enter_jump_new_window,
    };
    for (int id : carried_out) EXPECT_NE(CommandTable::find(id), nullptr) << id;
    EXPECT_EQ(ui::commands::command_entries().size(), std::size(carried_out));
    // Neither a box's own answers nor the drop menu's mark are window commands.
    for (int id : {controls::kCommandBoxOk, controls::kCommandBoxCancel, ui::kMenuDropped, 0, -1})
        EXPECT_EQ(CommandTable::find(id), nullptr) << id;
}

TEST(CommandTable, ANumberWithoutHandlerIsReportedAndChangesNothing) {
    ProgramRun run;
    const std::string shown = run.root.mkdir("shown");
    run.root.mkdir("shown/Inner");
    run.command_line = shown;
    std::vector<int> reported;
    std::string folder_before, folder_after;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        s.call([&, w = session.wind] {
            w->command_table().set_unhandled_report([&](int id) { reported.push_back(id); });
            folder_before = w->tana().m_folder;
            // The cancel row of the drop menu: no handler yet.
            platform::win::send(w->window(), controls::kMsgCommand, 10093, 0);
            platform::win::send(w->window(), controls::kMsgCommand, controls::kCommandPanTop, 0);
            folder_after = w->tana().m_folder;
        });
        s.close(session.frame);
    };
    run.run();
    EXPECT_EQ(reported, std::vector<int>{10093});
    EXPECT_EQ(folder_after, folder_before);
}

}  // namespace
