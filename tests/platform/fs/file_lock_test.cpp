#include "platform/fs/file_lock.h"

#include "platform/fs/fs.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

namespace fs = platform::fs;
using fs::FileLock;
using testing_support::TempFolder;
using namespace std::chrono_literals;

TEST(FileLock, OneHolderAtATime)
{
    TempFolder t;
    const std::string path = t.write("quirelta4817.txt", "[a]\r\nk=1\r\n");
    FileLock first(path, 0ms);
    ASSERT_TRUE(first.held()) << first.reason();
    FileLock second(path, 30ms);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.outcome(), FileLock::Outcome::busy);
    EXPECT_NE(second.reason().find(path), std::string::npos);
    first.release();
    FileLock third(path, 0ms);
    EXPECT_TRUE(third.held());
    EXPECT_EQ(t.read("quirelta4817.txt"), "[a]\r\nk=1\r\n") << "locking changes nothing";
}

// The holder replaces the file (as every save does) while another waits:
// the waiter ends up holding the file the path names now, so a third copy
// has to wait for it.
TEST(FileLock, AWaiterLocksTheFileThatReplacedTheLockedOne)
{
    TempFolder t;
    const std::string path = t.write("quirelta4817.txt", "old");
    FileLock holder(path, 0ms);
    ASSERT_TRUE(holder.held());
    std::atomic<bool> waiter_holds{false};
    std::atomic<bool> checked{false};
    std::thread waiter([&] {
        FileLock lock(path, 5s);
        waiter_holds = lock.held();
        while (!checked) std::this_thread::sleep_for(1ms);
    });
    std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(fs::write_file_atomic(path, "new"));
    holder.release();
    while (!waiter_holds) std::this_thread::sleep_for(1ms);
    FileLock third(path, 20ms);
    EXPECT_FALSE(third.held()) << "the waiter must hold the new file, not the replaced one";
    checked = true;
    waiter.join();
}

// A link, a folder or an unreachable path is never locked through: the
// caller goes on without the lock, and nothing is created or changed.
TEST(FileLock, LinksAndFoldersCannotBeLocked)
{
    TempFolder t;
    const std::string target = t.write("target.txt", "kept");
    ASSERT_EQ(symlink(target.c_str(), (t / "quirelta4817.txt").c_str()), 0);
    ASSERT_EQ(symlink((t / "nowhere.txt").c_str(), (t / "dangling.txt").c_str()), 0);
    t.mkdir("folder.txt");
    for (const char* name : {"quirelta4817.txt", "dangling.txt", "folder.txt", "missing/quirelta4817.txt"}) {
        FileLock lock(t / name, 10ms);
        EXPECT_FALSE(lock.held()) << name;
        EXPECT_EQ(lock.outcome(), FileLock::Outcome::unavailable) << name;
    }
    EXPECT_EQ(t.read("target.txt"), "kept");
    EXPECT_FALSE(fs::exists(t / "nowhere.txt"));
}

TEST(FileLock, AMissingFileIsCreatedEmpty)
{
    TempFolder t;
    FileLock lock(t / "quirelta4817.txt", 0ms);
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(fs::is_file(t / "quirelta4817.txt"));
    EXPECT_EQ(t.read("quirelta4817.txt"), "");
}

}  // namespace
