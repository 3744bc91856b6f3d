#include "platform/shell/recording_shell.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::shell::ProgramInfo;
using platform::shell::RecordingShell;
using platform::shell::Shell;

TEST(RecordingShell, WritesDownEachRequestAsOneLine) {
    struct Case {
        std::function<platform::shell::Status(Shell&)> request;
        std::string line;
    };
    const Case cases[] = {
        {[](Shell& s) { return s.open_document("/data/a b.pdf"); }, "open /data/a b.pdf"},
        {[](Shell& s) { return s.explore_folder("/data/shelf/."); }, "explore /data/shelf/"},
        {[](Shell& s) { return s.explore_folder("/data/shelf"); }, "explore /data/shelf/"},
        {[](Shell& s) { return s.show_file_in_folder("/data/x.txt"); }, "select /data/x.txt"},
        {[](Shell& s) { return s.start_new_instance("/data/other/"); }, "new-instance /data/other/"},
        {[](Shell& s) {
             return s.launch_program("/opt/tool", {"-a", "two words"});
         },
         "launch /opt/tool -a two words"},
        {[](Shell& s) { return s.launch_program("tool", {}); }, "launch tool"},
    };
    // One shell serves the whole table, so the order of the lines is checked as well as their
    // wording.
    RecordingShell shell;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_TRUE(c.request(shell)) << c.line;
        expected.push_back(c.line);
    }
    EXPECT_EQ(shell.lines(), expected);
    EXPECT_EQ(shell.take_lines(), expected);
    // take_lines hands the lines over and leaves the record empty, unlike lines.
    EXPECT_TRUE(shell.lines().empty());
}

TEST(RecordingShell, RefusesTheKindItIsToldToWithTheReason) {
    RecordingShell shell;
    shell.set_refusal("explore", "no file manager");
    const platform::shell::Status refused = shell.explore_folder("/data/shelf/.");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message, "no file manager");
    EXPECT_TRUE(shell.open_document("/data/a.pdf"));
    // An empty reason lifts the refusal.
    shell.set_refusal("explore", "");
    EXPECT_TRUE(shell.explore_folder("/data/shelf/"));
    // The refused request is recorded too, which is why "explore" appears twice.
    EXPECT_EQ(shell.lines(),
              (std::vector<std::string>{"explore /data/shelf/", "open /data/a.pdf", "explore /data/shelf/"}));
}

TEST(RecordingShell, LookupsAnswerWhatWasSet) {
    RecordingShell shell;
    EXPECT_TRUE(shell.program_for("/data/a.txt").empty());
    shell.set_program_for_extension(".txt", {"Text Editor", "editor %U", "/usr/bin/editor"});
    shell.set_desktop_folders("/home/u/Desktop/", "");
    EXPECT_EQ(shell.program_for("/data/b.txt").executable, "/usr/bin/editor");
    // The only dot belongs to the folder name, so the file has no extension to look up.
    EXPECT_TRUE(shell.program_for("/data.txt/noextension").empty());
    EXPECT_TRUE(shell.file_icon("/data/b.txt", 32).empty());
    EXPECT_EQ(shell.desktop_folder(), "/home/u/Desktop/");
    EXPECT_EQ(shell.common_desktop_folder(), "");
}

TEST(ProcessShell, SetShellSwapsAndHandsBackThePrevious) {
    auto first = std::make_unique<RecordingShell>();
    // Ownership moves into the slot below; the raw pointer stays valid because the slot, and later
    // back, keeps the object alive.
    RecordingShell* first_raw = first.get();
    std::unique_ptr<Shell> original = platform::shell::set_shell(std::move(first));
    platform::shell::shell().open_document("/x");
    EXPECT_EQ(first_raw->lines(), std::vector<std::string>{"open /x"});

    std::unique_ptr<Shell> back = platform::shell::set_shell(std::make_unique<RecordingShell>());
    EXPECT_EQ(back.get(), first_raw);
    platform::shell::shell().open_document("/y");
    EXPECT_EQ(first_raw->lines(), std::vector<std::string>{"open /x"});
    // Without this, later tests in the same process would run against the second recording shell.
    platform::shell::set_shell(std::move(original));
}

}  // namespace
