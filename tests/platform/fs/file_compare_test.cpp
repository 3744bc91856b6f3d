/*
 * Checks a comparison of a file's bytes with a string held in memory, whose answer is same,
 * different or unreadable. One folder is filled first, and a table of rows then names a file in
 * it, the content to hold against it and whether a link at the end of the path may be followed.
 */
#include "platform/fs/file_compare.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

namespace fs = platform::fs;
using testing_support::TempFolder;

TEST(CompareFile, TellsSameDifferentAndUnreadable) {
    TempFolder t;
    const std::string big(200 * 1024, 'x');
    t.write("small.txt", "abc");
    t.write("big.txt", big);
    t.mkdir("folder");
    ASSERT_EQ(symlink((t / "small.txt").c_str(), (t / "link").c_str()), 0);
    // Equal to the 204800 bytes of big.txt in length and in all but the last byte, so a comparison
    // that stops early would call them the same.
    std::string changed_at_end = big;
    changed_at_end.back() = 'y';
    struct Case {
        std::string file;
        std::string content;
        fs::FinalLink link;
        fs::Comparison expected;
    };
    // The missing file and the folder are held against empty content: they must come out as
    // unreadable, not as an empty file that matches.
    const Case cases[] = {
        {"small.txt", "abc", fs::FinalLink::follow, fs::Comparison::same},
        {"small.txt", "abd", fs::FinalLink::follow, fs::Comparison::different},
        {"small.txt", "ab", fs::FinalLink::follow, fs::Comparison::different},
        {"small.txt", "abcd", fs::FinalLink::follow, fs::Comparison::different},
        {"small.txt", "", fs::FinalLink::follow, fs::Comparison::different},
        {"big.txt", big, fs::FinalLink::follow, fs::Comparison::same},
        {"big.txt", changed_at_end, fs::FinalLink::follow, fs::Comparison::different},
        {"link", "abc", fs::FinalLink::follow, fs::Comparison::same},
        {"link", "abc", fs::FinalLink::refuse, fs::Comparison::unreadable},
        {"missing", "", fs::FinalLink::follow, fs::Comparison::unreadable},
        {"folder", "", fs::FinalLink::follow, fs::Comparison::unreadable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fs::compare_file(t / c.file, c.content, c.link), c.expected)
            << c.file << " against " << c.content.size() << " bytes";
    }
}

}  // namespace
