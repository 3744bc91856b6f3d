#include "platform/fs/fs.h"

#include "tests/support/hostile_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

namespace fs = platform::fs;
using testing_support::HostileKind;
using testing_support::TempFolder;

bool make_socket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

// What is no regular file is refused at once, whether the final link is
// followed or not, and a file beyond the limit before it is read; the
// message names the file.
TEST(WholeFileRead, RefusesAllButRegularFilesWithoutWaiting) {
    TempFolder temp;
    struct Case {
        HostileKind kind;
        int code;
    };
    const Case cases[] = {
        {HostileKind::fifo, ENXIO},         {HostileKind::sparse_huge, EFBIG}, {HostileKind::folder, EISDIR},
        {HostileKind::link_to_zero, ENXIO}, {HostileKind::empty, 0},           {HostileKind::binary, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(testing_support::hostile_name(c.kind)));
        const std::string path = temp / "file.txt";
        ASSERT_TRUE(testing_support::make_hostile(path, c.kind));
        std::string out = "left over";
        const fs::Status read = fs::read_file(path, out);
        EXPECT_EQ(read.code, c.code) << read.message;
        if (c.code == 0) continue;
        EXPECT_TRUE(out.empty());
        EXPECT_NE(read.message.find(path), std::string::npos) << read.message;
    }
    const std::string socket_path = temp / "socket";
    ASSERT_TRUE(make_socket(socket_path));
    std::string out;
    const fs::Status read = fs::read_file(socket_path, out);
    EXPECT_EQ(read.code, ENXIO);
    EXPECT_NE(read.message.find("not a regular file"), std::string::npos) << read.message;
}

TEST(WholeFileRead, TakesAFileUpToItsLimitAndNoLarger) {
    TempFolder temp;
    const std::string path = temp.write("sig", std::string(64, 's'));
    std::string out;
    EXPECT_TRUE(fs::read_file(path, out, fs::FinalLink::refuse, 64));
    EXPECT_EQ(out.size(), 64u);
    const fs::Status over = fs::read_file(path, out, fs::FinalLink::refuse, 63);
    EXPECT_EQ(over.code, EFBIG);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(over.message.find("larger than 63 bytes"), std::string::npos) << over.message;

    const std::string huge = temp / "huge";
    ASSERT_TRUE(testing_support::make_hostile(huge, HostileKind::sparse_huge));
    const fs::Status refused = fs::read_file(huge, out);
    EXPECT_NE(refused.message.find("larger than 64 MB"), std::string::npos) << refused.message;
}

// A look at a header reads the file's beginning only, with the same
// refusals and the same limit on the whole file as a whole read.
TEST(WholeFileRead, AHeadIsTheFilesBeginningWithTheSameRefusals) {
    TempFolder temp;
    const std::string path = temp.write("picture", "0123456789");
    std::string out;
    EXPECT_TRUE(fs::read_file_head(path, out, 4));
    EXPECT_EQ(out, "0123");
    EXPECT_TRUE(fs::read_file_head(path, out, 100));
    EXPECT_EQ(out, "0123456789");
    EXPECT_EQ(fs::read_file_head(path, out, 4, fs::FinalLink::follow, 9).code, EFBIG);
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(testing_support::make_hostile(temp / "fifo", HostileKind::fifo));
    EXPECT_EQ(fs::read_file_head(temp / "fifo", out, 4).code, ENXIO);
}

TEST(WholeFileRead, FollowsALinkToAFileOnlyWhereAllowed) {
    TempFolder temp;
    temp.write("target.txt", "content");
    const std::string link = temp / "link.txt";
    ASSERT_EQ(symlink((temp / "target.txt").c_str(), link.c_str()), 0);
    std::string out;
    EXPECT_TRUE(fs::read_file(link, out));
    EXPECT_EQ(out, "content");
    EXPECT_EQ(fs::read_file(link, out, fs::FinalLink::refuse).code, ELOOP);
}

// A ".hidden" that is no list (or too large to be one) hides nothing and
// keeps no listing or hidden change waiting; setting a name hidden makes a
// real list in its place.
TEST(WholeFileRead, AHiddenListOfAnyKindNeverStopsAListing) {
    for (HostileKind kind : testing_support::hostile_kinds()) {
        SCOPED_TRACE(std::string(testing_support::hostile_name(kind)));
        TempFolder temp;
        temp.write("a.txt", "a");
        ASSERT_TRUE(testing_support::make_hostile(temp / ".hidden", kind));
        std::vector<fs::Entry> entries;
        EXPECT_TRUE(fs::list_folder(temp.path(), entries));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_FALSE(entries[0].hidden);
        // A folder stays; a huge file is kept too, read or not, as a list
        // that could not be read is kept.
        if (kind == HostileKind::folder || kind == HostileKind::sparse_huge) continue;
        EXPECT_TRUE(fs::set_hidden(temp / "a.txt", true));
        EXPECT_TRUE(fs::is_hidden(temp / "a.txt"));
    }
}

}  // namespace
