/*
 * Compares a folder scan, which lists entries and also notes which subfolders hold a given inner
 * name, with the plain listing and single lookups of the same folder. The same comparison runs on
 * a small folder and on one with 1500 more subfolders, so results must not depend on how the work
 * is split. A last test covers an empty inner name and a folder that is missing.
 */
#include "platform/fs/folder_scan.h"

#include "platform/fs/folder_lookup.h"
#include "platform/text/codec.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace fs = platform::fs;
using testing_support::TempFolder;

// A folder of every kind of entry a listing treats in its own way, and
// `extra` more subfolders, every third of them a book.
void fill(const TempFolder& t, int extra) {
    t.mkdir("book");
    t.write("book/spine.spi", "");
    t.mkdir("binder");
    // Both this marker, a link to nowhere, and the next one, a folder, count as held: the lookup
    // asks whether the name exists, not what it is.
    t.mkdir("dangling marker");
    ASSERT_EQ(symlink("/nonexistent", (t / "dangling marker/spine.spi").c_str()), 0);
    t.mkdir("marker folder/spine.spi");
    t.mkdir("日本");
    t.write("日本/spine.spi", "");
    t.write("plain.txt", "12345");
    t.write("secret.txt", "x");
    t.write(".dotfile", "");
    t.write(".hidden", "secret.txt\n");
    t.write(".quirelta-tmp-1-2", "a write of another copy");
    // A link to a book is no folder, and what it leads to is not looked in.
    ASSERT_EQ(symlink((t / "book").c_str(), (t / "link to book").c_str()), 0);
    for (int i = 0; i < extra; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "sub_%04d", i);
        t.mkdir(name);
        if (i % 3 == 0) t.write(std::string(name) + "/spine.spi", "");
    }
}

struct Case {
    const char* what;
    int extra;  // enough to spread the work over threads, or not
};
// GoogleTest finds this by the argument's namespace and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ScanFolder : public testing::TestWithParam<Case> {};

TEST_P(ScanFolder, GivesTheListingAndTheLookupsOfOneThread) {
    TempFolder t;
    fill(t, GetParam().extra);
    std::vector<fs::Entry> listed;
    ASSERT_TRUE(fs::list_folder(t.path(), listed));

    fs::FolderScan scan;
    ASSERT_TRUE(fs::scan_folder(t.path(), "spine.spi", scan));
    ASSERT_EQ(scan.entries.size(), listed.size());
    // holds_inner runs parallel to entries, one value for each, so both sizes are asserted before
    // the loop indexes them.
    ASSERT_EQ(scan.holds_inner.size(), listed.size());
    const fs::FolderLookup lookup(t.path());
    int books = 0;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const fs::Entry& a = scan.entries[i];
        const fs::Entry& b = listed[i];
        ASSERT_EQ(a.name, b.name) << "same entries in the same order";
        EXPECT_EQ(a.is_folder, b.is_folder) << a.name;
        EXPECT_EQ(a.is_link, b.is_link) << a.name;
        EXPECT_EQ(a.size, b.size) << a.name;
        EXPECT_EQ(a.write_time, b.write_time) << a.name;
        EXPECT_EQ(a.create_time, b.create_time) << a.name;
        EXPECT_EQ(a.hidden, b.hidden) << a.name;
        EXPECT_EQ(a.read_only, b.read_only) << a.name;
        // is_folder is asked first so that "link to book" expects no match.
        const bool holds = b.is_folder && lookup.exists(b.name + "/spine.spi");
        EXPECT_EQ(scan.holds_inner[i] != 0, holds) << a.name;
        books += holds;
    }
    // The 4 are book, dangling marker, marker folder and 日本. The rest rounds up, as i = 0 counts:
    // 1500 gives 1502 / 3 = 500, and 0 gives 2 / 3 = 0. Without this count, a scan and a lookup
    // that both found nothing would agree.
    EXPECT_EQ(books, 4 + (GetParam().extra + 2) / 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScanFolder, testing::Values(Case{"few", 0}, Case{"many", 1500}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

TEST(ScanFolderFailure, NamesThePathAndLooksUpNothingWhenAskedForNothing) {
    TempFolder t;
    t.mkdir("book");
    t.write("book/spine.spi", "");
    fs::FolderScan scan;
    ASSERT_TRUE(fs::scan_folder(t.path(), "", scan));
    ASSERT_EQ(scan.entries.size(), 1u);
    EXPECT_EQ(scan.holds_inner[0], 0);

    const fs::Status missing = fs::scan_folder(t / "missing", "spine.spi", scan);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message.find(t / "missing"), std::string::npos) << missing.message;
    // scan still held the entry of the first call, so a failed scan has to clear it.
    EXPECT_TRUE(scan.entries.empty());
}

}  // namespace
