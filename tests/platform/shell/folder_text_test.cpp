/*
 * Checks the text forms of folder paths, which end in a slash unless they are empty.
 */
#include "platform/shell/folder_text.h"

#include <gtest/gtest.h>

namespace {

// Only a whole "." component is dropped, so ".hidden" and "b.." keep their dots. An empty path
// stays empty rather than becoming the root.
TEST(PlainFolder, ReducesTheFolderItselfFormsToAFolderPath) {
    struct Case {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/b/.", "/a/b/"},           {"/a/b/", "/a/b/"},    {"/a/b", "/a/b/"}, {"/a/b//", "/a/b/"},
        {"/a/b/./.", "/a/b/"},         {"/.", "/"},           {"/", "/"},        {"", ""},
        {"/a/.hidden", "/a/.hidden/"}, {"/a/b..", "/a/b../"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::shell::plain_folder(c.given), c.expected) << c.given;
}

TEST(FolderOf, KeepsTheFolderPartWithItsSlash) {
    EXPECT_EQ(platform::shell::folder_of("/a/b/c.txt"), "/a/b/");
    EXPECT_EQ(platform::shell::folder_of("/c.txt"), "/");
    EXPECT_EQ(platform::shell::folder_of("c.txt"), "");
}

}  // namespace
