/*
 * Asks a lookup bound to one folder whether relative paths exist below it. Names go in as CP932,
 * which is why the Japanese case is converted first.
 */
#include "platform/fs/folder_lookup.h"

#include "platform/text/codec.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

namespace fs = platform::fs;
using testing_support::TempFolder;

TEST(FolderLookup, FindsWhatIsBelowTheFolderWithoutFollowingAFinalLink) {
    TempFolder t;
    t.mkdir("sub");
    t.write("sub/spine.spi", "");
    t.mkdir("日本");
    t.write("日本/spine.spi", "");
    t.mkdir("empty");
    ASSERT_EQ(symlink("/nonexistent/target", (t / "sub/dangling").c_str()), 0);

    fs::FolderLookup lookup(t.path());
    struct Case {
        std::string relative;
        bool found;
    };
    // The dangling link is found because the entry itself counts, not its target. An empty path
    // and one starting with a slash are not relative names below the folder, so they find nothing.
    const Case cases[] = {
        {"sub/spine.spi", true},
        {platform::text::to_cp932("日本/spine.spi"), true},
        {"sub/dangling", true},
        {"sub/", true},
        {"empty/spine.spi", false},
        {"missing/spine.spi", false},
        {"", false},
        {"/sub/spine.spi", false},
    };
    for (const Case& c : cases) EXPECT_EQ(lookup.exists(c.relative), c.found) << c.relative;
}

TEST(FolderLookup, AFolderThatCannotBeOpenedFindsNothing) {
    TempFolder t;
    t.write("file", "");
    fs::FolderLookup missing(t / "missing");
    EXPECT_FALSE(missing.exists("anything"));
    // The path exists here but is a file: the constructor accepts it, and the lookup then answers
    // false.
    fs::FolderLookup not_a_folder(t / "file");
    EXPECT_FALSE(not_a_folder.exists("anything"));
}

}  // namespace
