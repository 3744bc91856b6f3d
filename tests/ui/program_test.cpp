// The whole program on the headless backend: first start, what closing
// saves and asks, and the view controls of the side bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/command_ids.h"
#include "controls/d4_button.h"
#include "controls/p_button.h"
#include "controls/r_button.h"
#include "platform/fs/fs.h"
#include "tests/support/shelf_access.h"
#include "tests/ui/program_run.h"

namespace {

namespace win = platform::win;
using platform::win::headless::At;
using platform::win::headless::Script;
using ui_testing::ProgramRun;

// The result of the read is dropped, so a failed read is not told to the caller. Tests that must
// tell an absent file from an empty one ask platform::fs::exists as well.
std::string read_or_empty(const std::string& path) {
    std::string text;
    platform::fs::read_file(path, text);
    return text;
}

// Queues the close behind the steps already added, so a test calls this last in its start hook.
void close_frame(Script& s, ui::ProgramSession& session) { s.close(session.frame); }

// Queues a resize to 900 by 700 with the top left corner kept, which gives the program a changed
// window setting to save on closing. The handle is copied into the step because the step runs
// after this function has returned.
void resize_frame(Script& s, ui::ProgramSession& session) {
    const win::Window frame = session.frame;
    s.call([frame] {
        win::Rect r = win::window_rect(frame);
        win::move_window(frame, {r.left, r.top, r.left + 900, r.top + 700});
    });
}

// Queues a pan one tier up, which changes the shelf state rather than the window settings. The
// highest tier is raised to 6 first, in the same step, so that the view has room to move when the
// command arrives.
void pan_up_command(Script& s, ui::ProgramSession& session) {
    ui::CHoldWind* wind = session.wind;
    s.call([wind] {
        writable(wind->tana()).dan_max() = 6;
        win::send(wind->window(), controls::kMsgCommand, controls::kCommandPanTop, 0);
    });
}

TEST(FirstStart, ShowsBothBarsTheControlsJetBlackAndAdministratorGrade) {
    ProgramRun run;
    // The expectations sit in a callback, which would be skipped silently if the program never
    // started; the flag turns that into a failure.
    bool checked = false;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        ui::CHoldWind& w = *session.wind;
        EXPECT_EQ(w.side_bar().bar().sw(), 1);
        EXPECT_EQ(w.attr_bar().bar().sw(), 1);
        EXPECT_EQ(w.haikei_style(), 2);
        EXPECT_EQ(w.tana().binder_style(), 0);
        EXPECT_EQ(w.current_grade(), 3);
        EXPECT_FALSE(w.setting_changed());
        EXPECT_EQ(w.view_origin().y, 32);
        EXPECT_TRUE(win::is_visible(w.side_bar().pan_button().window()));
        EXPECT_TRUE(win::is_visible(w.side_bar().zoom_button().window()));
        EXPECT_TRUE(win::is_visible(w.side_bar().disp_icon_button().window()));
        EXPECT_TRUE(win::is_visible(w.side_bar().title_radio().window()));
        EXPECT_FALSE(win::is_visible(w.side_bar().s_title_radio().window()));
        EXPECT_TRUE(win::is_visible(w.side_bar().text_kind_radio().window()));
        EXPECT_TRUE(win::is_visible(w.side_bar().setting_radio().window()));
        // No home folder is set here, so ProgramRun passes the program folder as the home
        // position, and that is the folder the title names.
        EXPECT_EQ(win::window_text(session.frame), "_ " + run.exe_dir);
        // The settings entry sits at the bottom of the side bar.
        const win::Rect client = win::client_rect(w.window());
        EXPECT_EQ(win::window_rect(w.side_bar().setting_radio().window()).bottom, client.height());
        checked = true;
        close_frame(s, session);
    };
    run.run();
    EXPECT_TRUE(checked);
    // Starting and closing without a change must leave no settings file behind.
    EXPECT_FALSE(platform::fs::exists(run.settings_file()));
}

// One stored file with the values it must be read as. The pan pad is checked twice, as the state
// number the button keeps and as the real visibility of its window.
struct StoredSetting {
    const char* name;
    const char* file;
    int skin;
    int pan_show;
    bool pan_visible;
};

void PrintTo(const StoredSetting& c, std::ostream* out) { *out << c.name; }

class StoredSettings : public ::testing::TestWithParam<StoredSetting> {};

TEST_P(StoredSettings, AreReadAsTheirMeaning) {
    const StoredSetting& c = GetParam();
    ProgramRun run;
    // This is the path settings_file() gives for the default program folder. It has to exist
    // before run(), since the expectations already hold in the start hook.
    run.root.write("program/quirelta4817.txt", c.file);
    run.act = [&](Script& s, ui::ProgramSession& session) {
        EXPECT_EQ(session.wind->haikei_style(), c.skin);
        EXPECT_EQ(session.wind->side_bar().pan_button().show_state(), c.pan_show);
        EXPECT_EQ(win::is_visible(session.wind->side_bar().pan_button().window()), c.pan_visible);
        close_frame(s, session);
    };
    run.run();
}

// Stored numbers are not taken over as they are: a style of 0 or -4 is read as 1, and a pan state
// of 1 as 5, while 0 stays 0 and hides the pad. The value a row does not store keeps its
// first-start default, style 2 or pan state 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSettings,
    ::testing::Values(StoredSetting{"skin_zero", "[layout]\r\nm_haikei_style=0\r\n", 1, 5, true},
                      StoredSetting{"skin_negative", "[layout]\r\nm_haikei_style=-4\r\n", 1, 5, true},
                      StoredSetting{"pan_one", "[layout]\r\nm_pan_button_show=1\r\n", 2, 5, true},
                      StoredSetting{"pan_hidden", "[layout]\r\nm_pan_button_show=0\r\n", 2, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Closing, AfterOnlyLookingWritesNoSettingsAndAsksNothing) {
    ProgramRun run;
    const std::string shown = run.root.mkdir("data/shown");
    run.root.mkdir("data/shown/Binder");
    run.root.mkdir("data/other");
    // The quotes must be taken off before the folder is opened: the shown folder is compared with
    // the bare path below.
    run.command_line = "\"" + shown + "\"";
    run.act = [&](Script& s, ui::ProgramSession& session) {
        ui::CHoldWind* wind = session.wind;
        EXPECT_EQ(wind->tana().folder(), shown);
        // Leaving a folder is a moment when its state could be saved, so the test covers the
        // change of folder as well as the close. Capturing the run by reference is sound because
        // the step runs inside run.run().
        s.call([wind, &run] { wind->open_folder(run.root / "data/other/"); });
        close_frame(s, session);
    };
    run.run();
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_FALSE(platform::fs::exists(run.settings_file()));
    EXPECT_FALSE(platform::fs::exists(shown + "quirelta4817.txt"));
}

// An answer to the permission box and whether the settings file may exist afterwards.
struct PermissionCase {
    const char* name;
    int answer;
    bool settings_written;
};

void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

class ResizeWithoutSettingsFile : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(ResizeWithoutSettingsFile, AsksForTheFileAndOnlyWritesItOnOk) {
    const PermissionCase& c = GetParam();
    ProgramRun run;
    const std::string shown = run.root.mkdir("data/shown");
    run.root.mkdir("data/shown/Binder");
    // The folder already has its state file, so saving the shelf needs no question, and the one
    // box expected below is about the settings file.
    run.root.write("data/shown/quirelta4817.txt", "[m_world_size]\r\nm_dan_max=6\r\nm_disp_dan=2\r\n");
    const std::string state_before = read_or_empty(shown + "quirelta4817.txt");
    run.command_line = shown;
    run.answers = {c.answer};
    run.act = [&](Script& s, ui::ProgramSession& session) {
        // The two steps dirty different things: the resize the window settings, the pan the shelf
        // state. That lets the test see that refusing one file does not hold back the other.
        resize_frame(s, session);
        pan_up_command(s, session);
        close_frame(s, session);
    };
    run.run();
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].title, "PERMISSION (exe)");
    EXPECT_EQ(platform::fs::exists(run.settings_file()), c.settings_written);
    // The shelf state was saved before the question, whatever the answer.
    EXPECT_NE(read_or_empty(shown + "quirelta4817.txt"), state_before);
    // On OK the file must carry the new window rectangle along with values nobody touched, here
    // the first-start pan state 5 and grade 3, and it must be hidden.
    if (c.settings_written) {
        const std::string settings = read_or_empty(run.settings_file());
        EXPECT_NE(settings.find("[wind_rect]"), std::string::npos);
        EXPECT_NE(settings.find("m_pan_button_show=5"), std::string::npos);
        EXPECT_NE(settings.find("m_grade=3"), std::string::npos);
        EXPECT_TRUE(platform::fs::is_hidden(run.settings_file()));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ResizeWithoutSettingsFile,
                         ::testing::Values(PermissionCase{"cancel", controls::kCommandBoxCancel, false},
                                           PermissionCase{"create", controls::kCommandBoxOk, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Closing, InAFolderWithoutStateAsksForItOncePerSave) {
    ProgramRun run;
    const std::string first = run.root.mkdir("data/first");
    run.root.mkdir("data/first/Binder");
    run.root.mkdir("data/second");
    run.command_line = first;
    run.answers = {controls::kCommandBoxCancel};
    run.act = [&](Script& s, ui::ProgramSession& session) {
        ui::CHoldWind* wind = session.wind;
        // Marks the shelf as unsaved directly, without a user action. The second folder is never
        // marked, so exactly one box is expected over the change of folder and the close together.
        s.call([wind] { writable(wind->tana()).dirty() = 1; });
        s.call([wind, &run] { wind->open_folder(run.root / "data/second/"); });
        close_frame(s, session);
    };
    run.run();
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].title, "PERMISSION (tana)");
    // Cancel must leave the folder without a state file.
    EXPECT_FALSE(platform::fs::exists(first + "quirelta4817.txt"));
}

TEST(Closing, WithShiftHeldWritesNothing) {
    ProgramRun run;
    const std::string shown = run.root.mkdir("data/shown");
    run.root.mkdir("data/shown/Binder");
    run.root.write("program/quirelta4817.txt", "[layout]\r\nm_side_bar_sw=1\r\n");
    // Kept as text, because the file exists beforehand and only its content can show whether
    // closing rewrote it.
    const std::string settings_before = read_or_empty(run.settings_file());
    run.command_line = shown;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        resize_frame(s, session);
        pan_up_command(s, session);
        // Shift goes down after both changes and before the close, so it is held when the program
        // decides what to save. It is not released, as the close is the last step.
        s.hold({.shift = true});
        close_frame(s, session);
    };
    run.run();
    // No answers are queued, but a box would still be recorded, so an empty list proves that
    // nothing was asked.
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(read_or_empty(run.settings_file()), settings_before);
    EXPECT_FALSE(platform::fs::exists(shown + "quirelta4817.txt"));
}

// ---- the view controls --------------------------------------------------------------

struct ViewControlCase {
    const char* name;
    bool zoom_pad;         // else the pan pad
    win::Point at;         // in the pad's client pixels (64 x 64)
    double view_y_change;  // in tier pitches (a zoom keeps the top edge)
    // Only the direction is checked: true demands a larger x, while false accepts an x that is
    // equal or smaller.
    bool view_x_grows;
    int disp_dan_change;
};

void PrintTo(const ViewControlCase& c, std::ostream* out) { *out << c.name; }

class ViewControls : public ::testing::TestWithParam<ViewControlCase> {};

TEST_P(ViewControls, MoveAndZoomTheView) {
    const ViewControlCase& c = GetParam();
    ProgramRun run;
    const std::string shown = run.root.mkdir("data/shown");
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N"}) {
        run.root.mkdir(std::string("data/shown/") + name);
    }
    // The view starts on the lowest tier with two tiers shown, which leaves no way down but room
    // to pan up and to zoom both ways.
    run.root.write("data/shown/quirelta4817.txt",
                   "[m_world_size]\r\nm_dan_max=6\r\nm_disp_dan=2\r\nx=-30\r\ny=-30\r\n");
    run.command_line = shown;
    double y_before = 0, x_before = 0, pitch = 0;
    int dan_before = 0;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        ui::CHoldWind* wind = session.wind;
        shelf::CHoldTana& tana = wind->tana();
        // The loaded limits are overridden in the start hook, before the click is handled;
        // otherwise a pad could have no effect for lack of room.
        writable(tana).tana_length() = 20000;  // room to page right
        writable(tana).dan_max() = 6;          // room to step up
        // The starting values are taken before the click and live in the test body, so the later
        // step can compare against them.
        y_before = tana.world_size()[1];
        x_before = tana.world_size()[0];
        dan_before = tana.disp_dan();
        pitch = tana.appearance().m_dan_height;
        const win::Window pad =
            c.zoom_pad ? wind->side_bar().zoom_button().window() : wind->side_bar().pan_button().window();
        // The pad has been drawn once before the user can point at it.
        s.call([frame = session.frame] { win::update_window(frame); });
        s.click(At::client(pad, c.at));
        // The window pointer is copied because it is local to the start hook, which has returned
        // when this step runs. The other names belong to the test body and may be captured by
        // reference.
        s.call([&, wind] {
            shelf::CHoldTana& t = wind->tana();
            EXPECT_DOUBLE_EQ(t.world_size()[1] - y_before, c.view_y_change * pitch);
            EXPECT_EQ(t.world_size()[0] > x_before, c.view_x_grows);
            EXPECT_EQ(t.disp_dan() - dan_before, c.disp_dan_change);
            // A click must end as a finished move, with no pan offset left over in either
            // direction.
            EXPECT_EQ(t.pan_x(), 0);
            EXPECT_EQ(t.pan_y(), 0);
        });
        // With Shift held the close saves nothing and asks nothing, so the changed shelf brings up
        // no box.
        s.hold({.shift = true});
        close_frame(s, session);
    };
    run.run();
    // With a pitch of 0 each expected y change would shrink to 0 and prove little. The check also
    // fails if the start hook never ran.
    EXPECT_GT(pitch, 0);
}

// Zooming at the top goes from two tiers to one and raises y by one pitch, so y plus the shown
// height stays the same. Zooming at the bottom goes from two tiers to three with y unchanged,
// since the view already rests on the lowest tier, which is also why panning down moves nothing.
INSTANTIATE_TEST_SUITE_P(Pads, ViewControls,
                         ::testing::Values(ViewControlCase{"pan_top", false, {32, 8}, 1, false, 0},
                                           ViewControlCase{"pan_bottom_on_first_tier", false, {32, 56}, 0, false, 0},
                                           ViewControlCase{"pan_right", false, {56, 32}, 0, true, 0},
                                           ViewControlCase{"zoom_top", true, {32, 14}, 1, false, -1},
                                           ViewControlCase{"zoom_bottom", true, {32, 50}, 0, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(Closing, ASettingsFileThatCannotBeWrittenIsReported) {
    ProgramRun run;
    // A folder where the file should be: nothing can replace it.
    run.root.mkdir("program/quirelta4817.txt");
    run.answers = {controls::kCommandBoxOk};
    run.act = [&](Script& s, ui::ProgramSession& session) {
        resize_frame(s, session);
        close_frame(s, session);
    };
    run.run();
    ASSERT_EQ(run.boxes.size(), 1u);
    // The single box is the failure report and not the permission question. Its title can be
    // compared as UTF-8 because ProgramRun converts the rows when it records them.
    EXPECT_EQ(run.boxes[0].title, "設定ファイルを書けません");
    EXPECT_TRUE(platform::fs::is_folder(run.settings_file()));
}

}  // namespace

namespace {

TEST(OpenFolder, WithCtrlHeldStartsAnotherWindowAndKeepsThisOne) {
    ProgramRun run;
    const std::string shown = run.root.mkdir("data/shown");
    const std::string other = run.root.mkdir("data/other");
    run.command_line = shown;
    std::vector<std::string> requests;
    std::string folder_after;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        ui::CHoldWind* wind = session.wind;
        // Ctrl has to be down before the step that calls open_folder, since the held key is what
        // turns opening into a request for another window.
        s.hold({.control = true}).move(At::client(wind->window(), {5, 5}));
        s.call([&, wind] {
            // Both calls run with Ctrl held. The existing folder returns 1 although this window
            // does not move to it; the absent one returns 0.
            EXPECT_EQ(wind->open_folder(other), 1);
            EXPECT_EQ(wind->open_folder(run.root / "data/missing/"), 0);
            folder_after = wind->tana().folder();
            // Copied while the program runs, because backend() is null once run() has returned.
            requests = run.backend()->shell()->lines();
        });
        // Releases Ctrl so that the close is handled without a modifier.
        s.hold({});
        close_frame(s, session);
    };
    run.run();
    EXPECT_EQ(folder_after, shown);
    // One request for two calls: the folder that does not exist must not start a window.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find(other), std::string::npos) << requests[0];
}

}  // namespace

namespace {

// A command-line folder that is not there is told, and the program's own
// folder stays shown; one naming a file opens the file's folder unasked.
TEST(FirstFolder, ThatDoesNotExistIsTold) {
    // A named path, the folder that must be shown for it, and whether a box tells the user.
    struct Case {
        const char* name;
        const char* named;   // below the test's root
        const char* opened;  // below the root; "" for the program's folder
        bool told;
    };
    const Case cases[] = {
        {"missing", "gone/deeper", "", true},
        {"file", "data/note.txt", "data/", false},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        run.root.write("data/note.txt", "x");
        run.command_line = run.root / c.named;
        // In the case without a box this answer is simply left unused.
        run.answers = {controls::kCommandBoxOk};
        std::string shown;
        run.act = [&](Script& s, ui::ProgramSession& session) {
            ui::CHoldWind* wind = session.wind;
            s.call([&, wind] { shown = wind->tana().folder(); });
            close_frame(s, session);
        };
        run.run();
        // An empty expectation stands for the program folder, which ProgramRun also passes as the
        // home position. For "data/note.txt" the folder "data/" is expected, with its closing
        // slash.
        EXPECT_EQ(shown, *c.opened ? run.root / c.opened : run.exe_dir) << c.name;
        if (!c.told) {
            EXPECT_TRUE(run.boxes.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(run.boxes.size(), 1u) << c.name;
        EXPECT_EQ(run.boxes[0].title, "フォルダーを開けません");
        const std::vector<std::string>& rows = run.boxes[0].rows;
        // std::find compares whole rows, so the full path as typed, "gone/deeper" included, must
        // stand on a row of its own, apart from the sentence about it.
        EXPECT_NE(std::find(rows.begin(), rows.end(), run.root / c.named), rows.end()) << c.name;
        EXPECT_NE(std::find(rows.begin(), rows.end(), "は存在しません。"), rows.end()) << c.name;
    }
}

}  // namespace

namespace {

// A window setting changed in a folder that has no state file yet: closing
// writes the setting where it belongs and asks nothing for the folder,
// whose state did not change.
TEST(Closing, AfterASettingChangeWritesTheSettingAndLeavesTheFolderAlone) {
    // A message to send and the line it must leave in the settings file or in the per-user values.
    // An empty string in settings_line means the settings must stay unchanged; in values_line it
    // means the values are not checked.
    struct Case {
        const char* name;
        platform::win::MessageId message;
        int first;
        const char* settings_line;  // expected in the settings file; "" none
        const char* values_line;    // expected in the per-user values; "" none
    };
    const Case cases[] = {
        {"back_board", controls::kMsgCommand, 10008, "m_back_open_sw=1", ""},
        {"back_board_transparency", controls::kMsgCommand, 10033, "m_seita_touka_sw=0", ""},
        {"background_shown", controls::kMsgCommand, 10014, "m_haikei_sw=1", ""},
        {"grade", controls::kMsgCommand, 10121, "m_grade=1", ""},
        {"fine_text", controls::kMsgCommand, 10101, "", "gdiout=0"},
        {"attribute_choice", controls::kMsgTitleGroup, 2, "", ""},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        const std::string shown = run.root.mkdir("data/shown");
        run.root.mkdir("data/shown/Binder");
        // The settings file exists already, so saving needs no permission box, and a box that does
        // appear would have to come from something else.
        run.root.write("program/quirelta4817.txt", "[layout]\r\nm_side_bar_sw=1\r\n");
        const std::string settings_before = read_or_empty(run.settings_file());
        run.command_line = shown;
        run.act = [&](Script& s, ui::ProgramSession& session) {
            ui::CHoldWind* wind = session.wind;
            // Capturing the case by reference is sound: run.run() finishes within this turn of the
            // loop, while the case is still alive.
            s.call([wind, &c] { win::send(wind->window(), c.message, c.first, 0); });
            close_frame(s, session);
        };
        run.run();
        // The condition in the message keeps boxes[0] from being read when the list is empty.
        EXPECT_TRUE(run.boxes.empty()) << c.name << ": " << (run.boxes.empty() ? "" : run.boxes[0].title);
        EXPECT_FALSE(platform::fs::exists(shown + "quirelta4817.txt")) << c.name;
        const std::string settings = read_or_empty(run.settings_file());
        if (*c.settings_line) {
            EXPECT_NE(settings.find(c.settings_line), std::string::npos) << c.name << "\n" << settings;
        } else {
            // The whole text is compared, so a change that belongs elsewhere, such as "gdiout=0"
            // in the per-user values, must not touch the settings file at all.
            EXPECT_EQ(settings, settings_before) << c.name;
        }
        if (*c.values_line) {
            EXPECT_NE(read_or_empty(run.values_file).find(c.values_line), std::string::npos) << c.name;
        }
    }
}

}  // namespace
