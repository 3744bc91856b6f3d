/*
 * Takes a file's identity, lets one action work on the file, takes the identity again and compares
 * the two with what the row expects. Every row gets a fresh folder with a three-byte state.txt, so
 * no action sees the traces of another. Paths that do not name a regular file follow at the end
 * and must give no identity.
 */
#include "platform/fs/file_identity.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

namespace fs = platform::fs;
using testing_support::TempFolder;

// Reading leaves a file's identity as it was; every way of changing the
// file changes it, also a change of the same size whose write time is put
// back, which only the change time shows.
TEST(FileIdentity, ChangesWithEveryChangeOfTheFile) {
    struct Case {
        const char* what;
        // An ASSERT that fails inside one of these functions leaves only that function; the loop
        // still goes on to the second identity.
        void (*act)(const TempFolder&);
        bool changes;
    };
    const Case cases[] = {
        {"read", [](const TempFolder& f) { (void)f.read("state.txt"); }, false},
        {"replaced by a file of the same size",
         [](const TempFolder& f) {
             // Three bytes like "k=1", so the size cannot give the replacement away.
             f.write("other.txt", "k=2");
             ASSERT_EQ(std::rename((f / "other.txt").c_str(), (f / "state.txt").c_str()), 0);
         },
         true},
        {"rewritten where it stands, its write time put back",
         [](const TempFolder& f) {
             struct stat st;
             ASSERT_EQ(stat((f / "state.txt").c_str(), &st), 0);
             const int fd = open((f / "state.txt").c_str(), O_WRONLY);
             ASSERT_GE(fd, 0);
             // One byte at offset 2 turns "k=1" into "k=3" in the same file, with the size
             // unchanged.
             ASSERT_EQ(pwrite(fd, "3", 1, 2), 1);
             const struct timespec times[2] = {st.st_atim, st.st_mtim};
             // Has to come after the write, which would otherwise set a new write time again.
             ASSERT_EQ(futimens(fd, times), 0);
             close(fd);
         },
         true},
        {"grown", [](const TempFolder& f) { f.write("state.txt", "k=10"); }, true},
    };
    for (const Case& c : cases) {
        TempFolder t;
        t.write("state.txt", "k=1");
        fs::FileIdentity before;
        ASSERT_TRUE(fs::file_identity(t / "state.txt", before)) << c.what;
        EXPECT_EQ(before.size, 3u);
        c.act(t);
        fs::FileIdentity after;
        ASSERT_TRUE(fs::file_identity(t / "state.txt", after)) << c.what;
        EXPECT_EQ(before != after, c.changes) << c.what;
    }
    TempFolder t;
    t.mkdir("folder");
    ASSERT_EQ(symlink((t / "folder").c_str(), (t / "link").c_str()), 0);
    fs::FileIdentity none;
    EXPECT_FALSE(fs::file_identity(t / "missing", none));
    EXPECT_FALSE(fs::file_identity(t / "folder", none));
    EXPECT_FALSE(fs::file_identity(t / "link", none));
}

}  // namespace
