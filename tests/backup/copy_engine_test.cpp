/*
 * Runs the backup engine over small trees in a temporary folder and checks what lies on disk, the
 * counts, the list of failures and what the user was shown. The fixture's run() makes a new
 * engine, does the delete pass first for a mirror and then the copy pass, while ScriptedView plays
 * the user; some tests drive the passes themselves. The parameterised tests run once on the
 * caller's thread and once with three workers and expect the same outcome. Cases that need process
 * limits or mounts work inside helpers that hand back a number, which the test then judges.
 */
#include "backup/copy_engine.h"

#include "platform/fs/folder_handle.h"
#include "platform/fs/fs.h"
#include "platform/sys/process_signals.h"
#include "tests/support/child_run.h"
#include "tests/support/deep_tree.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = platform::fs;
namespace stdfs = std::filesystem;
using backup::CCopy4i;
using backup::CopyCounts;
using backup::PassKind;
using testing_support::TempFolder;

constexpr fs::FileTime kSecond = 1000000000;
// One fixed moment for both sides, so that times differ just where a test adds an offset.
constexpr fs::FileTime kBase = 1700000000 * kSecond;

// The user of a pass: chooses "中止" at the n-th look at the popup's input
// and answers the stop question; can change the disk when a file's name is
// shown (just before that file is copied or deleted).
class ScriptedView : public backup::CopyView {
public:
    // looks starts counting at 1, so -1 is never met and the pass runs undisturbed.
    int cancel_at = -1;  // 1 = the first look
    bool stop_answer = true;
    std::function<void(std::string_view file)> on_file;

    int looks = 0;
    int shows = 0;
    int questions = 0;
    int results = 0;
    std::vector<std::string> result_failed;

    void show_progress(PassKind, const CopyCounts&) override { ++shows; }
    void progress(std::string_view, std::string_view file, const CopyCounts&) override {
        if (on_file) on_file(file);
    }
    // Equality makes the choice come once: after "continue" the looks go on past cancel_at and the
    // question is not asked again.
    bool cancel_chosen() override { return ++looks == cancel_at; }
    bool ask_stop(PassKind, const CopyCounts&) override {
        ++questions;
        return stop_answer;
    }
    void hide_progress() override {}
    void show_notice(std::string_view text) override { notices.emplace_back(text); }
    std::vector<std::string> notices;
    void show_result(const CopyCounts&, const std::vector<std::string>& failed) override {
        ++results;
        result_failed = failed;
    }
};

// Every engine test runs on the caller's thread alone and with workers: the
// outcome must be the same.
class CopyEngine : public ::testing::TestWithParam<int> {
protected:
    // Must stay the first member: from and to are made inside it while they are initialised, in
    // order of declaration.
    TempFolder t;
    std::string from = t.mkdir("from");
    std::string to = t.mkdir("to");
    ScriptedView view;

    // Gives the file a known time; t.write alone leaves the time of writing, which the test of
    // live temporary files wants.
    std::string write(const std::string& path, std::string_view content, fs::FileTime time = kBase) {
        const std::string p = t.write(path, content);
        EXPECT_TRUE(fs::set_write_time(p, time));
        return p;
    }
    // Runs a backup as the dialog does: the delete pass first in mirror mode.
    CopyCounts run(bool mirror, bool program_data = false) {
        // Each call has a new engine whose counts start afresh, while view goes on counting over
        // the calls of a test. from and to are read at this moment, so a test may change them
        // between calls.
        CCopy4i e(from, to, &view, GetParam());
        e.set_copy_program_data(program_data);
        // A stop returns before the copy pass; last_failed then keeps what an earlier run left in
        // it.
        if (mirror && e.delete_pass() == CCopy4i::PassEnd::stopped) return e.counts();
        e.copy_pass(mirror);
        last_failed = e.failed();
        return e.counts();
    }
    bool exists(const std::string& relative) const {
        std::error_code ec;
        // Looks at the entry itself, so a link counts as present whatever it points to.
        return stdfs::symlink_status(t / relative, ec).type() != stdfs::file_type::not_found;
    }
    // Temporary files left in a folder.
    int strays(const std::string& folder) const {
        int n = 0;
        for (const auto& e : stdfs::directory_iterator(t / folder))
            if (e.path().filename().string().starts_with(".quirelta-tmp")) ++n;
        return n;
    }
    std::vector<std::string> last_failed;
};

std::string worker_name(const ::testing::TestParamInfo<int>& info) {
    return info.param == 0 ? "one_thread" : std::to_string(info.param) + "_workers";
}

INSTANTIATE_TEST_SUITE_P(Threads, CopyEngine, ::testing::Values(0, 3), worker_name);

struct TimeCase {
    const char* name;
    int destination_offset;  // seconds, destination minus source
    bool mirror;
    bool copied;
};

// Without mirror the limit is exclusive and one-sided: a copy 6 seconds older is replaced, one 5
// seconds older is not, and one 6 seconds newer stays. With mirror the difference counts in both
// directions, so 6 seconds newer is replaced too, while 3 seconds newer is still left.
TEST_P(CopyEngine, CopiesByTheFiveSecondRule) {
    const TimeCase cases[] = {
        {"three_older", -3, false, false},    {"six_older", -6, false, true},
        {"five_older", -5, false, false},     {"six_newer", 6, false, false},
        {"six_newer_mirror", 6, true, true},  {"three_newer_mirror", 3, true, false},
        {"six_older_mirror", -6, true, true},
    };
    for (const TimeCase& c : cases) {
        from = t.mkdir(std::string(c.name) + "/from");
        to = t.mkdir(std::string(c.name) + "/to");
        write(std::string(c.name) + "/from/f.txt", "source");
        // The same size: only the times tell the two apart.
        write(std::string(c.name) + "/to/f.txt", "oldone", kBase + c.destination_offset * kSecond);
        const CopyCounts counts = run(c.mirror);
        EXPECT_EQ(t.read(std::string(c.name) + "/to/f.txt") == "source", c.copied) << c.name;
        EXPECT_EQ(counts.overwritten, c.copied ? 1 : 0) << c.name;
    }
}

// Size counts beside time: a.txt has equal times but 0 bytes against 17 and is copied. b.txt has
// the same size and lies 2 seconds apart, so it stays although its content differs.
TEST_P(CopyEngine, ACopyCutShortIsCopiedAgain) {
    write("from/a.txt", "the whole content");
    write("to/a.txt", "", kBase);  // what a crash can leave: the time set, no content
    write("from/b.txt", "same size");
    write("to/b.txt", "SAME SIZE", kBase + 2 * kSecond);
    const CopyCounts counts = run(false);
    EXPECT_EQ(counts.overwritten, 1);
    EXPECT_EQ(t.read("to/a.txt"), "the whole content");
    EXPECT_EQ(t.read("to/b.txt"), "SAME SIZE");
}

TEST_P(CopyEngine, SecondRunCopiesNothingAndKeepsTimesAndPermissions) {
    // The fraction of a second shows below whether the time travels in full or is cut to whole
    // seconds.
    write("from/a.txt", "a", kBase + 123456789);
    write("from/sub/deep/b.sh", "#!/bin/sh\n");
    ASSERT_EQ(chmod((t / "from/sub/deep/b.sh").c_str(), 0750), 0);
    CopyCounts first = run(false);
    EXPECT_EQ(first.fresh, 2);
    struct stat st {};
    ASSERT_EQ(lstat((t / "to/sub/deep/b.sh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    ASSERT_EQ(lstat((t / "to/a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec * kSecond + st.st_mtim.tv_nsec, kBase + 123456789);

    CopyCounts second = run(false);
    EXPECT_EQ(second.fresh + second.overwritten + second.copy_failed, 0);
    CopyCounts mirrored = run(true);
    EXPECT_EQ(mirrored.fresh + mirrored.overwritten + mirrored.deleted, 0);
    // One result for each of the three runs: the mirror's delete pass shows none of its own.
    EXPECT_EQ(view.results, 3);
}

// With program data off, the program's own files are left alone on both sides: not copied, and not
// deleted where the source lacks them. The executable is the exception and is copied whatever the
// times say.
TEST_P(CopyEngine, ProgramDataOffAndOn) {
    write("from/quirelta4817.txt", "state");
    write("from/quirelta4817/quirelta4817.txt", "data");
    write("from/QUIRELTA4817.EXE", "program");
    write("to/QUIRELTA4817.EXE", "old program");     // same time: copied anyway
    write("to/quirelta4817_monitor.txt", "theirs");  // from lacks it

    CopyCounts off = run(true, false);
    EXPECT_FALSE(exists("to/quirelta4817.txt"));
    EXPECT_FALSE(exists("to/quirelta4817"));
    EXPECT_EQ(t.read("to/QUIRELTA4817.EXE"), "program");
    EXPECT_EQ(t.read("to/quirelta4817_monitor.txt"), "theirs");
    EXPECT_EQ(off.overwritten, 1);
    EXPECT_EQ(off.deleted, 0);
    // Stricter than the run before: both executables now hold the same content, so a difference in
    // size can no longer be what causes the copy.
    EXPECT_EQ(run(false, false).overwritten, 1) << "the executable is copied every time";

    CopyCounts on = run(false, true);
    EXPECT_EQ(t.read("to/quirelta4817/quirelta4817.txt"), "data");
    // The state file and the one in the folder; the executable counts as overwritten.
    EXPECT_EQ(on.fresh, 2);
    CopyCounts again = run(false, true);
    EXPECT_EQ(again.overwritten, 3) << "program data is copied even with equal times";
    CopyCounts mirror_on = run(true, true);
    EXPECT_EQ(mirror_on.deleted, 1);
    EXPECT_FALSE(exists("to/quirelta4817_monitor.txt"));
}

// Names on the skip list are not copied, and a plain run leaves old copies of them in place. A
// mirror removes those copies although the source has files of the same names.
TEST_P(CopyEngine, SkipListAndNamesEndingInADot) {
    write("from/main.OBJ", "o");
    write("from/scratch.tmp", "t");
    write("from/notes.", "dot");
    write("from/keep.txt", "k");
    write("to/main.OBJ", "old o");
    write("to/scratch.tmp", "old t");

    CopyCounts plain = run(false);
    EXPECT_EQ(t.read("to/notes."), "dot");
    EXPECT_EQ(t.read("to/main.OBJ"), "old o");
    EXPECT_EQ(plain.fresh, 2);

    CopyCounts mirror = run(true);
    EXPECT_FALSE(exists("to/main.OBJ"));
    EXPECT_FALSE(exists("to/scratch.tmp"));
    EXPECT_EQ(mirror.deleted, 2);
    EXPECT_EQ(mirror.fresh, 0);
}

// Folders named .svn, in either case, are not copied. In the destination one stays or goes by
// whether the source has its counterpart: work/.SVN stays, stale goes with its whole content.
TEST_P(CopyEngine, EmptyFoldersAndSvn) {
    t.mkdir("from/empty");
    write("from/.svn/entries", "svn");
    write("from/work/.SVN/entries", "svn");
    write("to/work/.SVN/entries", "kept");
    write("to/stale/.svn/entries", "gone");

    run(false);
    EXPECT_TRUE(stdfs::is_directory(t / "to/empty"));
    EXPECT_TRUE(stdfs::is_empty(t / "to/empty"));
    EXPECT_FALSE(exists("to/.svn"));

    run(true);
    EXPECT_EQ(t.read("to/work/.SVN/entries"), "kept") << "kept when from has one, never copied";
    EXPECT_FALSE(exists("to/stale"));
}

// The three names differ in case alone, so this needs a file system that tells case apart. The
// mirror must take READ.ME for an extra file, not for a copy of either source.
TEST_P(CopyEngine, NamesCompareExactly) {
    write("from/Read.me", "upper");
    write("from/read.me", "lower");
    write("to/READ.ME", "other");
    CopyCounts counts = run(true);
    EXPECT_EQ(counts.fresh, 2);
    EXPECT_EQ(counts.deleted, 1);
    EXPECT_EQ(t.read("to/Read.me"), "upper");
    EXPECT_EQ(t.read("to/read.me"), "lower");
}

// Named pipes serve as files that cannot be copied. fresh counts files taken up as new, including
// those that then fail: 25 pipes and z.txt make 26.
TEST_P(CopyEngine, FailuresAreCountedListedInOrderAndThePassGoesOn) {
    for (int i = 0; i < 25; ++i) {
        char name[32];
        // Two digits make the order of the names that of the numbers, which the checks of the
        // first and last failure rely on.
        std::snprintf(name, sizeof name, "from/pipes/p%02d", i);
        t.mkdir("from/pipes");
        ASSERT_EQ(mkfifo((t / name).c_str(), 0600), 0);
    }
    write("from/pipes/z.txt", "after the failures");
    CopyCounts counts = run(false);
    EXPECT_EQ(counts.copy_failed, 25);
    EXPECT_EQ(counts.fresh, 26);
    ASSERT_EQ(last_failed.size(), 25u);
    EXPECT_EQ(last_failed.front(), t / "to/pipes/p00");
    EXPECT_EQ(last_failed.back(), t / "to/pipes/p24");
    EXPECT_EQ(view.result_failed, last_failed);
    EXPECT_EQ(t.read("to/pipes/z.txt"), "after the failures");
}

// A folder that cannot be made costs one failure for each file below it, not one for the folder:
// docs/a.txt and docs/inner/b.txt give 2. Without mirror the file in the way is left.
TEST_P(CopyEngine, AFolderThatCannotBeMadeFailsItsFiles) {
    write("from/docs/a.txt", "a");
    write("from/docs/inner/b.txt", "b");
    write("to/docs", "a file where the folder belongs");
    CopyCounts counts = run(false);
    EXPECT_EQ(counts.copy_failed, 2);
    EXPECT_EQ(t.read("to/docs"), "a file where the folder belongs");
}

// With two levels absent nothing is made and the file fails; a single absent level is made and
// filled.
TEST_P(CopyEngine, AMissingStoragePlaceIsMadeOneLevelOnly) {
    write("from/a.txt", "a");
    to = t / "unmounted/backup";
    CopyCounts counts = run(false);
    EXPECT_EQ(counts.copy_failed, 1);
    EXPECT_FALSE(exists("unmounted"));

    to = t / "fresh";
    EXPECT_EQ(run(false).fresh, 1);
    EXPECT_EQ(t.read("fresh/a.txt"), "a");
}

TEST_P(CopyEngine, StopDuringTheDeletePassLeavesTheRestAndCopiesNothing) {
    write("from/new.txt", "new");
    write("to/a_gone.txt", "1");
    write("to/b_gone.txt", "2");
    write("to/c_gone.txt", "3");
    // The look comes before the removal: look 1 lets a_gone.txt go, and look 2 stops before
    // b_gone.txt is touched.
    view.cancel_at = 2;  // the second file of the delete pass
    CCopy4i e(from, to, &view, GetParam());
    EXPECT_EQ(e.delete_pass(), CCopy4i::PassEnd::stopped);
    EXPECT_TRUE(e.stopped());
    EXPECT_EQ(e.counts().deleted, 1);
    EXPECT_FALSE(exists("to/a_gone.txt"));
    EXPECT_TRUE(exists("to/b_gone.txt"));
    EXPECT_TRUE(exists("to/c_gone.txt"));
    EXPECT_FALSE(exists("to/new.txt"));
    EXPECT_EQ(view.questions, 1);
}

// Answering "continue" must not lose the file at which the question came: the look at b asks, and
// still four files arrive.
TEST_P(CopyEngine, ContinueResumesWithTheSameFile) {
    for (const char* name : {"a", "b", "c", "d"}) write(std::string("from/") + name, name);
    view.cancel_at = 2;
    view.stop_answer = false;
    CopyCounts counts = run(false);
    EXPECT_EQ(counts.fresh, 4);
    EXPECT_EQ(view.questions, 1);
    EXPECT_EQ(view.shows, 2) << "the progress popup is shown again after continue";
    EXPECT_EQ(view.results, 1);
}

// Looks 1 and 2 let a and b through, look 3 stops before c. The count must be exact with workers
// too, so nothing beyond the stop may be copied ahead.
TEST_P(CopyEngine, StopDuringTheCopyPassShowsNoResult) {
    for (const char* name : {"a", "b", "c", "d"}) write(std::string("from/") + name, name);
    view.cancel_at = 3;
    CopyCounts counts = run(false);
    EXPECT_EQ(counts.fresh, 2);
    EXPECT_TRUE(exists("to/b"));
    EXPECT_FALSE(exists("to/c"));
    EXPECT_EQ(view.results, 0);
}

// A link in the source is copied with its target text, and links in the destination are removed
// themselves without touching what they point to. Were to/real followed, inner.txt would land in
// outside.
TEST_P(CopyEngine, LinksAreCopiedAsLinksAndNeverFollowed) {
    write("outside/precious.txt", "keep me");
    write("outside/new.txt", "not to be read");
    write("from/plain.txt", "p");
    stdfs::create_directory_symlink(t / "outside", t / "from/to_outside");
    stdfs::create_directory_symlink(t / "outside", t / "to/stale_link");
    // A link in the destination where the source has a real folder.
    write("from/real/inner.txt", "inner");
    stdfs::create_directory_symlink(t / "outside", t / "to/real");

    CopyCounts counts = run(true);
    EXPECT_TRUE(stdfs::is_symlink(t / "to/to_outside"));
    EXPECT_EQ(stdfs::read_symlink(t / "to/to_outside"), stdfs::path(t / "outside"));
    EXPECT_FALSE(exists("to/stale_link"));
    EXPECT_FALSE(stdfs::is_symlink(t / "to/real"));
    EXPECT_EQ(t.read("to/real/inner.txt"), "inner");
    EXPECT_EQ(t.read("outside/precious.txt"), "keep me");
    EXPECT_EQ(t.read("outside/new.txt"), "not to be read");
    EXPECT_FALSE(exists("outside/inner.txt"));
    // stale_link, and the link standing where the folder real belongs.
    EXPECT_EQ(counts.deleted, 2);
    EXPECT_EQ(counts.copy_failed, 0);

    EXPECT_EQ(run(false).fresh + run(false).overwritten, 0) << "a link's own time travels with it";
}

// The sources are 100 seconds newer, so three copies are due. on_file then changes two of them
// after the walk has listed them. Their old copies survive only if a destination file is replaced
// after its new content has been read.
TEST_P(CopyEngine, AFileThatVanishesOrCannotBeReadLeavesTheOldCopy) {
    write("from/a_vanishes.txt", "new a", kBase + 100 * kSecond);
    write("from/b_becomes_fifo.txt", "new b", kBase + 100 * kSecond);
    write("from/c_fine.txt", "new c", kBase + 100 * kSecond);
    for (const char* name : {"a_vanishes.txt", "b_becomes_fifo.txt", "c_fine.txt"})
        write(std::string("to/") + name, "old");
    view.on_file = [&](std::string_view file) {
        if (file == "a_vanishes.txt") stdfs::remove(t / "from/a_vanishes.txt");
        if (file == "b_becomes_fifo.txt") {
            stdfs::remove(t / "from/b_becomes_fifo.txt");
            mkfifo((t / "from/b_becomes_fifo.txt").c_str(), 0600);
        }
    };
    CopyCounts counts = run(false);
    EXPECT_EQ(counts.copy_failed, 2);
    EXPECT_EQ(t.read("to/a_vanishes.txt"), "old");
    EXPECT_EQ(t.read("to/b_becomes_fifo.txt"), "old");
    EXPECT_EQ(t.read("to/c_fine.txt"), "new c");
    EXPECT_EQ(strays("to"), 0);
}

// Hidden names stand one to a line in a folder's .hidden file. The destination's list must be
// edited, not overwritten with the source's: lines for copied entries follow the source, and a
// line about something else stays.
TEST_P(CopyEngine, HiddenStateTravelsWithTheCopies) {
    write("from/shown.txt", "s");
    write("from/secret.txt", "s");
    write("from/secret_folder/x.txt", "x");
    t.write("from/.hidden", "secret.txt\nsecret_folder\n");
    write("to/was_hidden.txt", "old", kBase - 100 * kSecond);
    write("from/was_hidden.txt", "now shown");
    t.write("to/.hidden", "was_hidden.txt\nsomeone_elses_line\n");
    run(false);
    EXPECT_TRUE(fs::is_hidden(t / "to/secret.txt"));
    EXPECT_TRUE(fs::is_hidden(t / "to/secret_folder"));
    EXPECT_FALSE(fs::is_hidden(t / "to/shown.txt"));
    EXPECT_FALSE(fs::is_hidden(t / "to/was_hidden.txt"));
    EXPECT_NE(t.read("to/.hidden").find("someone_elses_line"), std::string::npos);

    // Mirror: removing the hidden entries drops their lines.
    stdfs::remove(t / "from/secret.txt");
    run(true);
    EXPECT_EQ(t.read("to/.hidden").find("secret.txt\n"), std::string::npos);
}

// Taken for an empty folder, a source that is not there would make everything in the destination
// an extra to delete. The pass ends as finished with nothing done.
TEST_P(CopyEngine, AMissingSourceNeverEmptiesTheDestination) {
    write("to/precious.txt", "only copy");
    from = t / "not_mounted";
    CCopy4i e(from, to, &view, GetParam());
    EXPECT_EQ(e.delete_pass(), CCopy4i::PassEnd::finished);
    EXPECT_EQ(e.counts().deleted, 0);
    EXPECT_EQ(t.read("to/precious.txt"), "only copy");
}

// The delete pass must clear an entry of the other kind, a folder together with its content, or
// the copy pass would find the place taken and count a failure.
TEST_P(CopyEngine, AKindChangeIsMirrored) {
    write("from/was_folder", "now a file");
    write("to/was_folder/inner.txt", "old");
    write("from/was_file/inner.txt", "now a folder");
    write("to/was_file", "old");
    CopyCounts counts = run(true);
    EXPECT_EQ(counts.copy_failed, 0);
    EXPECT_EQ(t.read("to/was_folder"), "now a file");
    EXPECT_EQ(t.read("to/was_file/inner.txt"), "now a folder");
}

// The storage place is a second name of the source's parent: the delete
// pass removes nothing, not even the source's siblings, and says why.
TEST_P(CopyEngine, TheDeletePassNeverRemovesTheSourceOrItsAncestors) {
    // alias leads to work, so a comparison by name alone would find neither a_sibling nor top in
    // the source and would delete both, the source with them.
    write("work/a_sibling/keep.txt", "sibling");
    write("work/top/keep.txt", "source");
    stdfs::create_directory_symlink(t / "work", t / "alias");
    from = t / "work/top";
    to = t / "alias";
    CCopy4i e(from, to, &view, GetParam());
    EXPECT_EQ(e.delete_pass(), CCopy4i::PassEnd::stopped);
    EXPECT_EQ(e.counts().deleted, 0);
    EXPECT_EQ(view.notices.size(), 1u);
    EXPECT_EQ(t.read("work/a_sibling/keep.txt"), "sibling");
    EXPECT_EQ(t.read("work/top/keep.txt"), "source");

    // The storage place inside the source: nothing of it is removed either.
    to = t / "alias/top/inner";
    write("work/top/inner/mine.txt", "mine");
    // The same view is used again, so its notices add up to 2.
    CCopy4i inside(from, to, &view, GetParam());
    EXPECT_EQ(inside.delete_pass(), CCopy4i::PassEnd::stopped);
    EXPECT_EQ(t.read("work/top/inner/mine.txt"), "mine");
    EXPECT_EQ(view.notices.size(), 2u);
}

// A bind mount of a folder inside the tree: the reverse mirror removes
// nothing of the tree it would copy into itself, and the copy never walks
// into its own destination.
TEST_P(CopyEngine, ABindMountOfTheSourceInsideTheDestinationIsNeverRemoved) {
    write("top/sub/keep.txt", "keep");
    write("top/a_beside.txt", "beside");
    t.mkdir("sub_alias");
    const int workers = GetParam();
    // The helper hands back one number, so the body collects bits instead of using EXPECT: 1 for
    // the reverse mirror, 2 for the forward copy, 3 when both went wrong.
    const int result = testing_support::run_with_own_mounts([&] {
        // Unlike a link, a bind mount does not show when a path is resolved, so path texts alone
        // cannot reveal that the two folders are one.
        if (!testing_support::bind_mount(t / "top/sub", t / "sub_alias")) return testing_support::kSkipped;
        ScriptedView v;
        int faults = 0;
        CCopy4i reverse(t / "sub_alias", t / "top", &v, workers);
        if (reverse.delete_pass() != CCopy4i::PassEnd::stopped || v.notices.size() != 1) faults |= 1;
        CCopy4i forward(t / "top", t / "sub_alias", &v, workers);
        forward.copy_pass(false);
        // The one folder the copy must not enter is listed, by its source path, and nothing else
        // fails.
        if (forward.failed() != std::vector<std::string>{t / "top/sub"}) faults |= 2;
        return faults;
    });
    if (result == testing_support::kSkipped) GTEST_SKIP() << "bind mounts are not allowed here";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(t.read("top/sub/keep.txt"), "keep");
    EXPECT_EQ(t.read("top/a_beside.txt"), "beside");
    EXPECT_FALSE(exists("top/sub/sub"));
}

// A large file rewritten (same size, its time put back within the five
// seconds) while it is copied, at the copy's first reported progress.
struct RewrittenWhileCopied {
    std::string path;
    int rewrites_left;
    int rewrites = 0;

    void rewrite() {
        const int fd = open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        // b first, then a and b in turn: each rewrite differs from what it replaces, the first
        // from the a's the test wrote.
        const std::string content(kBigSize, rewrites % 2 == 0 ? 'b' : 'a');
        ASSERT_EQ(pwrite(fd, content.data(), content.size(), 0), static_cast<ssize_t>(content.size()));
        close(fd);
        // With size and write time as before, comparing those two afterwards would not show the
        // change.
        ASSERT_TRUE(fs::set_write_time(path, kBase));
        ++rewrites;
    }
    // 32 MiB, meant to be large enough for a progress report before the end; the test asserts that
    // one came.
    static constexpr std::size_t kBigSize = 32 << 20;
};

// After one change the file must be read again, and the copy must equal the source as it is now. A
// supply of 1000 changes outlasts the tries, so the copy must fail in the end and leave the old
// one.
TEST_P(CopyEngine, AFileChangedWhileItIsCopiedIsCopiedAgainOrFails) {
    struct Case {
        const char* name;
        int rewrites;  // how many of the copy's readings see a change
        bool copied;
    };
    const Case cases[] = {{"changed_once", 1, true}, {"changed_every_time", 1000, false}};
    for (const Case& c : cases) {
        from = t.mkdir(std::string(c.name) + "/from");
        to = t.mkdir(std::string(c.name) + "/to");
        RewrittenWhileCopied source{
            write(std::string(c.name) + "/from/big", std::string(RewrittenWhileCopied::kBigSize, 'a')), c.rewrites};
        write(std::string(c.name) + "/to/big", "old", kBase - 100 * kSecond);
        // The order of the conditions matters: rewrites_left goes down only at reports about big
        // that come before its last byte. A report of the full size triggers nothing.
        fs::set_copy_progress_hook([&](std::string_view name, std::uint64_t copied) {
            if (name == "big" && copied < RewrittenWhileCopied::kBigSize && source.rewrites_left-- > 0)
                source.rewrite();
        });
        const CopyCounts counts = run(false);
        // The hook refers to locals of this loop and must be gone before they are.
        fs::set_copy_progress_hook(nullptr);
        // Without a rewrite the first case would pass without having tested anything.
        ASSERT_GE(source.rewrites, 1) << c.name << ": the copy reported no progress halfway";
        const std::string copy = t.read(std::string(c.name) + "/to/big");
        if (c.copied) {
            EXPECT_EQ(copy, t.read(std::string(c.name) + "/from/big")) << c.name;
            EXPECT_EQ(counts.copy_failed, 0) << c.name;
        } else {
            EXPECT_EQ(copy, "old") << c.name << ": the old copy stays";
            EXPECT_EQ(counts.copy_failed, 1) << c.name;
            EXPECT_EQ(last_failed, std::vector<std::string>{to + "big"}) << c.name;
        }
        EXPECT_EQ(strays(std::string(c.name) + "/to"), 0) << c.name;
    }
}

// Under a file-size limit the program keeps running: a file beyond the
// limit fails like any other copy, its old copy stays, the rest is copied.
TEST_P(CopyEngine, AFileBeyondTheFileSizeLimitFailsLikeAnyOther) {
    write("from/a_large", std::string(4 << 20, 'l'));
    write("from/b_small", "small");
    write("to/a_large", "old", kBase - 100 * kSecond);
    const int workers = GetParam();
    // The hard limit is lowered too, which an ordinary process cannot undo, so this runs in a
    // child.
    const int result = testing_support::run_in_child([&] {
        // Has to come before the limit is met: a write beyond it raises SIGXFSZ, which ends a
        // process by default.
        platform::sys::keep_running_past_file_size_limit();
        const struct rlimit limit = {1 << 20, 1 << 20};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return testing_support::kSkipped;
        CCopy4i e(from, to, nullptr, workers);
        e.copy_pass(false);
        return e.counts().copy_failed == 1 && e.failed() == std::vector<std::string>{to + "a_large"} ? 0 : 1;
    });
    if (result == testing_support::kSkipped) GTEST_SKIP() << "the file-size limit cannot be set here";
    EXPECT_EQ(result, 0) << "killed by a signal: " << (result == testing_support::kCrashed);
    EXPECT_EQ(t.read("to/a_large"), "old");
    EXPECT_EQ(t.read("to/b_small"), "small");
    EXPECT_EQ(strays("to"), 0);
}

// The temporary files of a copy or a save that was killed are removed where
// a run meets them, on both sides; those of a live writer stay. Neither is
// copied or counted.
TEST_P(CopyEngine, LeftOverTemporaryFilesAreRemovedAndNeverCopied) {
    // Yields a process id that no longer belongs to a process. The waitpid matters: an ended child
    // that has not been waited for still holds its id.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string dead = ".quirelta-tmp-" + std::to_string(gone) + "-c5";
    const std::string live = ".quirelta-tmp-" + std::to_string(getpid()) + "-c6";
    for (const char* side : {"from/", "to/", "from/sub/", "to/sub/"}) {
        // write sets the time back to kBase, so this file is old as well as ownerless.
        write(std::string(side) + dead, std::string(1 << 16, 'x'));
        t.write(std::string(side) + live, "being written");  // written now
    }
    write("from/sub/real.txt", "real");
    const CopyCounts counts = run(true);
    // real.txt alone. The left-over files removed on the way must not show in deleted either.
    EXPECT_EQ(counts.fresh, 1);
    EXPECT_EQ(counts.deleted, 0);
    EXPECT_EQ(counts.copy_failed, 0);
    for (const char* side : {"from/", "to/", "from/sub/", "to/sub/"}) {
        EXPECT_FALSE(exists(std::string(side) + dead)) << side;
        EXPECT_EQ(t.read(std::string(side) + live), "being written") << side;
    }
}

// A tree 1,000 levels deep, a file on every level, copied and mirrored
// under a descriptor limit far below two per level.
TEST_P(CopyEngine, ADeepTreeIsCopiedWholeUnderALowDescriptorLimit) {
    // Two bytes for each level keep the longest path near 2,000 bytes, below Linux's limit of
    // 4,096, so ordinary calls still reach the bottom.
    constexpr int kLevels = 1000;
    std::string level = "from";
    for (int i = 0; i < kLevels; ++i) {
        level += "/d";
        t.mkdir(level);
        write(level + "/f", std::to_string(i));
    }
    const int workers = GetParam();
    const int result = testing_support::run_in_child([&] {
        // 256 descriptors for 1,000 levels: the walk cannot keep a folder open on each of them.
        const struct rlimit limit = {256, 256};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return testing_support::kSkipped;
        CCopy4i copy(from, to, nullptr, workers);
        copy.copy_pass(false);
        std::fprintf(stderr, "deep copy: fresh %d failed %d\n", copy.counts().fresh, copy.counts().copy_failed);
        // Each check returns a number of its own, 1 to 5, so a failing result names the step.
        if (copy.counts().fresh != kLevels || copy.counts().copy_failed != 0) return 1;
        // The mirror removes an extra file at the bottom and nothing else.
        std::string bottom = to;
        for (int i = 0; i < kLevels; ++i) bottom += "d/";
        if (!fs::write_file_atomic(bottom + "extra", "x")) return 2;
        CCopy4i mirror(from, to, nullptr, workers);
        if (mirror.delete_pass() == CCopy4i::PassEnd::stopped) return 3;
        mirror.copy_pass(true);
        std::fprintf(stderr, "deep mirror: deleted %d failed %d %d\n", mirror.counts().deleted,
                     mirror.counts().delete_failed, mirror.counts().copy_failed);
        if (mirror.counts().deleted != 1 || mirror.counts().delete_failed != 0) return 4;
        return mirror.counts().fresh + mirror.counts().overwritten + mirror.counts().copy_failed == 0 ? 0 : 5;
    });
    if (result == testing_support::kSkipped) GTEST_SKIP() << "the descriptor limit cannot be lowered here";
    EXPECT_EQ(result, 0);

    // With hardly a handle to spare the walk cannot go down: what it could
    // not open is counted and listed, never taken for an empty folder. The
    // sanitizers' runtime opens files of its own (its checks read the
    // process's memory map), which such a limit starves as well.
#if !defined(__SANITIZE_ADDRESS__)
    const int starved = testing_support::run_in_child([&] {
        const struct rlimit limit = {24, 24};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return testing_support::kSkipped;
        CCopy4i copy(from, t / "starved", nullptr, workers);
        copy.copy_pass(false);
        bool folder_listed = false;
        // A folder that could not be opened is listed by its source path, a failed file by its
        // destination path; the prefix tells them apart.
        for (const std::string& path : copy.failed()) folder_listed |= path.starts_with(from);
        return copy.failed().size() == std::size_t(copy.counts().copy_failed) && folder_listed ? 0 : 1;
    });
    EXPECT_EQ(starved, 0);
#endif
    std::string bottom = "to";
    for (int i = 0; i < kLevels; ++i) bottom += "/d";
    EXPECT_EQ(t.read(bottom + "/f"), std::to_string(kLevels - 1));
}

// Runs `work` on a thread with room for any depth a sanitizer's frames
// need, so that what is tested is the walk's own limit.
void on_a_large_stack(std::function<void()> work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, std::size_t(512) << 20), 0);
    pthread_t thread;
    // pthread_create takes a plain function, so work travels by address. It stays alive because
    // the thread is joined before this function returns.
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* arg) -> void* {
                      (*static_cast<std::function<void()>*>(arg))();
                      return nullptr;
                  },
                  &work),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// A tree deeper than any that people make, deeper than the walk goes: what
// lies below its last level is one failure, listed, never a crash.
TEST(CopyEngineDepth, ATreeDeeperThanTheWalkGoesFailsBelowItsLastLevel) {
    TempFolder t;
    // Thousands of folders take seconds on a disk that discards what is
    // freed; a memory file system, where there is one, takes them at once.
    std::string base = "/dev/shm/quirelta-deep-XXXXXX";
    // mkdtemp fills in the X's in place. Where it fails, the test works in the TempFolder instead.
    if (!mkdtemp(base.data())) base = t.path();
    const std::string from = base + "/from/";
    const std::string to = base + "/to/";
    ASSERT_EQ(mkdir(from.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(to.c_str(), 0755), 0);
    // 4,100 levels make paths of over 8,000 bytes, past Linux's limit of 4,096, so plain path
    // calls cannot reach the bottom. The optional lets the tree be ended by reset() before its
    // parent folder is removed.
    std::optional<testing_support::DeepTree> tree(std::in_place, from, 4100, "d", false);
    ASSERT_EQ(tree->levels(), 4100);
    CopyCounts counts;
    std::vector<std::string> failed;
    on_a_large_stack([&] {
        CCopy4i e(from, to, nullptr, 2);
        e.copy_pass(false);
        counts = e.counts();
        failed = e.failed();
    });
    // Clearing up comes before the checks: the ASSERT below can leave the test early, and
    // TempFolder does not cover a folder under /dev/shm. rmdir takes empty folders alone, so the
    // trees go first.
    testing_support::DeepTree::remove(to, "d");
    tree.reset();
    for (const std::string& folder : {from, to}) rmdir(folder.c_str());
    if (base != t.path()) rmdir(base.c_str());
    EXPECT_EQ(counts.copy_failed, 1);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_TRUE(failed[0].starts_with(from)) << "the source folder not entered is named";
}

// What the delete pass cannot remove (a read-only mount, which holds even
// for root) is counted and listed with the copy failures.
TEST_P(CopyEngine, DeleteFailuresAreCountedAndListed) {
    write("from/locked/kept.txt", "kept");
    write("to/locked/stale.txt", "stale");
    write("to/gone.txt", "gone");
    const std::string stale = t / "to/locked/stale.txt";
    const int workers = GetParam();
    const int result = testing_support::run_with_own_mounts([&] {
        // Mounting the folder onto itself makes just this part of the destination read-only.
        if (!testing_support::bind_mount(t / "to/locked", t / "to/locked", testing_support::Mount::read_only))
            return testing_support::kSkipped;
        ScriptedView v;
        CCopy4i e(from, to, &v, workers);
        if (e.delete_pass() == CCopy4i::PassEnd::stopped) return 1;
        e.copy_pass(true);
        const CopyCounts& c = e.counts();
        // gone.txt is deleted, stale.txt cannot be deleted and kept.txt cannot be written.
        if (c.deleted != 1 || c.delete_failed != 1 || c.copy_failed != 1) return 2;
        // Delete failures come before copy failures in the one list, and the user is shown the
        // same list.
        return e.failed() == std::vector<std::string>{stale, t / "to/locked/kept.txt"} && v.result_failed == e.failed()
                   ? 0
                   : 3;
    });
    if (result == testing_support::kSkipped) GTEST_SKIP() << "bind mounts are not allowed here";
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(exists("to/gone.txt"));
    EXPECT_EQ(t.read("to/locked/stale.txt"), "stale");
}

// A bigger tree with failures scattered through it: workers change nothing
// of what a single thread reports.
TEST(CopyEngineThreads, WorkersGiveTheSameCountsAndFailureOrder) {
    TempFolder t;
    for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 8; ++b) {
            const std::string folder = "from/d" + std::to_string(a) + "/e" + std::to_string(b);
            t.mkdir(folder);
            for (int f = 0; f < 12; ++f) {
                const std::string file = folder + "/f" + std::to_string(f);
                // Scatters the pipes unevenly: in d0, e0 has one at f0 and e1 at f6, while e2 has
                // none, since it would need an f12.
                if ((a * 31 + b * 7 + f) % 13 == 0)
                    ASSERT_EQ(mkfifo((t / file).c_str(), 0600), 0);
                else
                    t.write(file, file);
            }
        }
    }
    std::map<int, std::vector<std::string>> failed;
    std::map<int, int> fresh;
    for (int workers : {0, 4}) {
        const std::string to = t / ("to" + std::to_string(workers));
        CCopy4i e(t / "from", to, nullptr, workers);
        e.copy_pass(false);
        // Cuts off the destination's own folder, to0 or to4, which would make the lists differ.
        for (std::string path : e.failed()) failed[workers].push_back(path.substr(to.size()));
        fresh[workers] = e.counts().fresh;
    }
    // 576, pipes included, since a file counts as fresh even when its copy fails.
    EXPECT_EQ(fresh[0], 6 * 8 * 12);
    EXPECT_EQ(fresh[0], fresh[4]);
    // Two empty lists would be equal as well, so there must be failures to compare.
    EXPECT_FALSE(failed[0].empty());
    EXPECT_EQ(failed[0], failed[4]);
}

}  // namespace
