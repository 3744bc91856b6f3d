// The boxes of a whole-tree monitor folder creation in the running
// program: the progress box at the child window's top-left corner with
// the folder being copied, and the stop question, whose "続ける" brings a
// fresh progress box back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/command_ids.h"
#include "controls/hold_popup.h"
#include "tests/ui/program_run.h"

namespace {

namespace win = platform::win;
using platform::win::headless::Script;
using ui_testing::ProgramRun;

// The shown popups that are not the window's own menu popup.
std::vector<controls::CHoldPopup*> shown_boxes(const ui::CHoldWind& w) {
    std::vector<controls::CHoldPopup*> found;
    for (win::Window top : win::top_level_windows()) {
        auto* popup = static_cast<controls::CHoldPopup*>(win::property(top, "CHoldPopupClass"));
        if (popup && popup != w.popup() && popup->shown()) found.push_back(popup);
    }
    return found;
}

std::vector<std::string> row_texts(const controls::CHoldPopup& popup) {
    std::vector<std::string> rows;
    for (int i = 0; i < popup.row_count(); ++i) rows.push_back(platform::text::to_utf8(popup.row(i).text));
    return rows;
}

TEST(MonitorBoxes, ProgressAtTheCornerAndTheStopQuestion) {
    ProgramRun run;
    run.command_line = run.root.mkdir("shown");
    run.answers = {controls::kCommandBoxContinue, controls::kCommandBoxStop};
    std::vector<std::string> progress_rows;
    win::Point progress_corner{-1, -1}, client_corner{0, 0};
    bool first_answer = true, second_answer = false, stepped_after_continue = true;
    int boxes_after_close = -1;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        ui::CHoldWind* w = session.wind;
        s.call([&, w] {
            w->open_monitor_progress(ui_testing::cp932("m"));
            const std::vector<controls::CHoldPopup*> boxes = shown_boxes(*w);
            if (boxes.size() == 1) {
                progress_rows = row_texts(*boxes[0]);
                // Asked for the corner, kept one text height inside the window.
                const win::Rect r = win::window_rect(boxes[0]->window());
                const int margin = boxes[0]->text_height();
                progress_corner = {r.left - margin, r.top - margin};
            }
            client_corner = win::client_to_screen(w->window(), {0, 0});
            first_answer = w->ask_monitor_stop("/t/", "/c/");
            // The rebuilt box has no "中止" chosen yet.
            stepped_after_continue = w->progress_step("/t/A/");
            second_answer = w->ask_monitor_stop("/t/", "/c/");
            w->close_progress();
            boxes_after_close = static_cast<int>(shown_boxes(*w).size());
        });
        s.close(session.frame);
    };
    run.run();

    const std::vector<std::string> expected_rows = {
        "モニターフォルダー作成中   m", "", "----------", "モニター先:", "----------", "中止", "", ""};
    EXPECT_EQ(progress_rows, expected_rows);
    EXPECT_EQ(progress_corner.x, client_corner.x);
    EXPECT_EQ(progress_corner.y, client_corner.y);
    EXPECT_FALSE(first_answer);
    EXPECT_FALSE(stepped_after_continue);
    EXPECT_TRUE(second_answer);
    EXPECT_EQ(boxes_after_close, 0);
    ASSERT_EQ(run.boxes.size(), 2u);
    const std::vector<std::string> question = {"モニターフォルダー作成 中止",
                                               "----------",
                                               "モニター先　: /t/",
                                               "作成フォルダ: /c/",
                                               "----------",
                                               "中止する",
                                               "続ける",
                                               "----------"};
    EXPECT_EQ(run.boxes[0].rows, question);
}

}  // namespace
