/*
 * Exercises the calls that write, copy, rename and remove entries on real temporary folders, and
 * checks the returned status together with what is left on disk. Saving is tested both ways it can
 * go: through a temporary file made beside the old one, and in place where the folder refuses new
 * names. Two tests change state of the whole process, namely the file size limit with its signal
 * and the maker of temporary files. Both put it back before their checks, so that a failure does
 * not carry over into later tests.
 */
#include "platform/fs/fs.h"

#include "platform/fs/file_writer.h"
#include "tests/support/cache_home.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

namespace fs = platform::fs;
namespace detail = platform::fs::detail;
using testing_support::ScopedCacheHome;
using testing_support::TempFolder;

// The status of the listing is dropped; an empty result still fails the checks that use this, as
// each of them expects exactly one name.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<fs::Entry> entries;
    fs::list_folder(folder, entries);
    std::vector<std::string> names;
    for (const fs::Entry& e : entries) names.push_back(e.name);
    return names;
}

// Returns the file type bits too, so callers mask with 07777 before comparing permissions.
mode_t mode_of(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode;
}

TEST(AtomicWrite, ReplacesContentAndKeepsPermissionsAndHiddenState) {
    TempFolder t;
    // Longer than the new content, so a save that wrote over it without cutting the file would
    // leave a tail.
    t.write("state.txt", "old content that is longer");
    ASSERT_EQ(chmod((t / "state.txt").c_str(), 0640), 0);
    ASSERT_TRUE(fs::set_hidden(t / "state.txt", true));

    ASSERT_TRUE(fs::write_file_atomic(t / "state.txt", "new"));
    EXPECT_EQ(t.read("state.txt"), "new");
    EXPECT_EQ(mode_of(t / "state.txt") & 07777, 0640u);
    EXPECT_TRUE(fs::is_hidden(t / "state.txt"));
    EXPECT_EQ(names_in(t.path()), std::vector<std::string>{"state.txt"}) << "no temporary file is left";
}

TEST(AtomicWrite, CreatesANewFile) {
    TempFolder t;
    // The length is given because a string built from the bare literal would end at the zero byte
    // and hold only "a".
    ASSERT_TRUE(fs::write_file_atomic(t / "fresh.txt", std::string("a\0b", 3)));
    EXPECT_EQ(t.read("fresh.txt"), std::string("a\0b", 3));
    EXPECT_EQ(names_in(t.path()).size(), 1u);
}

// A link planted where a file is saved must not carry the write elsewhere:
// the save replaces the link itself, whatever it names.
TEST(AtomicWrite, ReplacesALinkAndNeverWritesThroughIt) {
    struct Case {
        const char* label;
        const char* link_target;  // relative to the outside folder
        bool target_exists;
    };
    const Case cases[] = {{"to a file", "victim.txt", true}, {"dangling", "created.txt", false}};
    for (const Case& c : cases) {
        TempFolder shared, outside;
        if (c.target_exists) outside.write(c.link_target, "the user's own file");
        ASSERT_EQ(symlink((outside / c.link_target).c_str(), (shared / "state.txt").c_str()), 0) << c.label;

        ASSERT_TRUE(fs::write_file_atomic(shared / "state.txt", "new")) << c.label;
        EXPECT_TRUE(fs::is_file(shared / "state.txt")) << c.label << ": the link itself is replaced";
        EXPECT_EQ(shared.read("state.txt"), "new") << c.label;
        if (c.target_exists)
            EXPECT_EQ(outside.read(c.link_target), "the user's own file") << c.label;
        else
            EXPECT_FALSE(fs::exists(outside / c.link_target)) << c.label << ": nothing is created through it";
    }
}

// Where the folder refuses renames the file is written where it stands; a
// link there is refused and reported, never written through.
TEST(AtomicWrite, InPlaceRefusesALink) {
    TempFolder shared, outside, cache;
    ScopedCacheHome home(cache.path());
    outside.write("victim.txt", "the user's own file");
    ASSERT_EQ(symlink((outside / "victim.txt").c_str(), (shared / "state.txt").c_str()), 0);

    // Asking for in_place directly reaches this way of writing without needing a folder that
    // refuses renames.
    fs::Status s =
        detail::write_native_atomic(shared / "state.txt", "new", shared / "state.txt", detail::Placement::in_place);
    EXPECT_FALSE(s);
    EXPECT_EQ(s.code, ELOOP);
    EXPECT_EQ(s.message, "cannot write " + (shared / "state.txt") + ": it is a symbolic link");
    EXPECT_EQ(outside.read("victim.txt"), "the user's own file");
    EXPECT_TRUE(fs::is_link(shared / "state.txt"));
}

TEST(AtomicWrite, LeavesAReadOnlyFileAlone) {
    TempFolder t;
    t.write("locked.txt", "keep");
    // Renaming over a file needs write permission on the folder, not on the file, so the missing
    // write bits would not stop a replacement by themselves; the save has to respect them on its
    // own.
    ASSERT_TRUE(fs::set_read_only(t / "locked.txt", true));
    fs::Status s = fs::write_file_atomic(t / "locked.txt", "lost");
    EXPECT_FALSE(s);
    EXPECT_EQ(s.code, EACCES);
    EXPECT_EQ(t.read("locked.txt"), "keep");
}

// A file-size limit makes writes fail the way a full disk does.
TEST(AtomicWrite, FailedWriteKeepsTheOldFileAndSaysWhy) {
    TempFolder t;
    t.write("state.txt", "old");
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Past the limit the kernel sends SIGXFSZ, which ends the process by default; with the signal
    // ignored, the write fails with EFBIG instead.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. The 8192 bytes
    // written below cannot fit in 1024.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    fs::Status s = fs::write_file_atomic(t / "state.txt", std::string(8192, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(s);
    EXPECT_EQ(s.code, EFBIG);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the system's own wording open.
    EXPECT_EQ(s.message.rfind("cannot write " + (t / "state.txt") + ": ", 0), 0u) << s.message;
    EXPECT_EQ(t.read("state.txt"), "old");
    EXPECT_EQ(names_in(t.path()), std::vector<std::string>{"state.txt"});
}

// Some shares refuse new names in a folder whose files may still be
// written. No folder refuses root, so the temporary files of one folder are
// refused here in its stead, with each code a folder refuses with; other
// folders (the rescue copies') are served as usual.
int g_refusal = 0;
// Held without a closing slash, because refuse_new_name strips it from the folder it compares. A
// slash left here would make the comparison fail, and the test would pass through the usual way of
// saving.
std::string g_refusing_folder;
// Has the parameters of create_temp_beside and passes other folders on to it. For the refusing
// folder it reports failure through -1 and errno; the code and the folder come from globals
// because the parameters have no place for them.
int refuse_new_name(const std::string& folder, mode_t mode, std::string& temp_path) {
    std::string_view f = folder;
    while (f.size() > 1 && f.back() == '/') f.remove_suffix(1);
    if (f != g_refusing_folder) return detail::create_temp_beside(folder, mode, temp_path);
    errno = g_refusal;
    return -1;
}

TEST(AtomicWrite, WritesInPlaceWhereTheFolderRefusesNewNames) {
    for (int refusal : {EACCES, EPERM}) {
        TempFolder t, cache;
        ScopedCacheHome home(cache.path());
        t.write("state.txt", "old content");
        g_refusal = refusal;
        g_refusing_folder = t.path();
        while (g_refusing_folder.size() > 1 && g_refusing_folder.back() == '/') g_refusing_folder.pop_back();
        auto usual = detail::set_temp_file_maker(refuse_new_name);
        fs::Status s = fs::write_file_atomic(t / "state.txt", "new");
        // Put back before the ASSERT, which leaves the test on failure and would otherwise keep
        // the refusal in force for later tests.
        detail::set_temp_file_maker(usual);
        ASSERT_TRUE(s) << refusal << ": " << s.message;
        EXPECT_EQ(t.read("state.txt"), "new") << refusal;
        EXPECT_EQ(names_in(t.path()), std::vector<std::string>{"state.txt"}) << refusal;
    }
}

TEST(Copy, CarriesContentTimeAndPermissions) {
    TempFolder t;
    t.write("a.txt", "payload");
    ASSERT_EQ(chmod((t / "a.txt").c_str(), 0600), 0);
    // The odd 5 nanoseconds would be lost by a copy that carries the time in coarser units.
    const fs::FileTime when = 1500000000LL * 1000000000 + 5;
    ASSERT_TRUE(fs::set_write_time(t / "a.txt", when));
    t.write("dst/a.txt", "older and longer content");

    ASSERT_TRUE(fs::copy_file(t / "a.txt", t / "dst/a.txt"));
    EXPECT_EQ(t.read("dst/a.txt"), "payload");
    fs::Entry e;
    ASSERT_TRUE(fs::stat_path(t / "dst/a.txt", e));
    EXPECT_EQ(e.write_time, when);
    EXPECT_EQ(mode_of(t / "dst/a.txt") & 07777, 0600u);
    EXPECT_EQ(names_in(t / "dst"), std::vector<std::string>{"a.txt"});
}

TEST(Copy, CopiesALinkAsALink) {
    TempFolder t;
    t.mkdir("folder");
    // The link holds the relative text "folder", which must be copied as it stands and not as a
    // resolved path. Following the link would lead to a folder, which copy_file refuses.
    ASSERT_EQ(symlink("folder", (t / "link").c_str()), 0);
    ASSERT_TRUE(fs::copy_file(t / "link", t / "copy"));
    EXPECT_TRUE(fs::is_link(t / "copy"));
    EXPECT_EQ(fs::link_target(t / "copy"), "folder");
}

TEST(Copy, FailureLeavesTheDestination) {
    TempFolder t;
    t.write("dst.txt", "keep");
    t.mkdir("folder");
    // Both sources fail, one for not existing and one for being a folder, and the message must
    // name the source rather than the destination.
    for (std::string from : {t / "missing", t / "folder"}) {
        fs::Status s = fs::copy_file(from, t / "dst.txt");
        EXPECT_FALSE(s) << from;
        EXPECT_NE(s.message.find(from), std::string::npos) << s.message;
        EXPECT_EQ(t.read("dst.txt"), "keep");
    }
}

TEST(EntryChanges, RenameRemoveAndFolders) {
    TempFolder t;
    t.write("a", "1");
    t.write("b", "2");
    // The plain system rename would silently replace "b", so the refusal has to be asked for by
    // rename_path.
    fs::Status s = fs::rename_path(t / "a", t / "b");
    EXPECT_EQ(s.code, EEXIST) << "an existing name is never replaced";
    EXPECT_EQ(t.read("b"), "2");

    ASSERT_TRUE(fs::make_folder(t / "new/"));
    EXPECT_TRUE(fs::is_folder(t / "new"));
    EXPECT_EQ(fs::make_folder(t / "new").code, EEXIST);
    EXPECT_EQ(fs::remove_file(t / "new").code, EISDIR);
    // "a" is still there because the rename was refused, so the error is about its kind and not
    // about a missing name.
    EXPECT_EQ(fs::remove_folder(t / "a").code, ENOTDIR);
    ASSERT_TRUE(fs::remove_folder(t / "new"));

    s = fs::remove_file(t / "gone");
    EXPECT_EQ(s.message, "cannot remove " + (t / "gone") + ": No such file or directory");

    // A link is removed itself, never what it names.
    ASSERT_EQ(symlink((t / "b").c_str(), (t / "link").c_str()), 0);
    ASSERT_TRUE(fs::remove_file(t / "link"));
    EXPECT_EQ(t.read("b"), "2");
}

TEST(EntryChanges, ReadOnlyIsTheAbsenceOfWriteBits) {
    TempFolder t;
    t.write("f", "");
    ASSERT_EQ(chmod((t / "f").c_str(), 0664), 0);
    ASSERT_TRUE(fs::set_read_only(t / "f", true));
    EXPECT_EQ(mode_of(t / "f") & 07777, 0444u);
    EXPECT_TRUE(fs::is_read_only(t / "f"));
    ASSERT_TRUE(fs::set_read_only(t / "f", false));
    // Write permission comes back for the owner only: 0664 became 0444 and now 0644, so the
    // group's write bit is not restored.
    EXPECT_EQ(mode_of(t / "f") & 07777, 0644u);
    EXPECT_FALSE(fs::is_read_only(t / "f"));

    ASSERT_EQ(symlink("f", (t / "link").c_str()), 0);
    EXPECT_FALSE(fs::set_read_only(t / "link", true));
    EXPECT_EQ(mode_of(t / "f") & 07777, 0644u) << "the target keeps its bits";
}

// A file where a folder is expected fails whoever runs the test.
TEST(EntryChanges, FolderCreationFailureNamesTheReason) {
    TempFolder t;
    t.write("file", "");
    // The lookup stops at "file", which is no folder, before anything could be created below it.
    fs::Status s = fs::make_folder(t / "file/sub");
    EXPECT_EQ(s.code, ENOTDIR);
    EXPECT_EQ(s.message, "cannot create folder " + (t / "file/sub") + ": Not a directory");
}

}  // namespace
