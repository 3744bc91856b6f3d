// Send and post semantics, quit, nested loops and the end of input.
#include "headless_fixture.h"

#include <thread>

namespace win_testing {
namespace {

using MessageLoop = HeadlessTest;

// Checks in which order messages reach windows and what makes a loop return. The tests post, send
// or script input to recording windows, run a loop or take messages by hand with peek_message, and
// compare the recorded ids with the expected order. The helper here keeps the ids from
// application_first up, so that messages the window system sends on its own do not disturb the
// comparison.
std::vector<MessageId> application_ids(const std::vector<Received>& all) {
    std::vector<MessageId> out;
    for (const Received& r : all)
        if (r.id >= msg::application_first) out.push_back(r.id);
    return out;
}

TEST_F(MessageLoop, SendRunsNowAndPostWaitsInOrder) {
    const Window w = frame();
    // The handler supplies the result, but the message is still recorded, as the lists below show.
    handle(w, 10003, [](Param, Param) -> Result { return 42; });
    post(w, 10001);
    post(w, 10002);
    EXPECT_EQ(send(w, 10003), 42);
    EXPECT_EQ(application_ids(received()), (std::vector<MessageId>{10003}));
    script().end();
    run_loop();
    EXPECT_EQ(application_ids(received()), (std::vector<MessageId>{10003, 10001, 10002}));
}

TEST_F(MessageLoop, PostedMessagesComeBeforeInput) {
    const Window w = frame();
    // The click is scripted before the post, yet the post is delivered first.
    script().click(headless::At::client(w, {5, 5})).end();
    post(w, 10010);
    run_loop();
    std::vector<MessageId> order;
    for (const Received& r : received())
        if (r.id == 10010 || r.id == msg::left_press) order.push_back(r.id);
    EXPECT_EQ(order, (std::vector<MessageId>{10010, msg::left_press}));
}

TEST_F(MessageLoop, QuitComesAfterEarlierPostsAndLeavesLaterOnes) {
    const Window w = frame();
    post(w, 10001);
    post_quit(7);
    post(w, 10002);
    EXPECT_EQ(run_loop(), 7);
    EXPECT_EQ(application_ids(received()), (std::vector<MessageId>{10001}));
    // The loop stopped at the quit, so 10002 is still queued and can be taken.
    Message later;
    ASSERT_TRUE(peek_message(later));
    EXPECT_EQ(later.id, 10002u);
}

TEST_F(MessageLoop, PostFromAnotherThreadArrives) {
    const Window w = frame();
    bool accepted = false;
    std::thread poster([&] { accepted = post(w, 10005, 9, 11); });
    // Joining first makes accepted readable without a race and makes sure the message is queued
    // before the peek.
    poster.join();
    EXPECT_TRUE(accepted);
    Message m;
    ASSERT_TRUE(peek_message(m));
    EXPECT_EQ(m.id, 10005u);
    EXPECT_EQ(m.first, 9);
    EXPECT_EQ(m.second, 11);
}

TEST_F(MessageLoop, MessagesOfDestroyedWindowsAreDropped) {
    const Window gone = frame();
    const Window kept = frame();
    post(gone, 10001);
    post(kept, 10002);
    // Removes the queued 10001 as well; later posts are refused on this thread and on another.
    destroy_window(gone);
    EXPECT_FALSE(post(gone, 10003));
    // Starts as true so that the false below must come from post.
    bool other_thread_accepted = true;
    std::thread poster([&] { other_thread_accepted = post(gone, 10004); });
    poster.join();
    EXPECT_FALSE(other_thread_accepted);
    Message m;
    ASSERT_TRUE(peek_message(m));
    EXPECT_EQ(m.window, kept);
    EXPECT_FALSE(peek_message(m));
}

TEST_F(MessageLoop, PeekCanLeaveTheMessageQueued) {
    const Window w = frame();
    post(w, 10001);
    Message m;
    ASSERT_TRUE(peek_message(m, Removal::keep));
    // Gets the same message again, this time taking it out, so the third peek finds nothing.
    ASSERT_TRUE(peek_message(m, Removal::remove));
    EXPECT_EQ(m.id, 10001u);
    EXPECT_FALSE(peek_message(m));
}

TEST_F(MessageLoop, OnlyFilterTakesTheWindowTreeAndLeavesOthers) {
    const Window outer = frame();
    const Window box = frame();
    const Window button = child(box, {0, 0, 10, 10});
    post(outer, 10001);
    post(button, 10002);
    post(box, 10003);
    Message m;
    // The filter covers box and its child in posting order: button's 10002, then box's 10003. The
    // older 10001 for outer is passed over and stays queued.
    ASSERT_TRUE(peek_message(m, Removal::remove, box));
    EXPECT_EQ(m.window, button);
    ASSERT_TRUE(peek_message(m, Removal::remove, box));
    EXPECT_EQ(m.window, box);
    EXPECT_FALSE(peek_message(m, Removal::remove, box));
    ASSERT_TRUE(peek_message(m));
    EXPECT_EQ(m.window, outer);
}

TEST_F(MessageLoop, PumpDispatchesWhatIsPendingAndKeepsTheQuit) {
    const Window w = frame();
    post(w, 10001);
    post(w, 10002);
    post_quit(5);
    // Returns with the quit still pending; get_message then reports it by returning false.
    pump();
    EXPECT_EQ(application_ids(received()), (std::vector<MessageId>{10001, 10002}));
    Message m;
    EXPECT_FALSE(get_message(m));
    EXPECT_EQ(exit_code(), 5);
}

// A command opens a box with its own loop; the scripted click on the box
// ends that loop, and the next scripted event reaches the outer loop.
TEST_F(MessageLoop, NestedLoopTakesScriptedInputAndEndsOnChoice) {
    register_class("box", probe);
    const Window w = frame();
    set_focus(w);
    bool modal_ended_by_choice = false;
    handle(w, 10086, [&](Param, Param) -> Result {
        const Window box = create_window("box", "box", Style::popup | Style::visible, {400, 300, 450, 340}, w);
        int choice = 0;
        // The handler writes to choice, a local of the outer handler, which stays alive until the
        // modal loop is over and box is destroyed.
        handle(box, msg::left_press, [&](Param, Param) -> Result {
            choice = 10130;
            return 0;
        });
        set_capture(box);
        modal_ended_by_choice = run_modal([&] { return choice != 0; }, box);
        release_capture();
        destroy_window(box);
        // Posted after the box is gone but ahead of the scripted Escape, since posts come before
        // input: this gives press, 10087, key.
        post(w, 10087);
        return 0;
    });
    post(w, 10086);
    // No window of class "box" exists yet; the click finds its target when it is played, inside
    // the nested loop.
    script().click(headless::At::client_of("box", {5, 5})).key(Key::escape).end(4);
    EXPECT_EQ(run_loop(), 4);
    EXPECT_TRUE(modal_ended_by_choice);
    std::vector<MessageId> order;
    for (const Received& r : received())
        if (r.id == msg::left_press || r.id == 10087 || (r.id == msg::key_down && r.window == w)) order.push_back(r.id);
    EXPECT_EQ(order, (std::vector<MessageId>{msg::left_press, 10087, msg::key_down}));
}

TEST_F(MessageLoop, EndOfInputEndsNestedAndOuterLoops) {
    const Window w = frame();
    bool modal_result = true;
    handle(w, 10086, [&](Param, Param) -> Result {
        // The condition never holds, so the end of the input alone can finish this loop. The
        // result starts as true and must turn false.
        modal_result = run_modal([] { return false; });
        return 0;
    });
    post(w, 10086);
    script().end(3);
    EXPECT_EQ(run_loop(), 3);
    EXPECT_FALSE(modal_result);
    Message m;
    EXPECT_FALSE(get_message(m));  // every later wait ends too
}

TEST_F(MessageLoop, DryHookFeedsEventsUntilItAddsNone) {
    const Window w = frame();
    set_focus(w);
    int calls = 0;
    // Called when the script has run out. The first call adds Enter and the loop goes on; the
    // second adds nothing, so the loop ends with 0 although end() was never scripted.
    script().on_dry([&](headless::Script& s) {
        if (++calls == 1) s.key(Key::enter);
    });
    EXPECT_EQ(run_loop(), 0);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(received(msg::key_down).size(), 1u);
    EXPECT_EQ(received(msg::key_down)[0].first, static_cast<Param>(Key::enter));
}

}  // namespace
}  // namespace win_testing
