// The settings helpers: the command-line folder, the frame rectangle and
// where it may be remembered, and the stored home position.
#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "ui/program.h"
#include "ui/settings_file.h"

namespace {

TEST(CommandLine, LosesItsSurroundingQuotes) {
    const std::pair<const char*, const char*> cases[] = {
        {"\"/home/me/My Files/\"", "/home/me/My Files/"},
        {"/plain/", "/plain/"},
        {"\"/half", "/half"},
        {"", ""},
        {"\"", ""},
    };
    for (const auto& [line, folder] : cases) EXPECT_EQ(ui::folder_from_command_line(line), folder) << line;
}

TEST(CommandLine, ARelativeFolderIsTakenFromTheStartingFolder) {
    testing_support::TempFolder temp;
    const std::string here = temp.mkdir("work/here");
    temp.mkdir("work/here/shown");
    temp.write("work/here/note.txt", "x");
    const std::pair<std::string, std::string> cases[] = {
        {"shown", here + "shown/"},
        {"shown/", here + "shown/"},
        {"./shown", here + "shown/"},
        {"..", temp / "work/"},
        {".", here},
        {"note.txt", here + "note.txt"},
        {"missing/deeper", here + "missing/deeper"},
        {"/abs/olute", "/abs/olute"},
        {"", ""},
    };
    for (const auto& [path, absolute] : cases) EXPECT_EQ(ui::absolute_from(path, here), absolute) << path;
}

TEST(FrameRect, OpensOnScreenAndAtLeastTheMinimumSize) {
    struct Case {
        ui::FrameRect stored;
        platform::win::Rect expected;
    };
    const Case cases[] = {
        {{0, 0, 640, 540}, {0, 0, 640, 540}},
        {{10, 20, 100, 40}, {10, 20, 142, 58}},    // 132 x 38 at least
        {{-50, -20, 600, 500}, {0, 0, 650, 520}},  // kept on screen, same size
    };
    for (const Case& c : cases) EXPECT_EQ(ui::frame_window_rect(c.stored), c.expected);
}

TEST(FrameRect, IsKeptOnTheScreen) {
    struct Case {
        const char* what;
        platform::win::Rect frame;
        platform::win::Rect expected;
    };
    const platform::win::Rect screen{0, 0, 1280, 800};
    const Case cases[] = {
        {"fits", {100, 50, 740, 590}, {100, 50, 740, 590}},
        {"wider than the screen", {0, 0, 99999999, 540}, {0, 0, 1280, 540}},
        {"beyond the right and bottom edges", {3000, 2000, 3640, 2540}, {640, 260, 1280, 800}},
        {"partly beyond, moved back whole", {1000, 0, 1640, 540}, {640, 0, 1280, 540}},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::fit_frame_to_screen(c.frame, screen), c.expected) << c.what;
}

TEST(FrameRect, IsRememberedOnlyOnScreenAndLargeEnough) {
    EXPECT_TRUE(ui::frame_rect_storable({0, 0, 132, 38}));
    EXPECT_FALSE(ui::frame_rect_storable({-1, 0, 400, 300}));
    EXPECT_FALSE(ui::frame_rect_storable({0, -5, 400, 300}));
    EXPECT_FALSE(ui::frame_rect_storable({0, 0, 131, 300}));
    EXPECT_FALSE(ui::frame_rect_storable({0, 0, 400, 37}));
}

TEST(HomePosition, BelowTheProgramIsStoredRelativeAndReadBack) {
    const std::string exe = "/opt/quirelta/";
    const std::string stored = ui::stored_home_position("/opt/quirelta/data/shelf/", exe);
    EXPECT_EQ(stored.find('/'), std::string::npos) << stored;
    EXPECT_EQ(ui::absolute_home_position(stored, exe), "/opt/quirelta/data/shelf/");
    EXPECT_EQ(ui::stored_home_position("", exe), "");
    EXPECT_EQ(ui::absolute_home_position("/srv/x/", exe), "/srv/x/");
}

}  // namespace
