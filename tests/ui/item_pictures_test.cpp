// In the running program an item's picture is decoded on the picture thread
// and is in once its message is served.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "platform/gfx/image_encoder.h"
#include "platform/gfx/picture_decodes.h"
#include "tests/ui/program_run.h"

namespace {

namespace gfx = platform::gfx;
using platform::win::headless::Script;
using ui_testing::ProgramRun;

// Runs the whole program on a folder holding the item "box" and gives that item a picture from
// inside a scripted step. A decode observer collects the ids of the decoding threads, while two
// steps note whether the picture was still outstanding right after it was set and present one step
// later. The steps only fill local variables; these are judged once run.run() has returned.
TEST(ItemPictureInTheProgram, IsDecodedOffTheWindowsThreadAndInByTheNextStep) {
    ProgramRun run;
    run.root.mkdir("shown/box");
    run.root.write("shown/quirelta4817.txt", "[m_world_size]\r\nm_disp_dan=2\r\n");
    // The picture lies beside the shown folder, not in it, so it reaches the item only through
    // set_item_image below.
    ASSERT_TRUE(gfx::write_image_file(gfx::Surface(200, 400), run.root / "face.png", gfx::ImageFormat::png));
    run.command_line = run.root / "shown";

    // The observer runs on whichever thread decodes, so the set of ids is guarded. The other
    // locals are written by the scripted steps alone.
    std::mutex mutex;
    std::set<std::thread::id> decoding;
    std::thread::id window_thread;
    bool waiting_at_first = false;
    bool in_next_step = false;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        ui::CHoldWind* wind = session.wind;
        s.call([&, wind] {
            // A scripted step runs on the window's own thread, so this is the id that must be
            // absent from the set at the end.
            window_thread = std::this_thread::get_id();
            gfx::set_decode_observer([&] {
                std::lock_guard<std::mutex> lock(mutex);
                decoding.insert(std::this_thread::get_id());
            });
            shelf::CHoldTana& tana = wind->tana();
            for (int i = 0; i < tana.item_count(); ++i) {
                if (tana.item(i).name() != "box") continue;
                tana.set_item_image(i, run.root / "face.png");
                const shelf::CHoldBind& item = tana.item(i);
                // A picture that is assigned while image_object() is still null is one that waits
                // for decoding. This is read in the same step that sets the picture, before the
                // window can serve the message that brings the result.
                waiting_at_first = item.has_picture() && !item.image_object();
            }
        });
        // This has to be a step of its own: the decoded picture comes in through a message, which
        // is served between the steps.
        s.call([&, wind] {
            gfx::set_decode_observer({});
            for (const shelf::CHoldBind& item : wind->tana().items())
                if (item.name() == "box") in_next_step = item.image_object() != nullptr;
        });
        s.close(session.frame);
    };
    run.run();
    // Cleared here too, in case the script ended before its second step. The observer refers to
    // locals of this test and must not outlive them.
    gfx::set_decode_observer({});
    EXPECT_TRUE(waiting_at_first);
    EXPECT_TRUE(in_next_step);
    std::lock_guard<std::mutex> lock(mutex);
    // An empty set would let the next check pass without a single decode having been seen.
    EXPECT_FALSE(decoding.empty());
    EXPECT_EQ(decoding.count(window_thread), 0u) << "the window's thread decoded a picture";
}

TEST(ItemPictureInTheProgram, ABooksSpineIsDecodedOffTheWindowsThreadAndInByTheNextStep) {
    ProgramRun run;
    run.root.mkdir("shown/book");
    run.root.write("shown/book/spine.spi", "\r\n");
    run.root.write("shown/quirelta4817.txt", "[m_world_size]\r\nm_disp_dan=2\r\n");
    // Unlike the item picture above, this one lies inside the item's own folder and is found by
    // reading the shelf, not set by the test.
    ASSERT_TRUE(
        gfx::write_image_file(gfx::Surface(2700, 600), run.root / "shown/book/spine.png", gfx::ImageFormat::png));
    run.command_line = run.root / "shown";

    std::mutex mutex;
    std::set<std::thread::id> decoding;
    std::thread::id window_thread;
    bool waiting_at_first = false;
    bool in_next_step = false;
    // Looks the item up afresh on each call, so no pointer into the item list is kept across a
    // reload or from one step to the next. Null turns the flags below false instead of crashing
    // the run.
    const auto book = [](ui::CHoldWind* wind) -> const shelf::CHoldBind* {
        for (const shelf::CHoldBind& item : wind->tana().items())
            if (item.name() == "book") return &item;
        return nullptr;
    };
    run.act = [&](Script& s, ui::ProgramSession& session) {
        ui::CHoldWind* wind = session.wind;
        s.call([&, wind] {
            window_thread = std::this_thread::get_id();
            gfx::set_decode_observer([&] {
                std::lock_guard<std::mutex> lock(mutex);
                decoding.insert(std::this_thread::get_id());
            });
            // Read again with the observer on: the first reading reduced
            // the spine already.
            wind->reload(false);
            const shelf::CHoldBind* item = book(wind);
            waiting_at_first = item && item->is_book() && item->has_spine() && !item->spine_surface();
        });
        s.call([&, wind] {
            gfx::set_decode_observer({});
            const shelf::CHoldBind* item = book(wind);
            in_next_step = item && item->spine_surface() != nullptr;
        });
        s.close(session.frame);
    };
    run.run();
    gfx::set_decode_observer({});
    EXPECT_TRUE(waiting_at_first);
    EXPECT_TRUE(in_next_step);
    EXPECT_TRUE(run.root.read("shown/book/spine_org.png").size() > 0) << "kept as found";
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_FALSE(decoding.empty());
    EXPECT_EQ(decoding.count(window_thread), 0u) << "the window's thread decoded a picture";
}

}  // namespace
