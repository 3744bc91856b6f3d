#include "ui/backup_pair.h"

#include "tests/support/child_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <ostream>
#include "platform/fs/resolved_path.h"

namespace {

struct PairCase {
    const char* name;
    const char* from;
    const char* to;
    // True when neither path equals or contains the other. Whole names are compared, so /work/a/
    // and /work/ab/ are apart, while a relative or empty destination counts as not apart.
    bool apart;
};

// The overlap rule's cases in POSIX paths: C:\work becomes /work, another
// drive another mount, a network path a share mounted elsewhere.
const PairCase kCases[] = {
    {"inside", "/work/", "/work/backup/", false},
    {"deep_inside", "/work/", "/work/a/b/c/", false},
    {"same", "/work/a/", "/work/a/", false},
    {"same_without_slash", "/work/a", "/work/a/", false},
    {"parent", "/work/a/", "/work/", false},
    {"grandparent", "/work/a/b/", "/work/", false},
    {"root", "/work/a/", "/", false},
    {"beside", "/work/a/", "/work/b/", true},
    {"beside_an_ancestor", "/work/a/b/", "/work/c/", true},
    {"name_sharing_a_prefix", "/work/a/", "/work/ab/", true},
    {"prefix_of_the_name", "/work/ab/", "/work/a/", true},
    {"other_mount", "/home/me/work/", "/media/usb/backup/", true},
    {"network_share", "/home/me/work/", "/mnt/server/share/", true},
    {"doubled_separators", "/work//a/", "/work/a//inside/", false},
    {"dot_steps", "/work/a/", "/work/b/../a/sub/", false},
    {"case_differs", "/work/A/", "/work/a/", true},
    {"relative_storage_place", "/work/a/", "backup/", false},
    {"empty_storage_place", "/work/a/", "", false},
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.from << " -> " << c.to; }

class BackupPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(BackupPair, FollowsTheRelativePathRule) {
    const PairCase& c = GetParam();
    EXPECT_EQ(ui::backup_paths_apart(c.from, c.to), c.apart) << c.from << " -> " << c.to;
}

INSTANTIATE_TEST_SUITE_P(Paths, BackupPair, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST(BackupTrees, ALinkCannotLeadBackIntoTheTree) {
    testing_support::TempFolder t;
    t.mkdir("work/a/inside");
    t.mkdir("work/b");
    std::filesystem::create_directory_symlink(t / "work/a/inside", t / "work/b/link");
    std::filesystem::create_directory_symlink(t / "work", t / "up");
    // Beside the tree as written, inside it in fact.
    EXPECT_TRUE(ui::backup_paths_apart(t / "work/a/", t / "work/b/link/"));
    EXPECT_FALSE(ui::backup_trees_apart(t / "work/a/", t / "work/b/link/"));
    // Swapping the arguments must not change the answer, since a source inside the destination
    // overlaps just as much.
    EXPECT_FALSE(ui::backup_trees_apart(t / "work/b/link/", t / "work/a/"));
    // The link up is a second name for work, so this folder would lie inside work/a although it
    // has not been made yet.
    EXPECT_FALSE(ui::backup_trees_apart(t / "up/a/new_folder/", t / "work/a/"));
    EXPECT_TRUE(ui::backup_trees_apart(t / "work/a/", t / "work/b/not_made_yet/"));
}

// Two names of one folder made with a symbolic link: the folders decide,
// whatever the names say.
TEST(BackupFolders, DecideByWhatTheFoldersAre) {
    testing_support::TempFolder t;
    t.mkdir("work/a/inside");
    t.mkdir("work/b");
    std::filesystem::create_directory_symlink(t / "work", t / "alias");
    struct Case {
        const char* from;
        const char* to;
        bool apart;
    };
    const Case cases[] = {
        {"work/a/", "alias/a/", false},               // the same folder
        {"work/a/", "alias/a/inside/", false},        // inside it
        {"alias/a/inside/", "work/a/", false},        // holding it
        {"work/a/", "alias/", false},                 // its parent
        {"work/a/", "alias/a/not/made/yet/", false},  // would be made inside it
        {"work/a/", "alias/b/", true},                // beside it
        {"work/a/", "alias/b/not_made_yet/", true},   // would be made beside it
        {"alias/a/", "work/b/", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::backup_folders_apart(t / c.from, t / c.to), c.apart) << c.from << " -> " << c.to;
}

// A bind mount is a second name that no path resolution sees through: a
// storage place that is a bind mount of the shown folder's parent, one
// that is a bind mount of a folder inside the tree, and one of a folder
// beside it.
TEST(BackupFolders, ABindMountIsRefusedLikeTheFolderItself) {
    testing_support::TempFolder t;
    t.mkdir("work/top/sub");
    t.mkdir("work/sibling");
    t.mkdir("parent_alias");
    t.mkdir("sub alias");  // the mount table escapes the blank
    t.mkdir("sibling_alias");
    const int result = testing_support::run_with_own_mounts([&] {
        if (!testing_support::bind_mount(t / "work", t / "parent_alias") ||
            !testing_support::bind_mount(t / "work/top/sub", t / "sub alias") ||
            !testing_support::bind_mount(t / "work/sibling", t / "sibling_alias"))
            return testing_support::kSkipped;
        const std::string top = t / "work/top/";
        int faults = 0;
        // The names alone, even resolved, pass: only the folders tell.
        if (!ui::backup_paths_apart(platform::fs::resolved_path(top), platform::fs::resolved_path(t / "parent_alias/")))
            faults |= 1;
        if (ui::backup_trees_apart(top, t / "parent_alias/")) faults |= 2;
        if (ui::backup_trees_apart(t / "parent_alias/top/sub/", top)) faults |= 4;
        if (!ui::backup_trees_apart(top, t / "parent_alias/sibling/")) faults |= 8;
        if (ui::backup_trees_apart(top, t / "sub alias/")) faults |= 16;
        if (ui::backup_trees_apart(t / "sub alias/", top)) faults |= 32;
        if (ui::backup_trees_apart(top, t / "sub alias/not_made_yet/")) faults |= 64;
        if (!ui::backup_trees_apart(top, t / "sibling_alias/")) faults |= 128;
        return faults;
    });
    if (result == testing_support::kSkipped) GTEST_SKIP() << "bind mounts are not allowed here";
    EXPECT_EQ(result, 0);
}

}  // namespace
