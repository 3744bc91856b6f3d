// Copies of the program saving one shared folder at the same moment: eight
// processes each add bookends and retitle a folder of their own, saving
// after every change, all started together. Afterwards every record and
// every last title is in the files. And a copy loading while another
// saves sees the work of one save, never half of one.
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "shelf_fixture.h"
#include "tests/support/shelf_access.h"

namespace {

using namespace shelf;
using shelf_testing::key_file;
using shelf_testing::ScriptedWindow;
using shelf_testing::ShelfFixture;

using ConcurrentSaving = ShelfFixture;

constexpr int kCopies = 8;
constexpr int kRounds = 6;

std::string record_title(int copy, int round) { return "copy" + std::to_string(copy) + "-" + std::to_string(round); }
std::string folder_name(int copy) { return "folder" + std::to_string(copy); }

// One copy of the program: a load, one new bookend and a new folder title,
// a save, for every round. The exit code tells what failed.
int run_copy(const std::string& folder, int copy, int start_signal) {
    char go = 0;
    if (read(start_signal, &go, 1) < 0) return 3;
    for (int round = 0; round < kRounds; ++round) {
        ScriptedWindow window;
        CHoldTana shelf(&window);
        shelf.read_folder(folder);
        const int added = shelf.add_bookend(copy % 3, nullptr, 100.0 * round);
        if (added < 0) return 4;
        writable(shelf).items()[added].set_title(record_title(copy, round));
        writable(shelf).items()[added].set_modified(true);
        for (CHoldBind& item : writable(shelf).items()) {
            if (item.type() != kTypeFolder || item.name() != folder_name(copy)) continue;
            item.set_title(record_title(copy, round));
            item.set_modified(true);
        }
        if (shelf.write_folder() != shelf::SaveOutcome::written) return 5;
    }
    return 0;
}

TEST_F(ConcurrentSaving, EightCopiesSavingTogetherLoseNothing) {
    for (int copy = 0; copy < kCopies; ++copy) temp.mkdir(folder_name(copy));
    temp.write("quirelta4817/quirelta4817.txt",
               key_file({"[attribute]", "type=1", "bookend_sub_version=2", "bookend_sub_max=0"}));
    temp.write("quirelta4817.txt", key_file({"[m_world_size]", "x=-30"}));

    // Every copy waits on the pipe until it is closed, so the saves start
    // together and follow each other closely.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(start[1]);
            _exit(run_copy(folder(), copy, start[0]));
        }
        copies.push_back(pid);
    }
    close(start[0]);
    close(start[1]);
    for (pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a copy could not load, add or save";
    }

    CHoldTana reader;
    load(reader);
    std::multiset<std::string> records;
    std::set<std::string> expected;
    for (const CHoldBind& item : reader.items()) {
        if (item.type() == kTypeChildBookend) records.insert(item.title());
    }
    for (int copy = 0; copy < kCopies; ++copy) {
        for (int round = 0; round < kRounds; ++round) expected.insert(record_title(copy, round));
        const int folder_item = index_of_name(reader, folder_name(copy));
        ASSERT_GE(folder_item, 0);
        EXPECT_EQ(reader.items()[folder_item].title(), record_title(copy, kRounds - 1));
    }
    EXPECT_EQ(records.size(), expected.size()) << "records lost or doubled";
    EXPECT_EQ(std::set<std::string>(records.begin(), records.end()), expected);
}

// A save writes the data file (the bookend records) and then the state
// file (the folder's title): a load in between would show the new record
// beside the old title, and its own next save would write that mix back.
TEST_F(ConcurrentSaving, ALoadDuringSavesSeesEachSaveWhole) {
    constexpr int kSaves = 40;
    temp.mkdir("folder");
    temp.write("quirelta4817/quirelta4817.txt",
               key_file({"[attribute]", "type=1", "bookend_sub_version=2", "bookend_sub_max=0"}));
    temp.write("quirelta4817.txt", key_file({"[attribute_folder_]", "title=0"}));

    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        for (int save = 1; save <= kSaves; ++save) {
            ScriptedWindow window;
            CHoldTana shelf(&window);
            shelf.read_folder(folder());
            const int added = shelf.add_bookend(0, nullptr, 10.0 * save);
            if (added < 0) _exit(4);
            writable(shelf).items()[added].set_modified(true);
            const int folder_item = index_of_name(shelf, "folder");
            if (folder_item < 0) _exit(3);
            writable(shelf).items()[folder_item].set_title(std::to_string(save));
            writable(shelf).items()[folder_item].set_modified(true);
            if (shelf.write_folder() != shelf::SaveOutcome::written) _exit(5);
            usleep(30 * 1000);  // a user's pace, with room for a load between saves
        }
        _exit(0);
    }

    int loads = 0;
    std::vector<std::string> halves;
    for (;;) {
        int status = 0;
        const bool saver_done = waitpid(saver, &status, WNOHANG) == saver;
        CHoldTana reader;
        load(reader);
        ++loads;
        int records = 0;
        for (const CHoldBind& item : reader.items()) records += item.type() == kTypeChildBookend;
        const int folder_item = index_of_name(reader, "folder");
        ASSERT_GE(folder_item, 0);
        const std::string title = reader.items()[folder_item].title();
        if (title != std::to_string(records))
            halves.push_back(std::to_string(records) + " records beside the title " + title);
        if (saver_done) {
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the saving copy could not load, add or save";
            EXPECT_EQ(records, kSaves);
            break;
        }
    }
    EXPECT_TRUE(halves.empty()) << halves.size() << " of " << loads << " loads saw half a save, first: " << halves[0];
}

}  // namespace
