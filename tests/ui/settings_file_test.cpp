// The settings helpers: the command-line folder, the frame rectangle and
// where it may be remembered, and the stored home position.
#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "ui/program.h"
#include "ui/settings_file.h"

namespace {

// Quotes go from either end on their own. A lone opening quote is dropped too, and a line that is
// nothing but one quote gives an empty folder, so the code may not count on a matching pair.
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

// The answer depends on what is on disk: an existing folder gets a closing slash, while a file or
// a missing path does not. That is why the folder and the note are really created first. Absolute
// and empty paths come back unchanged.
TEST(CommandLine, ARelativeFolderIsTakenFromTheStartingFolder) {
    testing_support::TempFolder temp;
    // The path returned by mkdir ends in a slash, so the expected values can be built by plain
    // joining.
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

// A stored rectangle has right and bottom edges, not a size, so enlarging or moving it must
// recompute those two edges.
TEST(FrameRect, OpensOnScreenAndAtLeastTheMinimumSize) {
    struct Case {
        ui::FrameRect stored;
        platform::win::Rect expected;
    };
    // In the second case the stored size is 90 x 20, so the edges become 10 + 132 = 142 and 20 +
    // 38 = 58. In the third the size 650 x 520 is kept while the corner moves to 0, 0.
    const Case cases[] = {
        {{0, 0, 640, 540}, {0, 0, 640, 540}},
        {{10, 20, 100, 40}, {10, 20, 142, 58}},    // 132 x 38 at least
        {{-50, -20, 600, 500}, {0, 0, 650, 520}},  // kept on screen, same size
    };
    for (const Case& c : cases) EXPECT_EQ(ui::frame_window_rect(c.stored), c.expected);
}

// A frame larger than the screen is cut to the screen's size; one that fits is shifted and keeps
// its size.
TEST(FrameRect, IsKeptOnTheScreen) {
    struct Case {
        const char* what;
        platform::win::Rect frame;
        platform::win::Rect expected;
    };
    const platform::win::Rect screen{0, 0, 1280, 800};
    // For the third case the frame is 640 x 540, so its corner lands at 1280 - 640 = 640 and 800 -
    // 540 = 260.
    const Case cases[] = {
        {"fits", {100, 50, 740, 590}, {100, 50, 740, 590}},
        {"wider than the screen", {0, 0, 99999999, 540}, {0, 0, 1280, 540}},
        {"beyond the right and bottom edges", {3000, 2000, 3640, 2540}, {640, 260, 1280, 800}},
        {"partly beyond, moved back whole", {1000, 0, 1640, 540}, {640, 0, 1280, 540}},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::fit_frame_to_screen(c.frame, screen), c.expected) << c.what;
}

// Without a stored frame the first window takes two thirds of the work
// area, centred; a small work area still gives the default frame where it fits.
TEST(FrameRect, TheFirstWindowTakesItsShareOfTheWorkAreaCentred) {
    struct Case {
        const char* what;
        platform::win::Rect work;
        double share;
        platform::win::Rect expected;
    };
    // The full HD work area is 1920 x 1053; two thirds of it is 1280 x 702. That leaves 320 on the
    // left, and 27 + 351 / 2 gives a top of 202 with the fraction dropped. On 800 x 600 two thirds
    // would be 533 x 400, so the default 640 x 540 is centred instead.
    const Case cases[] = {
        {"full HD below a top bar", {0, 27, 1920, 1080}, 2.0 / 3, {320, 202, 1600, 904}},
        {"second monitor", {1920, 0, 3200, 1024}, 2.0 / 3, {2133, 171, 2986, 853}},
        {"small screen: the default size", {0, 0, 800, 600}, 2.0 / 3, {80, 30, 720, 570}},
        {"smaller than the default", {0, 0, 600, 400}, 2.0 / 3, {0, 0, 600, 400}},
        {"share 0: the default at the origin", {0, 27, 1920, 1080}, 0, {0, 0, 640, 540}},
        {"no work area", {0, 0, 0, 0}, 2.0 / 3, {0, 0, 640, 540}},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::first_frame_rect(c.work, c.share), c.expected) << c.what;
}

// The frame counts as stored only when the settings file has one; once
// stored it is what the next start opens.
TEST(FrameRect, IsStoredOnlyWhenTheFileHoldsOne) {
    testing_support::TempFolder temp;
    const std::string folder = temp.path() + "/";
    EXPECT_FALSE(ui::read_window_settings(folder).frame.stored);
    // A settings file that exists but has no frame section must still count as holding no frame.
    temp.write("quirelta4817.txt", "[layout]\r\nm_side_bar_sw=1\r\n");
    EXPECT_FALSE(ui::read_window_settings(folder).frame.stored);
    ui::WindowSettings settings;
    settings.frame = {320, 202, 1600, 904};
    std::string error;
    // The third argument asks for the frame to be written along with the other settings.
    ASSERT_TRUE(ui::write_window_settings(folder + "quirelta4817.txt", settings, true, error)) << error;
    const ui::FrameRect again = ui::read_window_settings(folder).frame;
    EXPECT_TRUE(again.stored);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(ui::frame_window_rect(again), (platform::win::Rect{320, 202, 1600, 904}));
}

// The limits are inclusive: 132 x 38 at the origin may be remembered, while 131 wide, 37 high or a
// negative left or top edge may not.
TEST(FrameRect, IsRememberedOnlyOnScreenAndLargeEnough) {
    EXPECT_TRUE(ui::frame_rect_storable({0, 0, 132, 38}));
    EXPECT_FALSE(ui::frame_rect_storable({-1, 0, 400, 300}));
    EXPECT_FALSE(ui::frame_rect_storable({0, -5, 400, 300}));
    EXPECT_FALSE(ui::frame_rect_storable({0, 0, 131, 300}));
    EXPECT_FALSE(ui::frame_rect_storable({0, 0, 400, 37}));
}

// The stored form has no forward slash and must be joined to the program folder again before use.
// An empty position stays empty, and a rooted path from elsewhere is returned as it is.
TEST(HomePosition, BelowTheProgramIsStoredRelativeAndReadBack) {
    const std::string exe = "/opt/quirelta/";
    const std::string stored = ui::stored_home_position("/opt/quirelta/data/shelf/", exe);
    EXPECT_EQ(stored.find('/'), std::string::npos) << stored;
    EXPECT_EQ(ui::absolute_home_position(stored, exe), "/opt/quirelta/data/shelf/");
    EXPECT_EQ(ui::stored_home_position("", exe), "");
    EXPECT_EQ(ui::absolute_home_position("/srv/x/", exe), "/srv/x/");
}

}  // namespace
