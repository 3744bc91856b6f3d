// Setting the times and the execute bits of a file: a link is never
// followed, so nothing outside the named path changes.
#include "platform/fs/fs.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = platform::fs;
using testing_support::TempFolder;

// Gives the permission bits of the path itself, not of a link's target, with the file type masked
// off. A path that cannot be looked up gives 0, because the struct starts zeroed.
mode_t mode_of(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(FileModes, BothTimesAreSet) {
    TempFolder t;
    const std::string file = t.write("manual.pdf", "%PDF-");
    // File times count nanoseconds since the epoch, so the 5 added to the write time must come
    // back in tv_nsec. The two times differ, which would show them being swapped.
    const fs::FileTime access = 1772000000LL * 1000000000;
    const fs::FileTime write = 1772323990LL * 1000000000 + 5;
    ASSERT_TRUE(fs::set_file_times(file, access, write));
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_atim.tv_sec, 1772000000);
    EXPECT_EQ(st.st_mtim.tv_sec, 1772323990);
    EXPECT_EQ(st.st_mtim.tv_nsec, 5);
    EXPECT_FALSE(fs::set_file_times(t / "missing", access, write));
}

// The expected modes gain an execute bit wherever there is a read bit: 0640 can be read by owner
// and group, which adds 0110 and gives 0750, while others get nothing.
TEST(FileModes, ExecutableForThoseWhoMayRead) {
    struct Case {
        mode_t before, after;
    } cases[] = {{0644, 0755}, {0600, 0700}, {0640, 0750}, {0755, 0755}};
    for (const Case& c : cases) {
        TempFolder t;
        const std::string file = t.write("downsoft.exe", "#!/bin/sh\n");
        ASSERT_EQ(chmod(file.c_str(), c.before), 0);
        ASSERT_TRUE(fs::set_executable(file)) << std::oct << c.before;
        EXPECT_EQ(mode_of(file), c.after) << std::oct << c.before;
    }
}

TEST(FileModes, ALinkOrAFolderIsNotMadeExecutable) {
    TempFolder t;
    const std::string target = t.write("target", "data");
    // A known mode without execute bits, so a change made through the link would show in the
    // target.
    ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    ASSERT_EQ(symlink(target.c_str(), (t / "link").c_str()), 0);
    const fs::Status through_link = fs::set_executable(t / "link");
    EXPECT_FALSE(through_link);
    EXPECT_EQ(mode_of(target), 0644u);
    EXPECT_FALSE(fs::set_executable(t.mkdir("folder")));
    EXPECT_FALSE(fs::set_executable(t / "missing"));
}

}  // namespace
