// What the headless script answers besides input: choosers, the shell and
// the clipboard, and scripted events aimed at windows that are gone.
#include "headless_fixture.h"

#include "platform/shell/shell.h"
#include "platform/sys/clock.h"
#include "tests/support/temp_folder.h"

namespace win_testing {
namespace {

using Script = HeadlessTest;

TEST_F(Script, ChoosersTakeTheirAnswersInOrderAndCancelWithoutOne) {
    const Window f = frame();
    // A queued nullopt stands for a user who cancels, which the caller cannot tell from having no
    // answer left.
    script().answer_file("/tmp/a.txt").answer_file(std::nullopt).answer_folder("/tmp/").answer_colour(0x0000FF);
    FileRequest request{"open", "start", {{"All files(*.*)", "*.*"}}};
    EXPECT_EQ(choose_file(f, request), std::optional<std::string>("/tmp/a.txt"));
    EXPECT_EQ(choose_file(f, request), std::nullopt);
    // The folder and colour answers are still waiting, yet this gives nullopt: a chooser does not
    // take an answer meant for another kind.
    EXPECT_EQ(choose_file(f, request), std::nullopt);  // no answer left
    EXPECT_EQ(choose_folder(f, "where", "/home/"), std::optional<std::string>("/tmp/"));
    EXPECT_EQ(choose_colour(f, 0x123456), std::optional<Color>(0x0000FF));
    EXPECT_EQ(choose_colour(f, 0x123456), std::nullopt);
    // Requests are logged whether or not they get an answer, the colour one with its starting
    // colour in hexadecimal.
    EXPECT_EQ(backend().log(), (std::vector<std::string>{"file open|start", "file open|start", "file open|start",
                                                         "folder where|/home/", "colour 123456", "colour 123456"}));
}

TEST_F(Script, ShellRequestsAreRecorded) {
    platform::shell::shell().explore_folder("/tmp/x/");
    // The pointer must be checked before the next line reads the recorded lines through it.
    ASSERT_NE(backend().shell(), nullptr);
    EXPECT_EQ(backend().shell()->lines(), (std::vector<std::string>{"explore /tmp/x/"}));
}

TEST_F(Script, ClipboardKeepsTextAndPrivateFormatApart) {
    EXPECT_EQ(clipboard_text(), std::nullopt);
    EXPECT_TRUE(set_clipboard_text("user text"));
    // The explicit length 3 keeps the zero byte and what follows it; a plain literal would end at
    // "a". Storing this format must not clear the text set before.
    EXPECT_TRUE(set_clipboard_data("quirelta_sub_char", std::string("a\0b", 3)));
    EXPECT_EQ(clipboard_text(), std::optional<std::string>("user text"));
    EXPECT_EQ(clipboard_data("quirelta_sub_char"), std::optional<std::string>(std::string("a\0b", 3)));
    EXPECT_EQ(clipboard_data("other"), std::nullopt);
}

TEST_F(Script, EventsForWindowsThatAreGoneAreSkippedAndLogged) {
    const Window f = frame();
    const Window gone = frame();
    // The handle is kept after its window is destroyed, so the first click aims at a stale window
    // and the second at a name that no window has.
    destroy_window(gone);
    script()
        .click(headless::At::client(gone, {1, 1}))
        .click(headless::At::client_of("nothing", {1, 1}))
        .click(headless::At::client(f, {1, 1}))
        .end();
    run_loop();
    // The valid click is scripted last, so its arrival shows that the loop went on after the
    // skipped ones.
    EXPECT_EQ(receivers(msg::left_press), (std::vector<Window>{f}));
    // Two lost clicks of two events each make 4 lines; the click on f adds none.
    EXPECT_EQ(backend().log().size(), 4u);  // each click is a press and a release
}

TEST_F(Script, LocalTimeIsTheScriptsAndAdvancesWithItsClock) {
    platform::sys::SystemTime set;
    set.year = 2024;
    set.month = 3;
    set.day = 1;
    set.hour = 8;
    platform::sys::SystemTime seen;
    // The call reads the time at its place in the script, after the advance: 08:00:00 plus 90
    // seconds is 08:01:30.
    script().set_local_time(set).advance_clock(90).call([&] { seen = platform::sys::local_time(); }).end();
    run_loop();
    EXPECT_EQ(seen.year, 2024);
    EXPECT_EQ(seen.day, 1);
    EXPECT_EQ(seen.hour, 8);
    EXPECT_EQ(seen.minute, 1);
    EXPECT_EQ(seen.second, 30);
}

TEST_F(Script, WindowImageIsWrittenAsPng) {
    testing_support::TempFolder folder;
    const Window f = frame({0, 0, 40, 30});
    ASSERT_TRUE(save_window_image(f, folder / "shot.png"));
    // The first 8 bytes are the PNG signature, enough to tell the format without decoding the
    // picture.
    EXPECT_EQ(folder.read("shot.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
    // A child window is refused with false, even though its parent can be saved.
    EXPECT_FALSE(save_window_image(child(f, {0, 0, 5, 5}), folder / "child.png"));
}

}  // namespace
}  // namespace win_testing
