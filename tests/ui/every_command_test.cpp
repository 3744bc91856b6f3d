// Every command of the command list that changes something stored, run on a
// small folder as its row's test setup says: what it changed must come back
// when the program is closed and the folder (or the settings file) is read
// again. The cases are the list's rows, so a new command is covered by its
// row.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "controls/command_ids.h"
#include "controls/hold_edit_box.h"
#include "platform/gfx/image_encoder.h"
#include "platform/sys/user_value_store.h"
#include "platform/win/window_system.h"
#include "shelf/shelf.h"
#include "shelf/shelf_dump.h"
#include "tests/shelf/scripted_window.h"
#include "tests/ui/program_run.h"
#include "ui/commands/command_list.h"
#include "ui/window_messages.h"

namespace {

namespace win = platform::win;
using platform::win::headless::Script;
using ui::commands::Changes;
using ui::commands::CommandRow;
using ui::commands::TestTarget;

// The small folder: four tiers; two binders, a plain, a jump and a launch
// bookend (with their parent) and a launch bookend whose file is gone on
// the lowest tier, with titles out of order and codes to gather by; a jump
// bookend whose folder is gone on the highest; a picture named like the launched file;
// beside it a jump target, a folder to watch, another folder and a picture.
struct Fixture {
    std::string shown, target, watched, elsewhere, picture;
};

std::string png_file() {
    platform::gfx::Surface surface(8, 8);
    std::string bytes;
    (void)platform::gfx::encode_image(surface, platform::gfx::ImageFormat::png, 0, bytes);
    return bytes;
}

Fixture make_fixture(const testing_support::TempFolder& root) {
    Fixture f;
    f.shown = root.mkdir("shown");
    root.mkdir("shown/Alpha");
    root.mkdir("shown/Beta");
    root.write("shown/notes.txt", "notes");
    root.write("shown/plan.txt", "plan");
    root.write("shown/gone.txt", "soon gone");
    root.write("shown/notes.png", png_file());
    f.target = root.mkdir("target");
    f.watched = root.mkdir("watched");
    root.mkdir("watched/inner");
    f.elsewhere = root.mkdir("elsewhere");
    f.picture = root.write("pictures/cover.png", png_file());
    // A settings file, so that closing asks nothing.
    root.write("program/quirelta4817.txt", "[etc]\r\nm_grade=3\r\n");

    shelf_testing::ScriptedWindow window;
    window.answers = {shelf::kAnswerOk, shelf::kAnswerOk, shelf::kAnswerOk};
    shelf::CHoldTana tana(&window);
    tana.read_folder(f.shown);
    auto add = [&tana](double x, const char* title, int tier = 0) {
        const int i = tana.add_bookend(tier, nullptr, x);
        tana.set_attribute_text(i, shelf::kSelectTitle, title);
        return i;
    };
    const int plain = add(400, "Divider");
    tana.make_jump_bookend(add(520, "Zulu"), f.target);
    tana.make_launch_bookend(add(640, "Alpha launch"), f.shown + "notes.txt");
    tana.make_launch_bookend(add(760, "Mike"), f.shown + "gone.txt");
    // The highest item keeps four tiers.
    tana.make_jump_bookend(add(100, "Kilo", 3), root / "gone/");
    const std::string plain_code = tana.item(plain).bunrui_code();
    for (int i = 0; i < tana.item_count(); ++i) {
        // Both binders belong beside the divider.
        if (tana.item(i).type() == shelf::kTypeFolder) tana.set_attribute_text(i, shelf::kSelectCode, plain_code);
        tana.mark_modified(i);
    }
    EXPECT_EQ(tana.write_folder(), shelf::SaveOutcome::written);
    platform::fs::remove_file(f.shown + "gone.txt");
    return f;
}

// What a load works out rather than reads: the selection, the items'
// places in the array (from the listing), a parent's list of its children
// (items of their own), the shelf's length and its tiers in use (from the
// items: empty tiers at the end go) and the listing's counts.
bool derived(const std::string& field) {
    for (const char* key :
         {"selected=", "index=", "children=", "tana_length=", "dan_max=", "files=", "file_size=", "dirs="})
        if (field.rfind(key, 0) == 0) return true;
    return false;
}

// A child bookend's record line holds its place in whole units.
std::string whole_units(const std::string& pos_x) {
    return "pos_x=" + std::to_string(static_cast<long long>(std::stod(pos_x.substr(6))));
}

// The stored fields of the shown folder's model, from its dump.
std::string stored_shelf(const shelf::CHoldTana& tana) {
    std::istringstream dump(shelf::dump_shelf(tana));
    std::vector<std::string> lines;
    for (std::string line; std::getline(dump, line);) {
        const bool child = line.find("\ttype=2\t") != std::string::npos;
        std::string kept;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) {
            if (derived(field)) continue;
            kept += (child && field.rfind("pos_x=", 0) == 0 ? whole_units(field) : field) + '\t';
        }
        lines.push_back(kept);
    }
    std::sort(lines.begin() + 1, lines.end());
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// What the settings file stores besides the frame.
std::string stored_settings(const ui::WindowSettings& s) {
    std::ostringstream out;
    out << "side_bar=" << s.m_side_bar_sw << " atr_bar=" << s.m_atr_bar_sw << " binder_style=" << s.m_binder_style
        << " haikei_style=" << s.m_haikei_style << " shows=" << s.shows.pan << ',' << s.shows.zoom << ','
        << s.shows.disp_icon << ',' << s.shows.title << ',' << s.shows.short_title << ',' << s.shows.all
        << " image_by_icon=" << s.m_disp_image_by_icon << " disp_icon=" << s.m_disp_icon_sw
        << " back_open=" << s.m_back_open_sw << " haikei=" << s.m_haikei_sw << " seita_touka=" << s.m_seita_touka_sw
        << " grade=" << s.m_grade << " home=" << s.m_homepos_dir;
    return out.str();
}

// The lines of `a` that `b` lacks ("- ") and those of `b` that `a` lacks
// ("+ "); empty when both hold the same lines.
std::string differences(const std::string& a, const std::string& b) {
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> la = lines(a), lb = lines(b);
    std::vector<std::string> only_a, only_b;
    std::set_difference(la.begin(), la.end(), lb.begin(), lb.end(), std::back_inserter(only_a));
    std::set_difference(lb.begin(), lb.end(), la.begin(), la.end(), std::back_inserter(only_b));
    std::string text;
    for (const std::string& line : only_a) text += "- " + line + "\n";
    for (const std::string& line : only_b) text += "+ " + line + "\n";
    return text;
}

constexpr const char* kValuesKey = "Software\\Tesvano\\quirelts4817";

std::string stored_now(const ui::CHoldWind& w, Changes changes) {
    switch (changes) {
    case Changes::shelf: return stored_shelf(w.tana());
    case Changes::settings: return stored_settings(w.settings_to_save());
    case Changes::user_values: return "gdiout=" + std::to_string(w.gdiout());
    case Changes::nothing: break;
    }
    return {};
}

// What the program shows of the folder when it is started on it again.
std::string shelf_shown_again(const ui_testing::ProgramRun& first, const Fixture& f) {
    ui_testing::ProgramRun again;
    again.exe_dir = first.exe_dir;
    again.values_file = first.values_file;
    again.command_line = f.shown;
    std::string shown;
    again.act = [&](Script& s, ui::ProgramSession& session) {
        shown = stored_shelf(session.wind->tana());
        // Leaving the folder as it was read.
        s.hold({.shift = true});
        s.close(session.frame);
    };
    again.run();
    return shown;
}

std::string stored_after(const ui_testing::ProgramRun& run, const Fixture& f, Changes changes) {
    switch (changes) {
    case Changes::shelf: return shelf_shown_again(run, f);
    case Changes::settings: return stored_settings(ui::read_window_settings(run.exe_dir));
    case Changes::user_values:
        return "gdiout=" +
               std::to_string(platform::sys::UserValueStore(run.values_file).read_int(kValuesKey, "gdiout", -1));
    case Changes::nothing: break;
    }
    return {};
}

// The item of the fixture a target names, or -1.
int target_item(const shelf::CHoldTana& tana, const Fixture& f, TestTarget target) {
    for (int i = 0; i < tana.item_count(); ++i) {
        const shelf::CHoldBind& item = tana.item(i);
        const int kind = item.item_class();
        const bool found =
            (target == TestTarget::folder && kind == shelf::kClassFolder && item.name() == "Alpha") ||
            (target == TestTarget::parent_bookend && kind == shelf::kClassParentBookend) ||
            (target == TestTarget::plain_bookend && kind == shelf::kClassPlainBookend) ||
            (target == TestTarget::jump_bookend && kind == shelf::kClassJumpBookend && item.link() == f.target) ||
            ((target == TestTarget::launch_bookend || target == TestTarget::dropped_image) &&
             kind == shelf::kClassLaunchBookend && shelf::CHoldTana::launch_target(item) == f.shown + "notes.txt");
        if (found) return i;
    }
    return -1;
}

// A client point of the window whose hit is `hit`.
bool point_on(const ui::CHoldWind& w, int hit, win::Point& out) {
    const win::Rect client = win::client_rect(w.window());
    for (int y = client.top; y < client.bottom; y += 4)
        for (int x = client.left; x < client.right; x += 4)
            if (w.hit_test({x, y}) == hit) {
                out = {x, y};
                return true;
            }
    return false;
}

// Points the window's menu (or a drop) at the row's target, as a right
// press or a drop would.
void aim(ui::CHoldWind& w, const Fixture& f, TestTarget target) {
    const int item = target_item(w.tana(), f, target);
    int hit = item;
    if (target == TestTarget::shelf || target == TestTarget::dropped_folder) hit = shelf::kHitShelf;
    if (target == TestTarget::background) hit = shelf::kHitOutside;
    if (target == TestTarget::none) return;
    win::Point at;
    ASSERT_TRUE(point_on(w, hit, at)) << "nothing of the folder is in view at hit " << hit;
    if (target == TestTarget::dropped_folder || target == TestTarget::dropped_image) {
        w.mouse().files_dropped(target == TestTarget::dropped_folder ? f.watched : f.picture, at);
        if (item >= 0) w.mouse().set_current_index(item);
        return;
    }
    w.mouse().begin_right_press(at, hit);
    w.mouse().release_buttons();
}

// Runs one command as its row's test setup says, answering its choosers,
// boxes and input row.
void drive(ui::CHoldWind& w, Script& s, ui_testing::ProgramRun& run, const Fixture& f, const CommandRow& row,
           TestTarget target) {
    const ui::commands::CommandTest& test = row.test;
    if (test.chosen) {
        const std::string chosen = run.root / test.chosen;
        s.answer_file(chosen).answer_folder(chosen);
    }
    s.answer_colour(0x3366CC);
    // Every box is answered with its first button unless the row says otherwise.
    run.answers.assign(6, controls::kCommandBoxOk);
    if (test.first_answer) run.answers.front() = test.first_answer;
    aim(w, f, target);
    win::send(w.window(), ui::wind_msg::command, row.id, 0);
    if (test.typed) {
        ASSERT_TRUE(w.input_row().is_open()) << "the command opened no input row";
        win::edit_set_text(w.input_row().edit_box().edit_window(), ui_testing::cp932(test.typed));
        win::send(w.window(), controls::kMsgInputRowOk, controls::kCommandInputOk, 0);
    }
}

struct CommandCase {
    const CommandRow* row;
    std::string name;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

std::vector<CommandCase> changing_commands() {
    std::vector<CommandCase> cases;
    for (const CommandRow& row : ui::commands::command_rows())
        if (row.changes != Changes::nothing) cases.push_back({&row, "command_" + std::to_string(row.id)});
    return cases;
}

class EveryCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(EveryCommand, WhatItChangesIsReadBackAfterClosing) {
    const CommandRow& row = *GetParam().row;
    if (row.test.not_run) GTEST_SKIP() << row.test.not_run;
    ui_testing::ProgramRun run;
    const Fixture f = make_fixture(run.root);
    run.command_line = f.shown;
    std::string before, at_close;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        s.call([&, w = session.wind, frame = session.frame] {
            if (row.test.first) drive(*w, s, run, f, ui::commands::command(row.test.first), row.test.target);
            before = stored_now(*w, row.changes);
            drive(*w, s, run, f, row, row.test.target);
            at_close = stored_now(*w, row.changes);
            s.close(frame);
        });
    };
    run.run();
    EXPECT_TRUE(at_close != before) << "the command changed nothing stored";
    EXPECT_EQ(differences(at_close, stored_after(run, f, row.changes)), "")
        << "- as the model held it at closing, + as read again";
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryCommand, ::testing::ValuesIn(changing_commands()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
