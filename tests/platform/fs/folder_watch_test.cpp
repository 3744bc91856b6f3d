// What the folder watch tells of.
#include "platform/fs/folder_watch.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

namespace fs = platform::fs;
using testing_support::TempFolder;

// Waits (bounded) for the watch to have told of `count` changes.
bool reported(const fs::FolderWatch& watch, int count) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (watch.reports() < count && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return watch.reports() >= count;
}

// A folder shown again is watched again at once: a change made right after
// watch() returns (another copy saving just after this one read the folder)
// is told of, each time.
TEST(FolderWatch, TellsOfAChangeMadeRightAfterWatchingBegins) {
    TempFolder t;
    fs::FolderWatch watch;
    for (int round = 0; round < 40; ++round) {
        watch.watch({t.path()}, [] {});
        t.mkdir("made_" + std::to_string(round));
        ASSERT_TRUE(reported(watch, 1)) << "round " << round;
    }
}

}  // namespace
