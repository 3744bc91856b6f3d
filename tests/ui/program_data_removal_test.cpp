// Stripping the program's data out of a tree and removing program-made
// trees: the user's files stay, mirror folders of a monitor tree go, and no
// symbolic link is ever walked.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <string>

#include "tests/support/child_run.h"
#include "tests/support/temp_folder.h"
#include "ui/program_data_removal.h"

namespace {

namespace stdfs = std::filesystem;
using testing_support::TempFolder;
using ui::RemovalScope;

bool present(const TempFolder& t, const std::string& relative) {
    std::error_code ec;
    return stdfs::symlink_status(t / relative, ec).type() != stdfs::file_type::not_found;
}

// A shown folder with the user's files, program data at two levels and a
// link to a folder outside the tree that holds program data of its own.
void plant_tree(const TempFolder& t) {
    t.write("shown/report.doc", "user");
    t.write("shown/quirelta4817.txt", "[m_world_size]\r\n");
    t.write("shown/quirelta4817/key.txt", "k");
    t.write("shown/quirelta4817/face/haikei.jpg", "jpg");
    t.write("shown/sub/notes.txt", "user");
    t.write("shown/sub/quirelta4817.txt", "s");
    t.write("shown/sub/quirelta4817/x.txt", "x");
    t.write("outside/quirelta4817.txt", "must stay");
    t.write("outside/quirelta4817/kept.txt", "must stay");
    stdfs::create_directory_symlink(t / "outside", t / "shown/linked");
}

TEST(ProgramDataRemoval, StripsOnlyTheProgramsFilesAndNeverFollowsLinks) {
    TempFolder t;
    plant_tree(t);
    chmod((t / "shown/quirelta4817.txt").c_str(), 0444);  // read-only goes all the same

    ui::remove_program_data(t / "shown/", RemovalScope::ProgramDataOnly);

    for (const char* gone :
         {"shown/quirelta4817.txt", "shown/quirelta4817", "shown/sub/quirelta4817.txt", "shown/sub/quirelta4817"})
        EXPECT_FALSE(present(t, gone)) << gone;
    for (const char* kept : {"shown/report.doc", "shown/sub/notes.txt", "shown/linked", "outside/quirelta4817.txt",
                             "outside/quirelta4817/kept.txt"})
        EXPECT_TRUE(present(t, kept)) << kept;
}

TEST(ProgramDataRemoval, ALinkedDataFolderIsRemovedAsALink) {
    TempFolder t;
    t.write("outside/precious.txt", "must stay");
    t.mkdir("shown");
    stdfs::create_directory_symlink(t / "outside", t / "shown/quirelta4817");

    ui::remove_program_data(t / "shown/", RemovalScope::ProgramDataOnly);

    EXPECT_FALSE(present(t, "shown/quirelta4817"));
    EXPECT_EQ(t.read("outside/precious.txt"), "must stay");
}

// A mirror folder of a monitor tree holds its monitor list file: with
// nothing of the user's in it, it goes entirely; with one user file it stays
// with that file.
TEST(ProgramDataRemoval, MirrorFoldersGoOnlyWhenNothingOfTheUsersIsLeft) {
    TempFolder t;
    for (const char* mirror : {"shown/empty_mirror/", "shown/used_mirror/"}) {
        std::string m = mirror;
        t.write(m + "quirelta4817.txt", "s");
        t.write(m + "quirelta4817/k.txt", "k");
        t.write(m + "quirelta4817_monitor.txt", "/target/\r\n");
    }
    t.write("shown/used_mirror/mine.txt", "user");

    ui::remove_program_data(t / "shown/", RemovalScope::ProgramDataOnly);

    EXPECT_FALSE(present(t, "shown/empty_mirror"));
    EXPECT_TRUE(present(t, "shown/used_mirror/mine.txt"));
    EXPECT_FALSE(present(t, "shown/used_mirror/quirelta4817_monitor.txt"));
    EXPECT_TRUE(present(t, "shown"));
}

TEST(ProgramDataRemoval, EverythingScopeEmptiesTheFolderButLeavesLinkedTargets) {
    TempFolder t;
    t.write("binder/quirelta4817.txt", "s");
    t.write("binder/deep/er/file.txt", "f");
    t.write("outside/precious.txt", "must stay");
    stdfs::create_directory_symlink(t / "outside", t / "binder/deep/link");

    ui::remove_program_data(t / "binder/", RemovalScope::Everything);

    EXPECT_TRUE(stdfs::is_empty(t / "binder"));
    EXPECT_EQ(t.read("outside/precious.txt"), "must stay");
}

TEST(TreeRemoval, LeavesNothingBehindAndNothingOutside) {
    TempFolder t;
    t.write("tree/a/b/c/file.txt", "f");
    t.write("tree/.hidden", "a\n");
    t.write("outside/precious.txt", "must stay");
    stdfs::create_directory_symlink(t / "outside", t / "tree/a/link");

    ui::remove_tree(t / "tree/");

    EXPECT_FALSE(present(t, "tree"));
    EXPECT_EQ(t.read("outside/precious.txt"), "must stay");
}

// What a binder holds besides the program's own entries decides whether
// it may go: only the exact state file, data folder and monitor list file
// are the program's; a user's file named after the program and a link
// under one of the program's names are the user's.
// A folder bound into the tree (a bind mount, the same disk) is another
// file system for the removals: left whole, and named as left.
TEST(ProgramDataRemoval, NeitherWalkCrossesIntoAnotherMount) {
    TempFolder t;
    plant_tree(t);
    t.write("elsewhere/quirelta4817.txt", "must stay");
    t.write("elsewhere/quirelta4817/kept.txt", "must stay");
    t.write("elsewhere/theirs.txt", "must stay");
    t.mkdir("shown/sub/mounted");
    t.mkdir("made/quirelta4817");
    t.write("made/own.txt", "goes");
    const int result = testing_support::run_with_own_mounts([&] {
        if (!testing_support::bind_mount(t / "elsewhere", t / "shown/sub/mounted") ||
            !testing_support::bind_mount(t / "elsewhere", t / "made/quirelta4817"))
            return testing_support::kSkipped;
        int faults = 0;
        if (ui::remove_program_data(t / "shown/", RemovalScope::ProgramDataOnly) !=
            ui::SkippedMounts{t / "shown/sub/mounted/"})
            faults |= 1;
        if (ui::remove_tree(t / "made/") != ui::SkippedMounts{t / "made/quirelta4817/"}) faults |= 2;
        return faults;
    });
    if (result == testing_support::kSkipped) GTEST_SKIP() << "bind mounts are not allowed here";
    EXPECT_EQ(result, 0);
    for (const char* kept : {"elsewhere/quirelta4817.txt", "elsewhere/quirelta4817/kept.txt", "elsewhere/theirs.txt"})
        EXPECT_EQ(t.read(kept), "must stay") << kept;
    EXPECT_FALSE(present(t, "shown/sub/quirelta4817.txt")) << "the rest of the tree is stripped";
    EXPECT_FALSE(present(t, "made/own.txt"));
    EXPECT_TRUE(present(t, "made/quirelta4817")) << "the mount point stays";
}

TEST(UserEntries, OnlyTheProgramsExactEntriesAreNotCounted) {
    TempFolder t;
    t.write("own/quirelta4817.txt", "s");
    t.write("own/quirelta4817_monitor.txt", "/x/\r\n");
    t.write("own/quirelta4817/k.txt", "k");
    t.write("own/.hidden", "quirelta4817\n");
    t.write("prefixed/quirelta4817_notes.txt", "user");
    t.write("outside/quirelta4817.txt", "must stay");
    t.mkdir("linked");
    stdfs::create_directory_symlink(t / "outside", t / "linked/quirelta4817");
    t.write("mixed/quirelta4817.txt", "s");
    t.write("mixed/a.txt", "user");
    t.mkdir("mixed/sub");
    struct Case {
        const char* folder;
        long long files;
        long long folders;
    };
    const Case cases[] = {{"own/", 0, 0}, {"prefixed/", 1, 0}, {"linked/", 1, 0}, {"mixed/", 1, 1}};
    for (const Case& c : cases) {
        const ui::UserEntries counted = ui::count_user_entries(t / c.folder);
        EXPECT_TRUE(counted.listed) << c.folder;
        EXPECT_EQ(counted.files, c.files) << c.folder;
        EXPECT_EQ(counted.folders, c.folders) << c.folder;
    }
    EXPECT_FALSE(ui::count_user_entries(t / "missing/").listed);
    EXPECT_FALSE(ui::count_user_entries(t / "linked/quirelta4817/").none());  // a link is never looked into
}

TEST(UserEntries, AFolderGoesOnlyWhenNothingOfTheUsersIsInIt) {
    TempFolder t;
    t.write("own/quirelta4817.txt", "s");
    t.write("own/quirelta4817/k.txt", "k");
    t.write("outside/precious.txt", "must stay");
    stdfs::create_directory_symlink(t / "outside", t / "own/quirelta4817/linked");
    t.write("prefixed/quirelta4817_notes.txt", "user");
    t.write("prefixed/quirelta4817.txt", "s");

    EXPECT_TRUE(ui::remove_if_only_program_data(t / "own/"));
    EXPECT_FALSE(present(t, "own"));
    EXPECT_EQ(t.read("outside/precious.txt"), "must stay");

    EXPECT_FALSE(ui::remove_if_only_program_data(t / "prefixed/"));
    EXPECT_EQ(t.read("prefixed/quirelta4817_notes.txt"), "user");
    EXPECT_EQ(t.read("prefixed/quirelta4817.txt"), "s");  // left exactly as it was
}

}  // namespace
