/*
 * Checks how the .hidden file of a folder follows what is done to the folder's entries. A table of
 * cases starts from files a and b and a given list, runs one action and compares the list's exact
 * text, order included. The later tests cover moves and copies between folders, removal of folders
 * that hold a list, a list that is a link, and names starting with a dot.
 */
#include "platform/fs/fs.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>

namespace {

namespace fs = platform::fs;
using testing_support::TempFolder;

// Stands for a list that does not exist, which keeps it apart from one that exists but is empty.
constexpr const char* absent = "<absent>";

// folder is put straight before ".hidden", so it has to end with a slash, as in "src/", or be
// empty for the top folder.
std::string hidden_list_of(const TempFolder& t, const std::string& folder = "") {
    std::string path = t / (folder + ".hidden");
    if (access(path.c_str(), F_OK) != 0) return absent;
    return t.read(folder + ".hidden");
}

struct HiddenCase {
    const char* label;
    const char* list_before;  // nullptr: no list
    // Gets the temporary folder when the case runs, since its path is not known when the table is
    // built.
    std::function<fs::Status(const TempFolder&)> action;
    const char* list_after;
};

void PrintTo(const HiddenCase& c, std::ostream* out) { *out << c.label; }

class HiddenListMaintenance : public testing::TestWithParam<HiddenCase> {};

TEST_P(HiddenListMaintenance, KeepsTheListExact) {
    const HiddenCase& c = GetParam();
    TempFolder t;
    t.write("a", "a");
    t.write("b", "b");
    if (c.list_before) t.write(".hidden", c.list_before);
    EXPECT_TRUE(c.action(t));
    EXPECT_EQ(hidden_list_of(t), c.list_after);
}

// New names go at the end, and a missing final line end is added first, or "b" and "a" would
// become "ba". Hiding keeps lines that name no entry, but after a removal a list whose remaining
// names are all missing is deleted: "a\nghost\n" without a leaves only ghost. In the last case the
// old line for c would hide the renamed a, which was visible, so it is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenListMaintenance,
    testing::Values(
        HiddenCase{"hide_creates_list", nullptr, [](auto& t) { return fs::set_hidden(t / "a", true); }, "a\n"},
        HiddenCase{"hide_keeps_other_lines", "b\nother program's line\n",
                   [](auto& t) { return fs::set_hidden(t / "a", true); }, "b\nother program's line\na\n"},
        HiddenCase{"hide_twice_adds_one_line", "a\n", [](auto& t) { return fs::set_hidden(t / "a", true); }, "a\n"},
        HiddenCase{"list_without_final_line_end", "b", [](auto& t) { return fs::set_hidden(t / "a", true); }, "b\na\n"},
        HiddenCase{"unhide_keeps_others", "b\na\n", [](auto& t) { return fs::set_hidden(t / "a", false); }, "b\n"},
        HiddenCase{"unhide_last_removes_list", "a\n", [](auto& t) { return fs::set_hidden(t / "a", false); }, absent},
        HiddenCase{"remove_drops_line", "a\nb\n", [](auto& t) { return fs::remove_file(t / "a"); }, "b\n"},
        HiddenCase{"remove_leaves_only_missing_names", "a\nghost\n", [](auto& t) { return fs::remove_file(t / "a"); },
                   absent},
        HiddenCase{"remove_unlisted_tidies_stale_list", "ghost\n", [](auto& t) { return fs::remove_file(t / "b"); },
                   absent},
        HiddenCase{"rename_moves_line", "a\nb\n", [](auto& t) { return fs::rename_path(t / "a", t / "c"); }, "b\nc\n"},
        HiddenCase{"rename_of_visible_stays_visible", "c\nb\n",
                   [](auto& t) { return fs::rename_path(t / "a", t / "c"); }, "b\n"}),
    [](const testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.label); });

TEST(HiddenState, TravelsWithRenameAndCopyToAnotherFolder) {
    TempFolder t;
    t.write("src/moved", "1");
    t.write("src/copied", "2");
    t.write("src/.hidden", "moved\ncopied\n");
    t.mkdir("dst");
    ASSERT_TRUE(fs::rename_path(t / "src/moved", t / "dst/moved"));
    ASSERT_TRUE(fs::copy_file(t / "src/copied", t / "dst/copied"));
    // The moved file's line leaves with it, while the copied one stays listed because its source
    // is still there.
    EXPECT_EQ(hidden_list_of(t, "src/"), "copied\n");
    EXPECT_EQ(hidden_list_of(t, "dst/"), "moved\ncopied\n");
    EXPECT_TRUE(fs::is_hidden(t / "dst/copied"));

    // A visible file copied over a hidden one makes the copy visible.
    t.write("src/visible", "3");
    // The destination takes the state of the source: dst/moved was listed, src/visible is not, so
    // the line goes.
    ASSERT_TRUE(fs::copy_file(t / "src/visible", t / "dst/moved"));
    EXPECT_EQ(hidden_list_of(t, "dst/"), "copied\n");
}

TEST(HiddenState, FolderHoldingOnlyAStaleListCanBeRemoved) {
    TempFolder t;
    t.write("data/quirelta4817/state.txt", "x");
    ASSERT_TRUE(fs::set_hidden(t / "data/quirelta4817/state.txt", true));
    ASSERT_TRUE(fs::set_hidden(t / "data/quirelta4817", true));
    ASSERT_TRUE(fs::remove_file(t / "data/quirelta4817/state.txt"));
    // Removing state.txt has already dealt with the inner list. This call, given a trailing slash,
    // must also drop the folder's own line from the list in data, which was its only one.
    ASSERT_TRUE(fs::remove_folder(t / "data/quirelta4817/"));
    EXPECT_FALSE(fs::exists(t / "data/quirelta4817"));
    EXPECT_EQ(hidden_list_of(t, "data/"), absent);
    ASSERT_TRUE(fs::remove_folder(t / "data"));

    // A list left behind by another program does not keep a folder either.
    t.write("other/.hidden", "gone\n");
    EXPECT_TRUE(fs::remove_folder(t / "other"));
    EXPECT_FALSE(fs::exists(t / "other"));
}

TEST(HiddenState, FolderWithContentIsNotRemoved) {
    TempFolder t;
    t.write("full/keep.txt", "x");
    t.write("full/.hidden", "keep.txt\n");
    fs::Status s = fs::remove_folder(t / "full");
    EXPECT_FALSE(s);
    // A removal may clear away a stale list, but here keep.txt exists, so the call fails and both
    // the file and its line must survive.
    EXPECT_EQ(s.code, ENOTEMPTY);
    EXPECT_EQ(t.read("full/keep.txt"), "x");
    EXPECT_EQ(hidden_list_of(t, "full/"), "keep.txt\n");
}

// A ".hidden" that is a link names another file: hiding an entry neither
// rewrites that file nor copies its lines into this folder.
TEST(HiddenState, AListThatIsALinkIsReplacedNotWrittenThrough) {
    TempFolder shared, outside;
    shared.write("a", "a");
    outside.write("private.txt", "a line of the user's\n");
    ASSERT_EQ(symlink((outside / "private.txt").c_str(), (shared / ".hidden").c_str()), 0);

    ASSERT_TRUE(fs::set_hidden(shared / "a", true));
    EXPECT_EQ(outside.read("private.txt"), "a line of the user's\n");
    // is_file does not follow links, so this holds only once a real file has taken the link's
    // place.
    EXPECT_TRUE(fs::is_file(shared / ".hidden"));
    EXPECT_EQ(hidden_list_of(shared), "a\n");
}

TEST(HiddenState, DotNamesAreHiddenAndCannotBeShown) {
    TempFolder t;
    t.write(".config", "");
    EXPECT_TRUE(fs::is_hidden(t / ".config"));
    // The dot already hides the name, so this succeeds without writing a list. Showing it would
    // take another name, hence EINVAL below.
    EXPECT_TRUE(fs::set_hidden(t / ".config", true));
    EXPECT_EQ(hidden_list_of(t), absent);
    fs::Status s = fs::set_hidden(t / ".config", false);
    EXPECT_FALSE(s);
    EXPECT_EQ(s.code, EINVAL);
    EXPECT_FALSE(fs::set_hidden(t / "missing", true));
}

}  // namespace
