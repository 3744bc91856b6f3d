#include "platform/fs/file_lock.h"

#include "platform/fs/fs.h"
#include "platform/fs/temp_files.h"
#include "tests/support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <ctime>
#include <vector>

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

TEST(FileLock, OneHolderAtATime) {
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
TEST(FileLock, AWaiterLocksTheFileThatReplacedTheLockedOne) {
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
// A link or a folder where the locked file should be is never opened or
// followed: the folder's lock file alone keeps other copies out. Without
// the folder nothing can be locked.
TEST(FileLock, LinksAndFoldersAreNeverOpenedTheLockFileHoldsAlone) {
    TempFolder t;
    const std::string target = t.write("target.txt", "kept");
    ASSERT_EQ(symlink(target.c_str(), (t / "quirelta4817.txt").c_str()), 0);
    ASSERT_EQ(symlink((t / "nowhere.txt").c_str(), (t / "dangling.txt").c_str()), 0);
    t.mkdir("folder.txt");
    for (const char* name : {"quirelta4817.txt", "dangling.txt", "folder.txt"}) {
        FileLock lock(t / name, 10ms);
        EXPECT_TRUE(fs::is_file(t / ".quirelta-tmp-lock")) << name;
        EXPECT_TRUE(lock.held()) << name;
        EXPECT_TRUE(fs::is_link(t / name) || fs::is_folder(t / name)) << name;
    }
    EXPECT_EQ(t.read("target.txt"), "kept");
    EXPECT_FALSE(fs::exists(t / "nowhere.txt"));
    FileLock nowhere(t / "missing/quirelta4817.txt", 10ms);
    EXPECT_FALSE(nowhere.held());
    EXPECT_EQ(nowhere.outcome(), FileLock::Outcome::unavailable);
}

// The lock file keeps a second holder out, is never listed, goes with its
// holder, and one left by a stopped copy is broken once it is old.
TEST(FileLock, TheLockFileKeepsOthersOutAndAStaleOneIsBroken) {
    TempFolder t;
    {
        FileLock first(t / "quirelta4817.txt", 0ms);
        ASSERT_TRUE(first.held());
        EXPECT_TRUE(fs::is_file(t / ".quirelta-tmp-lock"));
        FileLock second(t / "quirelta4817.txt", 20ms);
        EXPECT_FALSE(second.held());
        EXPECT_EQ(second.outcome(), FileLock::Outcome::busy);
        std::vector<fs::Entry> entries;
        fs::list_folder(t.path(), entries);
        for (const fs::Entry& entry : entries) EXPECT_NE(entry.name, ".quirelta-tmp-lock");
    }
    EXPECT_FALSE(fs::exists(t / ".quirelta-tmp-lock"));

    t.write(".quirelta-tmp-lock", "12345\n");
    const struct timespec old_times[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (t / ".quirelta-tmp-lock").c_str(), old_times, 0), 0);
    FileLock after_stop(t / "quirelta4817.txt", 20ms);
    EXPECT_TRUE(after_stop.held());
}

// A disk of this machine may be shared with copies on other machines,
// which never meet this copy's flock: a save here holds the lock file that
// they make with O_EXCL, and waits for theirs.
TEST(FileLock, ACopyOnAnotherMachineMeetsTheLockOfASaveHere) {
    TempFolder t;
    const std::string path = t / "quirelta4817.txt";
    const std::string lock_file = t / ".quirelta-tmp-lock";
    {
        FileLock first(path, 0ms);
        ASSERT_TRUE(first.held()) << first.reason();
        const int fd = open(lock_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        EXPECT_LT(fd, 0) << "a copy on another machine took the lock while a save here held it";
        EXPECT_EQ(errno, EEXIST);
        if (fd >= 0) close(fd);
    }
    EXPECT_FALSE(fs::exists(lock_file));
    t.write(".quirelta-tmp-lock", "1 another-machine\n");
    FileLock while_remote(path, 20ms);
    EXPECT_FALSE(while_remote.held());
    EXPECT_EQ(while_remote.outcome(), FileLock::Outcome::busy);
    EXPECT_TRUE(fs::exists(lock_file));
    ASSERT_TRUE(fs::remove_file(lock_file));
    FileLock after(path, 0ms);
    EXPECT_TRUE(after.held());
}

// The lock file comes and goes in every save: it alone must not make a
// folder known to hold no stale file be searched again at the next save,
// while an entry made by someone else meanwhile still does.
TEST(FileLock, TheLockFileAloneLeavesATidyFolderTidy) {
    TempFolder t;
    const std::string folder = t.path() + "/";
    const std::string path = t / "quirelta4817.txt";
    t.write("quirelta4817.txt", "");
    fs::detail::note_tidy_folder(folder);
    { FileLock lock(path, 0ms); ASSERT_TRUE(lock.held()); }
    EXPECT_FALSE(fs::detail::stale_search_due(folder));
    {
        FileLock lock(path, 0ms);
        ASSERT_TRUE(lock.held());
        t.write(".quirelta-tmp-99999-1", "left by another writer");
    }
    EXPECT_TRUE(fs::detail::stale_search_due(folder));
}

// A copy killed while saving leaves its lock file: a gone holder of this
// machine, also one its parent has not reaped yet, is not waited for.
TEST(FileLock, ALockFileOfAGoneHolderIsBrokenAtOnce) {
    TempFolder t;
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Exited, not reaped: a zombie.
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    t.write(".quirelta-tmp-lock", std::to_string(child) + " " + host + "\n");
    FileLock lock(t / "quirelta4817.txt", 20ms);
    EXPECT_TRUE(lock.held());
    waitpid(child, nullptr, 0);
}

// Process numbers come round again on a busy machine: a lock file written
// before its number went to a live process is that of a gone holder.
TEST(FileLock, ALockFileWhoseNumberWentToALaterProcessIsBroken) {
    TempFolder t;
    int hold[2];
    ASSERT_EQ(pipe(hold), 0);
    const pid_t later = fork();
    if (later == 0) {
        char c;
        close(hold[1]);
        [[maybe_unused]] ssize_t r = read(hold[0], &c, 1);
        _exit(0);
    }
    ASSERT_GT(later, 0);
    close(hold[0]);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    t.write(".quirelta-tmp-lock", std::to_string(later) + " " + host + "\n");
    const struct timespec before_it_started[2] = {{time(nullptr) - 10, 0}, {time(nullptr) - 10, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (t / ".quirelta-tmp-lock").c_str(), before_it_started, 0), 0);
    FileLock lock(t / "quirelta4817.txt", 20ms);
    EXPECT_TRUE(lock.held());
    close(hold[1]);
    waitpid(later, nullptr, 0);
}

// A save killed between making its lock file and writing its name in it
// leaves an empty file; a live holder writes its name at once, so an empty
// lock file some seconds old is a stopped copy's, broken without waiting
// for the age of every stale lock.
TEST(FileLock, AnEmptyLockFileOfSomeSecondsIsBroken) {
    TempFolder t;
    t.write(".quirelta-tmp-lock", "");
    const struct timespec seconds_ago[2] = {{time(nullptr) - 10, 0}, {time(nullptr) - 10, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (t / ".quirelta-tmp-lock").c_str(), seconds_ago, 0), 0);
    {
        FileLock lock(t / "quirelta4817.txt", 20ms);
        EXPECT_TRUE(lock.held());
    }
    EXPECT_FALSE(fs::exists(t / ".quirelta-tmp-lock"));

    // One just made may be a holder about to write its name.
    t.write(".quirelta-tmp-lock", "");
    FileLock lock(t / "quirelta4817.txt", 20ms);
    EXPECT_FALSE(lock.held());
}

TEST(FileLock, AMissingFileIsCreatedEmpty) {
    TempFolder t;
    FileLock lock(t / "quirelta4817.txt", 0ms);
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(fs::is_file(t / "quirelta4817.txt"));
    EXPECT_EQ(t.read("quirelta4817.txt"), "");
}

// A reader waits for a save in progress without taking or making anything:
// neither the lock file nor the state file is created by looking.
TEST(FileLock, AReaderWaitsForAHolderAndTakesNothing) {
    TempFolder t;
    const std::string path = t / "quirelta4817.txt";
    EXPECT_TRUE(fs::wait_while_locked(path, 0ms));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(t / ".quirelta-tmp-lock"));

    FileLock holder(path, 0ms);
    ASSERT_TRUE(holder.held());
    EXPECT_FALSE(fs::wait_while_locked(path, 20ms));
    std::thread release_soon([&] {
        std::this_thread::sleep_for(30ms);
        holder.release();
    });
    EXPECT_TRUE(fs::wait_while_locked(path, 5s)) << "the release ends the wait";
    release_soon.join();

    // A flock alone (a copy whose lock file could not be made) is waited
    // for too; a stale lock file is not.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    EXPECT_FALSE(fs::wait_while_locked(path, 20ms));
    close(fd);
    t.write(".quirelta-tmp-lock", "12345 elsewhere\n");
    const struct timespec old_times[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (t / ".quirelta-tmp-lock").c_str(), old_times, 0), 0);
    EXPECT_TRUE(fs::wait_while_locked(path, 0ms));
    EXPECT_TRUE(fs::exists(t / ".quirelta-tmp-lock")) << "a reader breaks no lock";
}

}  // namespace
