// The settings menu: what each grade is offered, what the markers
// show, where the rows stand, the folders it names, and where fine text
// is kept.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/hold_popup.h"
#include "platform/sys/user_value_store.h"
#include "platform/text/codec.h"
#include "tests/ui/program_run.h"
#include "ui/bar.h"
#include "ui/commands/command_list.h"
#include "ui/window_messages.h"
#include "ui/settings_menu.h"

namespace {

using ui::menus::SettingsMenuContext;

// The grade is set twice: the context decides which rows are built, and the popup holds its own
// copy. Both must agree for the menu to be the one a user of that grade sees.
std::unique_ptr<controls::CHoldPopup> filled(const SettingsMenuContext& context) {
    auto popup = std::make_unique<controls::CHoldPopup>();
    popup->set_grade(context.grade);
    ui::menus::fill_menu(*popup, ui::menus::settings_menu_rows(context));
    return popup;
}

// The result points into the popup, so it may be used only while the popup lives and its rows are
// unchanged. The first match wins, which makes the search useful for command ids but not for -99,
// an id shared by many text rows.
const controls::PopupRow* row_of(const controls::CHoldPopup& popup, int id) {
    for (int i = 0; i < popup.row_count(); ++i)
        if (popup.row(i).id == id) return &popup.row(i);
    return nullptr;
}

// Ids of 0 and below belong to the title row and the text rows, so leaving them out gives just the
// commands, in menu order.
std::vector<int> command_ids(const controls::CHoldPopup& popup) {
    std::vector<int> ids;
    for (int i = 0; i < popup.row_count(); ++i)
        if (popup.row(i).id > 0) ids.push_back(popup.row(i).id);
    return ids;
}

TEST(SettingsMenu, EachGradeIsOfferedItsRows) {
    // The lists are compared as vectors, so a row that changes its place fails the test just as a
    // missing one does.
    const std::vector<int> below_manual = {10110, 10111, 10112, 10113, 10114, 10104, 10105, 10106, 10029, 10119, 10107,
                                           10108, 10030, 10101, 10120, 10121, 10122, 10123, 10136, 10137, 10138, 10115};
    // Command 10134 is offered from grade 2 on and stands just before the last row, 10116; the
    // rest of the list is the same for all four grades.
    auto with_manual = [&](bool manual) {
        std::vector<int> ids = below_manual;
        if (manual) ids.push_back(10134);
        ids.push_back(10116);
        return ids;
    };
    const struct {
        int grade;
        std::vector<int> ids;
    } cases[] = {{0, with_manual(false)}, {1, with_manual(false)}, {2, with_manual(true)}, {3, with_manual(true)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grade);
        SettingsMenuContext context;
        context.grade = c.grade;
        const auto popup = filled(context);
        EXPECT_EQ(command_ids(*popup), c.ids);
        // The grade's own row is the one marked.
        for (int grade = 0; grade <= 3; ++grade)
            EXPECT_EQ(row_of(*popup, 10120 + grade)->marker, grade == c.grade ? 1 : 0) << grade;
        // The title row comes first and has id 0, so it is no command and does not appear in the
        // list compared above.
        EXPECT_EQ(platform::text::to_utf8(popup->row(0).text), "クィレルタ4817　Ver.2.0.0.2");
        EXPECT_EQ(popup->row(0).id, 0);
    }
}

// -1: no marker (grey); 0 off; 1 on.
TEST(SettingsMenu, TheMarkersShowTheSettings) {
    // Only the ids named in the map are checked, so a case may leave rows out.
    struct Case {
        const char* name;
        SettingsMenuContext context;
        std::map<int, double> markers;
    };
    // The values are chosen to differ from the first start. Binder style 2 moves the mark from
    // 10110 to 10112, and background style 1 moves it from 10114 to 10113. Row 10111 stays
    // unmarked in both cases, because neither style 0 nor style 2 selects it.
    SettingsMenuContext changed;
    changed.binder_style = 2;
    changed.haikei_style = 1;
    changed.shows = {ui::kHidden, ui::kHidden, ui::kHidden, ui::kHidden, ui::kShown, 0};
    changed.disp_icon_sw = 0;
    changed.disp_image_by_icon = 1;
    changed.gdiout = 0;
    // The first case uses a default context and expects row 10134, so the default grade must be
    // one that is offered that row.
    const Case cases[] = {
        {"first start", {}, {{10110, 1},  {10111, 0},  {10112, 0},  {10113, 0},  {10114, 1},  {10104, 1}, {10105, 1},
                             {10106, 1},  {10029, 1},  {10119, 1},  {10107, 1},  {10108, 0},  {10030, 0}, {10101, 1},
                             {10136, -1}, {10137, -1}, {10138, -1}, {10115, -1}, {10134, -1}, {10116, -1}}},
        {"everything changed",
         changed,
         {{10110, 0},
          {10111, 0},
          {10112, 1},
          {10113, 1},
          {10114, 0},
          {10104, 0},
          {10105, 0},
          {10106, 0},
          {10029, 0},
          {10119, 0},
          {10107, 0},
          {10108, 1},
          {10030, 1},
          {10101, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto popup = filled(c.context);
        for (const auto& [id, marker] : c.markers) {
            const controls::PopupRow* row = row_of(*popup, id);
            // A missing row has to end the test here, since the next line reads through the
            // pointer.
            ASSERT_TRUE(row) << id;
            EXPECT_EQ(row->marker, marker) << id;
        }
    }
}

// Rows on one line have equal positions and differ only in their x offset. The first row of such a
// line stands at 5: for example 10110 at 5, 10111 at 20 and 10112 at 35.
TEST(SettingsMenu, RowsShareALineWhereTheMenuSaysSo) {
    const auto popup = filled({});
    // id -> (the row it shares a line with, its x offset)
    const struct {
        int id, with, x_offset;
    } beside[] = {{10111, 10110, 20}, {10112, 10110, 35}, {10114, 10113, 25},
                  {10029, 10106, 40}, {10107, 10119, 25}, {10108, 10119, 40}};
    for (const auto& b : beside) {
        EXPECT_EQ(row_of(*popup, b.id)->position, row_of(*popup, b.with)->position) << b.id;
        EXPECT_EQ(row_of(*popup, b.id)->x_offset, b.x_offset) << b.id;
        EXPECT_EQ(row_of(*popup, b.with)->x_offset, 5) << b.with;
    }
    // Sharing a position says nothing about the order of the lines, so that is checked separately:
    // a smaller position stands higher in this sequence of lines.
    EXPECT_LT(row_of(*popup, 10110)->position, row_of(*popup, 10113)->position);
    EXPECT_LT(row_of(*popup, 10113)->position, row_of(*popup, 10104)->position);
    EXPECT_LT(row_of(*popup, 10104)->position, row_of(*popup, 10105)->position);
}

// Headings and folder names are both text rows with id -99, so one list shows that each folder
// follows its heading in menu order.
TEST(SettingsMenu, TheHomePositionRowsNameTheFolders) {
    SettingsMenuContext context;
    context.exe_dir = "/opt/quirelta/";
    context.shown_folder = "/home/me/棚/";
    context.home_position = "/home/me/";
    const auto popup = filled(context);
    std::vector<std::string> texts;
    for (int i = 0; i < popup->row_count(); ++i)
        if (popup->row(i).id == -99) texts.push_back(platform::text::to_utf8(popup->row(i).text));
    const std::vector<std::string> expected = {"<バインダースタイル>",
                                               "<書棚スタイル>",
                                               "<操作ボタン>",
                                               "<その他>",
                                               "<操作グレード>　右クリックメニュー",
                                               "<ホームポジション>",
                                               "/opt/quirelta/",
                                               "/home/me/棚/",
                                               "<現在のホームポジション>",
                                               "/home/me/"};
    EXPECT_EQ(texts, expected);
    // Each folder stands below the command that takes it.
    auto position_of_text = [&](const std::string& text) {
        for (int i = 0; i < popup->row_count(); ++i)
            if (platform::text::to_utf8(popup->row(i).text) == text) return popup->row(i).position;
        return -1.0;
    };
    // One line down is a position greater by exactly 1.
    EXPECT_EQ(position_of_text("/opt/quirelta/"), row_of(*popup, 10136)->position + 1);
    EXPECT_EQ(position_of_text("/home/me/棚/"), row_of(*popup, 10137)->position + 1);
}

// "美文字で表示" is kept in the per-user values, not in the settings file,
// and marks the shown folder for saving.
TEST(SettingsMenu, FineTextIsKeptInThePerUserValues) {
    // Fine text starts switched on, so one press must leave 0 and two presses must bring back 1.
    // The second round also shows that the value is stored again when it returns to its default.
    for (int presses : {1, 2}) {
        SCOPED_TRACE(presses);
        ui_testing::ProgramRun run;
        // The presses are posted to the window's queue and handled while the program runs, which
        // is why the outcome is read later, in the step after the run.
        run.act = [presses](platform::win::headless::Script&, ui::ProgramSession& session) {
            for (int i = 0; i < presses; ++i)
                platform::win::post(session.wind->window(), ui::wind_msg::command, ui::wind_cmd::fine_text, 0);
        };
        // Both start at -1, a value no expectation accepts, so the test fails if the step after
        // the run is not reached.
        int gdiout_at_end = -1, dirty_at_end = -1;
        run.after = [&](ui::ProgramSession& session) {
            gdiout_at_end = session.wind->gdiout();
            dirty_at_end = session.wind->tana().dirty();
        };
        ASSERT_EQ(run.run(), 0);
        EXPECT_EQ(gdiout_at_end, presses % 2 == 1 ? 0 : 1);
        EXPECT_EQ(dirty_at_end, 0) << "the folder's state did not change";
        // The store is opened afresh from the file after the run. Its fallback of -1 keeps a value
        // that was not stored from passing as 0 or 1.
        EXPECT_EQ(
            platform::sys::UserValueStore(run.values_file).read_int("Software\\Tesvano\\quirelts4817", "gdiout", -1),
            gdiout_at_end);
        EXPECT_EQ(run.root.read("program/quirelta4817.txt"), "");  // no window setting changed
    }
}

}  // namespace
