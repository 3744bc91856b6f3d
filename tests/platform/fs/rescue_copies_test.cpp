// Writes in place, the way a folder that refuses renames is written: a rescue
// copy of the old content in the user's cache folder lets the next load of
// the folder undo a write that was cut off.
#include "platform/fs/fs.h"

#include "platform/fs/file_writer.h"
#include "platform/fs/rescue_copies.h"
#include "tests/platform/fs/kill_while_saving.h"
#include "tests/support/cache_home.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = platform::fs;
namespace detail = platform::fs::detail;
using testing_support::raw_entries;
using testing_support::ScopedCacheHome;
using testing_support::TempFolder;

fs::Status write_in_place(const std::string& path, std::string_view data) {
    return detail::write_native_atomic(path, data, path, detail::Placement::in_place);
}

// A folder being shown and a cache folder of its own for the rescue copies.
struct Shown {
    TempFolder folder;
    TempFolder cache;
    ScopedCacheHome home{cache.path()};
    std::string rescue_folder() const { return cache / "quirelta4817/rescue"; }
};

TEST(WriteInPlace, WritesTheFileWhereItStandsAndDropsTheRescueCopy) {
    Shown s;
    const std::string path = s.folder.write("state.txt", "old content that is longer");
    struct stat before {};
    ASSERT_EQ(lstat(path.c_str(), &before), 0);
    ASSERT_TRUE(write_in_place(path, "new"));
    EXPECT_EQ(s.folder.read("state.txt"), "new");
    struct stat after {};
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written in place";
    EXPECT_TRUE(raw_entries(s.rescue_folder()).empty());
    EXPECT_TRUE(fs::restore_interrupted_writes(s.folder.path()).empty());
}

// Without a rescue copy a write in place could not be undone: it is not begun.
TEST(WriteInPlace, IsRefusedWhenNoRescueCopyCanBeKept) {
    struct Case {
        const char* label;
        bool cache_is_a_file;
        rlim_t file_size_limit;  // 0: none
    };
    const Case cases[] = {{"cache folder is a file", true, 0}, {"disk full for the rescue copy", false, 9000}};
    for (const Case& c : cases) {
        Shown s;
        const std::string path = s.folder.write("state.txt", "old");
        std::optional<ScopedCacheHome> no_cache;
        if (c.cache_is_a_file) no_cache.emplace(s.cache.write("not-a-folder", ""));
        struct rlimit saved {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        auto old_handler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        if (c.file_size_limit != 0) {
            small.rlim_cur = c.file_size_limit;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        fs::Status status = write_in_place(path, std::string(12000, 'x'));
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, old_handler);

        EXPECT_FALSE(status) << c.label;
        EXPECT_EQ(status.message.rfind("cannot write " + path + ": no rescue copy of its content could be kept (", 0),
                  0u)
            << c.label << ": " << status.message;
        EXPECT_EQ(s.folder.read("state.txt"), "old") << c.label;
        if (!c.cache_is_a_file) {
            EXPECT_TRUE(raw_entries(s.rescue_folder()).empty()) << c.label;
        }
    }
}

// The moments a write in place can be cut off at, and files changed since.
struct CutOffCase {
    const char* label;
    bool previous_present;
    std::string on_disk;  // what the file holds at the next load; "<none>": missing
    bool told;
    std::string after;  // what it holds after the load; "<none>": missing
};

const std::string kOld = "previous content, the longer one";
const std::string kNew = "new content";

void PrintTo(const CutOffCase& c, std::ostream* out) { *out << c.label; }

class CutOffWrites : public testing::TestWithParam<CutOffCase> {};

TEST_P(CutOffWrites, AreUndoneAtTheNextLoadOfTheFolder) {
    const CutOffCase& c = GetParam();
    Shown s;
    const std::string path = s.folder / "sub/state.txt";
    s.folder.mkdir("sub");
    std::string rescue;
    const detail::Previous previous{c.previous_present, c.previous_present ? kOld : ""};
    ASSERT_TRUE(detail::keep_rescue_copy(detail::absolute_target(path), previous, kNew, rescue));
    if (c.on_disk != "<none>") s.folder.write("sub/state.txt", c.on_disk);

    std::vector<fs::InterruptedWrite> found = fs::restore_interrupted_writes(s.folder.path());
    ASSERT_EQ(found.size(), c.told ? 1u : 0u);
    if (c.told) {
        EXPECT_EQ(found[0].path, path);
        EXPECT_TRUE(found[0].restored);
    }
    EXPECT_EQ(fs::exists(path) ? s.folder.read("sub/state.txt") : "<none>", c.after);
    EXPECT_FALSE(fs::exists(rescue)) << "settled once";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CutOffWrites,
    testing::Values(
        CutOffCase{"before_the_first_byte", true, kOld, true, kOld},
        CutOffCase{"in_the_middle", true, kNew.substr(0, 5) + kOld.substr(5), true, kOld},
        CutOffCase{"before_the_old_tail_was_cut", true, kNew + kOld.substr(kNew.size()), true, kOld},
        CutOffCase{"in_reserved_space", true, kNew.substr(0, 4) + std::string(kOld.size() - 4, '\0'), true, kOld},
        CutOffCase{"after_the_new_content_was_synced", true, kNew, false, kNew},
        CutOffCase{"file_written_by_someone_else_since", true, "another copy's save", false, "another copy's save"},
        CutOffCase{"file_created_by_the_cut_off_write", false, kNew.substr(0, 3), true, "<none>"}),
    [](const testing::TestParamInfo<CutOffCase>& info) { return std::string(info.param.label); });

TEST(CutOffWrite, IsSettledOnlyByTheLoadOfItsOwnFolderAndNeverThroughALink) {
    Shown s;
    TempFolder other, outside;
    const std::string elsewhere = other.write("state.txt", kNew.substr(0, 3) + kOld.substr(3));
    std::string rescue_elsewhere;
    ASSERT_TRUE(detail::keep_rescue_copy(detail::absolute_target(elsewhere), {true, kOld}, kNew, rescue_elsewhere));
    EXPECT_TRUE(fs::restore_interrupted_writes(s.folder.path()).empty());
    EXPECT_TRUE(fs::exists(rescue_elsewhere));
    EXPECT_EQ(fs::restore_interrupted_writes(other.path()).size(), 1u);

    // The file became a link since: neither the link nor its target is written.
    const std::string victim = outside.write("victim.txt", kNew.substr(0, 3) + kOld.substr(3));
    const std::string path = s.folder / "state.txt";
    ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);
    std::string rescue;
    ASSERT_TRUE(detail::keep_rescue_copy(detail::absolute_target(path), {true, kOld}, kNew, rescue));
    EXPECT_TRUE(fs::restore_interrupted_writes(s.folder.path()).empty());
    EXPECT_EQ(outside.read("victim.txt"), kNew.substr(0, 3) + kOld.substr(3));
    EXPECT_TRUE(fs::is_link(path));
}

// The first byte of a file, or -1.
int first_byte(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    unsigned char c = 0;
    ssize_t n = fd < 0 ? -1 : pread(fd, &c, 1, 0);
    if (fd >= 0) close(fd);
    return n == 1 ? c : -1;
}

// Writes in place killed at moments spread over whole writes, and every other
// time at moments spread over the overwriting itself (from when the first
// byte changes): after the next load of the folder the file holds the old or
// the new content every time, and the next write leaves no temporary file or
// rescue copy behind.
TEST(CutOffWrite, AKilledWriteInPlaceIsAlwaysOldOrNewAfterTheNextLoad) {
    Shown s;
    const std::string path = s.folder / "quirelta4817.txt";
    std::string texts[2];
    for (int k = 0; k < 2; ++k) {
        texts[k].resize(k == 0 ? 300000 : 200000);
        for (std::size_t i = 0; i < texts[k].size(); ++i)
            texts[k][i] = static_cast<char>((k == 0 ? 'a' : 'A') + i % 23);
    }
    ASSERT_TRUE(write_in_place(path, texts[0]));
    const auto one_save = testing_support::time_of_one([&] { write_in_place(path, texts[1]); });
    const std::string scratch = s.folder.write("scratch", texts[0]);
    const auto one_overwrite = testing_support::time_of_one([&] {
        int fd = open(scratch.c_str(), O_WRONLY | O_CLOEXEC);
        EXPECT_EQ(pwrite(fd, texts[1].data(), texts[1].size(), 0), static_cast<ssize_t>(texts[1].size()));
        close(fd);
    });
    unlink(scratch.c_str());

    std::mt19937 random(4817);
    std::uniform_int_distribution<long> anywhere(0, 3 * one_save.count() + 300);
    std::uniform_int_distribution<long> overwriting(0, 2 * one_overwrite.count() + 20);
    int half_written = 0;
    for (int round = 0; round < 150; ++round) {
        const std::string before = s.folder.read("quirelta4817.txt");
        // The first save of the child changes the file.
        const unsigned first = before == texts[0] ? 1 : 0;
        auto save = [&](unsigned n) { write_in_place(path, texts[(first + n) % 2]); };
        const bool aimed = round % 2 == 1;
        std::function<bool()> begun;
        if (aimed) begun = [&] { return first_byte(path) != static_cast<unsigned char>(before[0]); };
        const long delay = aimed ? overwriting(random) : anywhere(random);
        ASSERT_TRUE(testing_support::kill_while_saving(save, std::chrono::microseconds(delay), begun));
        const std::string cut = s.folder.read("quirelta4817.txt");
        if (cut != texts[0] && cut != texts[1]) ++half_written;

        fs::restore_interrupted_writes(s.folder.path());
        const std::string now = s.folder.read("quirelta4817.txt");
        ASSERT_TRUE(now == texts[0] || now == texts[1]) << "round " << round << ": " << now.size() << " bytes";
        for (const std::string& name : raw_entries(s.rescue_folder()))
            ASSERT_EQ(name.rfind(".quirelta-tmp-", 0), 0u) << "round " << round << ": every rescue copy is settled";
    }
    EXPECT_GT(half_written, 0) << "no kill came while the file was half written";

    ASSERT_TRUE(write_in_place(path, texts[0]));
    EXPECT_EQ(raw_entries(s.folder.path()), std::vector<std::string>{"quirelta4817.txt"});
    EXPECT_EQ(raw_entries(s.rescue_folder()), std::vector<std::string>{});
}

}  // namespace
