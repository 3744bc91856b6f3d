/*
 * Checks that a dropped URI list yields the paths of local files, decoded and converted to CP932.
 */
#include "platform/win/gtk/uri_list.h"

#include "platform/text/codec.h"

#include <gtest/gtest.h>

namespace {

using platform::win::gtk::local_paths_from_uri_list;

// Comment lines and blank lines yield no path, and the host "localhost" counts as local just like
// an empty one.
TEST(UriListTest, LocalFilesInOrderWithEscapesDecoded) {
    auto paths = local_paths_from_uri_list(
        "# dropped by a file manager\r\n"
        "file:///home/user/a%20b.txt\r\n"
        "\r\n"
        "file://localhost/tmp/x\r\n");
    EXPECT_EQ(paths, (std::vector<std::string>{"/home/user/a b.txt", "/tmp/x"}));
}

TEST(UriListTest, OtherSchemesAndHostsAreLeftOut) {
    auto paths = local_paths_from_uri_list(
        "https://example.org/f.txt\n"
        "file://otherhost.invalid/etc/passwd\n"
        "smb://server/share/f\n"
        "file:///kept\n");
    EXPECT_EQ(paths, (std::vector<std::string>{"/kept"}));
}

TEST(UriListTest, NamesArriveAsCp932) {
    // "資料" in UTF-8, percent-encoded as a file manager sends it.
    auto paths = local_paths_from_uri_list("file:///tmp/%E8%B3%87%E6%96%99\n");
    // Stops here on a wrong count, before paths[0] is read.
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], platform::text::to_cp932("/tmp/\xE8\xB3\x87\xE6\x96\x99"));
    // The literal bytes fix the result independently of to_cp932, which the check above relies on.
    EXPECT_EQ(paths[0], "/tmp/\x8E\x91\x97\xBF");
}

}  // namespace
