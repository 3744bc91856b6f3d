// The temporary files a stopped save leaves beside the file it replaces:
// never listed, removed by the next write in their folder once their writer
// is gone, and never the file a kill leaves in the saved file's place.
#include "platform/fs/folder_scan.h"
#include "platform/fs/fs.h"

#include "tests/platform/fs/kill_while_saving.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = platform::fs;
using testing_support::raw_entries;
using testing_support::TempFolder;

// A process number that no live process has: a child that has ended.
pid_t ended_process() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A live process that waits until it is ended: a writer still at work.
pid_t waiting_process() {
    const pid_t child = fork();
    if (child == 0) {
        pause();
        _exit(0);
    }
    return child;
}

void end_process(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string temp_name(pid_t pid, int n) { return ".quirelta-tmp-" + std::to_string(pid) + "-" + std::to_string(n); }

void make_old(const std::string& path) {
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = time(nullptr) - 2 * 60 * 60;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(TempFiles, TheNextWriteRemovesOnlyThoseOfWritersThatAreGone) {
    struct Case {
        const char* label;
        std::string name;
        bool old;
        bool removed;
    };
    const pid_t gone = ended_process();
    const Case cases[] = {
        {"writer gone", temp_name(gone, 0), false, true},
        {"this process writing", temp_name(getpid(), 7), false, false},
        {"another live writer", temp_name(1, 3), false, false},
        {"older than any write", temp_name(1, 4), true, true},
        {"a user's file of a like name", ".quirelta-tmp-notes", true, false},
        {"a name cut short", ".quirelta-tmp-" + std::to_string(gone) + "-", false, false},
        {"a backup's copy, writer gone", ".quirelta-tmp-" + std::to_string(gone) + "-c2", false, true},
        {"a backup's copy under way", ".quirelta-tmp-" + std::to_string(getpid()) + "-c3", false, false},
        {"a like name with letters for its number", ".quirelta-tmp-" + std::to_string(gone) + "-cx", false, false},
    };
    // A small file, and one large enough that the folder is searched while
    // it is written.
    for (const std::string& content : {std::string("new"), std::string(300 * 1024, 'n')}) {
        TempFolder t;
        t.write("state.txt", "old");
        for (const Case& c : cases) {
            t.write(c.name, "left over");
            if (c.old) make_old(t / c.name);
        }
        t.mkdir(temp_name(gone, 1));  // a folder is never taken for one

        ASSERT_TRUE(fs::write_file_atomic(t / "state.txt", content));
        const std::vector<std::string> left = raw_entries(t.path());
        for (const Case& c : cases) {
            bool still_there = std::find(left.begin(), left.end(), c.name) != left.end();
            EXPECT_EQ(still_there, !c.removed) << c.label << ", writing " << content.size() << " bytes";
        }
        EXPECT_TRUE(fs::is_folder(t / temp_name(gone, 1)));
        EXPECT_EQ(t.read("state.txt"), content);
    }
}

// Process numbers come round again on a busy machine: a file whose number
// now belongs to a process started after the file was last written is
// another writer's leftover; one written after that start stays.
TEST(TempFiles, ANumberGivenToALaterProcessDoesNotKeepTheFile) {
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    const pid_t later = fork();
    if (later == 0) {
        char c;
        close(gate[1]);
        (void)read(gate[0], &c, 1);
        _exit(0);
    }
    ASSERT_GT(later, 0);
    close(gate[0]);
    TempFolder t;
    t.write("state.txt", "old");
    const std::string before_start = temp_name(later, 0);
    const std::string after_start = temp_name(later, 1);
    t.write(before_start, "left over");
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = time(nullptr) - 30 * 60;  // within any write's age
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(utimensat(AT_FDCWD, (t / before_start).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    t.write(after_start, "being written");

    ASSERT_TRUE(fs::write_file_atomic(t / "state.txt", "new"));
    EXPECT_FALSE(fs::exists(t / before_start));
    EXPECT_TRUE(fs::exists(t / after_start));
    close(gate[1]);
    waitpid(later, nullptr, 0);
}

// A save lists its folder for stale files once per visit, and again only
// where the folder changed since this process wrote there: a writer that
// ends without changing the folder leaves its file to the next visit.
TEST(TempFiles, AFolderIsSearchedOncePerVisitAndAgainWhenItChanged) {
    TempFolder t;
    const pid_t writer = waiting_process();
    ASSERT_GT(writer, 0);
    const std::string of_writer = temp_name(writer, 0);
    t.write(of_writer, "half written");
    ASSERT_TRUE(fs::write_file_atomic(t / "state.txt", "1"));
    EXPECT_TRUE(fs::exists(t / of_writer)) << "its writer is alive";

    end_process(writer);
    ASSERT_TRUE(fs::write_file_atomic(t / "state.txt", "2"));
    EXPECT_TRUE(fs::exists(t / of_writer)) << "the folder is as this process left it";

    fs::begin_folder_visit();
    ASSERT_TRUE(fs::write_file_atomic(t / "state.txt", "3"));
    EXPECT_FALSE(fs::exists(t / of_writer)) << "a new visit searches";

    const std::string of_gone = temp_name(ended_process(), 1);
    t.write(of_gone, "left over");
    ASSERT_TRUE(fs::write_file_atomic(t / "state.txt", "4"));
    EXPECT_FALSE(fs::exists(t / of_gone)) << "a folder changed since is searched";
    EXPECT_EQ(t.read("state.txt"), "4");
}

// A listing of the folder stands for the first search of a visit only where
// it met no temporary file, and only for the folder as it was then.
TEST(TempFiles, AListingSparesTheSearchOnlyOfAFolderItFoundTidy) {
    TempFolder t;
    const pid_t writer = waiting_process();
    ASSERT_GT(writer, 0);
    const std::string of_writer = temp_name(writer, 0);
    t.write(of_writer, "half written");
    fs::begin_folder_visit();
    fs::FolderScan scan;
    ASSERT_TRUE(fs::scan_folder(t.path(), "", scan));
    end_process(writer);
    ASSERT_TRUE(fs::write_file_atomic(t / "state.txt", "1"));
    EXPECT_FALSE(fs::exists(t / of_writer)) << "the listing met it: the save searches";

    t.mkdir("tidy");
    fs::begin_folder_visit();
    ASSERT_TRUE(fs::scan_folder(t / "tidy", "", scan));
    const std::string of_gone = "tidy/" + temp_name(ended_process(), 1);
    t.write(of_gone, "left over");
    ASSERT_TRUE(fs::write_file_atomic(t / "tidy/state.txt", "2"));
    EXPECT_FALSE(fs::exists(t / of_gone)) << "made after the listing: the save searches";
}

TEST(TempFiles, AreNeverListedAndKeepNoFolderFromBeingRemoved) {
    TempFolder t;
    const pid_t gone = ended_process();
    t.write("user.txt", "mine");
    t.write(temp_name(gone, 0), std::string(2048, 'x'));
    std::vector<fs::Entry> entries;
    ASSERT_TRUE(fs::list_folder(t.path(), entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "user.txt");

    t.write("leftovers/" + temp_name(gone, 1), "x");
    t.write("leftovers/.hidden", "gone\n");
    EXPECT_TRUE(fs::remove_folder(t / "leftovers"));
    EXPECT_FALSE(fs::exists(t / "leftovers"));

    // A writer still at work keeps its folder.
    t.write("busy/" + temp_name(getpid(), 2), "x");
    fs::Status s = fs::remove_folder(t / "busy");
    EXPECT_EQ(s.code, ENOTEMPTY);
    EXPECT_TRUE(fs::exists(t / "busy/" + temp_name(getpid(), 2)));
}

// Saves killed at moments spread over whole writes: every kill leaves the
// old or the new file, and the next save leaves no temporary file behind.
TEST(TempFiles, AKilledSaveLeavesTheOldOrTheNewFileAndTheNextSaveTidies) {
    TempFolder t;
    const std::string path = t / "quirelta4817.txt";
    std::string texts[2];
    for (int k = 0; k < 2; ++k) {
        texts[k].resize(k == 0 ? 300000 : 200000);
        for (std::size_t i = 0; i < texts[k].size(); ++i)
            texts[k][i] = static_cast<char>((k == 0 ? 'a' : 'A') + i % 23);
    }
    ASSERT_TRUE(fs::write_file_atomic(path, texts[0]));
    const auto one_save = testing_support::time_of_one([&] { fs::write_file_atomic(path, texts[1]); });

    std::mt19937 random(4817);
    std::uniform_int_distribution<long> moment(0, 3 * one_save.count() + 300);
    int left_behind = 0;
    const std::vector<std::string> tidy = {"quirelta4817.txt"};
    for (int round = 0; round < 150; ++round) {
        auto save = [&](unsigned n) { fs::write_file_atomic(path, texts[n % 2]); };
        ASSERT_TRUE(testing_support::kill_while_saving(save, std::chrono::microseconds(moment(random))));
        const std::string now = t.read("quirelta4817.txt");
        ASSERT_TRUE(now == texts[0] || now == texts[1]) << "round " << round << ": " << now.size() << " bytes";
        if (raw_entries(t.path()) != tidy) ++left_behind;

        ASSERT_TRUE(fs::write_file_atomic(path, texts[round % 2]));
        ASSERT_EQ(raw_entries(t.path()), tidy) << "round " << round;
    }
    EXPECT_GT(left_behind, 0) << "no kill came while a temporary file existed";
}

}  // namespace
