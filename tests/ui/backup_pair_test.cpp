/*
 * Checks the two functions that decide whether a backup destination lies apart from its source:
 * one on paths as written, the other on real folders reached through symbolic links. The table
 * cases create nothing on disk. The link test builds a tree where the written and the actual
 * position differ, so the two functions must disagree about the same pair.
 */
#include "ui/backup_pair.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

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

}  // namespace
