// The command table: every command a menu or a control can send has its
// handler, a number without one is reported and changes nothing, and a
// settings command the user cancels marks no setting changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/command_ids.h"
#include "tests/support/case_names.h"
#include "tests/ui/program_run.h"
#include "ui/commands/command_list.h"
#include "ui/commands/command_table.h"
#include "ui/context_menus.h"

namespace {

using platform::win::headless::Script;
using ui::commands::CommandTable;
using ui_testing::ProgramRun;

// No row of any menu, in any state it can be built in, and no control
// sends a number that nothing carries out.
TEST(CommandTable, EveryCommandOfTheControlsAndMenusHasAHandler) {
    using ui::menus::MenuContext;
    using ui::menus::TargetKind;
    std::vector<int> offered = {
        controls::kCommandPanTop,        controls::kCommandPanBottom,     controls::kCommandZoomBottom,
        controls::kCommandZoomTop,       controls::kCommandPanRight,      controls::kCommandPanLeft,
        controls::kCommandAttrBarToggle, controls::kCommandSideBarToggle, controls::kCommandIconToggle,
    };
    const MenuContext states[] = {
        {.grade = 3, .book_type = false, .ctrl_and_alt = true, .dropped_image_on_item = true},
        {.grade = 3, .book_type = true, .dropped_image_on_background = true},
    };
    for (TargetKind kind :
         {TargetKind::folder, TargetKind::parent_bookend, TargetKind::plain_bookend, TargetKind::jump_bookend,
          TargetKind::launch_bookend, TargetKind::shelf, TargetKind::background, TargetKind::dropped})
        for (const MenuContext& state : states)
            for (const ui::menus::MenuRow& row : ui::menus::menu_rows(kind, state))
                if (row.id > 0) offered.push_back(row.id);
    for (int id : offered) EXPECT_NE(CommandTable::find(id), nullptr) << id;
    for (const ui::commands::CommandRow& row : ui::commands::command_rows())
        EXPECT_NE(row.handler, nullptr) << "the row of " << row.id << " has no handler";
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
            folder_before = w->tana().folder();
            // A number that is no command.
            platform::win::send(w->window(), controls::kMsgCommand, 10199, 0);
            platform::win::send(w->window(), controls::kMsgCommand, controls::kCommandPanTop, 0);
            folder_after = w->tana().folder();
        });
        s.close(session.frame);
    };
    run.run();
    EXPECT_EQ(reported, std::vector<int>{10199});
    EXPECT_EQ(folder_after, folder_before);
}

// Each is cancelled where the user can: a box answered "キャンセル", a
// chooser closed, a dropped file that is no picture.
struct CancelledCase {
    const char* name;
    int command;
    bool drop_text_file = false;
};

void PrintTo(const CancelledCase& c, std::ostream* out) { *out << c.name; }

class CancelledSettingsCommand : public ::testing::TestWithParam<CancelledCase> {};

TEST_P(CancelledSettingsCommand, MarksNoSettingChanged) {
    const CancelledCase& c = GetParam();
    ASSERT_EQ(ui::commands::command(c.command).changes, ui::commands::Changes::settings);
    ProgramRun run;
    const std::string shown = run.root.mkdir("shown");
    run.root.mkdir("shown/Inner");
    const std::string text_file = run.root.write("notes.txt", "not a picture");
    run.command_line = shown;
    run.answers = {controls::kCommandBoxCancel, controls::kCommandBoxCancel};
    bool changed = true;
    std::string home_before, home_after;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        s.answer_file(std::nullopt).answer_folder(std::nullopt);
        s.call([&, w = session.wind, frame = session.frame, &s = s] {
            home_before = w->tana().homepos_dir();
            if (c.drop_text_file) w->mouse().files_dropped(text_file, {300, 300});
            platform::win::send(w->window(), controls::kMsgCommand, c.command, 0);
            changed = w->setting_changed();
            home_after = w->tana().homepos_dir();
            s.close(frame);
        });
    };
    run.run();
    EXPECT_FALSE(changed);
    EXPECT_EQ(home_after, home_before);
    EXPECT_FALSE(platform::fs::exists(run.settings_file())) << "nothing to save, nothing asked";
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelledSettingsCommand,
                         ::testing::Values(CancelledCase{"home_at_the_program", ui::wind_cmd::home_at_program},
                                           CancelledCase{"home_here", ui::wind_cmd::home_here},
                                           CancelledCase{"home_elsewhere", ui::wind_cmd::home_elsewhere},
                                           CancelledCase{"background_chosen", ui::wind_cmd::choose_background},
                                           CancelledCase{"background_dropped", ui::wind_cmd::dropped_background, true}),
                         testing_support::CaseName());

}  // namespace
