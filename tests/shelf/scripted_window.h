// A window for the shelf tests: answers questions from a script and records
// every box it was asked to show.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/shell/shell.h"
#include "platform/text/codec.h"
#include "shelf/shelf_window.h"

namespace shelf_testing {

class ScriptedWindow : public shelf::ShelfWindow {
public:
    std::deque<int> answers;  // next answers; kAnswerNone when empty
    std::vector<shelf::MessageBoxRequest> asked;
    std::vector<std::string> unreadable_pictures;  // as reported, in order
    bool shift = false;
    shelf::LocalTime now;

    int message_box(const shelf::MessageBoxRequest& request) override {
        asked.push_back(request);
        if (answers.empty()) return shelf::kAnswerNone;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void open_progress(const std::string&, const std::string&, const std::string&, int) override {}
    bool progress_step(const std::string&) override { return false; }
    void close_progress() override {}
    bool start_document(const std::string&) override { return true; }
    bool start_instance(const std::string&) override { return true; }
    bool shift_held() override { return shift; }
    shelf::LocalTime local_time() override { return now; }
    void report_unreadable_picture(const std::string& path) override { unreadable_pictures.push_back(path); }
    // The shell the shelf starts launch targets with; null: the desktop's.
    platform::shell::Shell* given_shell = nullptr;
    platform::shell::Shell& shell() override { return given_shell ? *given_shell : shelf::ShelfWindow::shell(); }

    // The texts of the boxes asked so far, in UTF-8 for readable failures.
    std::string text_utf8(std::size_t i) const { return platform::text::to_utf8(asked.at(i).text); }
};

inline std::string cp932(const char* utf8) { return platform::text::to_cp932(utf8); }

}  // namespace shelf_testing
