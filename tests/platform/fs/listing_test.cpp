/*
 * Checks what a folder listing and the single-entry queries report: kind, size, times, attributes,
 * converted names and links. Each test builds a small temporary folder with known content and
 * compares the entries found by name, since order is not relied on. Failures are checked down to
 * their code and message. The last test covers executable files and the process's current folder.
 */
#include "platform/fs/fs.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace fs = platform::fs;
using testing_support::TempFolder;

// The result points into the vector, so it holds only until the vector is changed or listed into
// again; nullptr when no entry has the name.
const fs::Entry* find(const std::vector<fs::Entry>& entries, const std::string& name) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const fs::Entry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

TEST(Listing, ReportsKindSizeTimesAndAttributes) {
    TempFolder t;
    t.write("plain.txt", "12345");
    t.write("secret.txt", "x");
    t.write(".dotfile", "");
    t.write("locked.txt", "");
    t.mkdir("sub");
    t.write(".hidden", "secret.txt\n");
    ASSERT_EQ(chmod((t / "locked.txt").c_str(), 0444), 0);
    const fs::FileTime when = 1600000000LL * 1000000000 + 123456789;
    ASSERT_TRUE(fs::set_write_time(t / "plain.txt", when));

    std::vector<fs::Entry> entries;
    ASSERT_TRUE(fs::list_folder(t.path(), entries));
    EXPECT_EQ(find(entries, ".hidden"), nullptr) << "the hidden list is no user's file";
    // Six entries were made; .hidden is left out, and the dot file still counts.
    ASSERT_EQ(entries.size(), 5u);

    const fs::Entry* plain = find(entries, "plain.txt");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->is_folder);
    EXPECT_EQ(plain->size, 5u);
    EXPECT_EQ(plain->write_time, when);
    // Unlike the write time, this one was not set by the test, so only its presence can be
    // checked.
    EXPECT_GT(plain->create_time, 0);
    EXPECT_FALSE(plain->hidden);
    EXPECT_FALSE(plain->read_only);

    EXPECT_TRUE(find(entries, "sub")->is_folder);
    // Two ways to be hidden: secret.txt by its line in the list, .dotfile by its name alone.
    EXPECT_TRUE(find(entries, "secret.txt")->hidden);
    EXPECT_TRUE(find(entries, ".dotfile")->hidden);
    EXPECT_TRUE(find(entries, "locked.txt")->read_only);
}

TEST(Listing, ReportsSizesBeyondFourGigabytes) {
    TempFolder t;
    // 5368709127 bytes: kept in 32 bits it would come out as 1073741831, so a narrowed size cannot
    // pass.
    const std::uint64_t size = (5ULL << 30) + 7;
    int fd = open((t / "big.bin").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // ftruncate sets the length without writing the data. The result is kept so that the
    // descriptor is closed before the test may be skipped.
    bool sized = ftruncate(fd, static_cast<off_t>(size)) == 0;
    close(fd);
    if (!sized) GTEST_SKIP() << "the file system here holds no file that large";
    std::vector<fs::Entry> entries;
    ASSERT_TRUE(fs::list_folder(t.path(), entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].size, size);
}

TEST(Listing, ConvertsNamesToCp932AndBack) {
    TempFolder t;
    t.write("日本.txt", "a");
    t.write("Café", "b");
    std::vector<fs::Entry> entries;
    ASSERT_TRUE(fs::list_folder(t.path(), entries));
    const fs::Entry* japanese = find(entries, "\x93\xFA\x96\x7B.txt");
    // é has no place in CP932, so the name carries its code point as {U+E9}. Reading the file by
    // this listed name shows that it converts back to the same entry.
    const fs::Entry* latin = find(entries, "Caf{U+E9}");
    ASSERT_NE(japanese, nullptr);
    ASSERT_NE(latin, nullptr);
    std::string content;
    ASSERT_TRUE(fs::read_file(t.path() + latin->name, content));
    EXPECT_EQ(content, "b");
    EXPECT_TRUE(fs::is_file(t.path() + japanese->name));
}

TEST(Listing, NeverFollowsLinks) {
    TempFolder t;
    std::string outside = t.mkdir("outside");
    t.mkdir("shelf");
    ASSERT_EQ(symlink(outside.c_str(), (t / "shelf/to_folder").c_str()), 0);
    ASSERT_EQ(symlink("missing", (t / "shelf/dangling").c_str()), 0);

    std::vector<fs::Entry> entries;
    ASSERT_TRUE(fs::list_folder(t / "shelf", entries));
    ASSERT_EQ(entries.size(), 2u);
    for (const fs::Entry& e : entries) {
        EXPECT_TRUE(e.is_link) << e.name;
        EXPECT_FALSE(e.is_folder) << e.name;
        // lstat would give the length of the target text, 7 for "missing"; the listing reports 0
        // for links instead.
        EXPECT_EQ(e.size, 0u) << e.name;
    }
    // A trailing slash must not lead through the link either.
    for (std::string path : {t / "shelf/to_folder", t / "shelf/to_folder/"}) {
        // With a slash at the end, the system's own path rules would go on to the folder behind
        // the link, so the slash must not reach them.
        EXPECT_FALSE(fs::is_folder(path)) << path;
        EXPECT_FALSE(fs::is_file(path)) << path;
        EXPECT_TRUE(fs::is_link(path)) << path;
        EXPECT_TRUE(fs::exists(path)) << path;
    }
    EXPECT_EQ(fs::link_target(t / "shelf/dangling"), "missing");
    // An entry that is no link gives an empty target, not an error.
    EXPECT_EQ(fs::link_target(t / "outside"), "");
}

TEST(Listing, FailuresNameThePathAndTheReason) {
    TempFolder t;
    std::vector<fs::Entry> entries;
    fs::Status s = fs::list_folder(t / "nowhere", entries);
    EXPECT_FALSE(s);
    EXPECT_EQ(s.code, ENOENT);
    // The message is the action, the path as given and the system's text for the code.
    EXPECT_EQ(s.message, "cannot list " + (t / "nowhere") + ": No such file or directory");

    // A file where a folder is expected fails whoever runs the test.
    std::string file = t.write("file", "");
    s = fs::list_folder(file, entries);
    EXPECT_EQ(s.code, ENOTDIR);
    EXPECT_EQ(s.message, "cannot list " + file + ": Not a directory");
}

TEST(Listing, StatPathLooksAtOneEntry) {
    TempFolder t;
    t.write("a.txt", "abc");
    t.write(".hidden", "a.txt\n");
    fs::Entry e;
    ASSERT_TRUE(fs::stat_path(t / "a.txt", e));
    EXPECT_EQ(e.name, "a.txt");
    EXPECT_EQ(e.size, 3u);
    // Looking at one entry still takes the folder's hidden list into account.
    EXPECT_TRUE(e.hidden);
    EXPECT_FALSE(fs::stat_path(t / "b.txt", e));
}

TEST(Files, ExecutableFilesAndCurrentFolder) {
    TempFolder t;
    t.write("run", "#!/bin/sh\n");
    t.write("data", "");
    ASSERT_EQ(chmod((t / "run").c_str(), 0755), 0);
    EXPECT_TRUE(fs::is_executable_file(t / "run"));
    EXPECT_FALSE(fs::is_executable_file(t / "data"));
    // A folder normally has execute bits too, so the bits alone must not decide.
    EXPECT_FALSE(fs::is_executable_file(t.path()));

    std::string before = fs::current_folder();
    ASSERT_TRUE(fs::set_current_folder(t / "."));
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    // Compared with getcwd and not with t's path, because getcwd gives the path with links
    // resolved. current_folder adds the final slash.
    EXPECT_EQ(fs::current_folder(), std::string(buffer) + "/");
    // The current folder belongs to the whole process, so it is put back for the tests that run
    // after this one.
    ASSERT_TRUE(fs::set_current_folder(before));
    EXPECT_FALSE(fs::set_current_folder(t / "nowhere"));
}

}  // namespace
