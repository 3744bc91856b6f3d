// The folder history behind the back and forward buttons, and the
// navigation of the window: jumps to missing folders, going up, opening in
// a new program window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/command_ids.h"
#include "platform/fs/fs.h"
#include "platform/shell/recording_shell.h"
#include "tests/support/shelf_access.h"
#include "tests/ui/program_run.h"
#include "ui/commands/command_list.h"
#include "ui/navigation.h"

namespace {

using platform::win::headless::Script;
using ui::FolderHistory;
using ui_testing::ProgramRun;

// One step of a walk through the history: 'o' opens the folder from the
// shown one, 'b' goes back, 'f' forward. The shown folder after the step and
// the button states are checked.
struct Step {
    // Anything but 'o' and 'b' is taken as a step forward by walk().
    char action;
    const char* folder;  // opened ('o') or expected to be shown ('b', 'f')
    bool back;
    bool forward;
    // Entries held after the step, those ahead of the shown folder included. The first opening
    // gives 2: the folder left and the folder opened.
    int count;
};

// Plays the steps on a fresh history and keeps track of the shown folder itself, as the window
// does, because record_step and step_forward must be told which folder is being left.
void walk(const char* start, const std::vector<Step>& steps) {
    FolderHistory h;
    std::string shown = start;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.action == 'o') {
            h.record_step(shown, s.folder);
            shown = s.folder;
        } else {
            shown = s.action == 'b' ? h.step_back() : h.step_forward(shown);
            EXPECT_EQ(shown, s.folder) << "step " << i;
        }
        // The shown folder sits one above index(). After the first opening from "/S/" the index is
        // 1, entry 1 is "/S/" and entry 2 the opened folder.
        EXPECT_EQ(h.entry(h.index() + 1), shown) << "step " << i;
        EXPECT_EQ(h.can_go_back(), s.back) << "step " << i;
        EXPECT_EQ(h.can_go_forward(), s.forward) << "step " << i;
        EXPECT_EQ(h.count(), s.count) << "step " << i;
    }
}

// Going back keeps the count at 4, since the entries ahead stay for forward. Opening "/D/" from
// "/A/" then takes the place of "/B/" and drops "/C/", which leaves "/S/", "/A/", "/D/" and a
// count of 3.
TEST(FolderHistory, BackTwiceThenANewOpeningDropsTheForwardPath) {
    walk("/S/", {{'o', "/A/", true, false, 2},
                 {'o', "/B/", true, false, 3},
                 {'o', "/C/", true, false, 4},
                 {'b', "/B/", true, true, 4},
                 {'b', "/A/", true, true, 4},
                 {'o', "/D/", true, false, 3},
                 {'b', "/A/", true, true, 3},
                 {'b', "/S/", false, true, 3}});
}

TEST(FolderHistory, ForwardShowsTheFolderLeftByBackAndRewritesTheEntryItLeaves) {
    FolderHistory h;
    h.record_step("/S/", "/A/");
    h.record_step("/A/", "/B/");
    EXPECT_EQ(h.step_back(), "/A/");
    // Forward writes the folder it leaves into the entry, whatever it held.
    EXPECT_EQ(h.step_forward("/A-renamed/"), "/B/");
    // Forward has moved the index from 1 to 2, so entry 2, which held "/A/", is the one that was
    // rewritten, and the next step back returns the new name.
    EXPECT_EQ(h.entry(h.index()), "/A-renamed/");
    EXPECT_EQ(h.step_back(), "/A-renamed/");
}

// A step that isn't possible returns an empty string and leaves the index alone. That holds for a
// new history and also for forward at the newest entry, where the index stays at 1.
TEST(FolderHistory, WithoutStepsBackAndForwardChangeNothing) {
    FolderHistory h;
    EXPECT_EQ(h.step_back(), "");
    EXPECT_EQ(h.step_forward("/S/"), "");
    EXPECT_EQ(h.index(), 0);
    EXPECT_EQ(h.count(), 0);
    h.record_step("/S/", "/A/");
    EXPECT_EQ(h.step_forward("/A/"), "");
    EXPECT_EQ(h.index(), 1);
}

TEST(FolderHistory, AFullHistoryDropsTheOldestEntries) {
    FolderHistory h;
    std::string shown = "/f0/";
    for (int i = 1; i <= 150; ++i) {
        const std::string next = "/f" + std::to_string(i) + "/";
        h.record_step(shown, next);
        shown = next;
        // The shown folder's entry must stay within the capacity even while old entries are being
        // dropped.
        ASSERT_LE(h.index() + 1, FolderHistory::kCapacity - 1) << i;
        ASSERT_EQ(h.entry(h.index() + 1), shown) << i;
    }
    // Going all the way back passes the newest folders in order and ends at
    // the oldest one kept.
    int expected = 149;
    std::string last;
    // The shown folder is "/f150/" at the start, so the first step back must give "/f149/".
    while (h.can_go_back()) {
        last = h.step_back();
        ASSERT_EQ(last, "/f" + std::to_string(expected) + "/");
        --expected;
    }
    // `expected` is one below the last folder reached, so the oldest one kept is number 152 -
    // kCapacity. From there to 150 there are kCapacity - 1 folders.
    EXPECT_EQ(expected, 150 - FolderHistory::kCapacity + 1);
    // And forward again to the newest.
    std::string at = last;
    while (h.can_go_forward()) at = h.step_forward(at);
    // Each forward step was given the folder it left, so the entries were rewritten with their own
    // values and the path stayed intact.
    EXPECT_EQ(at, "/f150/");
}

// ---- the window ---------------------------------------------------------------

TEST(Navigation, JumpsToMissingFoldersAreReportedAndChangeNothing) {
    ProgramRun run;
    const std::string shown = run.root.mkdir("shown");
    const std::string missing = run.root / "gone/";
    run.command_line = shown;
    // Set before the run, because jump_to doesn't return until its error box has been answered.
    run.answers = {controls::kCommandBoxOk};
    int returned = 0;
    int history_index = -1;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        s.call([&, w = session.wind] {
            returned = w->jump_to(missing);
            EXPECT_EQ(w->tana().folder(), shown);
            history_index = w->history().index();
        });
        s.close(session.frame);
    };
    run.run();
    EXPECT_EQ(returned, 1);
    // Still 0: the failed jump wasn't recorded as a step.
    EXPECT_EQ(history_index, 0);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].title, "ジャンプ型ブックエンド　エラー");
    EXPECT_NE(std::find(run.boxes[0].rows.begin(), run.boxes[0].rows.end(), missing), run.boxes[0].rows.end());
}

// A folder item that can no longer be opened (here: removed after the
// shelf was shown) is reported; neither it nor another folder opens.
TEST(Navigation, AFolderItemThatCannotBeOpenedIsReported) {
    ProgramRun run;
    const std::string shown = run.root.mkdir("shown");
    const std::string gone = run.root.mkdir("shown/Alpha");
    run.root.write("shown/quirelta4817.txt", "[attribute_Alpha_]\r\ndan=0\r\n");  // saving asks nothing
    run.command_line = shown;
    run.answers = {controls::kCommandBoxOk};
    std::string folder_after;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        s.call([&, w = session.wind] {
            // Removed inside the step, after the shelf has been read, so item 0 still stands for
            // "Alpha" although its folder is gone.
            platform::fs::remove_folder(gone);
            w->enter_item(0);
            folder_after = w->tana().folder();
        });
        s.close(session.frame);
    };
    run.run();
    EXPECT_EQ(folder_after, shown);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].title, "中に入る");
    const std::vector<std::string>& rows = run.boxes[0].rows;
    EXPECT_NE(std::find(rows.begin(), rows.end(), "【" + gone + "】"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "を開けませんでした。"), rows.end());
}

// Each case runs one command on item 0 and checks the folder shown afterwards, the history and the
// requests made to the shell. A new window must leave the present one where it is, so there the
// work shows only in the shell request.
TEST(Navigation, UpperFolderAndNewWindowOpenings) {
    struct Case {
        const char* what;
        int command;
        std::string expected_folder;  // relative to the root; "shown/" stays
        bool new_instance;
    } cases[] = {
        {"up one level", ui::wind_cmd::upper_folder, "", false},
        {"into the folder in a new window", ui::wind_cmd::enter_folder_new_window, "shown/", true},
        {"into the folder here", ui::wind_cmd::enter_folder, "shown/Inner/", false},
    };
    // A new program run for each case keeps history and shell requests from carrying over.
    for (const Case& c : cases) {
        ProgramRun run;
        const std::string shown = run.root.mkdir("shown");
        run.root.mkdir("shown/Inner");
        run.root.mkdir("shown/Inner/Deeper");
        run.command_line = shown;
        std::string folder;
        int history_count = 0;
        run.act = [&](Script& s, ui::ProgramSession& session) {
            s.call([&, w = session.wind] {
                // The command acts on the item the menu was opened for. "Inner" is the only folder
                // in "shown", so it is item 0.
                w->mouse().set_menu_index(0);
                w->run_command(c.command, 0);
                folder = w->tana().folder();
                history_count = w->history().count();
                EXPECT_EQ(w->new_window_requested(), 0) << c.what;
            });
            s.close(session.frame);
        };
        run.run();
        EXPECT_EQ(folder, run.root / c.expected_folder) << c.what;
        // A first move in the same window records two entries, the folder left and the one opened.
        // Opening a new window records none here.
        EXPECT_EQ(history_count, c.new_instance ? 0 : 2) << c.what;
        const std::vector<std::string>& lines = run.shell_requests;
        if (c.new_instance) {
            ASSERT_EQ(lines.size(), 1u) << c.what;
            // mkdir returns the path with its closing slash, so the name of the inner folder can
            // simply be appended.
            EXPECT_EQ(lines[0], "new-instance " + shown + "Inner/") << c.what;
        } else {
            EXPECT_TRUE(lines.empty()) << c.what;
        }
    }
}

}  // namespace

namespace {

TEST(Navigation, TheRootHasNoUpperFolder) {
    ProgramRun run;
    const std::string shown = run.root.mkdir("shown");
    run.command_line = shown;
    std::string folder;
    // Starts at -1 so that a step that never ran can't pass for "no entries added".
    int history_count = -1;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        s.call([&, w = session.wind] {
            const int before = w->history().count();
            // The folder is written straight into the shelf, so the test needs no shelf read from
            // the real root.
            writable(w->tana()).folder() = "/";
            w->open_upper_folder();
            folder = w->tana().folder();
            history_count = w->history().count() - before;
            // Put back before the window is closed, so that closing works on the test's own folder
            // and not on "/".
            writable(w->tana()).folder() = shown;
        });
        s.close(session.frame);
    };
    run.run();
    EXPECT_EQ(folder, "/");
    EXPECT_EQ(history_count, 0);
}

}  // namespace
