/*
 * Exercises work done through open folder handles: listing a folder, copying entries from one
 * handle to another, removing entries and keeping the hidden list. The copy, list and remove tests
 * build a Pair, set up files by path below its temporary folder, act through the handles, and then
 * look at the result by path, mostly with the standard library or system calls. A copy is judged
 * by what is left in the destination as well as by its status. The last test covers path
 * resolving, which needs no handle.
 */
#include "platform/fs/folder_handle.h"
#include "platform/fs/resolved_path.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = platform::fs;
namespace stdfs = std::filesystem;
using testing_support::TempFolder;

// Nanoseconds, with a part below the second whose last digits are not zero: a time cut to seconds,
// or even to microseconds (losing the 789), no longer compares equal.
constexpr fs::FileTime kWhen = 1600000000LL * 1000000000 + 123456789;

// Members are destroyed in reverse order, so both handles are gone before the temporary folder
// they were opened in.
struct Pair {
    TempFolder t;
    fs::Status status;
    fs::FolderHandle from;
    fs::FolderHandle to;
    fs::CopyBuffer buffer;

    Pair() {
        t.mkdir("from");
        t.mkdir("to");
        from = fs::FolderHandle::open(t / "from", status);
        to = fs::FolderHandle::open(t / "to", status);
    }
    // The call goes to the destination handle and the source is an argument. One buffer serves all
    // copies of a test, so contents of different sizes pass through it in turn.
    fs::Status copy(const std::string& name, fs::CopyMode mode) { return to.copy_entry_from(from, name, mode, buffer); }
    // Sorted because directory_iterator gives no fixed order. It leaves out only "." and "..", so
    // comparing the whole list also shows up a temporary file left behind.
    std::vector<std::string> names(const std::string& folder) const {
        std::vector<std::string> out;
        for (const auto& e : stdfs::directory_iterator(t / folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST(FolderHandle, ListsKindsAndOwnTimesWithoutTheHiddenList) {
    Pair p;
    p.t.write("from/file.txt", "x");
    ASSERT_TRUE(fs::set_write_time(p.t / "from/file.txt", kWhen));
    p.t.mkdir("from/folder");
    stdfs::create_directory_symlink(p.t / "to", p.t / "from/link");
    ASSERT_EQ(mkfifo((p.t / "from/pipe").c_str(), 0600), 0);
    p.t.write("from/.hidden", "file.txt\n");

    std::vector<fs::FolderEntry> entries;
    bool hidden_list = false;
    ASSERT_TRUE(p.from.list(entries, &hidden_list));
    EXPECT_TRUE(hidden_list);
    // The listing promises no order here. Sorted by name the entries are file.txt, folder, link,
    // pipe, which the indexes 0 to 3 below rely on; .hidden is told of by the flag and is not a
    // fifth entry.
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "file.txt");
    EXPECT_EQ(entries[0].kind, fs::EntryKind::file);
    EXPECT_EQ(entries[0].write_time, kWhen);
    EXPECT_EQ(entries[0].size, 1u);
    EXPECT_EQ(entries[1].kind, fs::EntryKind::folder);
    EXPECT_EQ(entries[2].kind, fs::EntryKind::link);
    EXPECT_EQ(entries[3].kind, fs::EntryKind::other);
    EXPECT_EQ(p.from.hidden_names().count("file.txt"), 1u);

    fs::Status s;
    EXPECT_FALSE(p.from.open_child("link", s).is_open()) << "a link to a folder is not entered";
    EXPECT_TRUE(p.from.open_child("folder", s).is_open());
    EXPECT_FALSE(p.from.open_child("..", s).is_open());
}

TEST(FolderHandle, CopiesContentTimeAndPermissionBitsWithoutTemporaryFiles) {
    Pair p;
    p.t.write("from/run.sh", "#!/bin/sh\necho hi\n");
    // Owner, group and others each get different bits (7, 5, 1), so a copy that mixes them up or
    // falls back to a default mode is noticed.
    ASSERT_EQ(chmod((p.t / "from/run.sh").c_str(), 0751), 0);
    ASSERT_TRUE(fs::set_write_time(p.t / "from/run.sh", kWhen));
    p.t.write("from/empty", "");
    std::string big(1 << 20, 'b');
    // One odd byte in a mebibyte of equal ones: without it, a block written at the wrong offset
    // would still compare equal.
    big[12345] = 'c';
    p.t.write("from/big", big);

    for (const char* name : {"run.sh", "empty", "big"}) EXPECT_TRUE(p.copy(name, fs::CopyMode::new_entry)) << name;
    struct stat st {};
    ASSERT_EQ(stat((p.t / "to/run.sh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0751u);
    // Puts seconds and nanoseconds back together in the unit of kWhen, so the copy has to keep the
    // time to the nanosecond.
    EXPECT_EQ(st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, kWhen);
    EXPECT_EQ(p.t.read("to/big"), big);
    EXPECT_EQ(p.t.read("to/empty"), "");
    EXPECT_EQ(p.names("to"), (std::vector<std::string>{"big", "empty", "run.sh"}));
}

TEST(FolderHandle, AReplacementTakesTheOldPlaceOnlyWhenComplete) {
    Pair p;
    p.t.write("from/a.txt", "new");
    p.t.write("to/a.txt", "old");
    // An old reader keeps the old content: the old file is replaced, never rewritten.
    const int reader = open((p.t / "to/a.txt").c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(p.copy("a.txt", fs::CopyMode::replace));
    char buffer[8] = {};
    // The descriptor still refers to the replaced file, so it reads the three bytes of "old"; a
    // rewrite in place would give "new" here. The zeroed buffer ends the string after them.
    EXPECT_EQ(read(reader, buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer), "old");
    close(reader);
    EXPECT_EQ(p.t.read("to/a.txt"), "new");

    // A name that is new to the walk but taken meanwhile is replaced too.
    p.t.write("to/b.txt", "made meanwhile");
    p.t.write("from/b.txt", "b");
    EXPECT_TRUE(p.copy("b.txt", fs::CopyMode::new_entry));
    EXPECT_EQ(p.t.read("to/b.txt"), "b");
    EXPECT_EQ(p.names("to"), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(FolderHandle, AFailedCopyLeavesTheOldEntryAndNoTemporaryFile) {
    Pair p;
    ASSERT_EQ(mkfifo((p.t / "from/pipe").c_str(), 0600), 0);
    p.t.mkdir("from/folder");
    p.t.write("to/pipe", "old pipe file");
    p.t.write("from/onto_folder", "x");
    p.t.mkdir("to/onto_folder/inside");
    // Five ways to fail: a source that is a pipe, a source that is a folder, no source at all, a
    // destination taken by a folder with content, and a path where a single name is expected. The
    // checks after them show that none touched the destination.
    EXPECT_FALSE(p.copy("pipe", fs::CopyMode::replace));
    EXPECT_FALSE(p.copy("folder", fs::CopyMode::new_entry));
    EXPECT_FALSE(p.copy("missing", fs::CopyMode::new_entry));
    EXPECT_FALSE(p.copy("onto_folder", fs::CopyMode::replace));
    EXPECT_FALSE(p.copy("../from/pipe", fs::CopyMode::new_entry));
    EXPECT_EQ(p.t.read("to/pipe"), "old pipe file");
    EXPECT_TRUE(stdfs::is_directory(p.t / "to/onto_folder/inside"));
    EXPECT_EQ(p.names("to"), (std::vector<std::string>{"onto_folder", "pipe"}));
}

TEST(FolderHandle, LinksAreCopiedAsLinksAndNeverWrittenThrough) {
    Pair p;
    p.t.write("outside.txt", "outside");
    stdfs::create_symlink("../outside.txt", p.t / "from/link");
    p.t.write("from/plain.txt", "plain");
    // The destination's entry is a link to a file outside: replacing it
    // replaces the link, the file it names stays.
    stdfs::create_symlink(p.t / "outside.txt", p.t / "to/plain.txt");
    EXPECT_TRUE(p.copy("link", fs::CopyMode::new_entry));
    EXPECT_TRUE(p.copy("plain.txt", fs::CopyMode::replace));
    // read_symlink gives the stored text, so the relative target has to be copied as it stands,
    // not resolved first.
    EXPECT_EQ(stdfs::read_symlink(p.t / "to/link"), stdfs::path("../outside.txt"));
    // Reading "plain" through to/plain.txt is not enough: a copy written through the link would
    // read the same. The link must be gone and outside.txt unchanged.
    EXPECT_FALSE(stdfs::is_symlink(p.t / "to/plain.txt"));
    EXPECT_EQ(p.t.read("to/plain.txt"), "plain");
    EXPECT_EQ(p.t.read("outside.txt"), "outside");
}

TEST(FolderHandle, RemovesFoldersHoldingOnlyTheirHiddenListAndUpdatesIt) {
    Pair p;
    p.t.write("to/gone/.hidden", "gone_file\n");
    p.t.write("to/full/x", "x");
    p.t.write("to/a", "a");
    p.t.write("to/b", "b");
    EXPECT_TRUE(p.to.remove_child_folder("gone"));
    EXPECT_FALSE(p.to.remove_child_folder("full"));
    // Each pair is a name and whether it shall be hidden; one call can change several lines.
    EXPECT_TRUE(p.to.update_hidden({{"a", true}, {"b", true}}));
    EXPECT_EQ(p.t.read("to/.hidden"), "a\nb\n");
    EXPECT_TRUE(p.to.remove_entry("a"));
    EXPECT_TRUE(p.to.update_hidden({{"a", false}}));
    EXPECT_EQ(p.t.read("to/.hidden"), "b\n");
    EXPECT_TRUE(p.to.remove_entry("b"));
    EXPECT_TRUE(p.to.update_hidden({{"b", false}}));
    // With its last line gone the list itself is deleted, not left as an empty file.
    EXPECT_FALSE(stdfs::exists(p.t / "to/.hidden"));
}

TEST(ResolvedPath, ResolvesLinksOfTheExistingPartOnly) {
    TempFolder t;
    t.mkdir("real/sub");
    stdfs::create_directory_symlink(t / "real", t / "link");
    // The expected paths start from this result and not from t's own path, since the temporary
    // folder may itself lie below a link.
    const std::string real = fs::resolved_path(t / "real");
    EXPECT_EQ(fs::resolved_path(t / "link/sub/"), real + "/sub");
    // Only "link" exists, so it is resolved, and the missing rest "not/yet" is appended unchanged.
    EXPECT_EQ(fs::resolved_path(t / "link/not/yet"), real + "/not/yet");
    EXPECT_EQ(fs::resolved_path("/"), "/");
    EXPECT_EQ(fs::resolved_path(""), "");
}

}  // namespace
