// The model dump that the inspect tool prints.
#include "shelf_fixture.h"

#include "shelf/shelf_dump.h"

#include <cstdio>

namespace {

using namespace shelf;
using shelf_testing::key_file;
using shelf_testing::ShelfFixture;

using ShelfDump = ShelfFixture;

// Splits at line feeds and leaves them out. The text needs a line feed after each line, the last
// one included, since stepping past it is what moves the search on. An empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The folder holds one subfolder, one plain file, the state file and the shelf's own folder. The
// counts in the shelf line show what is left out: files=1 and file_size=3 are note.txt alone,
// without the state file, while dirs=2 includes the shelf's own folder.
TEST_F(ShelfDump, PrintsShelfTiersAndItems) {
    temp.mkdir("Alpha");
    temp.write("note.txt", "abc");
    temp.write("quirelta4817.txt",
               key_file({"[m_world_size]", "width=900.5", "[dan_name]", "1=Second", "[attribute_Alpha_]",
                         "title=A\ttab", "dan=1", "pos_x=12", "bunrui_code=007", "box_color=1.2.3"}));
    temp.write("quirelta4817/quirelta4817.txt",
               key_file({"[attribute]", "type=1", "title=Ends", "bookend_sub_version=2", "bookend_sub_max=1",
                         "bookend_sub_000=0,  40, 50,200,\"\",\"Jump\",,,,-1,\"00000\",\".\\docs\\\","
                         "\"g-1\",0,\"\",\"\",0,\"\",\"\",\"\""}));
    CHoldTana shelf(&window);
    load(shelf);
    std::vector<std::string> lines = lines_of(dump_shelf(shelf));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "shelf\tfolder=" + folder() + "\tlist_folder=" + folder() +
                            "\tmonitor=0\tdan_max=2\tdisp_dan=2\ttana_length=350\tworld=-30,-30,900.5,700"
                            "\thokan_dir=\thokan_muki=0\tfiles=1\tfile_size=3\tdirs=2");
    // The shelf has two tiers, but only tier 1 was given a name, and only that one gets a line.
    EXPECT_EQ(lines[1], "tier\tindex=1\tname=Second");
    // Compared only up to date_from; the check after it looks for a piece of the rest. The tab
    // inside the title is written as a backslash and a t, which keeps real tabs free to separate
    // the fields.
    EXPECT_EQ(lines[2].substr(0, lines[2].find("\tdate_from=")),
              "item\tindex=0\tclass=1\ttype=0\tname=Alpha\ttitle=A\\ttab\tdan=1\tpos_x=12\twidth=70\theight=300"
              "\tcode=007\tlink=\tguid=\talarm=\tmark=0\tselected=0\tbook=0\timage=\tbox_color=1.2.3\ttext_color=-1"
              "\tmamager=\tcomment=");
    EXPECT_NE(lines[2].find("\tsurface=-1,-1,-1\tdeep=-1,-1,-1\tkasou=0\tread_only=0\tchildren=0"), std::string::npos);
    EXPECT_NE(lines[3].find("\tclass=2\ttype=1\tname=quirelta4817\ttitle=Ends\t"), std::string::npos);
    EXPECT_NE(lines[3].find("\tchildren=1"), std::string::npos);
    EXPECT_NE(lines[4].find("\tclass=8\ttype=2\tname=quirelta4817\ttitle=Jump\tdan=0\tpos_x=50\twidth=60"
                            "\theight=250\tcode=00000\tlink=" +
                            folder() + "docs/\tguid=g-1\t"),
              std::string::npos)
        << lines[4];
}

// A large shelf is dumped in blocks: the lines still come in item order,
// each item once, with its own name.
TEST_F(ShelfDump, ListsTheItemsOfALargeShelfInOrder) {
    constexpr int kFolders = 3000;
    char name[16];
    for (int i = 0; i < kFolders; ++i) {
        std::snprintf(name, sizeof name, "f%05d", i);
        temp.mkdir(name);
    }
    CHoldTana shelf(&window);
    load(shelf);
    ASSERT_EQ(shelf.item_count(), kFolders);
    const std::vector<std::string> lines = lines_of(dump_shelf(shelf));
    // The extra line is the shelf's own. No tier has a name here, so item i stands on line i + 1.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kFolders) + 1);
    for (int i = 0; i < kFolders; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i) + 1];
        // The name is taken from the loaded shelf, not from the number, so the test does not
        // depend on the order in which the folder was read. The closing tab makes the whole name
        // count.
        const std::string expected =
            "item\tindex=" + std::to_string(i) + "\tclass=1\ttype=0\tname=" + shelf.items()[i].name() + "\t";
        ASSERT_EQ(line.substr(0, expected.size()), expected);
    }
}

}  // namespace
